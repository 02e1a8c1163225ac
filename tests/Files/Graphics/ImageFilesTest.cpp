// GIF and JPEG files decoded into RGBA pixels and PNG files written and read back: an offset GIF
// frame is placed on its screen with the transparent index cleared, grey and RGB JPEGs decode to
// their colours, a JPEG cut short ends with a warning instead of hanging, and written PNGs hold
// the pixels as stored.
#include "../../Entry/TempFolder.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Image/PngDecode.h"
#include "Support/ProcessMemory.h"
#include "wadgen/ImageFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

namespace
{

// The file with the width and height of its frame header (SOF0) replaced.
wadgen::Bytes WithStatedSize(wadgen::Bytes file, int width, int height)
{
    for (size_t i = 2; i + 9 < file.size(); ++i)
    {
        if (file[i] == std::byte{0xFF} && file[i + 1] == std::byte{0xC0})
        {
            file[i + 5] = static_cast<std::byte>(height >> 8);
            file[i + 6] = static_cast<std::byte>(height & 0xFF);
            file[i + 7] = static_cast<std::byte>(width >> 8);
            file[i + 8] = static_cast<std::byte>(width & 0xFF);
            return file;
        }
    }
    ADD_FAILURE() << "no frame header";
    return file;
}

}  // namespace

// A JPEG is bounded as a PNG is: its header may state no more pixels than the scan data after it
// can hold, nor a side past the largest texture, and it is refused before any pixel is made.
// Honest images, flat ones (the fewest bytes a pixel) among them, load.
TEST(ImageFiles, AJpegHeaderThatStatesMoreThanItsDataHoldsIsRefused)
{
    const auto flat = [](int width, int height, int components) {
        return wadgen::makeJpegImage(
            width, height, components,
            std::vector<uint8_t>(size_t(width) * size_t(height) * size_t(components), 128));
    };
    const wadgen::Bytes small = flat(16, 16, 1);
    struct Case
    {
        const char* what;
        wadgen::Bytes file;
        int width, height;  // 0: refused
        const char* error;
    };
    const Case cases[] = {
        {"flat grey 2048 x 2048", flat(2048, 2048, 1), 2048, 2048, ""},
        {"flat colour 2048 x 1024", flat(2048, 1024, 3), 2048, 1024, ""},
        {"16384 on a side", flat(16384, 8, 1), 16384, 8, ""},
        {"16385 on a side", flat(16385, 8, 1), 0, 0, "16385 x 8 pixels, more than 16384 on a side"},
        {"a few hundred bytes stating 8192 x 8192", WithStatedSize(small, 8192, 8192), 0, 0,
         "8192 x 8192 pixels, more than its "},
        {"65000 x 1032", WithStatedSize(small, 65000, 1032), 0, 0,
         "65000 x 1032 pixels, more than 16384 on a side"},
        {"16 x 4096 from the data of 16 x 16", WithStatedSize(small, 16, 4096), 0, 0,
         "16 x 4096 pixels, more than its "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto image = DecodeJPEG(c.file);
        if (c.width == 0)
        {
            ASSERT_FALSE(image);
            EXPECT_NE(image.error().message.find(std::string("DecodeJPEG :: ") + c.error),
                      std::string::npos)
                << image.error().message;
            continue;
        }
        ASSERT_TRUE(image) << image.error().describe();
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(Pixel(*image, c.width - 1, c.height - 1) & 0xFF, 128u);
    }
    EXPECT_LT(cases[4].file.size(), 1000u);

    // The lying file is refused within a few MB: under an address space of what the process
    // holds now and 8 MB more, as a decode of its 8192 x 8192 pixels would need 256 MB.
#if !defined(RUNNER_SANITIZE)
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (!testmemory::LimitAddressSpace(rlim_t{8} << 20))
        {
            std::_Exit(2);
        }
        const auto image = DecodeJPEG(cases[4].file);
        const bool refused =
            !image && image.error().message.find("more than its ") != std::string::npos;
        std::_Exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
#endif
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
