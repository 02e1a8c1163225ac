/*
 * Builds small PNG files in memory with libpng and checks what the runner's decoder makes of them.
 * A PngDesc states the raw samples and the optional chunks, writePng turns it into bytes, and the
 * tests feed those bytes, whole, cut or altered, to the decoding entry points. Expected pixels are
 * 8-bit RGBA from the top row down. PNG_DecodeCached keeps its result in a slot shared by the
 * whole process, so tests that use it call PNG_FreeCache before they end.
 */
#include "Files/Image/ImageContainer.h"
#include "Files/Image/PngDecode.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace png_decode_test
{

using runner::DecodedImage;

namespace
{

// What a test PNG holds: the raw sample bytes of each row in the file's own layout.
struct PngDesc
{
    // Has to be declared, because the constructor below would otherwise take the default one away.
    PngDesc() = default;
    // Lets a test case be written as one braced list; palette, transparency and interlacing are
    // set on the object afterwards.
    PngDesc(int w, int h, int type, int depth, std::vector<uint8_t> rows)
        : width(w), height(h), colourType(type), bitDepth(depth), samples(std::move(rows))
    {}

    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    std::vector<uint8_t> samples;  // rows packed back to back, 16-bit samples big-endian
    // Written only when it is not empty, so images of other colour types leave it alone.
    std::vector<png_color> palette;
    // May be shorter than the palette; PNG treats the entries without a value as opaque.
    std::vector<uint8_t> paletteAlpha;  // tRNS for palette images
    // A separate flag, because 0 is a valid transparent grey and cannot stand for none.
    bool greyTransparent = false;       // tRNS for grey images
    uint16_t greyTransparentValue = 0;
    // The samples stay in plain row order either way; libpng splits them into passes while
    // writing.
    bool interlaced = false;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the output vector that writePngStages registers together with this callback.
    auto* out = static_cast<std::vector<std::byte>*>(png_get_io_ptr(png));
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    out->insert(out->end(), bytes, bytes + length);
}

// The bytes go to memory, so there is nothing to flush; it is still passed, because libpng uses
// its stdio flush when given none.
void noFlush(png_structp)
{}

// Writes the PNG; the stages that can fail are inside this one setjmp frame, which holds only
// plain data.
bool writePngStages(png_structp png, png_infop info, const PngDesc* desc, png_bytepp rows,
                    std::vector<std::byte>* out)
{
    // A libpng error jumps back to this point with a nonzero value, so every failure below ends as
    // false.
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    // The strongest compression matters to the density test, which needs files more than 500 times
    // smaller than their samples.
    png_set_compression_level(png, 9);
    // Comes before the palette and transparency calls, because libpng needs the colour type and
    // depth to judge them.
    png_set_IHDR(png, info, static_cast<png_uint_32>(desc->width),
                 static_cast<png_uint_32>(desc->height), desc->bitDepth, desc->colourType,
                 desc->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!desc->palette.empty())
    {
        png_set_PLTE(png, info, desc->palette.data(), static_cast<int>(desc->palette.size()));
    }
    if (!desc->paletteAlpha.empty())
    {
        // Palette images pass one alpha for each entry and no colour; the grey case below does the
        // reverse, with no array and a single colour value.
        png_set_tRNS(png, info, desc->paletteAlpha.data(),
                     static_cast<int>(desc->paletteAlpha.size()), nullptr);
    }
    if (desc->greyTransparent)
    {
        png_color_16 grey{};
        grey.gray = desc->greyTransparentValue;
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    // Takes the complete rows and goes through all Adam7 passes itself when the image is
    // interlaced.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::vector<std::byte> writePng(const PngDesc& desc)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::byte> out;
    // The row length follows from the data, so packed and 16-bit layouts need no special case: 512
    // * 1024 bytes over 1024 rows is 512 bytes, which is 4096 one-bit pixels. The height must not
    // be zero.
    const size_t rowBytes = desc.samples.size() / static_cast<size_t>(desc.height);
    std::vector<png_bytep> rows(static_cast<size_t>(desc.height));
    // libpng takes writable row pointers, so the rows point into a copy and the description stays
    // const.
    std::vector<uint8_t> samples = desc.samples;
    for (int y = 0; y < desc.height; ++y)
    {
        rows[static_cast<size_t>(y)] = samples.data() + static_cast<size_t>(y) * rowBytes;
    }
    const bool ok = writePngStages(png, info, &desc, rows.data(), &out);
    // Reached after success and failure alike, since the setjmp frame returns a bool and does not
    // jump past this function.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok);
    return out;
}

// Each channel follows its own formula, so swapped channels, rows or columns change the result.
// The pixel at x 2, y 3 is 14, 33, 5, 253; larger products wrap at 256.
std::vector<uint8_t> gradientRgba(int width, int height)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            rgba.push_back(static_cast<uint8_t>(x * 7));
            rgba.push_back(static_cast<uint8_t>(y * 11));
            rgba.push_back(static_cast<uint8_t>(x + y));
            rgba.push_back(static_cast<uint8_t>(255 - x));
        }
    }
    return rgba;
}

