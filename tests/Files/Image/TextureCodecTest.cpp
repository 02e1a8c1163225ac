/*
 * Checks the texture codec and raw image decoders against hand-written bytes, generated images and
 * damaged input. Exact op bytes go through codecBlob, which pins down the format without relying
 * on the encoder, while the round trips pair the encoder with the decoder on noise and mixedImage
 * data. The helper packed wraps arbitrary bytes in bzip2, so the outer header and inner stream can
 * be made to disagree. Two tests also read the memory counters around a decode, and there the
 * baseline must be taken and the peak reset just before the call.
 */
#include "Files/Image/ImageContainer.h"
#include "Files/Image/TextureCodec.h"
#include "Platform/MemoryManager.h"
#include "TextureCodecEncoder.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace texture_codec_test
{

using runner::DecodedImage;
using testing_support::EncodePackedTextureCodec;
using testing_support::EncodeTextureCodec;
using testing_support::PutBytes;
using testing_support::PutU16;
using testing_support::PutU32;

namespace
{

using Rgba = std::array<int, 4>;

// Writes the 12-byte header and then the ops exactly as given. Nothing checks that the ops fill
// width x height pixels, which lets tests build streams that are too short or too long.
std::vector<std::byte> codecBlob(int width, int height, std::initializer_list<int> ops)
{
    std::vector<std::byte> blob;
    PutU32(blob, runner::kTextureCodecMagic);
    PutU16(blob, static_cast<uint16_t>(width));
    PutU16(blob, static_cast<uint16_t>(height));
    PutU32(blob, 0xDEADBEEF);  // not read by the decoder
    PutBytes(blob, ops);
    return blob;
}

// Counts i in pixels from the top left, row after row. The caller must keep it below width x
// height, as there is no bounds check.
Rgba pixelAt(const DecodedImage& image, int i)
{
    const uint8_t* p = &image.pixels[static_cast<size_t>(i) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Unlike EncodePackedTextureCodec, this takes the inner bytes as they are and a separate outer
// size, so a test can pack a bad magic, a mismatched size or padding.
std::vector<std::byte> packed(int width, int height, std::span<const std::byte> inner)
{
    std::vector<std::byte> blob;
    PutU32(blob, runner::kTextureCodecPackedMagic);
    PutU16(blob, static_cast<uint16_t>(width));
    PutU16(blob, static_cast<uint16_t>(height));
    unsigned int size = static_cast<unsigned int>(inner.size() * 2 + 600);
    blob.resize(8 + size);
    // bzip2 takes its source through a non-const pointer, so the read-only span is copied first.
    std::vector<std::byte> source(inner.begin(), inner.end());
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(blob.data() + 8), &size,
                                       reinterpret_cast<char*>(source.data()),
                                       static_cast<unsigned int>(source.size()), 9, 0, 0),
              BZ_OK);
    // By now size holds the compressed length instead of the capacity. Without this trim, unused
    // zero bytes would follow the bzip2 data.
    blob.resize(8 + size);
    return blob;
}

// Noisy pixels that defeat runs, the index and the difference ops, so most pixels need the
// five-byte colour op.
std::vector<uint8_t> noise(int width, int height, unsigned seed)
{
    // The standard fixes the output of mt19937 for a given seed, so a failure repeats with the
    // same pixels on every platform.
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (auto& b : rgba)
    {
        b = static_cast<uint8_t>(random());
    }
    return rgba;
}

// Pixels that use every op: runs of each length class, repeats of earlier colours, small,
// medium and large steps, single-channel changes and noise.
std::vector<uint8_t> mixedImage(int width, int height)
{
    std::mt19937 random(7);
    std::vector<uint8_t> rgba;
    auto put = [&](Rgba p) {
        for (int c : p)
        {
            rgba.push_back(static_cast<uint8_t>(c));
        }
    };
    const size_t total = static_cast<size_t>(width) * height;
    // Holds the last colour put, and starts as the codec's own start pixel so that a run can come
    // first in the image.
    Rgba p{0, 0, 0, 255};
    // Coming back to three fixed colours produces index hits. The last one equals the initial
    // content of the table, so it can hit before it was ever stored.
    const Rgba palette[3] = {{10, 200, 30, 255}, {250, 5, 90, 128}, {0, 0, 0, 0}};
    while (rgba.size() / 4 < total)
    {
        switch (random() % 7)
        {
            case 0:
                // Gives 0 to 199 repeats, which covers short runs up to 32 and long runs from 33.
                // A count of 0 adds nothing and the outer loop just draws again.
                for (int n = static_cast<int>(random() % 200); n > 0; --n)
                {
                    put(p);
                }
                break;
            case 1:
                p = palette[random() % 3];
                put(p);
                break;
            case 2:
                // Adding 255 modulo 256 is a step of -1, so red +1 and blue -1 fit the small
                // difference op.
                p[0] = (p[0] + 1) & 255;
                p[2] = (p[2] + 255) & 255;
                put(p);
                break;
            case 3:
                // Red moves by 12 and green by -6, too far for the small op but within the medium
                // one: the bytes are 0xCC 0xA0.
                p[0] = (p[0] + 12) & 255;
                p[1] = (p[1] + 250) & 255;
                put(p);
                break;
            case 4:
                // A change of alpha rules out the small and medium ops. Alpha +9 and green -15
                // still fit five bits each, giving 0xE0 0x44 0x09.
                p[3] = (p[3] + 9) & 255;
                p[1] = (p[1] + 241) & 255;
                put(p);
                break;
            case 5:
                // One channel jumps to a random value, which usually needs a colour op with a
                // single flag set.
                p[1] = static_cast<int>(random() & 255);
                put(p);
                break;
            default:
                p = {static_cast<int>(random() & 255), static_cast<int>(random() & 255),
                     static_cast<int>(random() & 255), static_cast<int>(random() & 255)};
                put(p);
                break;
        }
    }
    // The last batch of repeats can overshoot the wanted pixel count, so the excess is cut off.
    rgba.resize(total * 4);
    // One run long enough for the largest run op and more.
    const size_t runLength = std::min<size_t>(9000, total / 2);
    // Overwrites the front of the image with one colour, 77 in all four channels. At 160 x 120
    // that is 9000 pixels: the first takes a colour op and the 8999 repeats need a full 8224 op
    // plus another. Small images get half their pixels instead, so the mixed part survives.
    std::fill(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(runLength * 4), 77);
    return rgba;
}

}  // namespace

TEST(TextureCodec, RunOpsRepeatTheStartPixel)
{
    struct Case
    {
        std::initializer_list<int> ops;
        int count;
    };
    // A short run keeps count - 1 in five bits, so 0x5F is 31 + 1 = 32. A long run keeps count -
    // 33 in 13 bits, so 0x7F 0xFF is 8191 + 33 = 8224.
    const Case cases[] = {
        {{0x80}, 1},         // small difference of 0, 0, 0
        {{0x80, 0x40}, 2},   // then a short run of 1
        {{0x5F}, 32},        // the longest short run
        {{0x60, 0x00}, 33},  // the shortest long run
        {{0x7F, 0xFF}, 8224},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        // A colour op after the run shows exactly where the run ended.
        std::vector<std::byte> blob = codecBlob(c.count + 1, 1, c.ops);
        PutBytes(blob, {0xF8, 0x11});
        const auto image = runner::TextureCodec_Decode(blob);
        // The checks below dereference the image, so a failed decode has to end the test here.
        ASSERT_TRUE(image.ok()) << image.error().describe();
        EXPECT_EQ(image->width, c.count + 1);
        EXPECT_EQ(image->height, 1);
        for (int i = 0; i < c.count; ++i)
        {
            ASSERT_EQ(pixelAt(*image, i), (Rgba{0, 0, 0, 255})) << "pixel " << i;
        }
        // 0xF8 sets only the red flag; the other channels keep the values of the start pixel.
        EXPECT_EQ(pixelAt(*image, c.count), (Rgba{0x11, 0, 0, 255}));
    }
}

TEST(TextureCodec, DifferenceAndColourOpsChangeTheCurrentPixel)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> ops;
        std::vector<Rgba> pixels;
    };
    // Fields are signed and wrap modulo 256. In 0xCF 0x87 red is +15, green is the 4-bit value 8,
    // meaning -8, and blue is +7, so opaque black becomes 15, 248, 7. In 0xE8 0x3C 0x20 the
    // five-bit fields are 16, 15, 1 and 0, where 16 means -16 and yields 240.
    const Case cases[] = {
        // -1 on each channel wraps to white, stored at index (255^255^255^255) & 63 = 0.
        {"small difference and index",
         {0xBF, 0xF8, 0x05, 0x00},
         {{255, 255, 255, 255}, {5, 255, 255, 255}, {255, 255, 255, 255}}},
        {"medium difference", {0xCF, 0x87}, {{15, 248, 7, 255}}},
        {"large difference of alpha", {0xE0, 0x00, 0x1F}, {{0, 0, 0, 254}}},
        {"large difference of colour", {0xE8, 0x3C, 0x20}, {{240, 15, 1, 255}}},
        {"colour op of R and A",
         {0xF6, 0x56, 0x78, 0xF9, 0x12, 0x34},
         {{0, 0x56, 0x78, 255}, {0x12, 0x56, 0x78, 0x34}}},
        {"colour op of all channels", {0xFF, 1, 2, 3, 4, 0x40}, {{1, 2, 3, 4}, {1, 2, 3, 4}}},
        // Index and run ops do not store: index 0 still holds transparent black.
        {"index untouched by runs", {0x40, 0x00}, {{0, 0, 0, 255}, {0, 0, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The image is a single row exactly as long as the expected list, so the ops of a case
        // must produce that many pixels.
        const auto blob = codecBlob(static_cast<int>(c.pixels.size()), 1, c.ops);
        const auto image = runner::TextureCodec_Decode(blob);
        ASSERT_TRUE(image.ok()) << image.error().describe();
        for (size_t i = 0; i < c.pixels.size(); ++i)
        {
            EXPECT_EQ(pixelAt(*image, static_cast<int>(i)), c.pixels[i]) << "pixel " << i;
        }
    }
}

TEST(TextureCodec, RunsStopAtTheLastPixel)
{
    // 0x43 is a run of 3 + 1 = 4, which fills both rows: runs carry on across row ends.
    auto image = runner::TextureCodec_Decode(codecBlob(2, 2, {0x43}));
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->pixels.size(), 16u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(pixelAt(*image, i), (Rgba{0, 0, 0, 255}));
    }

    // One pixel is set and two remain when a run of 8224 arrives. The decoder must clip it and
    // succeed, without writing past the 12 bytes of the image.
    image = runner::TextureCodec_Decode(codecBlob(3, 1, {0xF8, 9, 0x7F, 0xFF}));
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->pixels.size(), 12u);
    EXPECT_EQ(pixelAt(*image, 2), (Rgba{9, 0, 0, 255}));
}

