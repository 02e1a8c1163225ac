// The render-target stack and the texture stages through the real device headless: nested
// targets keep their contents, the stack's limits, the conflict rules between targets and
// stages, multisampled targets, and device copies built, rebuilt and flushed on demand.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/GraphicsTestSupport.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Host/Dialogs/Dialogs.h"
#include "Platform/OsQueries.h"
#include "wadgen/ChunkTxtr.h"

#include <tuple>

namespace render_target_test
{

using namespace runner;

namespace
{

constexpr int kSize = 32;

class RecordingDialogs final : public host::Dialogs
{
public:
    bool interactive() const override { return false; }
    void showMessage(std::string_view, std::string_view text) override
    {
        messages.emplace_back(text);
    }
    host::ErrorDialogChoice showErrorDialog(std::string_view, std::string_view, bool) override
    {
        return host::ErrorDialogChoice::Abort;
    }
    std::vector<std::string> messages;
};
constexpr int kTarget = 8;

class RenderTargets : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override { start(kSize, kSize, 0); }
    void TearDown() override
    {
        while (GR_D3D_GetRenderTargetTop() > 0)
        {
            GR_D3D_PopRenderTarget();
        }
        GR_D3D_SetMultisampleLevel(0);
        GR_Texture_SetGlobalScale(1);
        GR_Texture_FreeAll();
        stop();
    }

    static CTexture* target()
    {
        return GR_Texture_GetCTexture(GR_Texture_CreateEmpty(kTarget, kTarget, true, true, 0, 0));
    }

    // Viewport and 2D view over a whole target (or the frame).
    static void viewOver(int size)
    {
        GR_D3D_SetViewport(0, 0, size, size);
        GR_SetView2D(0, 0, static_cast<float>(size), static_cast<float>(size), 0);
    }

    // A target's pixels: one colour with a marker of another at (mx, my).
    static void expectTarget(CTexture* t, uint32_t colour, int mx, int my, uint32_t marker)
    {
        const auto px = GR_D3D_ReadTextureRegion(t, 0, 0, kTarget, kTarget);
        ASSERT_EQ(px.size(), static_cast<size_t>(kTarget * kTarget));
        for (int y = 0; y < kTarget; ++y)
        {
            for (int x = 0; x < kTarget; ++x)
            {
                const uint32_t want = (x == mx && y == my) ? marker : colour;
                ASSERT_EQ(px[static_cast<size_t>(y) * kTarget + x], want) << x << "," << y;
            }
        }
    }
};

}  // namespace

TEST_F(RenderTargets, TargetsPushedFourDeepKeepTheirContents)
{
    const uint32_t colours[4] = {gfxtest::kRed, gfxtest::kGreen, gfxtest::kBlue, 0xFF808080};
    constexpr uint32_t kMarker = 0xFF00FFFF;
    CTexture* targets[4] = {target(), target(), target(), target()};
    for (int k = 0; k < 4; ++k)
    {
        ASSERT_TRUE(GR_D3D_PushRenderTarget());
        ASSERT_TRUE(GR_D3D_SetRenderTarget(0, targets[k]));
        viewOver(kTarget);
        GR_D3D_Clear(colours[k], 1.0f, 0, kClearColour | kClearDepthStencil);
    }
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 4);
    // On the way down each level draws its marker into its own target again.
    for (int k = 3; k >= 0; --k)
    {
        EXPECT_EQ(GR_D3D_GetRenderTargets()[0], targets[k]);
        rect16(static_cast<float>(k), 7, static_cast<float>(k + 1), 8, kMarker);
        ASSERT_TRUE(GR_D3D_PopRenderTarget());
    }
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 0);
    EXPECT_EQ(GR_D3D_GetRenderTargets()[0], GR_D3D_GetBackBufferTexture());
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        expectTarget(targets[k], colours[k], k, 7, kMarker);
    }
    // The frame is the target again, and a target draws like any texture.
    viewOver(kSize);
    rect24(targets[2], 0, 0, 8, 8, gfxtest::kWhite);
    VertexBatch_Flush();
    const auto px = frame();
    EXPECT_EQ(at(px, 0, 0), gfxtest::kBlue);
    EXPECT_EQ(at(px, 2, 7), kMarker);
    EXPECT_EQ(at(px, 8, 8), gfxtest::kBlack);
}

