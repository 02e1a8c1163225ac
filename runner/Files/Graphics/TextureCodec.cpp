/*
 * Turns a "fioq" blob, or a "2zoq" blob that wraps one in bzip2, into RGBA pixels of four bytes,
 * and can read the size from the header alone. Decoding first removes the bzip2 layer if there is
 * one and checks that the inner header agrees with the outer one, so both forms end in the same op
 * loop. That loop rebuilds the image in order from the previous pixel and a table of 64 remembered
 * colours. Failures come back as an Error with an offset, and nothing is kept between calls.
 */
#include "Files/Graphics/TextureCodec.h"

#include "Platform/ByteReader.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// The longest op is 5 bytes and every op outputs at least one pixel, so a stream that decodes
// never needs more than this many bytes per pixel.
constexpr uint64_t kMaxOpBytesPerPixel = 5;

// The most pixels one byte of stream can stand for: a long run outputs 8224 pixels in 2 bytes.
constexpr uint64_t kMaxPixelsPerStreamByte = 8224 / 2;

struct Pixel
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

// Two's-complement value of the low `bits` bits of v.
int signedBits(uint32_t v, int bits)
{
    const uint32_t mask = (1u << bits) - 1;
    const int value = static_cast<int>(v & mask);
    // With 2 bits the values 0, 1, 2, 3 become 0, 1, -2, -1; with 5 bits the range is -16 to 15.
    // The mask lets callers pass an op with its tag bits still above the field.
    return (value & (1 << (bits - 1))) ? value - (1 << bits) : value;
}

uint8_t addWrapped(uint8_t channel, int delta)
{
    // The sum wraps modulo 256: 250 + 10 gives 4, and 2 - 5 gives 253.
    return static_cast<uint8_t>(channel + delta);
}

Error truncated(const ByteReader& in)
{
    return Error{"texture codec: op stream ends before the last pixel", in.offset()};
}