TEST(TextureCodec, RoundTripsEveryOpPlainAndPacked)
{
    // 19200 pixels are enough for mixedImage to keep its full run of 9000, so the largest run op
    // is covered.
    const int width = 160, height = 120;
    const auto rgba = mixedImage(width, height);
    const auto plain = runner::TextureCodec_Decode(EncodeTextureCodec(width, height, rgba));
    ASSERT_TRUE(plain.ok()) << plain.error().describe();
    EXPECT_EQ(plain->width, width);
    EXPECT_EQ(plain->height, height);
    EXPECT_EQ(plain->pixels, rgba);

    const auto packedImage =
        runner::TextureCodec_Decode(EncodePackedTextureCodec(width, height, rgba));
    ASSERT_TRUE(packedImage.ok()) << packedImage.error().describe();
    EXPECT_EQ(packedImage->pixels, rgba);
}

// A colour op that changes all channels takes five bytes for a four-byte pixel, so noise can make
// the stream up to a quarter longer than the 12288 pixel bytes here.
TEST(TextureCodec, PackedNoisyImageLongerThanItsPixelsDecodes)
{
    const int width = 64, height = 48;
    const auto rgba = noise(width, height, 3);
    // The stream is longer than the pixels it holds; the unpack buffer must allow for that.
    ASSERT_GT(EncodeTextureCodec(width, height, rgba).size(),
              static_cast<size_t>(width) * height * 4 + runner::kTextureCodecHeaderSize);
    const auto image = runner::TextureCodec_Decode(EncodePackedTextureCodec(width, height, rgba));
    ASSERT_TRUE(image.ok()) << image.error().describe();
    EXPECT_EQ(image->pixels, rgba);
}

