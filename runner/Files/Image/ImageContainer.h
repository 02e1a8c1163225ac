// Image containers: the blobs texture pixels arrive in (texture pages of the game data, the
// built-in images, images made at run time), told apart by their first four bytes.
//
//   "RAW "      magic, width (uint32), height (uint32), pixel format (uint32), pixels from byte 16:
//               format 1 is 16-bit 5:6:5, anything else 32-bit RGBA
//   0x89 "PNG"  a PNG file
//   "fioq"      the runner's lossless texture codec
//   "2zoq"      that codec packed with bzip2
//
// The texture table reads a blob's header when it makes the texture record and decodes the
// pixels only when the device copy is first built. Main thread only.
#pragma once

#include "Files/Image/DecodedImage.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

inline constexpr uint32_t kRawImageMagic = 0x20574152;  // "RAW "
inline constexpr size_t kRawImageHeaderSize = 16;
inline constexpr uint32_t kRawImageFormat565 = 1;

// Texture format codes of the texture records made from image blobs.
inline constexpr int kTextureFormatRGBA8 = 6;
inline constexpr int kTextureFormatB5G6R5 = 11;

enum class ImageContainerKind
{
    Unknown,
    Raw,
    Png,
    TextureCodec,
    PackedTextureCodec,
};

// The container a blob holds, from its first four bytes.
ImageContainerKind ImageContainer_Identify(std::span<const std::byte> blob);

// What a texture record made from a blob needs, read from its header without decoding.
struct ImageInfo
{
    ImageContainerKind kind = ImageContainerKind::Unknown;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int formatCode = kTextureFormatRGBA8;
};

// The header of any of the four containers. A "RAW " blob whose pixels would run past the bytes
// it has is refused here, so nothing later reads past it.
Result<ImageInfo> ImageContainer_GetInfo(std::span<const std::byte> blob);

// A checked view of a "RAW " blob.
struct RawImage
{
    int width = 0;
    int height = 0;
    uint32_t pixelFormat = 0;           // 1 for 5:6:5, anything else 32-bit RGBA
    std::span<const std::byte> pixels;  // exactly width x height x (2 or 4) bytes
};

Result<RawImage> RawImage_Read(std::span<const std::byte> blob);

// A "RAW " blob as RGBA8 pixels; 5:6:5 pixels are widened with an opaque alpha.
Result<DecodedImage> RawImage_Decode(std::span<const std::byte> blob);

// Any of the four containers as RGBA8 pixels (PNG without the global-scale halving and without
// the decode slot).
Result<DecodedImage> ImageContainer_Decode(std::span<const std::byte> blob);

}  // namespace runner