// Runs the op stream of a "fioq" blob (already checked to hold a header) into width x height
// pixels.
Result<DecodedImage> decodeStream(std::span<const std::byte> blob, int width, int height)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The caller must have checked the header size, or this subtraction would wrap. Ten stream
    // bytes allow 41120 pixels, so a 256 x 256 image (65536 pixels) is refused here, before its
    // 262144 bytes are allocated.
    if (pixelCount > (blob.size() - kTextureCodecHeaderSize) * kMaxPixelsPerStreamByte)
    {
        return Error{"texture codec: op stream is too short for the image size", blob.size()};
    }
    image.pixels.resize(pixelCount * 4);

    ByteReader in{blob};
    in.seek(kTextureCodecHeaderSize);
    Pixel p{0, 0, 0, 255};
    // The table starts as transparent black, while the previous pixel starts as opaque black and
    // is not in the table. An index op on a slot not yet filled therefore gives 0, 0, 0, 0.
    std::array<Pixel, 64> index{};
    size_t out = 0;

    auto emit = [&](size_t count) {
        // A run that reaches past the last pixel is cut there rather than refused, which keeps the
        // writes inside the buffer.
        count = std::min(count, pixelCount - out);
        for (size_t i = 0; i < count; ++i, ++out)
        {
            uint8_t* dst = &image.pixels[out * 4];
            dst[0] = p.r;
            dst[1] = p.g;
            dst[2] = p.b;
            dst[3] = p.a;
        }
    };
    // The slot follows from the colour alone: (1, 2, 3, 255) goes to slot 63. A later colour with
    // the same slot replaces the earlier one. Index and run ops do not store.
    auto remember = [&]() { index[(p.r ^ p.g ^ p.b ^ p.a) & 63] = p; };

    while (out < pixelCount)
    {
        const auto first = in.u8();
        if (!first)
        {
            return truncated(in);
        }
        const uint8_t op = *first;
        if ((op & 0xC0) == 0x00)
        {
            p = index[op & 63];
            emit(1);
        }
        else if ((op & 0xE0) == 0x40)
        {
            emit((op & 31) + 1u);
        }
        else if ((op & 0xE0) == 0x60)
        {
            const auto low = in.u8();
            if (!low)
            {
                return truncated(in);
            }
            // Long runs start where the short ones end: those cover 1 to 32 pixels, these 33 to
            // 8224, which is (31 << 8 | 255) + 33.
            emit((static_cast<size_t>(op & 31) << 8 | *low) + 33);
        }
        else if ((op & 0xC0) == 0x80)
        {
            // Deltas run from -2 to 1 and alpha is kept. Op 0xB4 lowers red by 1, raises green by
            // 1 and leaves blue.
            p.r = addWrapped(p.r, signedBits(op >> 4, 2));
            p.g = addWrapped(p.g, signedBits(op >> 2, 2));
            p.b = addWrapped(p.b, signedBits(op, 2));
            remember();
            emit(1);
        }
        else if ((op & 0xE0) == 0xC0)
        {
            const auto gb = in.u8();
            if (!gb)
            {
                return truncated(in);
            }
            p.r = addWrapped(p.r, signedBits(op, 5));
            p.g = addWrapped(p.g, signedBits(*gb >> 4, 4));
            p.b = addWrapped(p.b, signedBits(*gb, 4));
            remember();
            emit(1);
        }
        else if ((op & 0xF0) == 0xE0)
        {
            const auto second = in.u8();
            // A missing second byte makes the third empty too, so one test covers both.
            const auto third = second ? in.u8() : std::nullopt;
            if (!third)
            {
                return truncated(in);
            }
            // Below the four tag bits lie 20 bits, four 5-bit deltas in the order red, green,
            // blue, alpha. This is the only delta op that changes alpha.
            const uint32_t bits = static_cast<uint32_t>(op) << 16 | *second << 8 | *third;
            p.r = addWrapped(p.r, signedBits(bits >> 15, 5));
            p.g = addWrapped(p.g, signedBits(bits >> 10, 5));
            p.b = addWrapped(p.b, signedBits(bits >> 5, 5));
            p.a = addWrapped(p.a, signedBits(bits, 5));
            remember();
            emit(1);
        }
        else
        {
            uint8_t* channels[4] = {&p.r, &p.g, &p.b, &p.a};
            for (int c = 0; c < 4; ++c)
            {
                // Bits 8, 4, 2, 1 select red, green, blue, alpha, and only selected channels have
                // a byte in the stream. 0xF9 is followed by a red and an alpha byte; 0xFF is the
                // 5-byte op.
                if (op & (8 >> c))
                {
                    const auto value = in.u8();
                    if (!value)
                    {
                        return truncated(in);
                    }
                    *channels[c] = *value;
                }
            }
            remember();
            emit(1);
        }
    }
    return image;
}

// The bzip2 stream decompressed as it goes, so that the memory grows with what the data really
// holds rather than with what its header announces; more than capacity bytes is refused.
Result<std::vector<char>> Inflate(std::span<const std::byte> packed, uint64_t capacity)
{
    bz_stream z{};
    if (BZ2_bzDecompressInit(&z, 0, 1) != BZ_OK)
    {
        return Error{"texture codec: bzip2 decompression failed to start", 8};
    }
    // The library takes a non-const source pointer but only reads through it.
    z.next_in = const_cast<char*>(reinterpret_cast<const char*>(packed.data()));
    z.avail_in = static_cast<unsigned int>(packed.size());
    std::vector<char> out;
    int status = BZ_OK;
    while (status == BZ_OK)
    {
        const size_t used = out.size();
        // Leaving here keeps status at BZ_OK, which the check after the loop reports as a failure.
        if (used >= capacity)
        {
            break;
        }
        const size_t grow = static_cast<size_t>(std::min<uint64_t>(capacity - used, 1u << 16));
        out.resize(used + grow);
        z.next_out = out.data() + used;
        z.avail_out = static_cast<unsigned int>(grow);
        status = BZ2_bzDecompress(&z);
        // Trims the buffer to the bytes really written, so that its size is the write position of
        // the next round.
        out.resize(used + grow - z.avail_out);
        // All input is used and there was still room for output, so the decoder is waiting for
        // bytes that will not come. Without this a cut-off stream would loop forever.
        if (status == BZ_OK && z.avail_in == 0 && z.avail_out != 0)
        {
            status = BZ_UNEXPECTED_EOF;
        }
    }
    // Runs before the status check so that the decoder's memory is released on failure too.
    BZ2_bzDecompressEnd(&z);
    if (status != BZ_STREAM_END)
    {
        return Error{"texture codec: bzip2 decompression failed (" + std::to_string(status) + ")",
                     8};
    }
    return out;
}

}  // namespace

