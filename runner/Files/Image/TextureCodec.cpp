#include "Files/Image/TextureCodec.h"

#include "Platform/ByteReader.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <optional>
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

// The largest side a decoded image may have: the largest texture a device can hold.
constexpr int kMaxCodecSide = 16384;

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
    return (value & (1 << (bits - 1))) ? value - (1 << bits) : value;
}

uint8_t addWrapped(uint8_t channel, int delta)
{
    return static_cast<uint8_t>(channel + delta);
}

// The bytes of an op stream as the decoder takes them: from the blob itself, or inflated from a
// bzip2 stream a block at a time, so that a packed image never holds its whole stream beside its
// pixels. A packed stream may inflate to at most `capacity` bytes.
class OpBytes
{
public:
    explicit OpBytes(std::span<const std::byte> plain) : window_(plain) {}

    OpBytes(std::span<const std::byte> packed, uint64_t capacity)
        : packed_(true), capacity_(capacity)
    {
        block_.resize(kBlockSize);
        if (BZ2_bzDecompressInit(&z_, 0, 1) != BZ_OK)
        {
            status_ = BZ_CONFIG_ERROR;
            return;
        }
        open_ = true;
        // The library takes a non-const source pointer but only reads through it.
        z_.next_in = const_cast<char*>(reinterpret_cast<const char*>(packed.data()));
        z_.avail_in = static_cast<unsigned int>(packed.size());
    }
    ~OpBytes()
    {
        if (open_)
        {
            BZ2_bzDecompressEnd(&z_);
        }
    }
    OpBytes(const OpBytes&) = delete;
    OpBytes& operator=(const OpBytes&) = delete;

    std::optional<uint8_t> next()
    {
        if (at_ == window_.size() && !refill())
        {
            return std::nullopt;
        }
        ++offset_;
        return static_cast<uint8_t>(window_[at_++]);
    }

    // Bytes taken so far (the offset in the stream).
    size_t offset() const { return offset_; }

    // For a packed stream: inflates the rest without keeping it; true when the bzip2 stream
    // ends properly within the capacity.
    bool finish()
    {
        while (refill())
        {}
        return status_ == BZ_STREAM_END;
    }

    // How inflating stopped: BZ_OK while it goes on, BZ_STREAM_END at the end of the stream,
    // BZ_OUTBUFF_FULL past the capacity, else the library's error or BZ_UNEXPECTED_EOF.
    int status() const { return status_; }

private:
    static constexpr size_t kBlockSize = size_t{1} << 16;

    // The next block of the inflated stream; false when none comes.
    bool refill()
    {
        while (packed_ && status_ == BZ_OK)
        {
            // One byte past the capacity is asked for, to see a stream that is too long.
            const size_t room =
                static_cast<size_t>(std::min<uint64_t>(capacity_ + 1 - produced_, kBlockSize));
            z_.next_out = reinterpret_cast<char*>(block_.data());
            z_.avail_out = static_cast<unsigned int>(room);
            const int r = BZ2_bzDecompress(&z_);
            const size_t got = room - z_.avail_out;
            produced_ += got;
            if (r != BZ_OK)
            {
                status_ = r;
            }
            else if (got == 0 && z_.avail_in == 0)
            {
                status_ = BZ_UNEXPECTED_EOF;
            }
            if (produced_ > capacity_)
            {
                status_ = BZ_OUTBUFF_FULL;
                return false;
            }
            if (got > 0)
            {
                window_ = std::span<const std::byte>(block_.data(), got);
                at_ = 0;
                return true;
            }
        }
        return false;
    }

    std::span<const std::byte> window_;
    size_t at_ = 0;
    size_t offset_ = 0;
    bool packed_ = false;
    bool open_ = false;
    bz_stream z_{};
    std::vector<std::byte> block_;
    uint64_t capacity_ = 0;
    uint64_t produced_ = 0;
    int status_ = BZ_OK;
};

Error truncated(const OpBytes& in)
{
    return Error{"texture codec: op stream ends before the last pixel", in.offset()};
}