std::vector<std::byte> rgbaPng(int width, int height)
{
    PngDesc desc;
    desc.width = width;
    desc.height = height;
    desc.samples = gradientRgba(width, height);
    return writePng(desc);
}

}  // namespace

TEST(PngDecode, ConvertsEveryColourTypeToRgba8)
{
    struct Case
    {
        const char* name;
        PngDesc desc;
        std::vector<uint8_t> expected;
    };
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}, {1, 2, 3}};
    std::vector<Case> cases;
    // The second pixel has alpha 0 and must still keep its colour, so the decoder may neither
    // clear nor premultiply it.
    cases.push_back({"RGBA 8-bit",
                     {2, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 250, 251, 252, 0}},
                     {1, 2, 3, 4, 250, 251, 252, 0}});
    cases.push_back({"RGB 8-bit gets opaque alpha",
                     {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 9, 8, 7}},
                     {1, 2, 3, 255, 9, 8, 7, 255}});
    {
        // The indexes are out of order, so the expected pixels are palette entries 2, 0 and 1 and
        // not the palette read straight through.
        PngDesc desc{3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1}};
        desc.palette = palette;
        cases.push_back({"palette without transparency is opaque",
                         desc,
                         {1, 2, 3, 255, 10, 20, 30, 255, 200, 100, 50, 255}});
        // The case above holds its own copy of desc, so this changes only the next one. Entry 0
        // becomes clear and entry 1 gets alpha 128.
        desc.paletteAlpha = {0, 128};  // entry 2 has no alpha value: opaque
        cases.push_back({"palette with transparency keeps its alpha",
                         desc,
                         {1, 2, 3, 255, 10, 20, 30, 0, 200, 100, 50, 128}});
    }
    {
        // One byte holds four pixels, highest bits first: 00, 01, 10, 11, which are the indexes 0,
        // 1, 2 and 3.
        PngDesc desc{4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0b00011011}};
        desc.palette = palette;
        // Index 3 needs a fourth colour, which the shared palette does not have.
        desc.palette.push_back({9, 9, 9});
        cases.push_back({"2-bit palette",
                         desc,
                         {10, 20, 30, 255, 200, 100, 50, 255, 1, 2, 3, 255, 9, 9, 9, 255}});
    }
    cases.push_back(
        {"grey 8-bit", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 77}}, {0, 0, 0, 255, 77, 77, 77, 255}});
    // Only the top three bits are pixels and the other five pad the byte. A set bit becomes 255,
    // not 1.
    cases.push_back({"grey 1-bit",
                     {3, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}},
                     {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}});
    cases.push_back(
        {"grey with alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {40, 60}}, {40, 40, 40, 60}});
    {
        PngDesc desc{2, 1, PNG_COLOR_TYPE_GRAY, 8, {5, 6}};
        desc.greyTransparent = true;
        // The second sample equals this value, so it gets alpha 0 but keeps its grey of 6; the
        // first stays opaque.
        desc.greyTransparentValue = 6;
        cases.push_back({"grey with a transparent value", desc, {5, 5, 5, 255, 6, 6, 6, 0}});
    }
    // Samples are big-endian pairs: 0xFFFF becomes 255 and 0x8000 becomes 128.
    cases.push_back({"grey 16-bit",
                     {2, 1, PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0xFF, 0x80, 0x00}},
                     {255, 255, 255, 255, 128, 128, 128, 255}});
    cases.push_back(
        {"RGBA 16-bit",
         {1, 1, PNG_COLOR_TYPE_RGBA, 16, {0x12, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00}},
         {0x12, 0xFF, 0x00, 0x80}});
    cases.push_back({"RGB 16-bit",
                     {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x40, 0x00, 0x00, 0x00, 0xFF, 0xFF}},
                     {0x40, 0x00, 0xFF, 0xFF}});

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto png = writePng(c.desc);
        const auto image = runner::PNG_Decode(png);
        ASSERT_TRUE(image.ok()) << image.error().describe();
        EXPECT_EQ(image->width, c.desc.width);
        EXPECT_EQ(image->height, c.desc.height);
        EXPECT_EQ(image->pixels, c.expected);
        // Straight into 32-bit words: the same bytes in memory.
        std::vector<uint32_t> words(3, 0xDEADBEEFu);
        // The vector comes in with three filler words and must leave with one for each pixel: it
        // shrinks to one for the single-pixel cases and grows to four for the 2-bit palette.
        const auto size = runner::PNG_DecodeInto(png, words);
        ASSERT_TRUE(size.ok()) << size.error().describe();
        EXPECT_EQ(size->width, c.desc.width);
        EXPECT_EQ(size->height, c.desc.height);
        // Asserted and not just expected, because memcmp would read past the words if there were
        // too few.
        ASSERT_EQ(words.size() * 4, c.expected.size());
        EXPECT_EQ(std::memcmp(words.data(), c.expected.data(), c.expected.size()), 0);
    }
}

