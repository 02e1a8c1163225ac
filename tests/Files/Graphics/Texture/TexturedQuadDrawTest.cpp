// The textured-quad primitives drawn through the real device headless: a texture page drawn
// whole, in part, stretched, rotated, tiled and tinted gives exact pixels.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/GraphicsTestSupport.h"

#include <cmath>
#include <numbers>

namespace textured_quad_draw_test
{

using namespace runner;

namespace
{

constexpr int kSize = 64;

// An 8 x 8 page whose every texel is different and opaque.
uint32_t Texel(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 30 + 10) | uint32_t(y * 30 + 10) << 8 | 0x400000u;
}

class TexturedQuads : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        start(kSize, kSize, 0);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                pixels.push_back(Texel(x, y));
            }
        }
        page = GR_Texture_CreateFromPixels(8, 8, pixels);
        whole = entry(0, 0, 8, 8, 0, 0, 8, 8, 8, 8);
    }
    void TearDown() override
    {
        TexturePage_ClearAll();
        GR_Texture_FreeAll();
        stop();
    }

    TexturePageEntry* entry(int sx, int sy, int sw, int sh, int tx, int ty, int tw, int th, int ow,
                            int oh)
    {
        TexturePageEntry e{};
        e.sourceX = static_cast<int16_t>(sx);
        e.sourceY = static_cast<int16_t>(sy);
        e.sourceWidth = static_cast<int16_t>(sw);
        e.sourceHeight = static_cast<int16_t>(sh);
        e.targetX = static_cast<int16_t>(tx);
        e.targetY = static_cast<int16_t>(ty);
        e.targetWidth = static_cast<int16_t>(tw);
        e.targetHeight = static_cast<int16_t>(th);
        e.originalWidth = static_cast<int16_t>(ow);
        e.originalHeight = static_cast<int16_t>(oh);
        e.texture = static_cast<int16_t>(page);
        return TexturePage_Register(e);
    }

    void clear() { GR_D3D_Clear(gfxtest::kBlack, 1.0f, 0, kClearColour | kClearDepthStencil); }

    // Every pixel: the expected word where want gives one, black elsewhere.
    template <typename Want>
    void expectFrame(Want want)
    {
        VertexBatch_Flush();
        const auto px = frame();
        for (int y = 0; y < kSize; ++y)
        {
            for (int x = 0; x < kSize; ++x)
            {
                const std::optional<uint32_t> w = want(x, y);
                ASSERT_EQ(at(px, x, y), w.value_or(gfxtest::kBlack)) << "pixel " << x << "," << y;
            }
        }
    }

    int page = -1;
    TexturePageEntry* whole = nullptr;
};

}  // namespace

TEST_F(TexturedQuads, APageEntryDrawsWhole)
{
    ASSERT_TRUE(GR_Texture_DrawEntry(whole, 0, 0, 10, 20, 1, 1, 0, 0xFFFFFF, 1));
    // An image elsewhere on the page: its source rectangle picks the texels.
    ASSERT_TRUE(GR_Texture_DrawEntry(entry(4, 2, 4, 5, 0, 0, 4, 5, 4, 5), 0, 0, 40, 40, 1, 1, 0,
                                     0xFFFFFF, 1));
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 10 && x < 18 && y >= 20 && y < 28)
        {
            return Texel(x - 10, y - 20);
        }
        if (x >= 40 && x < 44 && y >= 40 && y < 45)
        {
            return Texel(x - 40 + 4, y - 40 + 2);
        }
        return std::nullopt;
    });
}

TEST_F(TexturedQuads, ACroppedEntryDrawsInItsFrameAndStretched)
{
    // The page's top-left 4 x 4 texels are the cropped image at (3, 2) of a 10 x 10 frame; the
    // origin (1, 1) is subtracted and the scale 2 x 3 stretches every texel.
    TexturePageEntry* cropped = entry(0, 0, 4, 4, 3, 2, 4, 4, 10, 10);
    ASSERT_TRUE(GR_Texture_DrawEntry(cropped, 1, 1, 20, 10, 2, 3, 0, 0xFFFFFF, 1));
    // Left edge 20 + (3 - 1) x 2 = 24, top 10 + (2 - 1) x 3 = 13.
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 24 && x < 32 && y >= 13 && y < 25)
        {
            return Texel((x - 24) / 2, (y - 13) / 3);
        }
        return std::nullopt;
    });
}

