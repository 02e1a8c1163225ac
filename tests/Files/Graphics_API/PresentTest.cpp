// Frame begin and end, the copy of the back-buffer texture to the swap chain, and the pacing
// arithmetic run on a clock of the test's own.
#include "GraphicsTestSupport.h"

#include "Files/Graphics_API/WinMetro/TextureRelease.h"

#include <cmath>

namespace present_test
{

using namespace gfxtest;

namespace
{

// A clock that only moves when the pacing sleeps or waits.
struct FakeClock
{
    int64_t now = 1000000;
    std::vector<int64_t> sleeps;
    int vblankWaits = 0;
    int64_t vblankDuration = 1500;
    bool vblankAvailable = true;
    int monitor = 0;
    int refresh = 60;
};
FakeClock* g_clock = nullptr;

void installClock(FakeClock& clock)
{
    g_clock = &clock;
    FramePacingHooks hooks;
    hooks.now = [] { return g_clock->now; };
    hooks.wait = [](int64_t us) {
        g_clock->sleeps.push_back(us);
        g_clock->now += us;
    };
    hooks.waitForVBlank = [] {
        if (!g_clock->vblankAvailable)
        {
            return false;
        }
        ++g_clock->vblankWaits;
        g_clock->now += g_clock->vblankDuration;
        return true;
    };
    hooks.monitor = [] { return g_clock->monitor; };
    hooks.monitorRefreshRate = [](int) { return g_clock->refresh; };
    GR_D3D_SetPacingHooks(hooks);
}

std::vector<uint32_t> swapChainPixels(int width, int height)
{
    auto bytes = GR_GetDevice()->readPixels({}, host::Box{0, 0, width, height});
    std::vector<uint32_t> out;
    if (bytes)
    {
        for (size_t i = 0; i + 3 < bytes->size(); i += 4)
        {
            out.push_back(uint32_t{(*bytes)[i]} | uint32_t{(*bytes)[i + 1]} << 8 |
                          uint32_t{(*bytes)[i + 2]} << 16 | uint32_t{(*bytes)[i + 3]} << 24);
        }
    }
    return out;
}

}  // namespace

constexpr FrameTarget kFrameTargets[] = {FrameTarget::Window, FrameTarget::DeviceTexture,
                                         FrameTarget::OwnTexture};

const char* TargetName(FrameTarget target)
{
    return target == FrameTarget::Window          ? "the window's framebuffer"
           : target == FrameTarget::DeviceTexture ? "the device's back buffer texture"
                                                  : "a texture of its own";
}

// Drawn straight into the window's own framebuffer, into the device's back buffer texture that the
// present copies into the window, or into a texture of its own that the present lays into the
// device's back buffer first: the frame is shown upright.
TEST_F(GraphicsTest, EndFramePresentsTheFrameUpright)
{
    FakeClock clock;
    for (const FrameTarget target : kFrameTargets)
    {
        SCOPED_TRACE(TargetName(target));
        restart(target);
        installClock(clock);
        rect16(0, 0, 16, 4, kRed);    // top rows of the room
        rect16(0, 12, 4, 16, kBlue);  // bottom-left corner
        ASSERT_TRUE(GR_EndFrame(true));
        EXPECT_FALSE(GR_D3D_IsSceneOpen());
        const auto shown = swapChainPixels(16, 16);
        ASSERT_EQ(shown.size(), 256u);
        EXPECT_EQ(shown[0], kRed);
        EXPECT_EQ(shown[3 * 16 + 15], kRed);
        EXPECT_EQ(shown[4 * 16], kBlack);
        EXPECT_EQ(shown[15 * 16], kBlue);
        EXPECT_EQ(shown[15 * 16 + 4], kBlack);
        ASSERT_TRUE(GR_BeginFrame());
    }
    // A frame that is not presented is not laid into the device's back buffer.
    ASSERT_TRUE(GR_EndFrame(true));
    ASSERT_TRUE(GR_BeginFrame());
    rect16(0, 0, 16, 16, kGreen);
    ASSERT_TRUE(GR_EndFrame(false));
    EXPECT_EQ(swapChainPixels(16, 16)[8 * 16 + 8], kBlack);
    ASSERT_TRUE(GR_BeginFrame());
}

// The back buffer texture is the device's own back buffer unless it is asked to be a texture of
// its own, so that the present copies nothing more: the window's framebuffer where the device
// draws into it, else the texture the present copies into the window. A multisampled frame keeps
// a texture of its own too.
TEST_F(GraphicsTest, TheBackBufferTextureIsTheDevicesOwnBackBuffer)
{
    for (const FrameTarget target : kFrameTargets)
    {
        SCOPED_TRACE(TargetName(target));
        restart(target);
        host::GpuDevice& gpu = *GR_GetDevice();
        EXPECT_EQ(gpu.backBufferIsWindow(), target == FrameTarget::Window);
        EXPECT_EQ(GR_D3D_TextureHandle(GR_D3D_GetBackBufferTexture()) == gpu.backBufferColour(),
                  target != FrameTarget::OwnTexture);
    }
    restart(FrameTarget::Window);
    GR_D3D_SetMultisampleLevel(4);
    if (GR_D3D_GetMultisampleLevel() > 1)
    {
        GR_D3D_RecreateBackBufferTexture();
        GR_D3D_SetRenderTarget(0, GR_D3D_GetBackBufferTexture());
        EXPECT_NE(GR_D3D_TextureHandle(GR_D3D_GetBackBufferTexture()),
                  GR_GetDevice()->backBufferColour());
        GR_D3D_Clear(kBlack, 1.0f, 0, kClearColour);
        rect16(0, 8, 16, 16, kGreen);
        ASSERT_TRUE(GR_EndFrame(true));
        EXPECT_EQ(swapChainPixels(16, 16)[12 * 16 + 3], kGreen);
        EXPECT_EQ(swapChainPixels(16, 16)[2 * 16 + 3], kBlack);
        ASSERT_TRUE(GR_BeginFrame());
    }
    GR_D3D_SetMultisampleLevel(0);
}

// Wherever the frame is drawn, the window is shown the same pixels: flat and blended quads with
// edges through pixel centres, a texture filtered at fractional positions, a surface drawn into
// and then copied and drawn into the frame, a clear of a viewport's part, and a frame read back.
TEST_F(GraphicsTest, TheWindowShowsTheSamePixelsWhereverTheFrameIsDrawn)
{
    std::vector<std::vector<uint32_t>> shown;
    for (const FrameTarget target : kFrameTargets)
    {
        SCOPED_TRACE(TargetName(target));
        restart(target);
        rect16(0.5f, 1.5f, 9.5f, 6.5f, kRed);
        rect16(3.25f, 2.75f, 12.5f, 11.5f, 0x8000FF00);
        std::vector<uint32_t> texels(9);
        for (uint32_t i = 0; i < texels.size(); ++i)
        {
            texels[i] = 0xFF000000u | (i * 0x1C3A57u);
        }
        CTexture* texture = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(3, 3, texels));
        ASSERT_NE(texture, nullptr);
        rect24(texture, 6.3f, 7.6f, 15.9f, 15.2f, 0xE0FFFFFF);
        CTexture* surface = GR_D3D_CreateTexture(8, 8, 0, kCreateExactSize, kTexFormatRGBA8);
        GR_D3D_SetRenderTarget(0, surface);
        GR_D3D_Clear(0xFF402010, 1.0f, 0, kClearColour);
        rect16(1.5f, 0.5f, 6.5f, 5.5f, kBlue);
        GR_D3D_SetRenderTarget(0, GR_D3D_GetBackBufferTexture());
        ASSERT_TRUE(
            GR_D3D_CopyTexturePart(surface, 1, 0, 5, 6, GR_D3D_GetBackBufferTexture(), 10, 1));
        rect24(surface, 0.5f, 9.5f, 6.5f, 15.5f, kWhite);
        GR_D3D_SetViewport(12, 10, 3, 4);
        GR_D3D_Clear(0xFF00FFFF, 1.0f, 0, kClearColour);
        GR_D3D_SetViewport(0, 0, 16, 16);
        VertexBatch_Flush();
        const std::vector<uint32_t> read = frame();
        ASSERT_TRUE(GR_EndFrame(true));
        EXPECT_EQ(swapChainPixels(16, 16), read);
        shown.push_back(read);
        ASSERT_TRUE(GR_BeginFrame());
        GR_D3D_FreeTexture(surface);
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_EQ(shown[0][4 * 16 + 2], kRed);
    EXPECT_EQ(shown[0][2 * 16 + 12], kBlue);
    EXPECT_EQ(shown[0][11 * 16 + 13], 0xFF00FFFFu);
}

TEST_F(GraphicsTest, SceneOpensOnceAndTheFrameKeepsItsDrawing)
{
    EXPECT_TRUE(GR_D3D_IsSceneOpen());
    rect16(0, 0, 4, 4, kRed);
    GR_D3D_BeginScene();  // already open: nothing happens, nothing is lost
    VertexBatch_Flush();
    EXPECT_EQ(GR_GetBackBufferPixel(1, 1), kRed);
    GR_D3D_EndScene();
    EXPECT_FALSE(GR_D3D_IsSceneOpen());
    GR_D3D_EndScene();
    ASSERT_TRUE(GR_BeginFrame());
}

TEST_F(GraphicsTest, NoPresentWhileTheDisplayResetIsDue)
{
    FakeClock clock;
    installClock(clock);
    GR_D3D_SetVBlankIntervalCount(1);
    GR_D3D_SetDisplayResetCountdown(1);
    EXPECT_FALSE(GR_D3D_WaitForVsync());
    rect16(0, 0, 16, 16, kRed);
    ASSERT_TRUE(GR_EndFrame(true));
    GR_D3D_SetDisplayResetCountdown(0);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.vblankWaits, 0);
    ASSERT_TRUE(GR_BeginFrame());
}