TEST(TextureCodec, RejectsBadHeadersAndPackedStreams)
{
    const auto onePixel = codecBlob(1, 1, {0x80});
    struct Case
    {
        const char* name;
        std::vector<std::byte> blob;
    };
    std::vector<std::byte> wrongMagic = onePixel;
    wrongMagic[0] = std::byte('x');
    std::vector<std::byte> corruptPacked = packed(1, 1, onePixel);
    // Byte 20 is 12 bytes into the bzip2 data, after the 8-byte outer header, and falls in the
    // checksum of the first block. XOR with a non-zero value is certain to change it.
    corruptPacked[20] ^= std::byte(0x5A);
    std::vector<std::byte> paddedInner = onePixel;
    paddedInner.resize(200);  // decompresses past the most a 1 x 1 stream can need
    // 0x80 is a zero difference and decodes to one pixel, so onePixel is a complete valid 1 x 1
    // stream. The zero-sided cases must fail although they need no pixels at all.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", std::vector<std::byte>(onePixel.begin(), onePixel.begin() + 11)},
        {"wrong magic", wrongMagic},
        {"zero width", codecBlob(0, 5, {0x80})},
        {"zero height", codecBlob(5, 0, {0x80})},
        {"packed zero size", packed(0, 0, codecBlob(0, 0, {}))},
        {"packed size differs from inner", packed(2, 1, codecBlob(1, 1, {0x80}))},
        {"packed inner not fioq", packed(1, 1, wrongMagic)},
        {"packed stream corrupt", corruptPacked},
        {"packed stream cut short",
         std::vector<std::byte>(corruptPacked.begin(), corruptPacked.begin() + 30)},
        {"packed stream too long", packed(1, 1, paddedInner)},
        {"packed header only",
         std::vector<std::byte>(corruptPacked.begin(), corruptPacked.begin() + 12)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(runner::TextureCodec_Decode(c.blob).ok());
    }
    // The intact blob must decode; otherwise the packed cases above could be failing because of
    // the helper and not because of their damage.
    EXPECT_TRUE(runner::TextureCodec_Decode(packed(1, 1, onePixel)).ok());
}