TEST_F(TexturedQuads, APartOfTheFrameIsClippedToTheCroppedImage)
{
    TexturePageEntry* cropped = entry(0, 0, 4, 4, 3, 2, 4, 4, 10, 10);
    // Frame columns 0..4 hold cropped columns 0 and 1 only, shifted right by 3; frame rows 0..9
    // hold all four rows, shifted down by 2.
    ASSERT_TRUE(GR_Texture_DrawEntryPart(cropped, 0, 0, 5, 10, 30, 30, 1, 1, 0, 0xFFFFFF, 1));
    // A part wholly inside the cropped-away border draws nothing and still succeeds.
    ASSERT_TRUE(GR_Texture_DrawEntryPart(cropped, 0, 0, 3, 10, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    // The four-colour form clips the same way.
    ASSERT_TRUE(GR_Texture_DrawEntryGeneral(cropped, 5, 0, 20, 10, 40, 40, 1, 1, 0, 0xFFFFFF,
                                            0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1));
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 33 && x < 35 && y >= 32 && y < 36)
        {
            return Texel(x - 33, y - 32);
        }
        // Frame column 5 is cropped column 2: two columns of the image remain.
        if (x >= 40 && x < 42 && y >= 42 && y < 46)
        {
            return Texel(x - 40 + 2, y - 42);
        }
        return std::nullopt;
    });
}

TEST_F(TexturedQuads, WholeTexturesByIdPartsAndFreeCorners)
{
    ASSERT_TRUE(GR_Texture_DrawSimple(page, 2, 2));
    ASSERT_TRUE(GR_Texture_DrawPart(page, 4, 0, 4, 2, 20, 2, 1, 1, 0, 0xFFFFFF, 1));
    ASSERT_TRUE(GR_Texture_DrawEntryPos(whole, 40, 40, 48, 40, 48, 48, 40, 48, 0xFFFFFF, 1));
    ASSERT_TRUE(GR_Texture_DrawEntrySimple(entry(0, 0, 2, 2, 1, 1, 2, 2, 4, 4), 50, 2));
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 2 && x < 10 && y >= 2 && y < 10)
        {
            return Texel(x - 2, y - 2);
        }
        if (x >= 20 && x < 24 && y >= 2 && y < 4)
        {
            return Texel(x - 20 + 4, y - 2);
        }
        if (x >= 40 && x < 48 && y >= 40 && y < 48)
        {
            return Texel(x - 40, y - 40);
        }
        if (x >= 51 && x < 53 && y >= 3 && y < 5)
        {
            return Texel(x - 51, y - 3);
        }
        return std::nullopt;
    });
}

TEST_F(TexturedQuads, RotationTurnsCounterClockwiseAboveTheThreshold)
{
    // Below the threshold the quad is not turned at all.
    ASSERT_TRUE(GR_Texture_Draw(page, 0, 0, 4, 4, 1, 1, 0.0005f, 0xFFFFFF, 1));
    // A quarter turn around (32, 32): texel (i, j) lands at (32 + j, 31 - i).
    ASSERT_TRUE(
        GR_Texture_Draw(page, 0, 0, 32, 32, 1, 1, std::numbers::pi_v<float> / 2, 0xFFFFFF, 1));
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 4 && x < 12 && y >= 4 && y < 12)
        {
            return Texel(x - 4, y - 4);
        }
        if (x >= 32 && x < 40 && y >= 24 && y < 32)
        {
            return Texel(31 - y, x - 32);
        }
        return std::nullopt;
    });
}