TEST_F(GraphicsTest, PacingSleepsToJustBeforeTheDeadlineThenWaitsForTheBlank)
{
    FakeClock clock;
    installClock(clock);
    GR_D3D_SetGameSpeed(30);
    GR_D3D_SetVBlankIntervalCount(2);
    const int64_t frameTime = 33333;

    // The first wait starts the clock: a whole frame less 1.5 ms of sleep, then the blank.
    EXPECT_FALSE(GR_D3D_WaitForVsync());
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], frameTime - 1500);
    EXPECT_EQ(clock.vblankWaits, 1);

    // 10 ms of game work: the sleep shrinks by it; the debt from the last frame counts.
    clock.now += 10000;
    const int64_t debt = GR_D3D_GetTimingDebt();
    EXPECT_FALSE(GR_D3D_WaitForVsync());
    ASSERT_EQ(clock.sleeps.size(), 2u);
    EXPECT_EQ(clock.sleeps[1], frameTime - 1500 - 10000 + debt);

    // A frame already late by more than its time: no sleep, no wait.
    clock.now += 40000;
    EXPECT_TRUE(GR_D3D_WaitForVsync());
    EXPECT_EQ(clock.sleeps.size(), 2u);
    EXPECT_EQ(clock.vblankWaits, 2);
    // The debt stays within one refresh period.
    EXPECT_LE(std::abs(GR_D3D_GetTimingDebt()), 16666);

    // Interval count 0: nothing to pace.
    GR_D3D_SetVBlankIntervalCount(0);
    EXPECT_TRUE(GR_D3D_WaitForVsync());
    EXPECT_EQ(clock.sleeps.size(), 2u);
}

