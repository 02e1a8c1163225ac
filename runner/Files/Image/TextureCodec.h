// The runner's lossless texture codec: the "fioq" container and its bzip2-packed form "2zoq".
//
// A "fioq" blob is the magic, the width and height (uint16 each), 4 bytes the decoder does not
// read, and an op stream from byte 12 that runs until width x height pixels have come out (there
// is no end marker). A "2zoq" blob is the magic, the same width and height, and from byte 8 one
// bzip2 stream whose bytes are a whole "fioq" blob of that size.
//
// Called on the main thread when a texture's device copy is built.
#pragma once

#include "Files/Image/DecodedImage.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

inline constexpr uint32_t kTextureCodecMagic = 0x716F6966;        // "fioq"
inline constexpr uint32_t kTextureCodecPackedMagic = 0x716F7A32;  // "2zoq"
inline constexpr size_t kTextureCodecHeaderSize = 12;

// Width and height from bytes 4 and 6 of a "fioq" or "2zoq" header, without decoding.
Result<ImageSize> TextureCodec_GetSize(std::span<const std::byte> blob);

// Decodes a "fioq" or "2zoq" blob. Fails on a wrong magic, a blob shorter than the header, a
// failed bzip2 decompression, a packed stream that is not a "fioq" blob of the outer size, a zero
// width or height, a side above 16384 (before anything is allocated), or an op stream that ends
// before the last pixel.
Result<DecodedImage> TextureCodec_Decode(std::span<const std::byte> blob);

}  // namespace runner
