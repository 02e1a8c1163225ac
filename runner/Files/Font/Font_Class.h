// CFontKF: a font the text layer draws with; its characters are FontGlyph records (FontGlyph.h).
//
// A font is one of four kinds, told apart by what it holds:
// - a data-file font (FONT chunk): glyph records with their rectangles on one texture-page entry;
// - a TrueType font (font_add): a FreeType face over the whole file, a glyph record for every
//   character of the face below 65536, and a glyph cache texture the glyphs are rendered into the
//   first time they are drawn (GlyphCache.h);
// - a sprite font (font_add_sprite): each glyph is a frame of a sprite;
// - the two built-in default fonts, kept by the text layer outside the font table.
//
// Glyph records are sorted by character and found by bisection; a character the font lacks is
// drawn as U+25AF when the font has that glyph. A TrueType font's records hold only their
// character after set-up: the metrics and kerning pairs of a glyph are read from the face the
// first time it is asked for, so every reader of a record goes through GlyphAt (or GetGlyph and
// GetAdvance, which use it). Kerning pairs sit on the glyph drawn second and
// name the character drawn before it; they are sorted by that character as an unsigned 16-bit
// value.
//
// The record (Font_Class.cpp), the TrueType face set-up and system-font lookup (Font_TrueType.cpp)
// and the glyph emitters that draw one line (Font_Draw.cpp) are the parts of the class.
//
// Thread: main thread.
#pragma once