TEST_F(RenderTargets, TheStackHoldsEightPushedLevelsAndFourSlots)
{
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(GR_D3D_PushRenderTarget()) << i;
    }
    EXPECT_FALSE(GR_D3D_PushRenderTarget());
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 8);
    CTexture* t = target();
    EXPECT_FALSE(GR_D3D_SetRenderTarget(4, t));
    EXPECT_FALSE(GR_D3D_SetRenderTarget(-1, t));
    EXPECT_EQ(GR_D3D_GetTopRenderTargetLevel().depth, GR_D3D_GetBackBufferTexture());
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_TRUE(GR_D3D_PopRenderTarget());
    }
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 0);
}

TEST_F(RenderTargets, ATargetIsNeverAlsoAStageInput)
{
    CTexture* t = target();
    // Bound to stage 0, then made a target: the stage lets it go.
    GR_D3D_SetTexture(0, t);
    EXPECT_EQ(GR_D3D_GetStageTexture(0), t);
    ASSERT_TRUE(GR_D3D_PushRenderTarget());
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, t));
    EXPECT_EQ(GR_D3D_GetStageTexture(0), nullptr);

    // While it is the pushed level's target a stage refuses it and keeps what it had.
    CTexture* other = GR_Texture_GetCTexture(
        GR_Texture_CreateFromPixels(1, 1, std::vector<uint32_t>{gfxtest::kGreen}));
    GR_D3D_SetTexture(1, other);
    const int32_t binds = GR_D3D_GetTextureBindCount();
    GR_D3D_SetTexture(1, t);
    EXPECT_EQ(GR_D3D_GetStageTexture(1), other);
    EXPECT_EQ(GR_D3D_GetTextureBindCount(), binds);
    ASSERT_TRUE(GR_D3D_PopRenderTarget());
    GR_D3D_SetTexture(1, t);
    EXPECT_EQ(GR_D3D_GetStageTexture(1), t);
    EXPECT_EQ(GR_D3D_GetTextureBindCount(), binds + 1);
    // The same texture again binds nothing.
    GR_D3D_SetTexture(1, t);
    EXPECT_EQ(GR_D3D_GetTextureBindCount(), binds + 1);
    GR_D3D_ResetTextureStages();
    EXPECT_EQ(GR_D3D_GetStageTexture(1), nullptr);
    EXPECT_EQ(GR_D3D_GetTextureBindCount(), binds + 1 + 8);
}

TEST_F(RenderTargets, MultisampledTargetsAreResolvedWhenRead)
{
    if ((GR_D3D_GetMultisampleMask() & 4) == 0)
    {
        GTEST_SKIP() << "no 4-sample targets on this device";
    }
    GR_D3D_SetMultisampleLevel(4);
    CTexture* t = target();
    ASSERT_TRUE(GR_D3D_PushRenderTarget());
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, t));
    ASSERT_NE(t->device, nullptr);
    EXPECT_TRUE(t->device->flags & kDeviceMultisample);
    EXPECT_TRUE(t->device->flags & kDeviceUnresolved);
    viewOver(kTarget);
    GR_D3D_Clear(gfxtest::kRed, 1.0f, 0, kClearColour | kClearDepthStencil);
    rect16(2, 3, 3, 4, gfxtest::kGreen);
    ASSERT_TRUE(GR_D3D_PopRenderTarget());
    expectTarget(t, gfxtest::kRed, 2, 3, gfxtest::kGreen);
    EXPECT_FALSE(t->device->flags & kDeviceUnresolved);
}

