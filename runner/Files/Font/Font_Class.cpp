#include "Files/Font/Font_Class.h"

#include "Files/Font/GlyphCache.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/ByteReader.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace runner
{

namespace
{

constexpr size_t kGlyphRecordSize = 16;
constexpr size_t kKerningPairSize = 4;

// The index of the record whose character is c, by bisection of the sorted records; -1 when
// none.
int64_t FindGlyph(const std::vector<FontGlyph>& glyphs, uint32_t c)
{
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(glyphs.size()) - 1;
    while (low <= high)
    {
        const int64_t middle = low + (high - low) / 2;
        const uint32_t at = glyphs[static_cast<size_t>(middle)].character;
        if (at == c)
        {
            return middle;
        }
        if (at < c)
        {
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }
    return -1;
}

// The index of the record drawn for c: its own, else U+25AF's; -1 when neither is there.
int64_t FindDrawnGlyph(const std::vector<FontGlyph>& glyphs, uint32_t c)
{
    int64_t i = FindGlyph(glyphs, c);
    if (i < 0 && c != kMissingGlyphCharacter)
    {
        i = FindGlyph(glyphs, kMissingGlyphCharacter);
    }
    return i;
}

// One glyph record at a file offset, its kerning pairs checked against the file.
Result<FontGlyph> ReadGlyph(const ByteReader& whole, uint32_t offset)
{
    ByteReader in(whole.data());
    if (!in.seek(offset) || in.remaining() < kGlyphRecordSize)
    {
        return Error{"glyph record lies outside the file", offset};
    }
    FontGlyph g;
    g.character = *in.u16();
    g.x = *in.i16();
    g.y = *in.i16();
    g.w = *in.i16();
    g.h = *in.i16();
    g.shift = *in.i16();
    g.offset = *in.i16();
    const int16_t count = *in.i16();
    if (count < 0 || !in.fits(static_cast<uint64_t>(count), kKerningPairSize))
    {
        return Error{"bad kerning count", offset + 14};
    }
    g.kerning.resize(static_cast<size_t>(count));
    for (KerningPair& pair : g.kerning)
    {
        pair.character = *in.u16();
        pair.amount = *in.i16();
    }
    // The bisection compares characters as unsigned 16-bit values, so the pairs must be in that
    // order; stored pairs of characters from U+8000 may come in signed order.
    std::stable_sort(
        g.kerning.begin(), g.kerning.end(),
        [](const KerningPair& a, const KerningPair& b) { return a.character < b.character; });
    return g;
}

}  // namespace

CFontKF::CFontKF() = default;

CFontKF::~CFontKF()
{
    Clear();
}

void CFontKF::Clear()
{
    name.clear();
    if (cache != nullptr)
    {
        cache->Reset();
        cache.reset();
    }
    if (face != nullptr)
    {
        GlyphCache::DoneFace(face);
        face = nullptr;
    }
    fileData.clear();
    glyphs.clear();
    glyphCells.clear();
    pendingGlyphs.clear();
    rangeCharacters.clear();
    FreeTexture();
    pageEntryOffset = 0;
    pageEntry = nullptr;
    size = 12;
    ascenderOffset = 0;
    ascender = 0;
    bold = false;
    italic = false;
    first = 32;
    last = 128;
    spriteIndex = -1;
    scaleX = 1;
    scaleY = 1;
    lineHeight = 0;
    pageWidth = 0;
    pageHeight = 0;
    valid = true;
}

void CFontKF::FreeTexture()
{
    if (texture >= 0)
    {
        GR_Texture_Free(texture);
    }
    texture = -1;
}

void CFontKF::SetLineHeightFromGlyphs()
{
    lineHeight = 0;
    for (const FontGlyph& g : glyphs)
    {
        lineHeight = std::max<int32_t>(lineHeight, g.h);
    }
}

Result<void> CFontKF::LoadFromChunk(std::span<const std::byte> file, uint32_t entryOffset,
                                    int formatVersion, RecordClaims* glyphClaims)
{
    RecordClaims ownClaims;
    RecordClaims& claims = glyphClaims != nullptr ? *glyphClaims : ownClaims;
    Clear();
    const bool older = formatVersion < 17;
    const ByteReader whole(file);
    ByteReader in(file);
    const size_t headerSize = older ? 44 : 52;
    if (!in.seek(entryOffset) || in.remaining() < headerSize)
    {
        return Error{"entry lies outside the file", entryOffset};
    }
    in.u32();  // the resource name, kept by the table
    const uint32_t typefaceOffset = *in.u32();
    if (older)
    {
        size = static_cast<float>(*in.i32());
    }
    else
    {
        size = *in.f32();
    }
    size = std::fabs(size);
    bold = *in.u32() != 0;
    italic = *in.u32() != 0;
    const uint32_t range = *in.u32();
    first = static_cast<int32_t>(range & 0xFFFF);
    if ((range >> 16 & 0xFF) != 0)
    {
        charset = static_cast<int32_t>(range >> 16 & 0xFF);
    }
    if ((range >> 24) != 0)
    {
        antialias = static_cast<int32_t>(range >> 24) - 1;
    }
    last = static_cast<int32_t>(*in.u32());
    pageEntryOffset = *in.u32();
    if (pageEntryOffset != 0 && !whole.slice(pageEntryOffset, kTexturePageEntrySize))
    {
        return Error{"page entry lies outside the file", entryOffset + 28};
    }
    scaleX = *in.f32();
    scaleY = *in.f32();
    if (!older)
    {
        ascenderOffset = *in.i32();
        ascender = *in.i32();
    }
    const uint32_t count = *in.u32();
    if (!in.fits(count, 4))
    {
        return Error{"bad glyph count", in.offset() - 4};
    }
    glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t glyphOffset = *in.u32();
        // Glyphs are read with their kerning pairs: one record named many times would be copied
        // as many times.
        if (!claims.Claim(glyphOffset))
        {
            Clear();
            return SharedRecordError("glyph", i, glyphOffset);
        }
        auto glyph = ReadGlyph(whole, glyphOffset);
        if (!glyph)
        {
            Clear();
            return Error{"glyph " + std::to_string(i) + ": " + glyph.error().message,
                         glyph.error().offset};
        }
        glyphs.push_back(std::move(*glyph));
    }
    if (typefaceOffset != 0)
    {
        const auto typeface = whole.cstringAt(typefaceOffset);
        if (!typeface)
        {
            Clear();
            return Error{"typeface name lies outside the file", entryOffset + 4};
        }
        name = std::string(*typeface);
    }
    SetLineHeightFromGlyphs();
    return {};
}

TexturePageEntry* CFontKF::GetPageEntry()
{
    if (pageEntry == nullptr && pageEntryOffset != 0)
    {
        pageEntry = TexturePage_FindByOffset(pageEntryOffset);
        if (pageEntry != nullptr)
        {
            pageWidth = pageEntry->sourceWidth;
            pageHeight = pageEntry->sourceHeight;
        }
    }
    return pageEntry;
}

int64_t CFontKF::GetTexture()
{
    if (TexturePageEntry* e = GetPageEntry())
    {
        return TexturePage_ToHandle(e);
    }
    return texture;
}

FontGlyph* CFontKF::GetGlyph(uint32_t character)
{
    const int64_t found = FindDrawnGlyph(glyphs, character);
    if (found < 0)
    {
        return nullptr;
    }
    const size_t index = static_cast<size_t>(found);
    // The metrics are read before the cache renders the glyph, which sets them from its bitmap.
    FontGlyph* g = &GlyphAt(index);
    if (cache == nullptr)
    {
        return g;
    }
    const int64_t frame = GlyphCache::CurrentFrame();
    if (g->x == -1 && g->y == -1)
    {
        glyphCells[index] = cache->Allocate(*g, frame, antialias != 0);
    }
    if (glyphCells[index] != nullptr)
    {
        glyphCells[index]->lastUsedFrame = frame;
    }
    return g;
}

const KerningPair* CFontKF::FindKerning(uint32_t previous, const FontGlyph& glyph)
{
    if (glyph.kerning.empty())
    {
        return nullptr;
    }
    const uint16_t wanted = static_cast<uint16_t>(previous);
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(glyph.kerning.size()) - 1;
    while (low <= high)
    {
        const int64_t middle = low + (high - low) / 2;
        const KerningPair& pair = glyph.kerning[static_cast<size_t>(middle)];
        if (pair.character == wanted)
        {
            return &pair;
        }
        if (pair.character < wanted)
        {
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }
    return nullptr;
}

int32_t CFontKF::GetAdvance(uint32_t character)
{
    // Measuring needs no pixels, so a TrueType glyph is not brought into the cache here.
    const int64_t index = FindDrawnGlyph(glyphs, character);
    return index >= 0 ? GlyphAt(static_cast<size_t>(index)).shift : 0;
}

int32_t CFontKF::GetLineHeight() const
{
    return static_cast<int32_t>(static_cast<float>(lineHeight) * scaleY);
}

int32_t CFontKF::GetStringWidth(const uint32_t* line, float spacing)
{
    if (line == nullptr || line[0] == 0)
    {
        return 0;
    }
    int32_t w = 0;
    for (const uint32_t* c = line; *c != 0; ++c)
    {
        const float r = static_cast<float>(GetAdvance(*c)) * scaleX + static_cast<float>(w);
        if (c[1] == 0)
        {
            return static_cast<int32_t>(r);
        }
        w = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(r)) + spacing);
    }
    return w;
}

