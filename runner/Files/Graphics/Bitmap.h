// Generic bitmaps: IBitmap, the interface through which images made at run time travel between
// the image decoders and the sprite code, TBitmap, its one implementation over a header-plus-
// pixels data block, and BitmapLoader, which hands decoded 32-bit pixels out as TBitmaps.
//
// Data block: bytes 8-11 the offset of the pixels (52), 12-15 the header size (40), 16-19 width,
// 20-23 height, 24-25 planes (1), 26-27 bits per pixel (32), 28-31 compression (0), then the
// pixel rows from the top, pitch bytes each, with no row alignment. Pixel formats 1 to 7 are
// 1, 4, 8, 15, 16, 24 and 32 bits; every bitmap this runner makes has format 7 (bytes red,
// green, blue, alpha). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace runner
{

constexpr int32_t kBitmapFormat32 = 7;
constexpr int32_t kBitmapPixelOffset = 52;

class IBitmap
{
public:
    virtual ~IBitmap() = default;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void SetFormat(int32_t format) = 0;
    virtual int32_t GetFormat() const = 0;
    // The pixel base, made (zero-filled) when there is none; *rowPixels := the start of the row,
    // *pitch := the bytes per row.
    virtual uint8_t* Lock(int32_t row, uint8_t** rowPixels, int32_t* pitch) = 0;
    virtual void Unlock(uint8_t* locked) = 0;
    virtual void CopyFrom(const IBitmap& source) = 0;
    virtual void FreeData() = 0;
    // Always null: no bitmap of this runner has a palette.
    virtual const uint32_t* GetPalette() const = 0;
    // Takes a data block as its own: size and pixels from its header, format 7.
    virtual void Attach(std::vector<uint8_t> block) = 0;
    // The whole data block (empty when there is none).
    virtual std::span<const uint8_t> Block() const = 0;
};

class TBitmap : public IBitmap
{
public:
    ~TBitmap() override { ++changes_; }
    void SetWidth(int32_t width) override;
    int32_t GetWidth() const override { return width_; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() const override { return height_; }
    void SetFormat(int32_t format) override;
    int32_t GetFormat() const override { return format_; }
    uint8_t* Lock(int32_t row, uint8_t** rowPixels, int32_t* pitch) override;
    void Unlock(uint8_t*) override {}
    // Its own data goes; size, and the data block with format and pitch from its header.
    void CopyFrom(const IBitmap& source) override;
    void FreeData() override;
    const uint32_t* GetPalette() const override { return nullptr; }
    void Attach(std::vector<uint8_t> block) override;
    std::span<const uint8_t> Block() const override { return data_; }

    int32_t Pitch() const { return pitch_; }
    // -1 when made; one more per setter, FreeData and CopyFrom.
    int32_t Changes() const { return changes_; }

private:
    void UpdatePitch();

    std::vector<uint8_t> data_;
    int32_t pixelOffset_ = kBitmapPixelOffset;
    int32_t format_ = kBitmapFormat32;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pitch_ = 0;
    int32_t changes_ = -1;
};

// An empty TBitmap of format 7.
std::unique_ptr<TBitmap> TBitmap_New();
// A data block of width x height 32-bit pixels with its header.
std::vector<uint8_t> Bitmap_MakeBlock(std::span<const uint32_t> pixels, int32_t width,
                                      int32_t height);

class IBitmapLoader
{
public:
    virtual ~IBitmapLoader() = default;
    virtual bool IsStreamed() const = 0;
    virtual int GetFrameCount() const = 0;
    // A new bitmap of the frame, or null past the last frame.
    virtual std::unique_ptr<TBitmap> CreateBitmap(int frame) const = 0;
};

// One frame of 32-bit pixels.
class BitmapLoader : public IBitmapLoader
{
public:
    BitmapLoader(std::span<const uint32_t> pixels, int32_t width, int32_t height);
    bool IsStreamed() const override { return false; }
    int GetFrameCount() const override { return 1; }
    // A TBitmap attached to a copy of the block.
    std::unique_ptr<TBitmap> CreateBitmap(int frame) const override;

private:
    std::vector<uint8_t> block_;
};

}  // namespace runner