TEST_F(RenderTargets, DeviceCopiesFollowTheMipModeAndSurviveFlushes)
{
    std::vector<uint32_t> pixels(16 * 16, gfxtest::kRed);
    const int id = GR_Texture_CreateFromPixels(16, 16, pixels);
    CTexture* t = GR_Texture_GetCTexture(id);
    EXPECT_EQ(t->device, nullptr);  // nothing is made before the first use

    GR_D3D_EnsureTexture(t, true, 1);
    ASSERT_NE(t->device, nullptr);
    EXPECT_EQ(t->device->desc.mipLevels, 5);
    EXPECT_TRUE(t->device->flags & kDeviceHasMips);
    EXPECT_TRUE(t->flags & kTextureUnpacked);
    GR_D3D_EnsureTexture(t, true, 0);
    EXPECT_EQ(t->device->desc.mipLevels, 1);
    // Mode 2 builds mips only for textures marked for them.
    GR_D3D_EnsureTexture(t, true, 2);
    EXPECT_EQ(t->device->desc.mipLevels, 1);
    t->flags |= kTextureMarkedForMips;
    t->mipRequest = 2;
    GR_D3D_EnsureTexture(t, true, 2);
    EXPECT_EQ(t->device->desc.mipLevels, 3);

    // Flushing drops every copy but the kept back-buffer texture; drawing makes it again.
    GR_Texture_FlushAll(false);
    EXPECT_EQ(t->device, nullptr);
    EXPECT_FALSE(t->flags & kTextureUnpacked);
    EXPECT_NE(GR_D3D_GetBackBufferTexture()->device, nullptr);
    rect24(t, 0, 0, 4, 4, gfxtest::kWhite);
    VertexBatch_Flush();
    EXPECT_EQ(at(frame(), 1, 1), gfxtest::kRed);
    EXPECT_NE(t->device, nullptr);
    // Flushed while bound to the batch's stage, it is bound again from its new copy.
    GR_Texture_FlushAll(false);
    EXPECT_EQ(GR_D3D_GetStageTexture(0), nullptr);
    rect24(t, 4, 4, 8, 8, gfxtest::kWhite);
    VertexBatch_Flush();
    EXPECT_EQ(at(frame(), 5, 5), gfxtest::kRed);
}

TEST_F(RenderTargets, ScalablePngPagesAreHalvedByTheGlobalScale)
{
    const std::vector<uint8_t> rgba(16 * 16 * 4, 0xFF);
    const wadgen::Bytes png = wadgen::makePngImage(16, 16, rgba);
    const int scalable = GR_Texture_CreateFromImage(png, true);
    const int fixed = GR_Texture_CreateFromImage(png, false);
    GR_Texture_SetGlobalScale(4);
    CTexture* a = GR_Texture_GetCTexture(scalable);
    CTexture* b = GR_Texture_GetCTexture(fixed);
    GR_D3D_PrefetchTexture(a);
    GR_D3D_PrefetchTexture(b);
    ASSERT_NE(a->device, nullptr);
    ASSERT_NE(b->device, nullptr);
    EXPECT_EQ(a->device->desc.width, 4);
    EXPECT_EQ(b->device->desc.width, 16);
    // The record keeps the header's size, so texture coordinates do not change.
    EXPECT_EQ(a->width, 16);
    EXPECT_FLOAT_EQ(GR_Texture_GetUsedWidth(scalable), 1.0f);
}

TEST_F(RenderTargets, ABlobWithoutPixelsGivesAnEmptyTextureAndOversizeNone)
{
    // A "RAW " page draws its pixels; a 5:6:5 one uploads 16-bit texels.
    const wadgen::Bytes raw565 = wadgen::makeRawImage565(1, 1, {0xF800});
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromImage(raw565, false));
    ASSERT_NE(t, nullptr);
    rect24(t, 0, 0, 4, 4, gfxtest::kWhite);
    VertexBatch_Flush();
    EXPECT_EQ(at(frame(), 1, 1), gfxtest::kRed);
    ASSERT_NE(t->device, nullptr);
    EXPECT_EQ(t->device->desc.format, host::TextureFormat::B5G6R5);

    // A render target too large to make shows the default stage texture in its stead.
    RecordingDialogs dialogs;
    SetModalDialogHost(&dialogs, "test", nullptr);
    CTexture* huge = GR_D3D_CreateTexture(20000, 4, 0, kCreateExactSize, kTexFormatRGBA8);
    GR_D3D_SetTexture(2, huge);
    EXPECT_EQ(GR_D3D_GetStageTexture(2), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "Attempting to create a texture of size 20000 x 4 in SetupD3DTexture, this is bigger "
              "than the maximum allowable dimension (16384)\n");
    SetModalDialogHost(nullptr, "", nullptr);
    GR_D3D_FreeTexture(huge);
}