TEST(TextureCodec, StreamCutShortAnywhereIsAnError)
{
    // Every prefix is decoded anew, so the work grows roughly with the square of the blob size.
    // Keep this image small.
    const int width = 40, height = 30;
    const auto rgba = mixedImage(width, height);
    for (const bool pack : {false, true})
    {
        SCOPED_TRACE(pack ? "2zoq" : "fioq");
        const auto blob = pack ? EncodePackedTextureCodec(width, height, rgba)
                               : EncodeTextureCodec(width, height, rgba);
        // Shows that the full blob is valid, so each failure below comes from the cut alone.
        ASSERT_TRUE(runner::TextureCodec_Decode(blob).ok());
        for (size_t length = 0; length < blob.size(); ++length)
        {
            // A plain stream has no end marker. Losing its last byte leaves the final op
            // incomplete or absent, and the decoder has to notice that pixels are still owed.
            const std::span<const std::byte> prefix(blob.data(), length);
            ASSERT_FALSE(runner::TextureCodec_Decode(prefix).ok()) << "length " << length;
        }
    }
}

TEST(TextureCodec, HugeHeaderWithTinyStreamFailsWithoutDecoding)
{
    // The header asks for about 4.29 billion pixels, or 17 GB, while the only op supplies 8224.
    const auto image = runner::TextureCodec_Decode(codecBlob(65535, 65535, {0x7F, 0xFF}));
    EXPECT_FALSE(image.ok());
    // GetSize succeeds on a header without ops and reports sides that Decode refuses, so its
    // result alone does not mean that the image can be decoded.
    const auto size = runner::TextureCodec_GetSize(codecBlob(65535, 65535, {}));
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(size->width, 65535);
    EXPECT_EQ(size->height, 65535);
}