TEST(PngDecode, KeepsRowsFromTheTopIncludingInterlacedFiles)
{
    // Neither side is a multiple of 8, the size of an Adam7 block, so the interlace passes end in
    // partial blocks.
    const int width = 13, height = 9;
    PngDesc desc;
    desc.width = width;
    desc.height = height;
    desc.samples = gradientRgba(width, height);
    for (const bool interlaced : {false, true})
    {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        desc.interlaced = interlaced;
        const auto png = writePng(desc);
        // Goes through the container entry point, which gets only the bytes and has to recognise
        // the PNG by itself.
        const auto image = runner::ImageContainer_Decode(png);
        ASSERT_TRUE(image.ok()) << image.error().describe();
        // The samples are already RGBA with the top row first, so both layouts must give them back
        // unchanged; a flipped image would differ.
        EXPECT_EQ(image->pixels, desc.samples);

        const auto info = runner::ImageContainer_GetInfo(png);
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info->kind, runner::ImageContainerKind::Png);
        EXPECT_EQ(info->width, width);
        EXPECT_EQ(info->height, height);
        EXPECT_EQ(info->formatCode, runner::kTextureFormatRGBA8);
    }
}

TEST(PngDecode, BrokenFilesGiveErrorsNotPixels)
{
    const auto good = rgbaPng(16, 16);
    auto notPng = good;
    // Byte 1 belongs to the eight-byte PNG signature, so this copy fails before any chunk is
    // looked at.
    notPng[1] = std::byte('X');
    auto badCrc = good;
    // The header chunk's checksum lies at bytes 29 to 32, so its fields stay intact and only the
    // check over them fails.
    badCrc[30] ^= std::byte(0xFF);  // inside the header chunk

    const auto notAPng = runner::PNG_Decode(notPng);
    ASSERT_FALSE(notAPng.ok());
    EXPECT_EQ(notAPng.error().message, "Not a PNG");

    const auto corrupt = runner::PNG_Decode(badCrc);
    ASSERT_FALSE(corrupt.ok());
    EXPECT_EQ(corrupt.error().message, "ReadPNG :: a PNG error occured");
    // A failed decode into words leaves none, whatever they held.
    for (const auto& broken : {notPng, badCrc})
    {
        // Filled beforehand, so that an empty vector afterwards shows it was cleared and not
        // merely left alone.
        std::vector<uint32_t> words(4, 1u);
        EXPECT_FALSE(runner::PNG_DecodeInto(broken, words).ok());
        EXPECT_TRUE(words.empty());
    }

    // Every cut leaves an error; none reads past the data.
    for (size_t length = 0; length + 12 < good.size(); ++length)
    {
        // The end chunk takes 12 bytes, so even the longest prefix lacks it and at least one byte
        // before it. Adding 12 to the length also avoids an unsigned subtraction.
        const std::span<const std::byte> prefix(good.data(), length);
        ASSERT_FALSE(runner::PNG_Decode(prefix).ok()) << "length " << length;
        ASSERT_FALSE(runner::PNG_DecodeCached(prefix, 1).ok()) << "length " << length;
    }
    // Twenty bytes stop right after the width, before the height.
    EXPECT_FALSE(runner::PNG_GetSize(std::span<const std::byte>(good.data(), 20)).ok());
    // The stated size needs only the signature and the header chunk's first fields.
    EXPECT_FALSE(runner::PNG_StatedSize(notPng).has_value());
    // The signature takes 8 bytes, the chunk's length and type 8, and width and height 4 each: 24
    // in all, so 23 is one short and 24 is just enough.
    EXPECT_FALSE(runner::PNG_StatedSize(std::span<const std::byte>(good.data(), 23)).has_value());
    const auto stated = runner::PNG_StatedSize(std::span<const std::byte>(good.data(), 24));
    ASSERT_TRUE(stated.has_value());
    EXPECT_EQ(stated->width, 16);
    EXPECT_EQ(stated->height, 16);
    runner::PNG_FreeCache();
}