TEST_F(RenderTargets, CpuCopiesReachTheDeviceCopyWholeOrByRegion)
{
    std::vector<uint32_t> pixels(4 * 4, gfxtest::kBlue);
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(4, 4, pixels));
    // Without a device copy there is nothing to update yet.
    EXPECT_TRUE(GR_D3D_UpdateTextureRegion(t, 0, 0, 4, 4));
    GR_D3D_PrefetchTexture(t);
    ASSERT_NE(t->device, nullptr);

    t->pixels[5] = gfxtest::kGreen;  // (1, 1)
    t->pixels[15] = gfxtest::kRed;   // (3, 3), outside the region below
    EXPECT_TRUE(GR_D3D_UpdateTextureRegion(t, 1, -2, 2, 4));
    EXPECT_TRUE(GR_D3D_UpdateTextureRegion(t, 9, 9, 2, 2));  // clipped away
    auto px = GR_D3D_ReadTextureRegion(t, 0, 0, 4, 4);
    ASSERT_EQ(px.size(), 16u);
    EXPECT_EQ(px[5], gfxtest::kGreen);
    EXPECT_EQ(px[15], gfxtest::kBlue);
    EXPECT_EQ(px[0], gfxtest::kBlue);

    // New pixels replace the whole copy, the edge repeated.
    const std::vector<uint32_t> image = {gfxtest::kRed, gfxtest::kGreen, gfxtest::kWhite};
    EXPECT_TRUE(t->SetPixels(3, 1, image));
    px = GR_D3D_ReadTextureRegion(t, 0, 0, 4, 2);
    EXPECT_EQ(px, (std::vector<uint32_t>{gfxtest::kRed, gfxtest::kGreen, gfxtest::kWhite,
                                         gfxtest::kWhite, gfxtest::kRed, gfxtest::kGreen,
                                         gfxtest::kWhite, gfxtest::kWhite}));

    // Render targets have no CPU copy to update from.
    EXPECT_FALSE(GR_D3D_UpdateTextureRegion(target(), 0, 0, 1, 1));
}

