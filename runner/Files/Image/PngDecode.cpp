#include "Files/Image/PngDecode.h"

#include "Platform/ByteReader.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

namespace
{

constexpr size_t kPngSignatureSize = 8;

constexpr png_uint_32 kMaxPngSide = kLargestImageSide;

// The most a deflate stream inflates to, per byte it holds: a match of 258 bytes in two bits.
constexpr uint64_t kMaxInflatedPerByte = 1032;

// State shared with libpng's callbacks. libpng reports errors by a long jump out of its own
// frames and ours, so everything the jump crosses is plain C data with no destructor.
struct PngReadJob
{
    const png_byte* data;
    size_t size;
    size_t position;
    png_uint_32 width;
    png_uint_32 height;
    size_t rowBytes;
    uint64_t filteredBytes;  // what the image data inflates to: each row's filter byte and bits
};

// The bytes of the inflated image data of a width x height image of bitsPerPixel: each row of
// each pass starts with its filter byte.
uint64_t filteredSize(uint64_t width, uint64_t height, uint64_t bitsPerPixel, bool interlaced)
{
    const auto rows = [&](uint64_t passWidth, uint64_t passHeight) -> uint64_t {
        return passWidth == 0 ? 0 : passHeight * (1 + (passWidth * bitsPerPixel + 7) / 8);
    };
    if (!interlaced)
    {
        return rows(width, height);
    }
    // Adam7: each pass's first column and row, and its steps.
    constexpr uint64_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& pass : kPasses)
    {
        const uint64_t passWidth = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const uint64_t passHeight =
            height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += rows(passWidth, passHeight);
    }
    return total;
}

// The bytes of image data the file carries: its IDAT chunks' data, as far as the file goes.
uint64_t imageDataBytes(const png_byte* data, size_t size)
{
    uint64_t total = 0;
    size_t at = kPngSignatureSize;
    while (size - at >= 8)
    {
        const uint32_t length = static_cast<uint32_t>(data[at]) << 24 |
                                static_cast<uint32_t>(data[at + 1]) << 16 |
                                static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
        const png_byte* type = data + at + 4;
        const size_t held = std::min<size_t>(length, size - at - 8);
        if (std::memcmp(type, "IDAT", 4) == 0)
        {
            total += held;
        }
        if (std::memcmp(type, "IEND", 4) == 0 || held < length || size - at - 8 - held < 4)
        {
            break;
        }
        at += 8 + held + 4;
    }
    return total;
}

void pngRead(png_structp png, png_bytep out, png_size_t length)
{
    PngReadJob* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    if (length > job->size - job->position)
    {
        png_error(png, "PNG data ends early");
    }
    std::memcpy(out, job->data + job->position, length);
    job->position += length;
}

