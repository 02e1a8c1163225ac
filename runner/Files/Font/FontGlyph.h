// FontGlyph: one character of a font, as its record in the data file gives it, and the kerning
// pairs that sit on it. The font (Font_Class.h) keeps its glyphs sorted by character; the glyph
// cache (GlyphCache.h) renders a TrueType font's glyphs and places them in its cells.
#pragma once

#include <cstdint>
#include <vector>

namespace runner
{

struct KerningPair
{
    uint16_t character = 0;  // the character drawn immediately before the glyph
    int16_t amount = 0;      // added to the pen before the glyph is drawn
};

// The glyph record. In a data file it is 16 bytes (u16 character, i16 x, y, w, h, shift, offset,
// kerning count) followed by the kerning pairs {i16 character, i16 amount}.
struct FontGlyph
{
    uint16_t character = 0;
    // On the font's page, relative to the page entry's source origin. For TrueType fonts the
    // glyph's cell in the glyph cache, -1 in both while it is not in the cache.
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;  // for sprite fonts the frame index
    int16_t h = 0;
    int16_t shift = 0;   // advance of the pen after the glyph
    int16_t offset = 0;  // horizontal distance from the pen to the glyph image
    std::vector<KerningPair> kerning;
};

}  // namespace runner