// What decoding costs is bounded by the image data the file carries, at most what deflate can
// inflate it to: a header that states more rows than that is refused before any pixel is made,
// and the densest honest files (one colour throughout, every row alike) still decode.
TEST(PngDecode, AHeaderStatingMorePixelsThanItsDataCanHoldIsRefused)
{
    struct Case
    {
        const char* name;
        PngDesc desc;
    };
    std::vector<Case> honest;
    // 4096 pixels at one bit are 512 bytes a row, and 1024 such rows make 512 KiB of samples.
    honest.push_back({"1-bit grey, all black",
                      {4096, 1024, PNG_COLOR_TYPE_GRAY, 1, std::vector<uint8_t>(512 * 1024, 0)}});
    // 1024 pixels of four bytes are 4096 bytes a row, and 512 rows make 2 MiB.
    honest.push_back({"RGBA, all clear",
                      {1024, 512, PNG_COLOR_TYPE_RGBA, 8, std::vector<uint8_t>(4096 * 512, 0)}});
    honest.push_back(honest.back());
    honest.back().name = "RGBA, all clear, interlaced";
    honest.back().desc.interlaced = true;
    for (const Case& c : honest)
    {
        SCOPED_TRACE(c.name);
        const auto png = writePng(c.desc);
        // Guards the test itself: for the grey image the file must stay at or below 1048 bytes. A
        // looser file would not show whether the decoder's limit leaves room for the best that
        // deflate can do.
        ASSERT_LT(png.size() * 500, c.desc.samples.size()) << "not dense enough to tell";
        const auto image = runner::PNG_Decode(png);
        ASSERT_TRUE(image.ok()) << image.error().describe();
        EXPECT_EQ(image->height, c.desc.height);
    }

    // The honest files with headers that state more rows than they hold.
    for (Case c : honest)
    {
        SCOPED_TRACE(c.name);
        auto png = writePng(c.desc);
        // 16 times the rows of the grey image and 32 times those of the RGBA ones, with the image
        // data left as it was.
        const uint32_t rows = 16384;
        for (int i = 0; i < 4; ++i)
        {
            // The height is big-endian at bytes 20 to 23, so 16384 is stored as 0, 0, 64, 0.
            png[20 + i] = std::byte(rows >> (24 - 8 * i));
        }
        // The checksum covers the chunk's type and data, 4 + 13 bytes from offset 12. Without a
        // matching one the file would be refused as corrupt, and the row limit would not be
        // tested.
        const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
        for (int i = 0; i < 4; ++i)
        {
            png[29 + i] = std::byte(crc >> (24 - 8 * i));
        }
        // Reading the size does not compare it with the data, so a caller can get a size here for
        // a file that will not decode.
        const auto size = runner::PNG_GetSize(png);
        ASSERT_TRUE(size.ok()) << "the header alone is read";
        EXPECT_EQ(size->height, 16384);
        const auto image = runner::PNG_Decode(png);
        ASSERT_FALSE(image.ok());
        // Searching backwards from position 0 finds the text only at the very start, so this
        // compares the beginning of the message and leaves the rest open.
        EXPECT_EQ(image.error().message.rfind(
                      "ReadPNG :: a PNG error occured: " + std::to_string(c.desc.width) +
                          " x 16384 pixels, more than its ",
                      0),
                  0u)
            << image.error().message;
        std::vector<uint32_t> words;
        EXPECT_FALSE(runner::PNG_DecodeInto(png, words).ok());
        EXPECT_TRUE(words.empty());
        EXPECT_FALSE(runner::PNG_DecodeCached(png, 1).ok());
    }
    runner::PNG_FreeCache();
}