float CFontKF::GetPrefixWidth(const uint32_t* line, int32_t count, float spacing)
{
    if (line == nullptr || count <= 0)
    {
        return 0;
    }
    float w = 0;
    for (int32_t i = 0; i < count && line[i] != 0; ++i)
    {
        w += static_cast<float>(GetAdvance(line[i])) * scaleX;
        if (line[i + 1] != 0)
        {
            w += spacing;
        }
    }
    return w;
}

// ---- Sprite fonts
// ---------------------------------------------------------------------------------

CFontKF::CFontKF(int32_t sprite, const char* characterMap, bool proportional, int32_t separation)
{
    CSprite* s = Sprite_Get(sprite);
    if (s == nullptr || !s->HasFrameEntries() || s->GetFrameEntry(0) == nullptr)
    {
        valid = false;
        return;
    }
    name = s->name != nullptr ? s->name : "";
    spriteIndex = sprite;

    std::vector<uint16_t> characters;
    bool hasSpace = false;
    for (const char* p = characterMap != nullptr ? characterMap : ""; *p != 0;)
    {
        const uint16_t c = static_cast<uint16_t>(UTF8_GetChar(&p));
        hasSpace = hasSpace || c == 32;
        characters.push_back(c);
    }
    size_t n = std::min(static_cast<size_t>(std::max(s->frameCount, 0)), characters.size());
    characters.resize(n);
    const bool appendSpace = !hasSpace;
    if (appendSpace)
    {
        characters.push_back(32);
        ++n;
    }
    glyphs.resize(n);
    int16_t widestShift = 0;
    for (size_t j = 0; j < n; ++j)
    {
        FontGlyph& g = glyphs[j];
        g.character = characters[j];
        g.x = 0;
        g.y = 0;
        g.w = static_cast<int16_t>(j);
        g.h = static_cast<int16_t>(s->height);
        float left = 0;
        float right = static_cast<float>(s->width);
        if (static_cast<int32_t>(j) < s->frameCount && proportional)
        {
            if (s->kind == kSpriteKindVector)
            {
                const OpaqueBounds b = s->GetFrameContentRect(static_cast<int32_t>(j));
                left = b.left;
                right = b.right;
            }
            else if (const TexturePageEntry* e = s->GetFrameEntry(static_cast<int32_t>(j)))
            {
                left = e->targetX;
                right = static_cast<float>(e->targetX + e->targetWidth);
            }
        }
        g.shift = static_cast<int16_t>(right - left + static_cast<float>(separation));
        g.offset = static_cast<int16_t>(-left);
        if (g.character != 32)
        {
            widestShift = std::max(widestShift, g.shift);
        }
    }
    if (appendSpace)
    {
        // With nothing but the appended space there is no widest glyph: the space advances 0.
        glyphs.back().shift = widestShift;
    }
    SetLineHeightFromGlyphs();
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const FontGlyph& a, const FontGlyph& b) {
        return a.character < b.character;
    });
    first = glyphs.front().character;
    last = first + static_cast<int32_t>(glyphs.size());
}

}  // namespace runner
