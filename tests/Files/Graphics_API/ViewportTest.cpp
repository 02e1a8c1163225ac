// Viewport and clear, the default 2D view and its culling rectangle, and pixel transfer between
// textures and memory (orientation, byte order and clipping).
#include "GraphicsTestSupport.h"

#include "Files/Graphics/TexturedQuads.h"
#include "Platform/Misc.h"

namespace viewport_test
{

using namespace gfxtest;

TEST_F(GraphicsTest, PartialViewportClearsOnlyItsArea)
{
    GR_SetViewport(0, 0, 16, 16);
    GR_D3D_Clear(kRed, 1.0f, 0, 7);
    expectRect(frame(), 0, 0, 16, 16, kRed, kBlack);

    GR_SetViewport(4, 2, 8, 6);
    GR_D3D_Clear(0x80FF8040, 1.0f, 0, 7);
    // The quad clear writes the colour word as given, alpha included, with blending off.
    expectRect(frame(), 4, 2, 12, 8, 0x80FF8040, kRed);
    EXPECT_EQ(GR_D3D_GetStoredViewport(), (IntRect{4, 2, 8, 6}));

    // The partial clear leaves the game's matrices and states as they were.
    GR_SetViewport(0, 0, 16, 16);
    rect16(0, 0, 2, 2, kGreen);
    VertexBatch_Flush();
    const auto px = frame();
    EXPECT_EQ(at(px, 1, 1), kGreen);
    EXPECT_EQ(at(px, 2, 2), kRed);
}

TEST_F(GraphicsTest, ViewportMapsTheViewIntoItsRectangle)
{
    // The 16 x 16 room view into the right half of the target: the room's left half lands in
    // columns 8 to 11.
    GR_SetViewport(8, 0, 8, 16);
    rect16(0, 0, 8, 16, kGreen);
    VertexBatch_Flush();
    GR_SetViewport(0, 0, 16, 16);
    expectRect(frame(), 8, 0, 12, 16, kGreen, kBlack);
}

TEST_F(GraphicsTest, ReadbackIsTopRowFirstWithRedInTheLowByte)
{
    GetRenderStateCache().SetRenderState(12, 0);  // blending off: the exact word lands
    rect16(0, 0, 16, 1, 0x44332211);              // room row 0
    rect16(0, 15, 16, 16, kBlue);                 // room row 15
    VertexBatch_Flush();
    GetRenderStateCache().SetRenderState(12, 1);
    const auto px = frame();
    EXPECT_EQ(at(px, 3, 0), 0x44332211u);
    EXPECT_EQ(at(px, 3, 15), kBlue);
    EXPECT_EQ(at(px, 3, 7), kBlack);
    EXPECT_EQ(GR_GetBackBufferPixel(3, 0), 0x44332211u);
    EXPECT_EQ(GR_GetBackBufferPixel(3, 15), kBlue);
    EXPECT_EQ(GR_GetBackBufferPixel(16, 0), 0u);  // outside
}

TEST_F(GraphicsTest, ReadRegionClipsToTheTextureAndZeroFillsTheRest)
{
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i)
    {
        texels[i] = 0xFF000000 | (i + 1);
    }
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(4, 4, texels));
    ASSERT_NE(t, nullptr);

    const auto whole = GR_D3D_ReadTextureRegion(t, 0, 0, 4, 4);
    EXPECT_EQ(whole, texels);

    // Two columns to the left of the texture: the full width comes back, its left columns 0.
    const auto left = GR_D3D_ReadTextureRegion(t, -2, 1, 4, 2);
    ASSERT_EQ(left.size(), 8u);
    const std::vector<uint32_t> expectedLeft = {0, 0, texels[4], texels[5],
                                                0, 0, texels[8], texels[9]};
    EXPECT_EQ(left, expectedLeft);

    // Past the bottom-right corner.
    const auto corner = GR_D3D_ReadTextureRegion(t, 3, 3, 2, 2);
    const std::vector<uint32_t> expectedCorner = {texels[15], 0, 0, 0};
    EXPECT_EQ(corner, expectedCorner);

    struct Outside
    {
        int x, y, w, h;
    };
    for (const Outside& o : {Outside{-20, 0, 10, 2}, Outside{4, 0, 2, 2}, Outside{0, 4, 1, 1},
                             Outside{0, 0, 0, 3}, Outside{0, -3, 2, 3}})
    {
        SCOPED_TRACE(testing::Message() << o.x << "," << o.y << " " << o.w << "x" << o.h);
        EXPECT_TRUE(GR_D3D_ReadTextureRegion(t, o.x, o.y, o.w, o.h).empty());
    }
    EXPECT_TRUE(GR_D3D_ReadTextureRegion(nullptr, 0, 0, 1, 1).empty());
}

