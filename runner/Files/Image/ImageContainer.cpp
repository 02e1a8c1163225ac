/*
 * Sorts an image blob by its first four bytes and passes it to the reader for that kind, either
 * for its size and format alone or for its full pixels. Both routes identify the blob afresh and
 * keep no state between calls, so neither has to run before the other. The "RAW " layout is
 * handled here, with one checked reader serving both routes, while PNG and the texture codec have
 * their own decoders. Errors from those readers are passed on unchanged.
 */
#include "Files/Image/ImageContainer.h"

#include "Files/Image/PngDecode.h"
#include "Files/Image/TextureCodec.h"
#include "Platform/ByteReader.h"

#include <climits>
#include <cstring>

namespace runner
{

ImageContainerKind ImageContainer_Identify(std::span<const std::byte> blob)
{
    // A blob of fewer than four bytes gives no value here, so an empty blob is Unknown rather than
    // an error.
    const auto magic = ByteReader{blob}.u32();
    if (!magic)
    {
        return ImageContainerKind::Unknown;
    }
    switch (*magic)
    {
        case kRawImageMagic:
            return ImageContainerKind::Raw;
        case kPngMagic:
            return ImageContainerKind::Png;
        case kTextureCodecMagic:
            return ImageContainerKind::TextureCodec;
        case kTextureCodecPackedMagic:
            return ImageContainerKind::PackedTextureCodec;
        default:
            return ImageContainerKind::Unknown;
    }
}

Result<RawImage> RawImage_Read(std::span<const std::byte> blob)
{
    ByteReader in{blob};
    const auto magic = in.u32();
    const auto width = in.u32();
    const auto height = in.u32();
    const auto format = in.u32();
    // Testing the last field covers all four: once fewer than four bytes are left for one field,
    // the later ones fail too.
    if (!format)
    {
        return Error{"RAW image: header is cut short", in.offset()};
    }
    if (*magic != kRawImageMagic)
    {
        return Error{"RAW image: not a \"RAW \" blob", 0};
    }
    // Keeps the casts to int below exact, and the 64-bit pixel count from overflowing, as two
    // sides under 2^31 multiply to less than 2^62.
    if (*width > INT_MAX || *height > INT_MAX)
    {
        return Error{"RAW image: size out of range", 4};
    }
    const size_t bytesPerPixel = *format == kRawImageFormat565 ? 2 : 4;
    const uint64_t pixelCount = static_cast<uint64_t>(*width) * *height;
    if (!in.fits(pixelCount, bytesPerPixel))
    {
        return Error{"RAW image: pixel data is larger than the blob", kRawImageHeaderSize};
    }
    RawImage image;
    image.width = static_cast<int>(*width);
    image.height = static_cast<int>(*height);
    image.pixelFormat = *format;
    // The view points into the blob, which must outlive the returned RawImage. Bytes after the
    // last pixel are left out.
    image.pixels = *in.bytes(static_cast<size_t>(pixelCount) * bytesPerPixel);
    return image;
}

Result<DecodedImage> RawImage_Decode(std::span<const std::byte> blob)
{
    const auto raw = RawImage_Read(blob);
    if (!raw)
    {
        return raw.error();
    }
    DecodedImage image;
    image.width = raw->width;
    image.height = raw->height;
    const size_t pixelCount = static_cast<size_t>(raw->width) * raw->height;
    image.pixels.resize(pixelCount * 4);
    // A width or height of 0 is a valid empty image here, whereas the texture codec refuses one.
    if (pixelCount == 0)
    {
        return image;
    }
    if (raw->pixelFormat != kRawImageFormat565)
    {
        std::memcpy(image.pixels.data(), raw->pixels.data(), pixelCount * 4);
        return image;
    }
    ByteReader in{raw->pixels};
    for (size_t i = 0; i < pixelCount; ++i)
    {
        const uint16_t v = *in.u16();  // the size was checked above
        const uint32_t r = v >> 11;
        const uint32_t g = (v >> 5) & 63;
        const uint32_t b = v & 31;
        // The top bits are repeated in the low ones so that the full range is reached: red 31
        // gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
        image.pixels[i * 4] = static_cast<uint8_t>(r << 3 | r >> 2);
        image.pixels[i * 4 + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
        image.pixels[i * 4 + 2] = static_cast<uint8_t>(b << 3 | b >> 2);
        image.pixels[i * 4 + 3] = 255;
    }
    return image;
}

Result<ImageInfo> ImageContainer_GetInfo(std::span<const std::byte> blob)
{
    ImageInfo info;
    info.kind = ImageContainer_Identify(blob);
    switch (info.kind)
    {
        case ImageContainerKind::Raw:
        {
            const auto raw = RawImage_Read(blob);
            if (!raw)
            {
                return raw.error();
            }
            info.width = raw->width;
            info.height = raw->height;
            // Describes the pixels as stored; decoding the same blob still gives 32 bits a pixel.
            if (raw->pixelFormat == kRawImageFormat565)
            {
                info.bitsPerPixel = 16;
                info.formatCode = kTextureFormatB5G6R5;
            }
            return info;
        }
        case ImageContainerKind::Png:
        {
            const auto size = PNG_GetSize(blob);
            if (!size)
            {
                return size.error();
            }
            info.width = size->width;
            info.height = size->height;
            return info;
        }
        case ImageContainerKind::TextureCodec:
        case ImageContainerKind::PackedTextureCodec:
        {
            // Success does not promise a decode: sides of 0 or above 16384 pass here but are
            // refused by TextureCodec_Decode.
            const auto size = TextureCodec_GetSize(blob);
            if (!size)
            {
                return size.error();
            }
            info.width = size->width;
            info.height = size->height;
            return info;
        }
        case ImageContainerKind::Unknown:
            break;
    }
    return Error{"image: unknown container", 0};
}

Result<DecodedImage> ImageContainer_Decode(std::span<const std::byte> blob)
{
    switch (ImageContainer_Identify(blob))
    {
        case ImageContainerKind::Raw:
            return RawImage_Decode(blob);
        case ImageContainerKind::Png:
            return PNG_Decode(blob);
        case ImageContainerKind::TextureCodec:
        // One call serves both kinds because the decoder reads the magic again to choose between
        // plain and packed.
        case ImageContainerKind::PackedTextureCodec:
            return TextureCodec_Decode(blob);
        case ImageContainerKind::Unknown:
            break;
    }
    return Error{"image: unknown container", 0};
}

}  // namespace runner
