// fontgen: renders the two built-in default fonts of the runner from monospaced TrueType faces
// into a C++ source file that defines DefaultFont_Newer and DefaultFont_Older
// (runner/Files/Font/DefaultFonts.h).
//
//   fontgen OUTPUT.cpp REGULAR.ttf BOLD.ttf
//
// Each glyph gets a rectangle as wide as its advance and as tall as the line, with its anti-
// aliased image in place inside it (the top of the rectangle is the top of the line) and one free
// texel on every side, so a quad drawn with a one-texel border samples nothing of its neighbours.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Glyph
{
    int character, x, y, w, h, shift, offset;
};

struct Rendered
{
    std::vector<Glyph> glyphs;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

int ceil26(long v)
{
    return static_cast<int>((v + 63) >> 6);
}

bool render(FT_Library library, const char* path, int pointSize, int first, int last, int width,
            int fixedHeight, Rendered& out)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, 0, &face) != 0)
    {
        std::fprintf(stderr, "fontgen: cannot open %s\n", path);
        return false;
    }
    if (FT_Set_Char_Size(face, 0, pointSize * 64, 96, 96) != 0 ||
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
    {
        std::fprintf(stderr, "fontgen: cannot set up %s\n", path);
        FT_Done_Face(face);
        return false;
    }
    const int lineHeight = ceil26(face->size->metrics.height);
    const int ascender = static_cast<int>(face->size->metrics.ascender);
    struct Image
    {
        int left, top, w, rows;
        std::vector<uint8_t> pixels;
    };
    std::vector<Image> images;
    int x = 1;
    int y = 1;
    for (int c = first; c <= last; ++c)
    {
        Image image{};
        int advance = 0;
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
        {
            const FT_GlyphSlot slot = face->glyph;
            advance = ceil26(slot->metrics.horiAdvance);
            image.left = ceil26(slot->metrics.horiBearingX);
            image.top = std::max(0, ceil26(ascender - slot->metrics.horiBearingY));
            image.w = static_cast<int>(slot->bitmap.width);
            image.rows = static_cast<int>(slot->bitmap.rows);
            for (int r = 0; r < image.rows; ++r)
            {
                const unsigned char* row = slot->bitmap.buffer + r * slot->bitmap.pitch;
                image.pixels.insert(image.pixels.end(), row, row + image.w);
            }
        }
        const int w = std::max(advance, 1);
        if (x + w + 1 > width)
        {
            x = 1;
            y += lineHeight + 2;
        }
        out.glyphs.push_back({c, x, y, w, lineHeight, w, 0});
        images.push_back(std::move(image));
        x += w + 2;
    }
    out.width = width;
    out.height = fixedHeight > 0 ? fixedHeight : y + lineHeight + 1;
    if (y + lineHeight + 1 > out.height)
    {
        std::fprintf(stderr, "fontgen: the glyphs of %s do not fit %d x %d\n", path, width,
                     out.height);
        FT_Done_Face(face);
        return false;
    }
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (size_t i = 0; i < out.glyphs.size(); ++i)
    {
        const Glyph& g = out.glyphs[i];
        const Image& image = images[i];
        for (int r = 0; r < image.rows; ++r)
        {
            const int ty = g.y + image.top + r;
            if (ty >= g.y + g.h)
            {
                break;
            }
            for (int j = 0; j < image.w; ++j)
            {
                const int tx = g.x + image.left + j;
                if (tx < g.x || tx >= g.x + g.w)
                {
                    continue;
                }
                out.alpha[static_cast<size_t>(ty) * out.width + tx] =
                    image.pixels[static_cast<size_t>(r) * image.w + j];
            }
        }
    }
    FT_Done_Face(face);
    return true;
}

void writeFont(std::ostringstream& s, const char* function, const char* prefix, const Rendered& r,
               const char* typeface, float size, bool bold, unsigned rangeWord, int last)
{
    s << "const DefaultFontGlyph " << prefix << "Glyphs[] = {\n";
    for (const Glyph& g : r.glyphs)
    {
        s << "    {" << g.character << ", " << g.x << ", " << g.y << ", " << g.w << ", " << g.h
          << ", " << g.shift << ", " << g.offset << "},\n";
    }
    s << "};\n\nconst uint8_t " << prefix << "Alpha[] = {";
    for (size_t i = 0; i < r.alpha.size(); ++i)
    {
        s << (i % 32 == 0 ? "\n    " : "") << static_cast<int>(r.alpha[i]) << ",";
    }
    s << "\n};\n\n}  // namespace\n\nconst DefaultFontData& " << function << "()\n{\n"
      << "    static const DefaultFontData data{\"" << typeface << "\", " << static_cast<int>(size)
      << ".0f, " << (bold ? "true" : "false") << ", false, " << rangeWord << "u, " << last << ", "
      << prefix << "Glyphs, " << r.width << ", " << r.height << ", " << prefix << "Alpha};\n"
      << "    return data;\n}\n\nnamespace\n{\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: fontgen OUTPUT.cpp REGULAR.ttf BOLD.ttf\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "fontgen: FreeType did not start\n");
        return 1;
    }
    Rendered newer;
    Rendered older;
    const bool ok = render(library, argv[3], 11, 32, 127, 256, 0, newer) &&
                    render(library, argv[2], 10, 32, 136, 256, 128, older);
    FT_Done_FreeType(library);
    if (!ok)
    {
        return 1;
    }
    std::ostringstream s;
    s << "// Generated by tools/fontgen from DejaVu Sans Mono; do not edit.\n"
      << "#include \"Files/Font/DefaultFonts.h\"\n\nnamespace runner\n{\n\nnamespace\n{\n\n";
    writeFont(s, "DefaultFont_Newer", "kNewer", newer, "Roboto Mono", 11, true,
              32u | 1u << 16 | 3u << 24, 127);
    writeFont(s, "DefaultFont_Older", "kOlder", older, "debug", 10, false, 32u | 4u << 24, 136);
    s << "}  // namespace\n\n}  // namespace runner\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << s.str();
    return file.good() ? 0 : 1;
}
