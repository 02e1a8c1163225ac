#include "Files/Graphics/Bitmap32.h"

#include <utility>

#include "Files/Graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace runner
{

namespace
{

constexpr uint32_t kRgbMask = 0x00FFFFFFu;
constexpr uint32_t kSmoothStep = 32;

}  // namespace

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t fill)
    : valid(true), width(std::max(w, 1)), height(std::max(h, 1))
{
    const uint32_t red = (fill >> 16) & 0xFF;
    const uint32_t green = (fill >> 8) & 0xFF;
    const uint32_t blue = fill & 0xFF;
    pixels.assign(size_t(width) * size_t(height), 0xFF000000u | blue << 16 | green << 8 | red);
}

CBitmap32 CBitmap32::FromRGBA(std::span<const uint8_t> rgba, int32_t w, int32_t h, bool keepAlpha,
                              bool removeBackground, bool smoothEdges)
{
    CBitmap32 out;
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4)
    {
        return out;
    }
    out.valid = true;
    out.width = w;
    out.height = h;
    out.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.pixels.size(); ++i)
    {
        const uint8_t* p = &rgba[i * 4];
        const uint32_t alpha = keepAlpha ? p[3] : 255u;
        out.pixels[i] = alpha << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    if (removeBackground)
    {
        out.RemoveBackground();
    }
    if (smoothEdges)
    {
        out.SmoothEdges();
    }
    return out;
}

CBitmap32 CBitmap32::FromPixels(std::vector<uint32_t>&& pixels, int32_t w, int32_t h,
                                bool keepAlpha, bool removeBackground, bool smoothEdges)
{
    CBitmap32 out;
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h))
    {
        return out;
    }
    out.valid = true;
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    out.pixels.resize(size_t(w) * size_t(h));
    if (!keepAlpha)
    {
        for (uint32_t& p : out.pixels)
        {
            p |= 0xFF000000u;
        }
    }
    if (removeBackground)
    {
        out.RemoveBackground();
    }
    if (smoothEdges)
    {
        out.SmoothEdges();
    }
    return out;
}

CBitmap32 CBitmap32::FromBitmap(IBitmap& source, bool removeBackground, bool smoothEdges)
{
    const int32_t format = source.GetFormat();
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    if ((format != 6 && format != kBitmapFormat32) || w <= 0 || h <= 0)
    {
        return CBitmap32{};
    }
    const size_t bytesPerPixel = format == 6 ? 3 : 4;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int32_t y = 0; y < h; ++y)
    {
        uint8_t* row = nullptr;
        int32_t pitch = 0;
        source.Lock(y, &row, &pitch);
        if (row == nullptr || size_t(pitch) < size_t(w) * bytesPerPixel)
        {
            return CBitmap32{};
        }
        for (int32_t x = 0; x < w; ++x)
        {
            std::memcpy(&rgba[(size_t(y) * size_t(w) + size_t(x)) * 4],
                        row + size_t(x) * bytesPerPixel, 3);
        }
        source.Unlock(row);
    }
    return FromRGBA(rgba, w, h, false, removeBackground, smoothEdges);
}

CBitmap32 CBitmap32::FromTBitmap32(TBitmap& source, bool removeBackground, bool smoothEdges)
{
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    if (source.GetFormat() != kBitmapFormat32 || w <= 0 || h <= 0)
    {
        return CBitmap32{};
    }
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int32_t y = 0; y < h; ++y)
    {
        uint8_t* row = nullptr;
        int32_t pitch = 0;
        source.Lock(y, &row, &pitch);
        if (row == nullptr || pitch < w * 4)
        {
            return CBitmap32{};
        }
        std::memcpy(&rgba[size_t(y) * size_t(w) * 4], row, size_t(w) * 4);
    }
    return FromRGBA(rgba, w, h, true, removeBackground, smoothEdges);
}

CBitmap32 CBitmap32::FromAnyTBitmap(TBitmap& source, bool removeBackground, bool smoothEdges)
{
    return FromBitmap(source, removeBackground, smoothEdges);
}

CBitmap32 CBitmap32::FromTBitmap(TBitmap& source, bool removeBackground, bool smoothEdges,
                                 int method)
{
    return method == 1 ? FromTBitmap32(source, removeBackground, smoothEdges)
                       : FromAnyTBitmap(source, removeBackground, smoothEdges);
}