TEST_F(GraphicsTest, PacingFallsBackToSleepTimingWithoutAVerticalBlank)
{
    FakeClock clock;
    clock.vblankAvailable = false;
    installClock(clock);
    GR_D3D_SetVBlankIntervalCount(1);
    EXPECT_FALSE(GR_D3D_GetVBlankFallback());
    // The first present also meets the window's monitor for the first time, which starts
    // vertical-blank timing afresh; the second falls back for good.
    rect16(0, 0, 1, 1, kRed);
    ASSERT_TRUE(GR_EndFrame(true));
    ASSERT_TRUE(GR_BeginFrame());
    ASSERT_TRUE(GR_EndFrame(true));
    EXPECT_TRUE(GR_D3D_GetVBlankFallback());
    EXPECT_EQ(clock.sleeps.size(), 2u);

    // From now on present uses the vertical-sync flag and does not pace by itself.
    ASSERT_TRUE(GR_BeginFrame());
    ASSERT_TRUE(GR_EndFrame(true));
    EXPECT_EQ(clock.sleeps.size(), 2u);

    // Moving to another monitor tries vertical-blank timing again.
    clock.monitor = 1;
    ASSERT_TRUE(GR_BeginFrame());
    ASSERT_TRUE(GR_EndFrame(true));
    EXPECT_FALSE(GR_D3D_GetVBlankFallback());
    ASSERT_TRUE(GR_BeginFrame());
}

TEST_F(GraphicsTest, TenSlowBlankWaitsSwitchToSleepTiming)
{
    FakeClock clock;
    clock.vblankDuration = 20000;  // more than 1.1 refresh periods at 60 Hz
    installClock(clock);
    GR_D3D_SetGameSpeed(30);
    GR_D3D_SetVBlankIntervalCount(2);
    for (int i = 0; i < 9; ++i)
    {
        GR_D3D_WaitForVsync();
        ASSERT_FALSE(GR_D3D_GetVBlankFallback()) << "after " << i + 1 << " slow waits";
    }
    GR_D3D_WaitForVsync();
    EXPECT_TRUE(GR_D3D_GetVBlankFallback());
}

TEST_F(GraphicsTest, RefreshRateFollowsTheMonitorMode)
{
    FakeClock clock;
    clock.refresh = 144;
    installClock(clock);
    EXPECT_EQ(GR_D3D_GetRefreshRate(), 60.0f);
    ASSERT_TRUE(GR_EndFrame(true));
    EXPECT_EQ(GR_D3D_GetRefreshRate(), 144.0f);
    // An unknown rate keeps the last one.
    clock.refresh = 0;
    ASSERT_TRUE(GR_BeginFrame());
    ASSERT_TRUE(GR_EndFrame(true));
    EXPECT_EQ(GR_D3D_GetRefreshRate(), 144.0f);
    ASSERT_TRUE(GR_BeginFrame());
}

}  // namespace present_test
