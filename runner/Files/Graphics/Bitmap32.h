// CBitmap32: a plain 32-bit pixel buffer with the image operations that sprites made at run time
// need: background removal, edge smoothing, cropping, opaque bounds, alpha from another image
// and resizing.
//
// Pixels are 32-bit words whose bytes in memory are red, green, blue, alpha (the word
// 0xAABBGGRR), rows from the top with no padding. A bitmap that could not be made is invalid and
// empty. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace runner
{

class IBitmap;
class TBitmap;

struct OpaqueBounds
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class CBitmap32
{
public:
    CBitmap32() = default;
    // Sides below 1 become 1; every pixel red from bits 16-23 of fill, green from 8-15, blue
    // from 0-7, alpha 255.
    CBitmap32(int32_t w, int32_t h, uint32_t fill);

    // Decoded RGBA bytes (width x height x 4) as a bitmap: with keepAlpha the alpha bytes stay,
    // else every alpha becomes 255; then the background and edge steps when asked.
    static CBitmap32 FromRGBA(std::span<const uint8_t> rgba, int32_t w, int32_t h, bool keepAlpha,
                              bool removeBackground, bool smoothEdges);
    // The same from decoded 32-bit pixels (each word's bytes red, green, blue, alpha from the
    // low byte up, width x height of them), which the bitmap takes over instead of copying.
    static CBitmap32 FromPixels(std::vector<uint32_t>&& pixels, int32_t w, int32_t h,
                                bool keepAlpha, bool removeBackground, bool smoothEdges);
    // A bitmap of format 6 or 7 (any other format gives an invalid bitmap): each pixel's first
    // three bytes with alpha 255; then the background and edge steps when asked.
    static CBitmap32 FromBitmap(IBitmap& source, bool removeBackground, bool smoothEdges);
    // Format 7 only, alpha kept.
    static CBitmap32 FromTBitmap32(TBitmap& source, bool removeBackground, bool smoothEdges);
    // Formats 6 and 7 through FromBitmap (alpha 255).
    static CBitmap32 FromAnyTBitmap(TBitmap& source, bool removeBackground, bool smoothEdges);
    // Method 1: FromTBitmap32; any other: FromAnyTBitmap.
    static CBitmap32 FromTBitmap(TBitmap& source, bool removeBackground, bool smoothEdges,
                                 int method);
    // A copy of the region, or an invalid bitmap unless the region lies inside a valid source.
    static CBitmap32 FromRegion(const CBitmap32& source, int32_t x, int32_t y, int32_t w,
                                int32_t h);

    // Every pixel of the colour of the last row's first pixel becomes transparent; then each
    // transparent pixel takes the colour (not the alpha) of its first opaque neighbour left,
    // right, above or below, so that smoothed edges blend towards the shape.
    void RemoveBackground();
    // For every transparent pixel, in row-major order, its 3 x 3 neighbours of alpha 32 or more
    // lose 32 of alpha.
    void SmoothEdges();
    // (width - 1, height - 1, 0, 0) extended by every pixel of alpha above 0; all 0 for an
    // invalid or empty bitmap.
    OpaqueBounds GetOpaqueBounds() const;
    // Over the area both share, alpha := min(alpha, (r + g + b) / 3 of the other's pixel).
    void SetAlphaFromBitmap(const CBitmap32& other);
    // Nearest-neighbour resample; nothing when invalid or the size is unchanged.
    void Resize(int32_t w, int32_t h);
    // A format-7 TBitmap holding the pixels; null when invalid.
    std::unique_ptr<TBitmap> ToTBitmap() const;

    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + x]; }
    uint32_t Alpha(int32_t x, int32_t y) const { return At(x, y) >> 24; }
    bool Empty() const { return !valid || width <= 0 || height <= 0; }

    bool valid = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace runner
