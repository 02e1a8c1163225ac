#include "Files/Graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace runner
{

namespace
{

int32_t ReadI32(std::span<const uint8_t> block, size_t at)
{
    if (block.size() < at + 4)
    {
        return 0;
    }
    int32_t v = 0;
    std::memcpy(&v, block.data() + at, 4);
    return v;
}

uint16_t ReadU16(std::span<const uint8_t> block, size_t at)
{
    if (block.size() < at + 2)
    {
        return 0;
    }
    uint16_t v = 0;
    std::memcpy(&v, block.data() + at, 2);
    return v;
}

template <typename T>
void Write(std::vector<uint8_t>& block, size_t at, T value)
{
    std::memcpy(block.data() + at, &value, sizeof value);
}

void WriteHeader(std::vector<uint8_t>& block, int32_t width, int32_t height)
{
    Write<int32_t>(block, 8, kBitmapPixelOffset);
    Write<int32_t>(block, 12, 40);
    Write<int32_t>(block, 16, width);
    Write<int32_t>(block, 20, height);
    Write<uint16_t>(block, 24, 1);
    Write<uint16_t>(block, 26, 32);
    Write<int32_t>(block, 28, 0);
}

int32_t FormatOfBits(int bits)
{
    switch (bits)
    {
        case 1:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        case 15:
            return 4;
        case 16:
            return 5;
        case 24:
            return 6;
        default:
            return kBitmapFormat32;
    }
}

}  // namespace

void TBitmap::SetWidth(int32_t width)
{
    width_ = width;
    ++changes_;
    UpdatePitch();
}

void TBitmap::SetHeight(int32_t height)
{
    height_ = height;
    ++changes_;
    UpdatePitch();
}

void TBitmap::SetFormat(int32_t format)
{
    format_ = format;
    ++changes_;
    UpdatePitch();
}

void TBitmap::UpdatePitch()
{
    switch (format_)
    {
        case 1:
            pitch_ = width_ / 8;
            break;
        case 2:
            pitch_ = width_ / 2;
            break;
        case 3:
            pitch_ = width_;
            break;
        case 4:
        case 5:
            pitch_ = 2 * width_;
            break;
        case 6:
            pitch_ = 3 * width_;
            break;
        default:
            pitch_ = 4 * width_;
            break;
    }
}

uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowPixels, int32_t* pitch)
{
    if (data_.empty())
    {
        const int64_t size = int64_t(pitch_) * int64_t(height_) + kBitmapPixelOffset;
        if (pitch_ < 0 || height_ < 0 || size > (int64_t(1) << 31))
        {
            return nullptr;
        }
        data_.assign(static_cast<size_t>(size), 0);
        Write<int32_t>(data_, 8, kBitmapPixelOffset);
        pixelOffset_ = kBitmapPixelOffset;
    }
    uint8_t* base = data_.data() + pixelOffset_;
    if (rowPixels != nullptr)
    {
        *rowPixels = row >= 0 && row < height_ ? base + int64_t(row) * pitch_ : nullptr;
    }
    if (pitch != nullptr)
    {
        *pitch = pitch_;
    }
    return base;
}

void TBitmap::CopyFrom(const IBitmap& source)
{
    FreeData();
    width_ = source.GetWidth();
    height_ = source.GetHeight();
    const std::span<const uint8_t> block = source.Block();
    if (!block.empty())
    {
        data_.assign(block.begin(), block.end());
        pixelOffset_ = ReadI32(data_, 8);
        width_ = ReadI32(data_, 16);
        height_ = ReadI32(data_, 20);
        format_ = FormatOfBits(ReadU16(data_, 26));
    }
    UpdatePitch();
}

void TBitmap::FreeData()
{
    data_.clear();
    data_.shrink_to_fit();
    pixelOffset_ = kBitmapPixelOffset;
    ++changes_;
}

void TBitmap::Attach(std::vector<uint8_t> block)
{
    data_ = std::move(block);
    pixelOffset_ = ReadI32(data_, 8);
    width_ = ReadI32(data_, 16);
    height_ = ReadI32(data_, 20);
    format_ = kBitmapFormat32;
    pitch_ = 4 * width_;
    // A header that does not fit its own block is no bitmap.
    if (pixelOffset_ < 0 || width_ < 0 || height_ < 0 ||
        int64_t(pixelOffset_) + int64_t(pitch_) * height_ > int64_t(data_.size()))
    {
        data_.clear();
        pixelOffset_ = kBitmapPixelOffset;
        width_ = height_ = pitch_ = 0;
    }
}

std::unique_ptr<TBitmap> TBitmap_New()
{
    return std::make_unique<TBitmap>();
}

std::vector<uint8_t> Bitmap_MakeBlock(std::span<const uint32_t> pixels, int32_t width,
                                      int32_t height)
{
    const size_t count = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    std::vector<uint8_t> block(kBitmapPixelOffset + count * 4, 0);
    WriteHeader(block, width, height);
    std::memcpy(block.data() + kBitmapPixelOffset, pixels.data(),
                std::min(count, pixels.size()) * 4);
    return block;
}

BitmapLoader::BitmapLoader(std::span<const uint32_t> pixels, int32_t width, int32_t height)
    : block_(Bitmap_MakeBlock(pixels, width, height))
{}

std::unique_ptr<TBitmap> BitmapLoader::CreateBitmap(int frame) const
{
    if (frame < 0 || frame >= GetFrameCount())
    {
        return nullptr;
    }
    auto bitmap = TBitmap_New();
    bitmap->Attach(block_);
    return bitmap;
}

}  // namespace runner
