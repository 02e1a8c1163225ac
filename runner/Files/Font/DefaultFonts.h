// The glyph data of the two built-in default fonts, rendered from a monospaced TrueType face when
// the runner is built (tools/fontgen writes the source that defines these):
// - the newer games' font: typeface "Roboto Mono", size 11, bold, range word with first 32,
//   charset 1 and antialias 2, last 127, 96 glyphs;
// - the older games' font: typeface "debug", size 10, antialias 3, characters 32 to 136 (105
//   glyphs) on a 256 x 128 image, each glyph's advance its width.
// Each image is white; only its alpha is stored, row by row. A glyph's rectangle spans the whole
// line height with the glyph image in place inside it, and one free texel surrounds it.
#pragma once

#include <cstdint>
#include <span>

namespace runner
{

struct DefaultFontGlyph
{
    uint16_t character;
    int16_t x, y, w, h, shift, offset;
};

struct DefaultFontData
{
    const char* typeface;
    float size;
    bool bold;
    bool italic;
    uint32_t rangeWord;  // bits 0-15 first, 16-23 charset, 24-31 antialias + 1
    int32_t last;
    std::span<const DefaultFontGlyph> glyphs;  // sorted by character
    int32_t imageWidth;
    int32_t imageHeight;
    std::span<const uint8_t> alpha;  // imageWidth x imageHeight
};

const DefaultFontData& DefaultFont_Newer();
const DefaultFontData& DefaultFont_Older();

}  // namespace runner
