#include "wadgen/ChunkFont.h"

namespace wadgen
{

void writeFontChunk(ChunkWriter& w, const std::vector<std::optional<FontData>>& fonts,
                    int formatVersion)
{
    const bool older = formatVersion < 17;
    w.u32(static_cast<uint32_t>(fonts.size()));
    std::vector<Label> entries;
    for (const auto& font : fonts)
    {
        if (font)
        {
            entries.push_back(w.file().newLabel());
            w.recordRef(entries.back());
        }
        else
        {
            w.nullRef();
        }
    }
    std::vector<std::vector<Label>> glyphLabels;
    size_t next = 0;
    for (const auto& font : fonts)
    {
        if (!font)
        {
            continue;
        }
        const FontData& f = *font;
        w.bind(entries[next++]);
        w.stringRef(f.name);
        w.stringRef(f.typeface);
        if (older)
        {
            w.i32(static_cast<int32_t>(f.size));
        }
        else
        {
            w.f32(f.size);
        }
        w.u32(f.bold ? 1 : 0);
        w.u32(f.italic ? 1 : 0);
        const uint32_t aa = f.antialias ? uint32_t{*f.antialias} + 1 : 0;
        w.u32(uint32_t{f.first} | uint32_t{f.charset} << 16 | aa << 24);
        w.u32(f.last);
        if (f.page)
        {
            w.recordRef(*f.page);
        }
        else
        {
            w.nullRef();
        }
        w.f32(f.scaleX);
        w.f32(f.scaleY);
        if (!older)
        {
            w.i32(f.ascenderOffset);
            w.i32(f.ascender);
        }
        w.u32(static_cast<uint32_t>(f.glyphs.size()));
        std::vector<Label> labels;
        for (size_t i = 0; i < f.glyphs.size(); ++i)
        {
            labels.push_back(w.file().newLabel());
            w.recordRef(labels.back());
        }
        glyphLabels.push_back(std::move(labels));
    }
    next = 0;
    for (const auto& font : fonts)
    {
        if (!font)
        {
            continue;
        }
        const std::vector<Label>& labels = glyphLabels[next++];
        for (size_t i = 0; i < font->glyphs.size(); ++i)
        {
            const GlyphData& g = font->glyphs[i];
            w.bind(labels[i]);
            w.u16(g.character);
            for (int16_t v : {g.x, g.y, g.w, g.h, g.shift, g.offset})
            {
                w.i16(v);
            }
            w.i16(static_cast<int16_t>(g.kerning.size()));
            for (const auto& [character, amount] : g.kerning)
            {
                w.u16(character);
                w.i16(amount);
            }
        }
    }
}

void addFontChunk(DataFile& file, const std::vector<std::optional<FontData>>& fonts,
                  int formatVersion)
{
    file.addChunk("FONT", [&](ChunkWriter& w) { writeFontChunk(w, fonts, formatVersion); });
}

}  // namespace wadgen
