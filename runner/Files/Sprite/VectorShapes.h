// The shape data of a vector sprite: items (shapes already cut into faces of three vertices,
// embedded bitmaps, placeholders), frames that place shape items with a matrix, a colour
// transform, a depth and an optional clip depth, and run-length collision masks.
//
// Coordinates are in twentieths of a pixel: bounds are multiplied by 0.05 when read and drawing
// scales shapes by 0.05. Every count and length is checked against the bytes present, so damaged
// data is refused, never read past. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct VectorAffine
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    float X(float x, float y) const { return a * x + c * y + tx; }
    float Y(float x, float y) const { return b * x + d * y + ty; }
};
// first applied, then second.
VectorAffine VectorAffine_Then(const VectorAffine& first, const VectorAffine& second);

struct VectorGradientStop
{
    uint32_t ratio = 0;  // 0 to 255
    uint32_t colour = 0;
};

enum VectorFillKind : int32_t
{
    kVectorFillNone = 0,
    kVectorFillSolid = 1,
    kVectorFillGradient = 2,
    kVectorFillBitmap = 3,
};

struct VectorFill
{
    int32_t kind = kVectorFillNone;
    uint32_t colour = 0;  // solid
    // Gradient: 0 linear, 1 radial; the page entry index (-1 none) and the generated texture.
    int32_t gradientType = 0;
    int32_t pageIndex = -1;
    std::vector<VectorGradientStop> stops;
    int texture = -1;
    // Bitmap: clamped or repeated, and the index of the bitmap item it shows (-1 none).
    bool clamped = false;
    int32_t bitmapItem = -1;
    // Texture coordinates from shape positions: u = m[0] x + m[1] y + m[2], v = m[3] x + ...
    float matrix[6] = {};
};

struct VectorPath
{
    int32_t fill = -1;            // fill style index, -1 none
    int32_t line = -1;            // line style index, -1 none
    std::vector<float> vertices;  // x, y pairs
    std::vector<uint16_t> faces;  // three vertex indices each
    std::vector<float> lineVertices;
    std::vector<uint16_t> lineFaces;
    std::vector<uint16_t> fringeEdges;  // two vertex indices each
    std::vector<float> fringeOffsets;   // one x, y pair per vertex
    std::vector<uint16_t> lineFringeEdges;
    std::vector<float> lineFringeOffsets;
};

struct VectorSubshape
{
    std::vector<VectorFill> fills;
    std::vector<uint32_t> lineColours;
    std::vector<VectorPath> paths;
};

enum VectorItemType : int32_t
{
    kVectorItemShape = 1,
    kVectorItemBitmap = 2,
};

struct VectorItem
{
    int32_t type = 0;  // 1 shape, 2 bitmap, anything else a placeholder
    int32_t id = 0;
    std::vector<VectorSubshape> subshapes;
    // Bitmap: the decoded texture (-1 none) and its size, or a page entry index (version 8 on).
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pageIndex = -1;
    int texture = -1;
    // Before version 8: the encoded image and its two further blobs, decoded at first draw.
    std::span<const std::byte> image, second, third;
};

struct VectorDisplayItem
{
    bool present = false;
    int32_t shape = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;
    // Colour transform per channel (0 is the low byte of a colour word), on a 0-255 scale.
    int32_t multiply[4] = {256, 256, 256, 256};
    int32_t add[4] = {};
    VectorAffine matrix;
};

struct VectorBounds
{
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct VectorFrame
{
    VectorBounds bounds;
    std::vector<VectorDisplayItem> items;
};

struct VectorShapes
{
    uint32_t version = 4;
    std::vector<VectorItem> items;
    VectorBounds bounds;
    std::vector<VectorFrame> frames;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;
    // Each collision mask's run-length bytes, in the data; expanded only by a sprite that uses
    // its masks (VectorMask_Expand).
    std::vector<std::span<const std::byte>> maskRuns;
    std::span<const std::byte> jpegTables;  // joined before embedded format-0 images
    std::vector<std::byte> ownedData;       // the bytes of a file read at run time

    VectorShapes() = default;
    VectorShapes(const VectorShapes&) = delete;
    VectorShapes& operator=(const VectorShapes&) = delete;
    // Frees the generated gradient textures and the embedded bitmaps' textures.
    ~VectorShapes();
    // Makes the gradient textures and decodes the embedded bitmaps, once (at the first draw:
    // data files are read before the graphics device exists). A bitmap whose format is unknown
    // or whose data does not decode stays without texture.
    void PrepareTextures();

private:
    bool texturesMade_ = false;
};

// Reads vector data; an error names what is damaged. The shapes refer into the data, which must
// outlive them, unless owned bytes are given (then data is ignored and they are read).
struct VectorReadResult
{
    std::unique_ptr<VectorShapes> shapes;
    std::string error;
};
VectorReadResult VectorShapes_Read(std::span<const std::byte> data,
                                   std::vector<std::byte> owned = {});

// The colour of a gradient at ratio (limited to 0-255): the first stop's colour below it, the
// last one's above, else the mix of the two stops around it; 0 without stops.
uint32_t VectorGradient_ColourAt(const VectorFill& gradient, int32_t ratio);

// Expands run-length mask data of a mask of `pixels` pixels: each byte b sets (b & 0x7F) + 1
// pixels to b >> 7, runs past the end of the mask cut off. The result ends at the last pixel the
// runs reach, so it holds at most 128 pixels per byte of runs: the pixels after it are 0.
std::vector<uint8_t> VectorMask_Expand(std::span<const std::byte> runs, size_t pixels);

// The vector anti-aliasing switch and level (0 to 1) of the drawing state: with it on, shapes get
// their fringe faces.
extern bool g_vectorAntiAliasing;
extern float g_vectorAntiAliasingLevel;

}  // namespace runner