std::unique_ptr<TBitmap> CBitmap32::ToTBitmap() const
{
    if (!valid)
    {
        return nullptr;
    }
    auto bitmap = TBitmap_New();
    bitmap->Attach(Bitmap_MakeBlock(pixels, width, height));
    return bitmap;
}

CBitmap32 CBitmap32::FromRegion(const CBitmap32& source, int32_t x, int32_t y, int32_t w, int32_t h)
{
    CBitmap32 out;
    if (source.Empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || int64_t(x) + w > source.width ||
        int64_t(y) + h > source.height)
    {
        return out;
    }
    out.valid = true;
    out.width = w;
    out.height = h;
    out.pixels.reserve(size_t(w) * size_t(h));
    for (int32_t row = 0; row < h; ++row)
    {
        const auto first = source.pixels.begin() + ptrdiff_t(size_t(y + row) * source.width + x);
        out.pixels.insert(out.pixels.end(), first, first + w);
    }
    return out;
}

void CBitmap32::RemoveBackground()
{
    if (Empty())
    {
        return;
    }
    const uint32_t key = At(0, height - 1) & kRgbMask;
    for (uint32_t& p : pixels)
    {
        if ((p & kRgbMask) == key)
        {
            p &= kRgbMask;
        }
    }
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            uint32_t& p = pixels[size_t(y) * width + x];
            if ((p >> 24) != 0)
            {
                continue;
            }
            const int32_t nx[4] = {x - 1, x + 1, x, x};
            const int32_t ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k)
            {
                if (nx[k] >= 0 && nx[k] < width && ny[k] >= 0 && ny[k] < height &&
                    Alpha(nx[k], ny[k]) > 0)
                {
                    p = (p & ~kRgbMask) | (At(nx[k], ny[k]) & kRgbMask);
                    break;
                }
            }
        }
    }
}

void CBitmap32::SmoothEdges()
{
    if (Empty())
    {
        return;
    }
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            if (Alpha(x, y) != 0)
            {
                continue;
            }
            for (int32_t j = std::max(0, y - 1); j <= std::min(height - 1, y + 1); ++j)
            {
                for (int32_t i = std::max(0, x - 1); i <= std::min(width - 1, x + 1); ++i)
                {
                    uint32_t& p = pixels[size_t(j) * width + i];
                    const uint32_t alpha = p >> 24;
                    if (alpha >= kSmoothStep)
                    {
                        p = (p & kRgbMask) | (alpha - kSmoothStep) << 24;
                    }
                }
            }
        }
    }
}

OpaqueBounds CBitmap32::GetOpaqueBounds() const
{
    OpaqueBounds b;
    if (Empty())
    {
        return b;
    }
    b.left = float(width - 1);
    b.top = float(height - 1);
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            if (Alpha(x, y) > 0)
            {
                b.left = std::min(b.left, float(x));
                b.right = std::max(b.right, float(x));
                b.top = std::min(b.top, float(y));
                b.bottom = std::max(b.bottom, float(y));
            }
        }
    }
    return b;
}

void CBitmap32::SetAlphaFromBitmap(const CBitmap32& other)
{
    if (Empty() || other.Empty())
    {
        return;
    }
    for (int32_t y = 0; y < std::min(height, other.height); ++y)
    {
        for (int32_t x = 0; x < std::min(width, other.width); ++x)
        {
            const uint32_t o = other.At(x, y);
            const uint32_t grey = ((o & 0xFF) + ((o >> 8) & 0xFF) + ((o >> 16) & 0xFF)) / 3;
            uint32_t& p = pixels[size_t(y) * width + x];
            p = (p & kRgbMask) | std::min(p >> 24, grey) << 24;
        }
    }
}

void CBitmap32::Resize(int32_t w, int32_t h)
{
    if (Empty() || w <= 0 || h <= 0 || (w == width && h == height))
    {
        return;
    }
    std::vector<uint32_t> resized(size_t(w) * size_t(h));
    for (int32_t j = 0; j < h; ++j)
    {
        for (int32_t i = 0; i < w; ++i)
        {
            resized[size_t(j) * w + i] =
                At(int32_t(int64_t(i) * width / w), int32_t(int64_t(j) * height / h));
        }
    }
    pixels = std::move(resized);
    width = w;
    height = h;
}

}  // namespace runner