TEST_F(GraphicsTest, WriteRegionClipsRowByRow)
{
    const std::vector<uint32_t> zero(16, 0);
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(4, 4, zero));
    ASSERT_NE(t, nullptr);

    const std::vector<uint32_t> block = {1, 2, 3, 4, 5, 6};  // 3 x 2
    GR_D3D_WriteTextureRegion(block, t, 1, 1, 3, 2);
    // Hanging one column off the left and one row off the top: only 5 lands, at (0, 0).
    GR_D3D_WriteTextureRegion(block, t, -1, -1, 3, 2);
    // Too few pixels for the region: nothing is written.
    GR_D3D_WriteTextureRegion(std::span(block).first(5), t, 0, 3, 3, 2);

    const std::vector<uint32_t> expected = {5, 6, 0, 0,  //
                                            0, 1, 2, 3,  //
                                            0, 4, 5, 6,  //
                                            0, 0, 0, 0};
    EXPECT_EQ(GR_D3D_ReadTextureRegion(t, 0, 0, 4, 4), expected);
}

TEST_F(GraphicsTest, CopyTextureToTargetDrawsTheSourceRegion)
{
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i)
    {
        texels[i] = 0xFF000000 | (i * 15) << 8;
    }
    CTexture* source = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(4, 4, texels));
    ASSERT_NE(source, nullptr);
    GR_D3D_CopyTextureToTarget(GR_D3D_GetBackBufferTexture(), 5, 6, source, 1, 2, 2, 2);
    const auto px = frame();
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const bool in = x >= 5 && x < 7 && y >= 6 && y < 8;
            const uint32_t expected =
                in ? texels[static_cast<size_t>(y - 6 + 2) * 4 + (x - 5 + 1)] : kBlack;
            ASSERT_EQ(at(px, x, y), expected) << x << "," << y;
        }
    }
    // The game's view is back: a room rectangle lands where it did before.
    rect16(0, 0, 1, 1, kRed);
    VertexBatch_Flush();
    EXPECT_EQ(GR_GetBackBufferPixel(0, 0), kRed);
}

TEST_F(GraphicsTest, RotatedViewTurnsTheRoomAboutTheViewCentre)
{
    // A 90 degree view: what is at the room's left edge shows at the top or bottom edge.
    GR_SetView2D(0, 0, 16, 16, 90.0f);
    rect16(0, 0, 2, 16, kGreen);
    VertexBatch_Flush();
    GR_SetView2D(0, 0, 16, 16, 0.0f);
    const auto px = frame();
    const bool top = at(px, 8, 0) == kGreen && at(px, 8, 1) == kGreen;
    const bool bottom = at(px, 8, 15) == kGreen && at(px, 8, 14) == kGreen;
    EXPECT_TRUE(top != bottom);
    EXPECT_EQ(at(px, 0, 8), kBlack);
    EXPECT_EQ(at(px, 8, 8), kBlack);
}

TEST_F(GraphicsTest, CullRectangleOfTheView)
{
    struct Case
    {
        float angle;
        CullRect expected;
    };
    const Case cases[] = {
        {0.0f, {9.001f, 19.001f, 110.999f, 70.999f}},
        {0.0005f, {9.001f, 19.001f, 110.999f, 70.999f}},  // counts as unrotated
        {90.0f, {35.0f, -5.0f, 85.0f, 95.0f}},            // width and height swap
        {180.0f, {10.0f, 20.0f, 110.0f, 70.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        GR_SetViewCullRect(10, 20, 100, 50, c.angle);
        const CullRect r = GR_GetCullRect();
        EXPECT_NEAR(r.left, c.expected.left, 1e-3);
        EXPECT_NEAR(r.top, c.expected.top, 1e-3);
        EXPECT_NEAR(r.right, c.expected.right, 1e-3);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-3);
    }
}

TEST_F(GraphicsTest, ObjectCullBoundsFollowTheInverseWorldMatrix)
{
    GR_SetViewCullRect(0, 0, 100, 50, 0);
    Matrix world = kMatrixIdentity;
    world[12] = 10.0f;  // translate by (10, 20)
    world[13] = 20.0f;
    GR_D3D_SetMatrix(kMatrixWorld, world);
    EXPECT_TRUE(IsCullRectDirty());
    GR_UpdateCullRect();
    EXPECT_FALSE(IsCullRectDirty());
    const CullRect b = GR_GetObjectCullBounds();
    // (-0.999 - 10) truncates towards zero to -10; (100.999 - 10) to 90.
    EXPECT_EQ(b.left, -10.0f);
    EXPECT_EQ(b.top, -20.0f);
    EXPECT_EQ(b.right, 90.0f);
    EXPECT_EQ(b.bottom, 30.0f);
    GR_D3D_SetMatrix(kMatrixWorld, kMatrixIdentity);
}

TEST_F(GraphicsTest, BackBufferSizeIsClampedAndAnUnchangedSizeDoesNothing)
{
    int w = 0;
    int h = 0;
    GR_GetBackBufferSize(w, h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);

    GR_SetViewport(1, 1, 2, 2);
    GR_SetBackBufferSize(16, 16);  // unchanged: the game viewport stays
    EXPECT_EQ(GR_GetGameViewport(), (IntRect{1, 1, 2, 2}));

    GR_SetBackBufferSize(8, 4000);  // height clamped to the frame
    GR_GetBackBufferSize(w, h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(GR_GetGameViewport(), (IntRect{0, 0, 8, 16}));
    EXPECT_EQ(GR_GetViewRect().width, 8.0f);
    EXPECT_TRUE(GR_IsProjectionOrthographic());
    EXPECT_EQ(GR_GetProjectionFar(), 32000.0f);
}

}  // namespace viewport_test