#include "Files/Font/FontGlyph.h"
#include "Platform/RecordClaims.h"

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace runner
{

class GlyphCache;
struct GlyphCell;
struct TexturePageEntry;

// The code point drawn for a character the font has no glyph for.
constexpr uint32_t kMissingGlyphCharacter = 0x25AF;

class CFontKF
{
public:
    // An empty font with the defaults below.
    CFontKF();
    // A sprite font: one glyph per frame for the characters of the UTF-8 map (Font_Class.cpp).
    CFontKF(int32_t sprite, const char* characterMap, bool proportional, int32_t separation);
    // A TrueType font (Font_TrueType.cpp): first is raised to 0, last cut to 255.
    CFontKF(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last,
            int32_t antialias);
    ~CFontKF();
    CFontKF(const CFontKF&) = delete;
    CFontKF& operator=(const CFontKF&) = delete;

    // Frees what the font owns and restores the defaults (charset, antialias and texel
    // expansion keep their values).
    void Clear();
    // Reads the FONT entry at entryOffset of the data file. Files of format version 17 and later
    // have a float size and the ascender fields; older ones an integer size and none. A damaged
    // entry gives an error naming what is wrong, and so does a glyph record that glyphs (its
    // own or, with claims given, those of fonts read before) named already.
    Result<void> LoadFromChunk(std::span<const std::byte> file, uint32_t entryOffset,
                               int formatVersion, RecordClaims* glyphClaims = nullptr);

    // The record at index of the sorted table, its metrics and kerning pairs read from the
    // TrueType face on first use.
    FontGlyph& GlyphAt(size_t index)
    {
        if (index < pendingGlyphs.size() && pendingGlyphs[index] != kGlyphLoaded)
        {
            LoadGlyph(index);
        }
        return glyphs[index];
    }
    size_t GlyphCount() const { return glyphs.size(); }
    // The glyph of a character, U+25AF for a missing one, or null. A TrueType glyph is rendered
    // into the glyph cache first when it is not there, and its cell marked used this frame.
    FontGlyph* GetGlyph(uint32_t character);
    // The pair on glyph for the character drawn before it, or null.
    static const KerningPair* FindKerning(uint32_t previous, const FontGlyph& glyph);
    // The glyph's shift, unscaled; 0 without glyph.
    int32_t GetAdvance(uint32_t character);
    // Line height x scale y, truncated.
    int32_t GetLineHeight() const;
    // Width of a zero-terminated code-point line in whole pixels; no kerning.
    int32_t GetStringWidth(const uint32_t* line, float spacing);
    // Width of the first count code points (stopping at a 0), as a float; no kerning.
    float GetPrefixWidth(const uint32_t* line, int32_t count, float spacing);

    // The page entry (resolved from its data-file offset on first use), or null.
    TexturePageEntry* GetPageEntry();
    // What the font draws from: the page entry as a game texture handle when it has one, else
    // its own texture id.
    int64_t GetTexture();
    void FreeTexture();

    bool GetBold() const { return bold; }
    bool GetItalic() const { return italic; }
    int32_t GetFirst() const { return first; }
    int32_t GetLast() const { return last; }
    const char* GetFontName() const { return name.c_str(); }
    float GetSize() const { return size; }
    bool IsTrueType() const { return face != nullptr; }
    bool IsSpriteFont() const { return spriteIndex >= 0; }

    // ---- Drawing one line (Font_Draw.cpp) -------------------------------------------------------
    // Each emits the glyph quads of one zero-terminated code-point line from the pen at x.

    void Draw(float x, float y, const uint32_t* line, uint32_t colour, float alpha);
    void DrawColour(float x, float y, const uint32_t* line, uint32_t c1, uint32_t c2, uint32_t c3,
                    uint32_t c4, float alpha);
    void DrawSpaced(float x, float y, const uint32_t* line, uint32_t colour, float alpha,
                    float characterSpacing, float wordSpacing);
    void DrawTransformed(float x, float y, const uint32_t* line, float xscale, float yscale,
                         float angle, uint32_t colour, float alpha);
    void DrawTransformedColour(float x, float y, const uint32_t* line, float xscale, float yscale,
                               float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                               float alpha);

    // ---- Fields ---------------------------------------------------------------------------------

    std::string name;  // typeface or file name; a sprite font's sprite name
    uint32_t pageEntryOffset = 0;
    TexturePageEntry* pageEntry = nullptr;
    std::vector<FontGlyph> glyphs;  // sorted by character; read through GlyphAt
    std::vector<std::byte> fileData;
    FT_FaceRec_* face = nullptr;
    std::unique_ptr<GlyphCache> cache;
    std::vector<GlyphCell*> glyphCells;  // TrueType: the cell last given to each glyph
    // TrueType: the face's glyph index of each record whose metrics are not read yet, else
    // kGlyphLoaded. Empty for the other kinds of font.
    static constexpr uint32_t kGlyphLoaded = 0xFFFFFFFF;
    std::vector<uint32_t> pendingGlyphs;
    // TrueType: the characters of [first, last] the face maps, ascending, with their glyph
    // indices; the kerning pairs of a glyph in that range name these.
    struct RangeCharacter
    {
        uint32_t character = 0;
        uint32_t index = 0;
    };
    std::vector<RangeCharacter> rangeCharacters;
    float size = 12;
    int32_t ascenderOffset = 0;
    int32_t ascender = 0;
    int32_t charset = 0;
    int32_t antialias = 0;
    int32_t first = 32;
    int32_t last = 128;
    int32_t spriteIndex = -1;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t lineHeight = 0;
    int32_t texture = -1;
    float scaleX = 1;
    float scaleY = 1;
    float texelExpansion = 0.5f;
    bool bold = false;
    bool italic = false;
    bool valid = true;

private:
    void SetUpFace();
    // Reads the metrics and kerning pairs of the TrueType record at index from the face.
    void LoadGlyph(size_t index);
    // Draw and DrawSpaced from the line's top.
    void EmitLine(float x, float lineY, const uint32_t* line, uint32_t colour, float alpha,
                  float characterSpacing, float wordSpacing);
    void SetLineHeightFromGlyphs();
};

// The FreeType library shared by every font; made by Font_Init.
bool Font_InitFreeType();
void Font_FreeFreeType();

// System fonts: each "fonts" folder under $XDG_DATA_HOME (else ~/.local/share) and under every
// entry of $XDG_DATA_DIRS (else /usr/local/share and /usr/share), searched with its subfolders
// for the name, then for the name and ".ttf". Names holding '/', '\\' or ".." are never looked
// up, and neither is a path of 2,048 bytes or more.
bool FindSystemFont(const char* fileName);
std::vector<std::byte> ReadSystemFont(const char* fileName, bool* found);

}  // namespace runner
