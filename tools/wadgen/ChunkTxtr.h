// ChunkTxtr: the texture pages "TXTR" and the texture-page items "TPAG", their writers, and
// makers for the four image containers a page can hold.
//
// TPAG: a u32 count N and N u32 file offsets of 22-byte items, each ten i16 fields (source x, y,
// width, height; target x, y, width, height; original width, height) and the i16 page number.
// TXTR: a u32 count P and P u32 file offsets of page records {u32 flags (bit 0 scalable); with
// the new-format flag a u32 generated mip count; u32 file offset of the image blob}; the records
// follow the offset list, then the blobs.
//
// Blobs (pixels are RGBA bytes, rows from the top):
//   "RAW "  magic, u32 width, u32 height, u32 format (1: 16-bit 5:6:5 words), the pixels
//   PNG     an 8-bit RGBA PNG file
//   "fioq"  magic, u16 width, u16 height, 4 unused bytes, one full-colour op per pixel
//   "2zoq"  magic, u16 width, u16 height, the bzip2 stream of a "fioq" blob of that size
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <vector>

namespace wadgen
{

struct TexturePageItemData
{
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    int16_t sourceWidth = 0;
    int16_t sourceHeight = 0;
    int16_t targetX = 0;
    int16_t targetY = 0;
    int16_t targetWidth = 0;
    int16_t targetHeight = 0;
    int16_t originalWidth = 0;
    int16_t originalHeight = 0;
    int16_t page = 0;
};

struct TexturePageData
{
    uint32_t flags = 1;  // bit 0: scalable
    uint32_t generatedMips = 0;
    Bytes blob;
};

// Writes the chunk data and binds a label to each item in order, so that other chunks can refer
// to them. When labels holds one label per item (made with DataFile::newLabel by a chunk written
// earlier, such as SPRT) those are bound; otherwise new ones are made. *labels receives them.
void writeTexturePageItemChunk(ChunkWriter& w, const std::vector<TexturePageItemData>& items,
                               std::vector<Label>* labels = nullptr);
std::vector<Label> addTexturePageItemChunk(DataFile& file,
                                           const std::vector<TexturePageItemData>& items,
                                           std::vector<Label> labels = {});
// One new label per item, for chunks that refer to the items before TPAG is written.
std::vector<Label> newTexturePageLabels(DataFile& file, size_t count);

void writeTexturePageChunk(ChunkWriter& w, const std::vector<TexturePageData>& pages,
                           bool newFormat);
void addTexturePageChunk(DataFile& file, const std::vector<TexturePageData>& pages, bool newFormat);

// Image containers of width x height RGBA pixels.
Bytes makeRawImage(int width, int height, const std::vector<uint8_t>& rgba);
Bytes makeRawImage565(int width, int height, const std::vector<uint16_t>& words);
Bytes makePngImage(int width, int height, const std::vector<uint8_t>& rgba);
// A one-bit grey PNG of width x height black pixels: a few bytes per row that decode to four
// bytes per pixel.
Bytes makeBlankPngImage(int width, int height);
Bytes makeCodecImage(int width, int height, const std::vector<uint8_t>& rgba);
Bytes makePackedCodecImage(int width, int height, const std::vector<uint8_t>& rgba);
// A codec image ("2zoq" when packed, else "fioq") of width x height opaque black pixels, written
// as long runs of the start pixel: a few bytes that decode to four bytes per pixel.
Bytes makeBlankCodecImage(int width, int height, bool packed);

}  // namespace wadgen