// Reads the header and sets up the conversion to 8-bit RGBA. False when libpng fails.
bool pngReadHeader(png_structp png, png_infop info, PngReadJob* job)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_read_fn(png, job, pngRead);
    png_set_sig_bytes(png, static_cast<int>(kPngSignatureSize));
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_read_info(png, info);

    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    job->filteredBytes =
        filteredSize(png_get_image_width(png, info), png_get_image_height(png, info),
                     uint64_t{png_get_channels(png, info)} * bitDepth,
                     png_get_interlace_type(png, info) != PNG_INTERLACE_NONE);
    // Palettes to RGB, grey below 8 bits to 8 bits, a transparency chunk to an alpha channel.
    if (colourType == PNG_COLOR_TYPE_PALETTE || bitDepth < 8 || hasTransparency)
    {
        png_set_expand(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(png);
    }
    if (bitDepth == 16)
    {
        png_set_scale_16(png);
    }
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
    {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    job->width = png_get_image_width(png, info);
    job->height = png_get_image_height(png, info);
    job->rowBytes = png_get_rowbytes(png, info);
    return true;
}

// Decodes every row into the rows given. False when libpng fails.
bool pngReadRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

// The libpng read structure and its two info structures, destroyed together.
class PngReader
{
public:
    PngReader()
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_ != nullptr)
        {
            info_ = png_create_info_struct(png_);
            endInfo_ = png_create_info_struct(png_);
        }
    }
    ~PngReader() { png_destroy_read_struct(&png_, &info_, &endInfo_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool ok() const { return png_ != nullptr && info_ != nullptr && endInfo_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    png_infop endInfo_ = nullptr;
};

const char* const kNotAPng = "Not a PNG";
const char* const kPngError = "ReadPNG :: a PNG error occured";

// Steps shared by ReadPNG, ReadPNGInfo and PNG_DecodeInto; decodes the pixels only when wanted,
// into the slot's image or, given words, into them (one 32-bit word a pixel, its RGBA bytes in
// memory order).
Result<void> readPng(PNGDecodeSlot& slot, bool wantPixels, std::vector<uint32_t>* words = nullptr)
{
    const auto signature = ByteReader{slot.data}.bytes(kPngSignatureSize);
    if (!signature || png_sig_cmp(reinterpret_cast<png_const_bytep>(signature->data()), 0,
                                  kPngSignatureSize) != 0)
    {
        slot.failed = true;
        return Error{kNotAPng, 0};
    }
    PngReader reader;
    if (!reader.ok())
    {
        slot.failed = true;
        return Error{kPngError};
    }
    PngReadJob job{reinterpret_cast<const png_byte*>(slot.data.data()),
                   slot.data.size(),
                   kPngSignatureSize,
                   0,
                   0,
                   0,
                   0};
    if (!pngReadHeader(reader.png(), reader.info(), &job) ||
        job.rowBytes != static_cast<size_t>(job.width) * 4)
    {
        slot.failed = true;
        return Error{kPngError, job.position};
    }
    slot.image.width = static_cast<int>(job.width);
    slot.image.height = static_cast<int>(job.height);
    if (!wantPixels)
    {
        return {};
    }
    // What the pixels cost is bounded by the image data the file carries, not by its header: a
    // header stating more pixels than that data can inflate to is refused before any is made.
    const uint64_t carried = imageDataBytes(job.data, job.size);
    if (job.filteredBytes > (carried + 1) * kMaxInflatedPerByte)
    {
        slot.failed = true;
        return Error{std::string(kPngError) + ": " + std::to_string(job.width) + " x " +
                         std::to_string(job.height) + " pixels, more than its " +
                         std::to_string(carried) + " bytes of image data can hold",
                     kPngSignatureSize};
    }

    uint8_t* pixels = nullptr;
    if (words != nullptr)
    {
        // Freed first, so that the old pixels and the new are never held together.
        *words = std::vector<uint32_t>();
        words->resize(static_cast<size_t>(job.width) * job.height);
        pixels = reinterpret_cast<uint8_t*>(words->data());
    }
    else
    {
        slot.image.pixels.resize(job.rowBytes * job.height);
        pixels = slot.image.pixels.data();
    }
    std::vector<png_bytep> rows(job.height);
    for (png_uint_32 y = 0; y < job.height; ++y)
    {
        rows[y] = pixels + y * job.rowBytes;
    }
    if (!pngReadRows(reader.png(), rows.data()))
    {
        slot.failed = true;
        slot.image.pixels.clear();
        if (words != nullptr)
        {
            *words = std::vector<uint32_t>();
        }
        return Error{kPngError, job.position};
    }
    return {};
}

uint64_t hashBytes(std::span<const std::byte> data)
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::byte b : data)
    {
        hash = (hash ^ static_cast<uint8_t>(b)) * 1099511628211ull;
    }
    return hash;
}

// The decode slot; at most one exists at a time.
std::unique_ptr<PNGDecodeSlot>& decodeSlot()
{
    static std::unique_ptr<PNGDecodeSlot> slot;
    return slot;
}

}  // namespace

Result<void> ReadPNG(PNGDecodeSlot& slot)
{
    return readPng(slot, true);
}

Result<void> ReadPNGInfo(PNGDecodeSlot& slot)
{
    return readPng(slot, false);
}

