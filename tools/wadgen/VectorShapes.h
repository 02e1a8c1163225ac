// The shape data of vector sprites, as the SPRT vector payload and ".vks" files hold it.
//
// Layout (little-endian words): a header word (bit 31 set: the version word follows and the low
// bits give the length of the shared JPEG tables; else version 4), the tables padded to 4; the
// item count and items (type, id, then a shape's four floats and subshapes, or a bitmap's format,
// width, height and either a page index (version 8 on) or three blob lengths and the blobs
// padded to 4); a closing block (a word, frame count, bounds left, right, top, bottom, mask
// count, mask width, mask height); the frames (item count, four bounds, 25 words per display
// item); the masks (byte length and run-length bytes, padded to 4). Subshape: fill, line and
// path counts, fill styles, line colours, paths. A path: a word, fill index, line index and the
// counts of its arrays (fringe counts from version 5, line fringe counts from version 6), then
// the arrays.
#pragma once

#include "wadgen/DataFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace wadgen
{

struct VectorFillData
{
    int32_t kind = 1;  // 1 solid, 2 gradient, 3 bitmap, anything else a bare kind word
    uint32_t colour = 0;
    // Gradient: type (0 linear, 1 radial), page index (version 8 on) and {ratio, colour} stops.
    int32_t gradientType = 0;
    int32_t pageIndex = -1;
    std::vector<std::array<uint32_t, 2>> stops;
    // Bitmap: fill type bits and the id of the bitmap item.
    uint32_t fillType = 0;
    int32_t bitmapId = 0;
    std::array<float, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

struct VectorPathData
{
    int32_t fill = 0;
    int32_t line = -1;
    std::vector<float> vertices;  // x, y pairs in twentieths of a pixel
    std::vector<uint32_t> edges;
    std::vector<uint32_t> faces;  // three vertex indices each
    std::vector<float> lineVertices;
    std::vector<uint32_t> lineFaces;
    std::vector<uint32_t> fringeEdges;
    std::vector<float> fringeOffsets;
    std::vector<uint32_t> lineFringeEdges;
    std::vector<float> lineFringeOffsets;
};

struct VectorSubshapeData
{
    std::vector<VectorFillData> fills;
    std::vector<uint32_t> lineColours;
    std::vector<VectorPathData> paths;
};

struct VectorItemData
{
    int32_t type = 1;  // 1 shape, 2 bitmap, other: placeholder
    int32_t id = 0;
    std::vector<VectorSubshapeData> subshapes;
    int32_t format = 6;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pageIndex = 0;  // version 8 on
    Bytes image, second, third;
};

struct VectorDisplayItemData
{
    uint32_t present = 1;
    int32_t shape = 0;
    int32_t depth = 1;
    int32_t clipDepth = 0;
    // Words 4-7 and 8-11: channels 2, 1, 0 and 3.
    std::array<int32_t, 4> multiply{256, 256, 256, 256};
    std::array<int32_t, 4> add{};
    // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5, the translation in twentieths.
    std::array<float, 6> matrix{1, 0, 0, 0, 1, 0};
};

struct VectorFrameData
{
    std::array<float, 4> bounds{};  // left, right, top, bottom in twentieths
    std::vector<VectorDisplayItemData> items;
};

struct VectorShapesData
{
    uint32_t version = 8;
    Bytes jpegTables;
    std::vector<VectorItemData> items;
    std::array<float, 4> bounds{};  // left, right, top, bottom in twentieths
    std::vector<VectorFrameData> frames;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;
    std::vector<Bytes> maskRuns;  // run-length bytes of each mask
};

// The shape data bytes (the content of a ".vks" file).
Bytes vectorShapeBytes(const VectorShapesData& data);

// A writer of the bytes for SpriteData::vectorShapes.
std::function<void(ChunkWriter&)> vectorShapeWriter(const VectorShapesData& data);

// A shape item of one subshape with one solid fill covering the rectangle (x0, y0)-(x1, y1) in
// pixels, as two faces.
VectorItemData solidRectangleItem(uint32_t colour, float x0, float y0, float x1, float y1);

// Shapes of one frame showing one solid rectangle (0, 0)-(width, height), bounds the same.
VectorShapesData solidRectangleShapes(uint32_t colour, float width, float height);

}  // namespace wadgen