TEST(TextureCodec, SidesAboveTheLargestTextureAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        int width, height;
        bool ok;
    };
    // The pairs sit on both sides of the limit: 16384 is accepted and 16385 refused, for width and
    // height separately.
    const Case cases[] = {
        {16384, 1, true},  {1, 16384, true},      {16385, 1, false},
        {1, 16385, false}, {65535, 65535, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Long runs of the start pixel fill any of these sizes in a few bytes.
        std::vector<std::byte> ops;
        // The product needs 64 bits, as 65535 x 65535 does not fit an int. A side of 16384 takes
        // two ops, the second clipped by the decoder; min keeps the unsigned count from wrapping
        // below zero.
        for (uint64_t left = uint64_t(c.width) * c.height; left > 0;
             left -= std::min<uint64_t>(left, 8224))
        {
            PutBytes(ops, {0x7F, 0xFF});
        }
        std::vector<std::byte> blob = codecBlob(c.width, c.height, {});
        // codecBlob takes only a braced list, so ops built at run time are appended after its
        // header.
        blob.insert(blob.end(), ops.begin(), ops.end());
        for (const bool pack : {false, true})
        {
            SCOPED_TRACE(pack ? "2zoq" : "fioq");
            const int64_t before = runner::MemoryManager::GetBytesInUse();
            runner::MemoryManager::ResetPeak();
            const auto image =
                runner::TextureCodec_Decode(pack ? packed(c.width, c.height, blob) : blob);
            EXPECT_EQ(image.ok(), c.ok);
            if (!c.ok)
            {
                // Four MiB is far below the 17 GB that the pixels of the largest case would take,
                // so a decoder that allocates before it checks the sides would exceed it.
                EXPECT_LT(runner::MemoryManager::GetPeakBytes() - before, int64_t{4} << 20);
            }
        }
    }
}

TEST(TextureCodec, APackedImageHoldsItsPixelsAndNotItsStream)
{
    // One five-byte colour op per pixel: the stream is longer than the pixels, and bzip2 packs
    // its repeats into a few bytes.
    const int width = 1024, height = 1024;
    std::vector<uint8_t> rgba;
    // The ops are written by hand because EncodeTextureCodec would choose shorter ones: green
    // moves by just 1 from pixel to pixel.
    std::vector<std::byte> stream = codecBlob(width, height, {});
    for (int i = 0; i < width * height; ++i)
    {
        // Green wraps every 256 pixels, so the stream repeats every 1280 bytes.
        const uint8_t pixel[4] = {0x12, uint8_t(i), 0, 0x34};
        rgba.insert(rgba.end(), pixel, pixel + 4);
        PutBytes(stream, {0xFF, pixel[0], pixel[1], pixel[2], pixel[3]});
    }
    const auto blob = packed(width, height, stream);
    const int64_t before = runner::MemoryManager::GetBytesInUse();
    runner::MemoryManager::ResetPeak();
    const auto image = runner::TextureCodec_Decode(blob);
    const int64_t peak = runner::MemoryManager::GetPeakBytes() - before;
    ASSERT_TRUE(image.ok()) << image.error().describe();
    EXPECT_EQ(image->pixels, rgba);
    // The pixels take 4 MiB and the bound is 5 MiB, or 5242880 bytes. The unpacked stream has 5 x
    // 1048576 + 12 = 5242892 bytes, so holding all of it at once would break the bound even
    // without the pixels.
    EXPECT_LT(peak, static_cast<int64_t>(rgba.size()) + (1 << 20));
}

TEST(RawImage, DecodesBothPixelFormats)
{
    std::vector<std::byte> rgba;
    // The raw header is four 32-bit values: magic, width, height and format. Pixels follow
    // directly, and format 0 is copied through as RGBA.
    PutU32(rgba, runner::kRawImageMagic);
    PutU32(rgba, 2);
    PutU32(rgba, 1);
    PutU32(rgba, 0);
    PutBytes(rgba, {1, 2, 3, 4, 250, 251, 252, 253});
    auto image = runner::ImageContainer_Decode(rgba);
    ASSERT_TRUE(image.ok()) << image.error().describe();
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{1, 2, 3, 4, 250, 251, 252, 253}));

    std::vector<std::byte> rgb565;
    PutU32(rgb565, runner::kRawImageMagic);
    PutU32(rgb565, 1);
    PutU32(rgb565, 3);
    PutU32(rgb565, runner::kRawImageFormat565);
    PutU16(rgb565, 0xF800);  // red
    PutU16(rgb565, 0x07E0);  // green
    PutU16(rgb565, 0x0821);  // the lowest step of each channel
    image = runner::ImageContainer_Decode(rgb565);
    ASSERT_TRUE(image.ok()) << image.error().describe();
    // Channels must be scaled to the full range: red 31 has to give 255, where a plain shift by 3
    // would give 248. A step of 1 gives 8 in five bits and 4 in six, and alpha, which the format
    // lacks, becomes 255.
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 8, 4, 8, 255}));

    const auto info = runner::ImageContainer_GetInfo(rgb565);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->kind, runner::ImageContainerKind::Raw);
    // The info describes the stored pixels, 16 bits each, and not the 32-bit RGBA that Decode
    // returns.
    EXPECT_EQ(info->bitsPerPixel, 16);
    EXPECT_EQ(info->formatCode, runner::kTextureFormatB5G6R5);
}