Result<const DecodedImage*> PNG_DecodeCached(std::span<const std::byte> data, int globalScale)
{
    auto& slot = decodeSlot();
    const uint64_t hash = hashBytes(data);
    if (slot && slot->data.data() == data.data() && slot->data.size() == data.size() &&
        slot->dataHash == hash && slot->scale == globalScale)
    {
        return &slot->image;
    }
    slot = std::make_unique<PNGDecodeSlot>();
    slot->data = data;
    slot->dataHash = hash;
    slot->scale = globalScale;
    if (auto read = ReadPNG(*slot); !read)
    {
        slot.reset();
        return read.error();
    }

    DecodedImage& image = slot->image;
    for (int c = globalScale; c >= 2 && image.width >= 2 && image.height >= 2; c /= 2)
    {
        const int halfWidth = image.width / 2;
        const int halfHeight = image.height / 2;
        Image_Downsample(halfWidth, halfHeight, image.pixels, image.width, image.height,
                         image.pixels);
        image.width = halfWidth;
        image.height = halfHeight;
    }
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    return &image;
}

Result<DecodedImage> PNG_Decode(std::span<const std::byte> data)
{
    PNGDecodeSlot slot;
    slot.data = data;
    if (auto read = ReadPNG(slot); !read)
    {
        return read.error();
    }
    return std::move(slot.image);
}

Result<ImageSize> PNG_DecodeInto(std::span<const std::byte> data, std::vector<uint32_t>& pixels)
{
    static_assert(std::endian::native == std::endian::little,
                  "a pixel's RGBA bytes in memory order are its word from the low byte up");
    pixels = std::vector<uint32_t>();
    PNGDecodeSlot slot;
    slot.data = data;
    if (auto read = readPng(slot, true, &pixels); !read)
    {
        return read.error();
    }
    return ImageSize{slot.image.width, slot.image.height};
}

std::optional<ImageSize> PNG_StatedSize(std::span<const std::byte> data)
{
    // The signature, then the header chunk's length and type, then its width and height.
    constexpr size_t kHeaderEnd = kPngSignatureSize + 8 + 8;
    if (data.size() < kHeaderEnd ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, kPngSignatureSize) != 0 ||
        std::memcmp(data.data() + kPngSignatureSize + 4, "IHDR", 4) != 0)
    {
        return std::nullopt;
    }
    const auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
        {
            v = v << 8 | static_cast<uint8_t>(data[at + i]);
        }
        return static_cast<int>(std::min<uint32_t>(v, 0x7FFFFFFF));
    };
    return ImageSize{word(kPngSignatureSize + 8), word(kPngSignatureSize + 12)};
}

Result<ImageSize> PNG_GetSize(std::span<const std::byte> data)
{
    PNGDecodeSlot slot;
    slot.data = data;
    if (auto read = ReadPNGInfo(slot); !read)
    {
        return read.error();
    }
    return ImageSize{slot.image.width, slot.image.height};
}

void PNG_FreeCache()
{
    decodeSlot().reset();
}

void Image_Downsample(int dw, int dh, std::span<uint8_t> dest, int sw, int sh,
                      std::span<const uint8_t> src)
{
    assert(dw > 0 && dh > 0 && 2 * dw <= sw && 2 * dh <= sh);
    assert(dest.size() >= static_cast<size_t>(dw) * dh * 4);
    assert(src.size() >= static_cast<size_t>(sw) * sh * 4);
    const int64_t xStep = static_cast<int64_t>(sw) * 65536 / dw;
    const int64_t yStep = static_cast<int64_t>(sh) * 65536 / dh;
    for (int j = 0; j < dh; ++j)
    {
        const size_t top = static_cast<size_t>((j * yStep) >> 16) * sw;
        for (int i = 0; i < dw; ++i)
        {
            const size_t x = static_cast<size_t>((i * xStep) >> 16);
            const size_t a = (top + x) * 4;
            const size_t b = a + 4;
            const size_t c = a + static_cast<size_t>(sw) * 4;
            const size_t d = c + 4;
            uint8_t sum[4] = {};
            for (int k = 0; k < 4; ++k)
            {
                sum[k] =
                    static_cast<uint8_t>((src[a + k] + src[b + k] + src[c + k] + src[d + k]) / 4);
            }
            std::memcpy(&dest[(static_cast<size_t>(j) * dw + i) * 4], sum, 4);
        }
    }
}

}  // namespace runner