TEST_F(TexturedQuads, TiledTexturesStartAtThePhaseOfTheirPosition)
{
    // x 12 with 8-pixel tiles: the first column starts at 12 mod 8 - 8 = -4.
    const VertexBatchStats stats = VertexBatch_GetStats();
    ASSERT_TRUE(
        GR_Texture_DrawTiled(page, 0, 0, 12, 0, 1, 1, true, false, 0, 0, 64, 64, 0xFFFFFF, 1));
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (y < 8)
        {
            return Texel((x + 4) % 8, y);
        }
        return std::nullopt;
    });
    // Columns -4, 4, ..., 60: nine fan quads, each its own draw.
    EXPECT_EQ(VertexBatch_GetStats().draws - stats.draws, 9);

    clear();
    // Tiled both ways from (-3, 5) with the origin (1, 1) subtracted from every tile.
    ASSERT_TRUE(
        GR_Texture_DrawTiled(page, 1, 1, -3, 5, 1, 1, true, true, 0, 0, 64, 64, 0xFFFFFF, 1));
    expectFrame(
        [](int x, int y) -> std::optional<uint32_t> { return Texel((x + 4) % 8, (y + 4) % 8); });
}

TEST_F(TexturedQuads, TintedTilingIsTheSameForIdsAndEntries)
{
    constexpr uint32_t kRed = 0x0000FF;
    ASSERT_TRUE(GR_Texture_DrawTiled(page, 0, 0, 12, 0, 1, 1, true, false, 0, 0, 64, 64, kRed, 1));
    VertexBatch_Flush();
    const auto byId = frame();
    clear();
    ASSERT_TRUE(
        GR_Texture_DrawEntryTiled(whole, 0, 0, 12, 0, 1, 1, true, false, 0, 0, 0, 0, kRed, 1));
    VertexBatch_Flush();
    const auto byEntry = frame();
    EXPECT_EQ(byId, byEntry);
    EXPECT_EQ(at(byId, 0, 0), Texel(4, 0) & 0xFF0000FFu);
    EXPECT_EQ(at(byId, 0, 8), gfxtest::kBlack);

    // Scales below 0.0001 refuse; without tiling the entry is drawn once.
    EXPECT_FALSE(
        GR_Texture_DrawEntryTiled(whole, 0, 0, 0, 0, 0, 1, true, true, 0, 0, 0, 0, kRed, 1));
    clear();
    ASSERT_TRUE(GR_Texture_DrawEntryTiled(whole, 0, 0, 40, 40, 1, 1, false, false, 0, 0, 0, 0,
                                          0xFFFFFF, 1));
    expectFrame([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 40 && x < 48 && y >= 40 && y < 48)
        {
            return Texel(x - 40, y - 40);
        }
        return std::nullopt;
    });
}

TEST_F(TexturedQuads, DeadTexturesAndMissingEntriesDrawNothing)
{
    TexturePageEntry* orphan = entry(0, 0, 8, 8, 0, 0, 8, 8, 8, 8);
    GR_Texture_Free(page);
    EXPECT_FALSE(GR_Texture_Draw(page, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_FALSE(GR_Texture_DrawSimple(99, 0, 0));
    EXPECT_FALSE(GR_Texture_DrawEntry(orphan, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_FALSE(GR_Texture_DrawEntryPart(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_FALSE(GR_Texture_DrawTiled(page, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 64, 64, 0, 1));
    expectFrame([](int, int) -> std::optional<uint32_t> { return std::nullopt; });
}

TEST_F(TexturedQuads, TiledColumnsStartOneTileBeforeTheAreaAtMost)
{
    std::vector<uint32_t> pixels(32 * 4, gfxtest::kWhite);
    const int wide = GR_Texture_CreateFromPixels(32, 4, pixels);
    struct Case
    {
        float x;
        float areaLeft;
        float areaWidth;
        int columns;
    };
    const Case cases[] = {
        {40, 0, 100, 4},     // -24, 8, 40, 72
        {40, 1000, 64, 3},   // 968, 1000, 1032
        {-40, 0, 64, 3},     // -8, 24, 56
        {40, 0, 0, 1},       // an empty area still gets the column before its edge
        {40, -1e30f, 1, 0},  // an area far to the left ends before the first column
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.areaLeft);
        VertexBatch_Flush();
        const int before = VertexBatch_GetStats().draws;
        ASSERT_TRUE(GR_Texture_DrawTiled(wide, 0, 0, c.x, 0, 1, 1, true, false, c.areaLeft, 0,
                                         c.areaWidth, 4, 0xFFFFFF, 1));
        VertexBatch_Flush();
        EXPECT_EQ(VertexBatch_GetStats().draws - before, c.columns);
    }
}

}  // namespace textured_quad_draw_test