TEST_F(RenderTargets, AnImageStoredAloneReachesTheDeviceAsItsWholePaddedTexture)
{
    // A 5 x 3 image in an 8 x 4 texture: its CPU copy holds the 15 pixels, rows 5 long. It is
    // made as before there is a device, when textures grow to powers of two (as they do on a
    // device that needs them); the device here takes any size.
    std::vector<uint32_t> image(5 * 3);
    for (size_t i = 0; i < image.size(); ++i)
    {
        image[i] = 0xFF000000u | static_cast<uint32_t>(i + 1) * 0x010203u;
    }
    const auto madeBeforeTheDevice = [](int w, int h, const std::vector<uint32_t>& pixels) {
        host::GpuDevice* device = GR_GetDevice();
        host::Window* window = GR_GetWindow();
        GR_SetDevice(nullptr, nullptr);
        GR_D3D_SetMaxTextureSize();
        CTexture* made = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(w, h, pixels));
        GR_SetDevice(device, window);
        GR_D3D_SetMaxTextureSize();
        return made;
    };
    CTexture* t = madeBeforeTheDevice(5, 3, image);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, 8);
    ASSERT_EQ(t->height, 4);
    EXPECT_EQ(t->cpuWidth, 5);
    EXPECT_EQ(t->cpuHeight, 3);
    EXPECT_LE(t->pixels.size(), image.size() + 4);

    // The texture as it held the image padded: the image, its last column and row once more
    // (the corner too), zero elsewhere.
    std::vector<uint32_t> padded(8 * 4, 0u);
    auto put = [](std::vector<uint32_t>& to, const std::vector<uint32_t>& from, int w, int h) {
        for (int y = 0; y <= h && y < 4; ++y)
        {
            for (int x = 0; x <= w && x < 8; ++x)
            {
                to[static_cast<size_t>(y) * 8 + x] =
                    from[static_cast<size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)];
            }
        }
    };
    put(padded, image, 5, 3);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            EXPECT_EQ(t->CpuTexel(x, y), padded[static_cast<size_t>(y) * 8 + x]) << x << "," << y;
        }
    }
    EXPECT_EQ(t->CpuTexel(8, 0), 0u);
    EXPECT_EQ(t->CpuTexel(0, -1), 0u);

    // Level 0 is the same with and without a mip chain.
    for (int mipMode : {0, 1})
    {
        SCOPED_TRACE(mipMode);
        GR_D3D_ReleaseTexture(t);
        GR_D3D_EnsureTexture(t, false, mipMode);
        ASSERT_NE(t->device, nullptr);
        EXPECT_EQ(t->device->desc.mipLevels, mipMode == 1 ? 4 : 1);
        EXPECT_EQ(GR_D3D_ReadTextureRegion(t, 0, 0, 8, 4), padded);
    }

    // A region update sends the stored pixel and its repeat.
    t->pixels[1 * 5 + 4] = gfxtest::kGreen;  // (4, 1)
    padded[1 * 8 + 4] = gfxtest::kGreen;
    padded[1 * 8 + 5] = gfxtest::kGreen;
    EXPECT_TRUE(GR_D3D_UpdateTextureRegion(t, 3, 0, 5, 4));
    EXPECT_EQ(GR_D3D_ReadTextureRegion(t, 0, 0, 8, 4), padded);

    // An image of the stored size replaces it; one of another size is written over the texture
    // as it was, which the CPU copy then stores whole.
    std::vector<uint32_t> same(5 * 3, gfxtest::kBlue);
    EXPECT_TRUE(t->SetPixels(5, 3, same));
    put(padded, same, 5, 3);
    EXPECT_EQ(t->cpuWidth, 5);
    EXPECT_EQ(GR_D3D_ReadTextureRegion(t, 0, 0, 8, 4), padded);
    const std::vector<uint32_t> small = {gfxtest::kRed, gfxtest::kWhite, gfxtest::kGreen,
                                         gfxtest::kRed};
    EXPECT_TRUE(t->SetPixels(2, 2, small));
    put(padded, small, 2, 2);
    EXPECT_TRUE(t->CpuCopyIsWhole());
    EXPECT_EQ(GR_D3D_ReadTextureRegion(t, 0, 0, 8, 4), padded);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            EXPECT_EQ(t->CpuTexel(x, y), padded[static_cast<size_t>(y) * 8 + x]) << x << "," << y;
        }
    }

    // An opaque image whose repeats fill its texture (7 x 3 in 8 x 4) makes an opaque device
    // copy; one that leaves zero texels does not.
    for (const auto& [w, h, opaque] : {std::tuple{7, 3, true}, std::tuple{6, 3, false}})
    {
        SCOPED_TRACE(w);
        const std::vector<uint32_t> solid(static_cast<size_t>(w) * h, gfxtest::kRed);
        CTexture* s = madeBeforeTheDevice(w, h, solid);
        ASSERT_NE(s, nullptr);
        GR_D3D_EnsureTexture(s, false, 0);
        EXPECT_EQ(GR_GetDevice()->textureOpaque(GR_D3D_TextureHandle(s)), opaque);
        EXPECT_EQ(GR_D3D_ReadTextureRegion(s, 0, 0, 8, 4)[static_cast<size_t>(3 * 8 + w)],
                  gfxtest::kRed);
    }
}

}  // namespace render_target_test
