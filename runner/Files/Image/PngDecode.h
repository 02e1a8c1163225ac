// PNG decoding from memory over libpng, with the single decode slot of the texture set-up.
//
// Every PNG becomes RGBA8 pixels: palettes, grey and transparency chunks are expanded, 16-bit
// channels scaled to 8 bits, and images without alpha get an opaque alpha byte.
//
// The slot holds the last image decoded by PNG_DecodeCached until PNG_FreeCache. It remembers
// which data it was decoded from (address, size, a hash of the bytes and the scale), so asking
// for another image replaces it instead of returning the wrong pixels. Main thread only.
#pragma once

#include "Files/Image/DecodedImage.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runner
{

inline constexpr uint32_t kPngMagic = 0x474E5089;  // 0x89 "PNG"
// The largest side a decoded PNG may have: the largest texture a device can hold.
inline constexpr int kLargestImageSide = 16384;

struct PNGDecodeSlot
{
    bool failed = false;
    std::span<const std::byte> data;  // the PNG file being decoded
    uint64_t dataHash = 0;
    int scale = 1;       // the global scale the pixels were halved by
    DecodedImage image;  // width and height after any halving
};

// Decodes the slot's data into its image. Errors: "Not a PNG" when the signature is wrong,
// "ReadPNG :: a PNG error occured" for anything libpng rejects (including data cut short), and
// the same followed by ": W x H pixels, more than its N bytes of image data can hold" for a
// header that states more than its image data (IDAT) can inflate to, refused before any pixel is
// made: what a decode costs is bounded by the bytes the file carries.
Result<void> ReadPNG(PNGDecodeSlot& slot);

// Reads only the header into the slot's image width and height (no pixels).
Result<void> ReadPNGInfo(PNGDecodeSlot& slot);

// The slot's pixels for this PNG, decoding it first unless the slot already holds it. With a
// global scale c of 2 or more the image is halved while c >= 2 and both sides are >= 2, c
// halving each time. The pointer stays valid until PNG_FreeCache or the next call.
Result<const DecodedImage*> PNG_DecodeCached(std::span<const std::byte> data, int globalScale);

// Decodes a PNG into pixels the caller owns, without touching the slot and without halving.
Result<DecodedImage> PNG_Decode(std::span<const std::byte> data);

// Decodes a PNG straight into 32-bit pixels (bytes red, green, blue, alpha in memory, rows from
// the top), the buffer the caller turns into a bitmap: no copy of the pixels is made. Whatever
// pixels held is freed before the decode; on failure it is left empty. The image's size.
Result<ImageSize> PNG_DecodeInto(std::span<const std::byte> data, std::vector<uint32_t>& pixels);

// The width and height the header chunk states, read without libpng and so without its limits;
// nothing when the data does not start with a PNG signature and a header chunk.
std::optional<ImageSize> PNG_StatedSize(std::span<const std::byte> data);

// Width and height from the PNG header. Leaves the slot alone.
Result<ImageSize> PNG_GetSize(std::span<const std::byte> data);

// Frees the slot and its pixels; nothing when there is none.
void PNG_FreeCache();

// Averages 2 x 2 source blocks into a destination of dw x dh pixels. Used with dw = sw / 2 and
// dh = sh / 2, where dest may be the source buffer itself (each destination pixel is written
// after the source pixels it reads, and never over one still to be read).
void Image_Downsample(int dw, int dh, std::span<uint8_t> dest, int sw, int sh,
                      std::span<const uint8_t> src);

}  // namespace runner