Result<ImageSize> TextureCodec_GetSize(std::span<const std::byte> blob)
{
    ByteReader in{blob};
    const auto magic = in.u32();
    const auto width = in.u16();
    const auto height = in.u16();
    // Testing the last read is enough: a blob too short for the magic or the width is also too
    // short for the height. A zero size passes here and is refused by TextureCodec_Decode.
    if (!height)
    {
        return Error{"texture codec: header is cut short", in.offset()};
    }
    if (*magic != kTextureCodecMagic && *magic != kTextureCodecPackedMagic)
    {
        return Error{"texture codec: not a \"fioq\" or \"2zoq\" blob", 0};
    }
    return ImageSize{*width, *height};
}

Result<DecodedImage> TextureCodec_Decode(std::span<const std::byte> blob)
{
    if (blob.size() < kTextureCodecHeaderSize)
    {
        return Error{"texture codec: blob is shorter than the header", blob.size()};
    }
    const auto size = TextureCodec_GetSize(blob);
    if (!size)
    {
        return size.error();
    }
    const int width = size->width;
    const int height = size->height;

    // Owns the inflated bytes that stream points into, so it must live until decodeStream has
    // returned.
    std::vector<char> unpacked;
    std::span<const std::byte> stream = blob;
    if (ByteReader{blob}.u32() == kTextureCodecPackedMagic)
    {
        // Room for the longest stream that can still decode, so any valid encoding fits.
        const uint64_t capacity =
            static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * kMaxOpBytesPerPixel +
            kTextureCodecHeaderSize;
        // The bzip2 interface counts its input in unsigned int. The output limit also stops huge
        // headers: 30000 x 30000 needs 4.5 billion bytes and is refused, 16384 x 16384 passes.
        if (capacity > UINT_MAX || blob.size() - 8 > UINT_MAX)
        {
            return Error{"texture codec: packed image is too large", 4};
        }
        const auto packed = ByteReader{blob}.slice(8, blob.size() - 8);
        auto inflated = Inflate(*packed, capacity);
        if (!inflated)
        {
            return inflated.error();
        }
        unpacked = std::move(*inflated);
        stream = std::as_bytes(std::span<const char>(unpacked));
        if (stream.size() < kTextureCodecHeaderSize)
        {
            return Error{"texture codec: packed stream is shorter than a header", 8};
        }
        ByteReader inner{stream};
        const auto magic = inner.u32();
        const auto innerWidth = inner.u16();
        const auto innerHeight = inner.u16();
        // The capacity was worked out from the outer size, so an inner header with another size is
        // not accepted.
        if (*magic != kTextureCodecMagic || *innerWidth != width || *innerHeight != height)
        {
            return Error{"texture codec: packed stream is not a \"fioq\" blob of the same size", 8};
        }
    }
    else if (ByteReader{blob}.u32() != kTextureCodecMagic)
    {
        return Error{"texture codec: not a \"fioq\" blob", 0};
    }

    if (width == 0 || height == 0)
    {
        return Error{"texture codec: image has no pixels", 4};
    }
    // For a packed blob the offsets in errors from here count within the inflated stream, not
    // within the blob.
    return decodeStream(stream, width, height);
}

}  // namespace runner