// Runs the op stream (its 12 header bytes already taken) into width x height pixels.
Result<DecodedImage> decodeStream(OpBytes& in, int width, int height)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    image.pixels.resize(pixelCount * 4);

    Pixel p{0, 0, 0, 255};
    std::array<Pixel, 64> index{};
    size_t out = 0;

    auto emit = [&](size_t count) {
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
    auto remember = [&]() { index[(p.r ^ p.g ^ p.b ^ p.a) & 63] = p; };

    while (out < pixelCount)
    {
        const auto first = in.next();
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
            const auto low = in.next();
            if (!low)
            {
                return truncated(in);
            }
            emit((static_cast<size_t>(op & 31) << 8 | *low) + 33);
        }
        else if ((op & 0xC0) == 0x80)
        {
            p.r = addWrapped(p.r, signedBits(op >> 4, 2));
            p.g = addWrapped(p.g, signedBits(op >> 2, 2));
            p.b = addWrapped(p.b, signedBits(op, 2));
            remember();
            emit(1);
        }
        else if ((op & 0xE0) == 0xC0)
        {
            const auto gb = in.next();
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
            const auto second = in.next();
            const auto third = second ? in.next() : std::nullopt;
            if (!third)
            {
                return truncated(in);
            }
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
                if (op & (8 >> c))
                {
                    const auto value = in.next();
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

Error bzipFailed(int status)
{
    return Error{"texture codec: bzip2 decompression failed (" + std::to_string(status) + ")", 8};
}

}  // namespace

Result<ImageSize> TextureCodec_GetSize(std::span<const std::byte> blob)
{
    ByteReader in{blob};
    const auto magic = in.u32();
    const auto width = in.u16();
    const auto height = in.u16();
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
    // Checked before anything is allocated or inflated for the image.
    if (width > kMaxCodecSide || height > kMaxCodecSide)
    {
        return Error{"texture codec: a " + std::to_string(width) + " x " + std::to_string(height) +
                         " image is larger than any texture (" + std::to_string(kMaxCodecSide) +
                         ")",
                     4};
    }

    if (ByteReader{blob}.u32() == kTextureCodecPackedMagic)
    {
        // Room for the longest stream that can still decode, so any valid encoding fits.
        const uint64_t capacity =
            static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * kMaxOpBytesPerPixel +
            kTextureCodecHeaderSize;
        if (capacity > UINT_MAX || blob.size() - 8 > UINT_MAX)
        {
            return Error{"texture codec: packed image is too large", 4};
        }
        OpBytes in(*ByteReader{blob}.slice(8, blob.size() - 8), capacity);
        // The inner header: "fioq", the same size, 4 bytes not read.
        std::array<uint8_t, kTextureCodecHeaderSize> head{};
        for (uint8_t& b : head)
        {
            const auto next = in.next();
            if (!next)
            {
                if (in.status() != BZ_STREAM_END)
                {
                    return bzipFailed(in.status());
                }
                return Error{"texture codec: packed stream is shorter than a header", 8};
            }
            b = *next;
        }
        const uint32_t magic = head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24;
        const int innerWidth = head[4] | head[5] << 8;
        const int innerHeight = head[6] | head[7] << 8;
        if (magic != kTextureCodecMagic || innerWidth != width || innerHeight != height)
        {
            return Error{"texture codec: packed stream is not a \"fioq\" blob of the same size", 8};
        }
        if (width == 0 || height == 0)
        {
            return Error{"texture codec: image has no pixels", 4};
        }
        auto image = decodeStream(in, width, height);
        // The whole bzip2 stream must decompress, within the capacity, for the image to count.
        if (!in.finish())
        {
            return bzipFailed(in.status());
        }
        return image;
    }
    if (ByteReader{blob}.u32() != kTextureCodecMagic)
    {
        return Error{"texture codec: not a \"fioq\" blob", 0};
    }
    if (width == 0 || height == 0)
    {
        return Error{"texture codec: image has no pixels", 4};
    }
    const uint64_t pixelCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixelCount > (blob.size() - kTextureCodecHeaderSize) * kMaxPixelsPerStreamByte)
    {
        return Error{"texture codec: op stream is too short for the image size", blob.size()};
    }
    OpBytes in(blob.subspan(kTextureCodecHeaderSize));
    return decodeStream(in, width, height);
}

}  // namespace runner
