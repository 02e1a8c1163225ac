// The 32-bit bitmaps of run-time sprites: background removal and its edge colouring, edge
// smoothing, regions, opaque bounds, alpha from another bitmap and resizing.
#include "Files/Graphics/Bitmap32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bitmap32_test
{

using namespace runner;

namespace
{

constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

CBitmap32 Of(int w, int h, std::vector<uint32_t> pixels)
{
    CBitmap32 b(w, h, 0);
    b.pixels = std::move(pixels);
    return b;
}

}  // namespace

TEST(Bitmap32, FilledBitmapsHaveAtLeastOnePixel)
{
    const CBitmap32 b(0, -5, 0xFF0000);
    EXPECT_EQ(b.width, 1);
    EXPECT_EQ(b.height, 1);
    EXPECT_EQ(b.pixels, std::vector<uint32_t>{0xFF0000FFu});
}

TEST(Bitmap32, DecodedWordsTakenOverGiveWhatTheirBytesGive)
{
    // 3 x 2 pixels of mixed alpha whose bottom-left one is the background key.
    const std::vector<uint8_t> rgba = {1, 2, 3, 0,   200, 10, 20, 128, 7, 7, 7, 255,
                                       9, 9, 9, 255, 40,  50, 60, 0,   9, 9, 9, 255};
    std::vector<uint32_t> words(6);
    std::memcpy(words.data(), rgba.data(), rgba.size());
    struct Case
    {
        bool keepAlpha, removeBackground, smoothEdges;
    };
    for (const Case c : {Case{true, false, false}, Case{false, false, false},
                         Case{false, true, false}, Case{false, true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.keepAlpha << c.removeBackground << c.smoothEdges);
        std::vector<uint32_t> taken = words;
        const uint32_t* buffer = taken.data();
        const CBitmap32 b = CBitmap32::FromPixels(std::move(taken), 3, 2, c.keepAlpha,
                                                  c.removeBackground, c.smoothEdges);
        const CBitmap32 want =
            CBitmap32::FromRGBA(rgba, 3, 2, c.keepAlpha, c.removeBackground, c.smoothEdges);
        EXPECT_TRUE(b.valid);
        EXPECT_EQ(b.width, 3);
        EXPECT_EQ(b.height, 2);
        EXPECT_EQ(b.pixels, want.pixels);
        EXPECT_EQ(b.pixels.data(), buffer);  // the same buffer, not a copy
    }
    // Too few words for the size: an invalid bitmap.
    EXPECT_FALSE(CBitmap32::FromPixels(std::vector<uint32_t>(5), 3, 2, true, false, false).valid);
}

TEST(Bitmap32, BackgroundRemovalColoursTheEdgesFromTheirOpaqueNeighbours)
{
    // Top row red, white; bottom row white, white: the key is the bottom-left white.
    CBitmap32 b = Of(2, 2, {kRed, kWhite, kWhite, kWhite});
    b.RemoveBackground();
    EXPECT_EQ(b.pixels[0], kRed);
    EXPECT_EQ(b.pixels[1], kRed & 0x00FFFFFFu);    // takes red from its left neighbour
    EXPECT_EQ(b.pixels[2], kRed & 0x00FFFFFFu);    // takes red from the pixel above
    EXPECT_EQ(b.pixels[3], kWhite & 0x00FFFFFFu);  // no opaque neighbour: stays white
}

TEST(Bitmap32, SmoothingTakesThirtyTwoPerTransparentNeighbour)
{
    // A 3 x 3 block, opaque but for three pixels of the top row.
    std::vector<uint32_t> pixels(9, kWhite);
    for (int i = 0; i < 3; ++i)
    {
        pixels[i] = 0x00FFFFFFu;
    }
    CBitmap32 b = Of(3, 3, pixels);
    b.SmoothEdges();
    EXPECT_EQ(b.Alpha(1, 1), 159u);  // three transparent pixels around it
    EXPECT_EQ(b.Alpha(0, 1), 191u);  // two
    EXPECT_EQ(b.Alpha(1, 2), 255u);  // none
}

TEST(Bitmap32, RegionsBoundsAlphaAndResizing)
{
    const CBitmap32 ten(10, 10, 0);
    EXPECT_FALSE(CBitmap32::FromRegion(ten, 8, 0, 4, 4).valid);
    EXPECT_EQ(CBitmap32::FromRegion(ten, 6, 6, 4, 4).width, 4);

    std::vector<uint32_t> pixels(16);
    for (uint32_t i = 0; i < 16; ++i)
    {
        pixels[i] = 0xFF000000u | i;
    }
    CBitmap32 b = Of(4, 4, pixels);
    b.Resize(2, 2);
    EXPECT_EQ(b.pixels, (std::vector<uint32_t>{pixels[0], pixels[2], pixels[8], pixels[10]}));

    CBitmap32 clear = Of(3, 2, std::vector<uint32_t>(6, 0));
    OpaqueBounds none = clear.GetOpaqueBounds();
    EXPECT_EQ((std::vector<float>{none.left, none.top, none.right, none.bottom}),
              (std::vector<float>{2, 1, 0, 0}));
    clear.pixels[4] = kRed;
    const OpaqueBounds one = clear.GetOpaqueBounds();
    EXPECT_EQ((std::vector<float>{one.left, one.top, one.right, one.bottom}),
              (std::vector<float>{1, 1, 1, 1}));

    // Alpha from another bitmap: the other's grey level, over the shared area only.
    CBitmap32 target = Of(2, 1, {kWhite, kWhite});
    target.SetAlphaFromBitmap(Of(1, 1, {0xFF0A141Eu}));  // (30 + 20 + 10) / 3 = 20
    EXPECT_EQ(target.Alpha(0, 0), 20u);
    EXPECT_EQ(target.Alpha(1, 0), 255u);
}

}  // namespace bitmap32_test