TEST(RawImage, RefusesPixelsLargerThanTheBlob)
{
    struct Case
    {
        uint32_t width, height, format;
        size_t pixelBytes;
        bool ok;
    };
    // A 4 x 4 image needs 64 bytes in format 0 and 32 in format 1, and one byte less must fail. In
    // 32 bits, 0xFFFFFFFF squared wraps to 1 and 0x40000000 x 4 to 0, so a narrow size check would
    // accept both with 64 bytes. Unlike the texture codec, a raw image may be 0 x 0.
    const Case cases[] = {
        {4, 4, 0, 64, true},           {4, 4, 0, 63, false}, {4, 4, 1, 32, true},
        {4, 4, 1, 31, false},          {0, 0, 0, 0, true},   {0xFFFFFFFF, 0xFFFFFFFF, 0, 64, false},
        {0x40000000, 4, 0, 64, false},  // size x 4 overflows 32 bits
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << 'x' << c.height << " format " << c.format
                                        << " bytes " << c.pixelBytes);
        std::vector<std::byte> blob;
        PutU32(blob, runner::kRawImageMagic);
        PutU32(blob, c.width);
        PutU32(blob, c.height);
        PutU32(blob, c.format);
        blob.resize(blob.size() + c.pixelBytes);
        // Decode and GetInfo must agree, so the info call has to compare the size with the blob
        // too.
        EXPECT_EQ(runner::RawImage_Decode(blob).ok(), c.ok);
        EXPECT_EQ(runner::ImageContainer_GetInfo(blob).ok(), c.ok);
    }
    // Ends after the width, so height and format are absent and must not be read.
    std::vector<std::byte> header;
    PutU32(header, runner::kRawImageMagic);
    PutU32(header, 1);
    EXPECT_FALSE(runner::RawImage_Decode(header).ok());
}

TEST(ImageContainer, IdentifiesContainersByMagic)
{
    struct Case
    {
        std::initializer_list<int> bytes;
        runner::ImageContainerKind kind;
    };
    // The codec magics are matched in stored byte order, so the reversed spelling is Unknown.
    // Three bytes of a four-byte magic must also give Unknown, without reading past the end.
    const Case cases[] = {
        {{'R', 'A', 'W', ' '}, runner::ImageContainerKind::Raw},
        {{0x89, 'P', 'N', 'G'}, runner::ImageContainerKind::Png},
        {{'f', 'i', 'o', 'q'}, runner::ImageContainerKind::TextureCodec},
        {{'2', 'z', 'o', 'q'}, runner::ImageContainerKind::PackedTextureCodec},
        {{'q', 'o', 'i', 'f'}, runner::ImageContainerKind::Unknown},
        {{'R', 'A', 'W'}, runner::ImageContainerKind::Unknown},
    };
    for (const auto& c : cases)
    {
        std::vector<std::byte> blob;
        PutBytes(blob, c.bytes);
        EXPECT_EQ(runner::ImageContainer_Identify(blob), c.kind);
    }
    std::vector<std::byte> unknown;
    PutBytes(unknown, {'G', 'I', 'F', '8', '9', 'a', 0, 0});
    // An unknown kind has to surface as an error from both calls, not as an empty result.
    EXPECT_FALSE(runner::ImageContainer_GetInfo(unknown).ok());
    EXPECT_FALSE(runner::ImageContainer_Decode(unknown).ok());
}

}  // namespace texture_codec_test