TEST(PngDecode, GlobalScaleHalvesWhileBothSidesAllowIt)
{
    struct Case
    {
        int width, height, scale, expectedWidth, expectedHeight;
    };
    // The scale is used up by halving while both sides are above 1, rounding down. 100 x 60 at
    // scale 4 goes to 50 x 30 and then 25 x 15. 5 x 3 at scale 8 gives 2 x 1 and stops there, and
    // 3 x 1 cannot be halved at all.
    const Case cases[] = {
        {100, 60, 4, 25, 15}, {100, 60, 1, 100, 60}, {100, 60, 2, 50, 30},
        {3, 1, 4, 3, 1},      {5, 3, 8, 2, 1},       {6, 2, 4, 3, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << 'x' << c.height << " scale " << c.scale);
        const auto png = rgbaPng(c.width, c.height);
        const auto image = runner::PNG_DecodeCached(png, c.scale);
        ASSERT_TRUE(image.ok()) << image.error().describe();
        EXPECT_EQ((*image)->width, c.expectedWidth);
        EXPECT_EQ((*image)->height, c.expectedHeight);
        EXPECT_EQ((*image)->pixels.size(),
                  static_cast<size_t>(c.expectedWidth) * c.expectedHeight * 4);
        // Empties the slot so that the next case cannot draw on this one's image.
        runner::PNG_FreeCache();
    }
}

TEST(PngDecode, HalvingAveragesEachTwoByTwoBlock)
{
    PngDesc desc;
    desc.width = 4;
    desc.height = 2;
    // Each line is one row of four pixels, so the left and right halves are the two blocks. Alpha
    // is averaged like a colour and does not weight the others: the right block's alpha sums to
    // 604 and gives 151, while its colours sum to 602 and give 150.
    desc.samples = {
        0, 0, 0, 0, 4,   8,   12,  16,  100, 100, 100, 100, 200, 200, 200, 200,
        1, 2, 3, 4, 255, 255, 255, 255, 101, 101, 101, 101, 201, 201, 201, 203,
    };
    const auto png = writePng(desc);
    const auto image = runner::PNG_DecodeCached(png, 2);
    ASSERT_TRUE(image.ok());
    ASSERT_EQ((*image)->width, 2);
    ASSERT_EQ((*image)->height, 1);
    // Sums rounded down: (0 + 4 + 1 + 255) / 4 = 65, (100 + 200 + 101 + 201) / 4 = 150, ...
    EXPECT_EQ((*image)->pixels, (std::vector<uint8_t>{65, 66, 67, 68, 150, 150, 150, 151}));
    runner::PNG_FreeCache();
}

TEST(PngDecode, SlotNeverReturnsAnotherImagesPixels)
{
    const auto first = rgbaPng(8, 4);
    const auto second = rgbaPng(3, 5);

    const auto a = runner::PNG_DecodeCached(first, 1);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ((*a)->width, 8);
    // The same data again comes from the slot.
    const auto again = runner::PNG_DecodeCached(first, 1);
    ASSERT_TRUE(again.ok());
    // Compares what the two results point to and not their pixels, so an equal image held
    // elsewhere would not pass.
    EXPECT_EQ(*again, *a);

    // Different data without freeing the slot in between: its own pixels and size.
    const auto b = runner::PNG_DecodeCached(second, 1);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ((*b)->width, 3);
    EXPECT_EQ((*b)->height, 5);
    // The two images differ in size and content, so a stale slot would show in the sides as well
    // as in the pixels.
    EXPECT_EQ((*b)->pixels, gradientRgba(3, 5));

    // The same buffer rewritten in place with another image is decoded afresh.
    auto buffer = rgbaPng(2, 2);
    // Puts the buffer's first image into the slot, so the rewrite below has something stale to be
    // mistaken for.
    ASSERT_TRUE(runner::PNG_DecodeCached(buffer, 1).ok());
    PngDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.samples = std::vector<uint8_t>(16, 42);
    const auto replacement = writePng(desc);
    // Assigning can leave the vector's data at the same address, so a slot that knew its source by
    // pointer alone would return the old pixels.
    buffer.assign(replacement.begin(), replacement.end());
    const auto rewritten = runner::PNG_DecodeCached(buffer, 1);
    ASSERT_TRUE(rewritten.ok());
    EXPECT_EQ((*rewritten)->pixels, std::vector<uint8_t>(16, 42));

    // The header size is the file's own, whatever the slot holds.
    const auto size = runner::PNG_GetSize(first);
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(size->width, 8);
    EXPECT_EQ(size->height, 4);
    runner::PNG_FreeCache();
    runner::PNG_FreeCache();  // freeing when there is no slot does nothing
}

}  // namespace png_decode_test
