// ChunkFont: the fonts chunk "FONT", and its writer.
//
// Layout: a u32 count N and N u32 file offsets of the entries, 0 leaving a slot empty. An entry
// (all u32 words):
//   0   resource name (pooled text)       28  TPAG item of the glyph page (0: none)
//   4   typeface name (pooled text)       32  f32 scale x
//   8   size: f32 from format version 17, 36  f32 scale y
//       an i32 before                     40  i32 ascender offset  } format version 17
//   12  bold   16 italic                  44  i32 ascender         } and later only
//   20  range word: bits 0-15 the first character, 16-23 the charset, 24-31 antialias + 1
//   24  last character
//   48  glyph count (at 40 before version 17), then one u32 file offset per glyph record
// A glyph record: u16 character, i16 x, y, w, h, shift, offset, i16 kerning count, then the
// pairs {i16 previous character, i16 amount}. The records follow the entries.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wadgen
{

struct GlyphData
{
    uint16_t character = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
    int16_t shift = 0;
    int16_t offset = 0;
    // {previous character, amount}, written in the order given.
    std::vector<std::pair<uint16_t, int16_t>> kerning;
};

struct FontData
{
    std::string name;
    std::string typeface;
    float size = 12;
    bool bold = false;
    bool italic = false;
    uint16_t first = 32;
    uint8_t charset = 0;
    std::optional<uint8_t> antialias;  // none: the top byte of the range word is 0
    uint32_t last = 127;
    std::optional<Label> page;  // the TPAG item of the glyph page
    float scaleX = 1;
    float scaleY = 1;
    int32_t ascenderOffset = 0;
    int32_t ascender = 0;
    std::vector<GlyphData> glyphs;  // written in the order given
};

// Writes the chunk data; a slot without a value is an empty slot (offset 0). formatVersion is
// the game header's format version: below 17 the older entry layout is written.
void writeFontChunk(ChunkWriter& w, const std::vector<std::optional<FontData>>& fonts,
                    int formatVersion);
void addFontChunk(DataFile& file, const std::vector<std::optional<FontData>>& fonts,
                  int formatVersion);

}  // namespace wadgen
