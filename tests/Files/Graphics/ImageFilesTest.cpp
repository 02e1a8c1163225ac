// GIF and JPEG files decoded into RGBA pixels and PNG files written and read back: an offset GIF
// frame is placed on its screen with the transparent index cleared, grey and RGB JPEGs decode to
// their colours, a JPEG cut short ends with a warning instead of hanging, and written PNGs hold
// the pixels as stored.
#include "../../Entry/TempFolder.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Image/PngDecode.h"
#include "wadgen/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace image_files_test
{

using namespace runner;

namespace
{

uint32_t Pixel(const DecodedImage& image, int x, int y)
{
    const uint8_t* p = &image.pixels[static_cast<size_t>(y * image.width + x) * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::vector<std::byte> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
    {
        out[i] = static_cast<std::byte>(chars[i]);
    }
    return out;
}

}  // namespace

TEST(ImageFiles, AnOffsetGifFrameIsPlacedOnItsScreenAndItsTransparentIndexIsClear)
{
    // A 3 x 2 image at (2, 1) of a 6 x 4 screen; raster bytes 0 1 5 / 5 2 0, index 5 transparent.
    wadgen::GifImage gif;
    gif.screenWidth = 6;
    gif.screenHeight = 4;
    gif.left = 2;
    gif.top = 1;
    gif.width = 3;
    gif.height = 2;
    gif.colours = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0x808080, 0, 0};
    gif.raster = {0, 1, 5, 5, 2, 0};
    gif.transparent = 5;
    auto image = ReadGIF(wadgen::makeGifImage(gif));
    ASSERT_TRUE(image) << image.error().describe();
    ASSERT_EQ(image->width, 6);
    ASSERT_EQ(image->height, 4);
    struct Case
    {
        int x, y;
        uint32_t word;  // 0xAABBGGRR
    };
    const Case cases[] = {
        {2, 1, 0xFF0000FF}, {3, 1, 0xFF00FF00}, {4, 1, 0x00808080},  // the transparent index
        {2, 2, 0x00808080}, {3, 2, 0xFFFF0000}, {4, 2, 0xFF0000FF}, {0, 0, 0}, {1, 1, 0},
        {5, 1, 0},          {2, 3, 0},          {5, 3, 0},  // outside the frame: clear
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Pixel(*image, c.x, c.y), c.word) << c.x << "," << c.y;
    }

    // Without a graphic-control block no index is transparent.
    gif.transparent = -1;
    auto opaque = ReadGIF(wadgen::makeGifImage(gif));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(Pixel(*opaque, 4, 1), 0xFF808080u);

    // Not a GIF at all.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadGIF(std::vector<std::byte>(20, std::byte{'G'})));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ReadGIF :: a GIF error occured\n");
}

TEST(ImageFiles, GreyAndRgbJpegsDecodeToOpaquePixelsAndACutJpegEnds)
{
    constexpr int kW = 16;
    constexpr int kH = 16;
    const std::vector<uint8_t> grey(kW * kH, 90);
    std::vector<uint8_t> rgb;
    for (int i = 0; i < kW * kH; ++i)
    {
        rgb.insert(rgb.end(), {200, 40, 120});
    }
    struct Case
    {
        const char* what;
        wadgen::Bytes file;
        int r, g, b;
    };
    const Case cases[] = {
        {"grey", wadgen::makeJpegImage(kW, kH, 1, grey), 90, 90, 90},
        {"rgb", wadgen::makeJpegImage(kW, kH, 3, rgb), 200, 40, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto image = DecodeJPEG(c.file);
        ASSERT_TRUE(image) << image.error().describe();
        ASSERT_EQ(image->width, kW);
        ASSERT_EQ(image->height, kH);
        const uint32_t p = Pixel(*image, 7, 9);
        EXPECT_NEAR(int(p & 0xFF), c.r, 3);
        EXPECT_NEAR(int(p >> 8 & 0xFF), c.g, 3);
        EXPECT_NEAR(int(p >> 16 & 0xFF), c.b, 3);
        EXPECT_EQ(p >> 24, 255u);
    }

    // A noisy 64 x 64 RGB file cut after its header and part of its scan: the image still has
    // its size, and the shortfall is reported once.
    std::vector<uint8_t> noise;
    for (int i = 0; i < 64 * 64 * 3; ++i)
    {
        noise.push_back(static_cast<uint8_t>(i * 7919 % 251));
    }
    wadgen::Bytes cut = wadgen::makeJpegImage(64, 64, 3, noise);
    cut.resize(cut.size() * 2 / 3);
    testing::internal::CaptureStdout();
    auto image = DecodeJPEG(cut);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(image) << image.error().describe();
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 64);
    EXPECT_EQ(printed, "DecodeJPEG :: the data ends before the image does\n");

    // Only the start marker: there is no header to read.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(DecodeJPEG(wadgen::Bytes(cases[0].file.begin(), cases[0].file.begin() + 2)));
    testing::internal::GetCapturedStdout();
}

TEST(ImageFiles, WrittenPngsHoldThePixelsAsStored)
{
    entrytest::TempFolder folder;
    const std::string path = folder.str() + "/shot.png";
    const std::vector<uint32_t> pixels = {0xFF0000FF, 0x8000FF00, 0x00FF0000,
                                          0xFFFFFFFF, 0x01020304, 0xFF000000};
    ASSERT_TRUE(write_png_file(path, pixels, 3, 2));
    auto decoded = PNG_Decode(ReadFile(path));
    ASSERT_TRUE(decoded) << decoded.error().describe();
    ASSERT_EQ(decoded->width, 3);
    ASSERT_EQ(decoded->height, 2);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(Pixel(*decoded, i % 3, i / 3), pixels[static_cast<size_t>(i)]) << i;
    }
    // A file that cannot be opened, and sizes that the pixels do not fill, write nothing.
    EXPECT_FALSE(write_png_file(folder.str() + "/missing/shot.png", pixels, 3, 2));
    EXPECT_FALSE(write_png_file(folder.str() + "/big.png", pixels, 3, 3));
    EXPECT_FALSE(write_png_file(folder.str() + "/none.png", pixels, 0, 2));
}

}  // namespace image_files_test
