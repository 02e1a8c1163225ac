/*
 * Opens a scene on the back-buffer texture, closes it after a last flush, then shows the frame or
 * merely waits out its time. The pacing state sits in one struct, g, and the clock, the waits and
 * the monitor queries go through g_hooks where a hook is set. GR_D3D_WaitForVsync measures from
 * the end of its previous run and carries the difference over in g.debt. GR_D3D_Present calls it
 * unless sleep timing or the fallback is on, then updates the refresh rate that the next wait
 * works with.
 */
#include "Files/Graphics_API/WinMetro/FramePresent.h"

#include "Files/Code/ProfilerScope.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runner
{

namespace
{

using namespace host;

constexpr int kWaitRing = 60;

// Times are in microseconds, and -1 in lastWaitEnd or previousWaitEnd means no wait has ended yet.
// The ring in waits runs from tail up to head, and outOfBounds counts the slow entries within it,
// so the three must change together.
struct Pacing
{
    float refreshRate = 60.0f;
    float compositionRate = 60.0f;
    int intervalCount = 0;
    int gameSpeed = 60;
    bool sleepTiming = false;
    bool fallback = false;
    int64_t lastWaitEnd = -1;
    int64_t previousWaitEnd = -1;
    int64_t debt = 0;
    std::array<int64_t, kWaitRing> waits{};
    int head = 0;
    int tail = 0;
    int outOfBounds = 0;
    int monitor = -1;
    int64_t vblankWait = 0;
    int64_t presentTime = 0;
    bool sceneOpen = false;
    bool showWindowPending = true;
};

Pacing g;
FramePacingHooks g_hooks;

int64_t platformNow()
{
    return GetTimeMicroseconds();
}

void platformWait(int64_t microseconds)
{
    WaitMicroseconds(microseconds, true);
}

// No vertical-blank wait exists on this platform.
bool platformWaitForVBlank()
{
    return false;
}

int platformMonitor()
{
    Window* window = GR_GetWindow();
    return window != nullptr ? window->displayIndex() : -1;
}

int platformRefreshRate(int monitor)
{
    Window* window = GR_GetWindow();
    if (window == nullptr || monitor < 0)
    {
        return 0;
    }
    auto mode = window->currentDisplayMode(monitor);
    return mode ? mode->refreshRate : 0;
}

int64_t now()
{
    return (g_hooks.now != nullptr ? g_hooks.now : &platformNow)();
}

void emptyRing()
{
    // The old values in waits can stay, since only entries between tail and head are counted.
    g.head = g.tail = g.outOfBounds = 0;
}

}  // namespace

bool GR_BeginFrame()
{
    if (GR_GetDevice() == nullptr)
    {
        return false;
    }
    const ProfilerSectionScope profiled(kSectionStartFrame);
    GR_D3D_BeginScene();
    return true;
}

bool GR_EndFrame(bool present)
{
    if (GR_GetDevice() == nullptr)
    {
        return false;
    }
    const ProfilerSectionScope profiled(kSectionEndFrame);
    GR_D3D_EndScene();
    if (present)
    {
        const int64_t t0 = now();
        GR_D3D_Present();
        // The present just made has set g.vblankWait, so the pacing wait, its sleep included, is
        // taken out: 17000 in all with 15000 of waiting leaves 2000.
        g.presentTime = now() - t0 - g.vblankWait;
    }
    else
    {
        // A frame that is not shown still passes through the pacing, which keeps the debt up to
        // date.
        GR_D3D_WaitForVsync();
        g.presentTime = 0;
    }
    return true;
}

void GR_D3D_BeginScene()
{
    // A second begin inside an open scene does nothing; it would otherwise restart the markers in
    // mid-frame.
    if (g.sceneOpen || GR_GetDevice() == nullptr)
    {
        return;
    }
    GR_D3D_ResetTextureStages();
    GR_D3D_SetRenderTarget(0, GR_D3D_GetBackBufferTexture());
    g.sceneOpen = true;
    FrameMarkers_Open();
}

void GR_D3D_EndScene()
{
    if (!g.sceneOpen)
    {
        return;
    }
    // The overlay draws ahead of the flush, so whatever it leaves in the batch still goes out with
    // this frame.
    if (SERVICE_FILLED(g_deviceOverlayHooks, draw))
    {
        g_deviceOverlayHooks.draw();
    }
    // The device may have gone since the scene opened. The scene is closed all the same, or the
    // next GR_D3D_BeginScene would return early.
    if (GR_GetDevice() != nullptr)
    {
        VertexBatch_Flush();
        VertexBatch_EndFrame();
    }
    g.sceneOpen = false;
}

// Returns true even when the device refuses the present; that error goes to GR_D3D_CheckResult
// alone.
bool GR_D3D_Present()
{
    GpuDevice* gpu = GR_GetDevice();
    if (g.showWindowPending)
    {
        if (Window* window = GR_GetWindow())
        {
            const int times = (GR_D3D_GetInitFlags() & kInitNoCaption) ? 1 : 10;
            for (int i = 0; i < times; ++i)
            {
                window->show();
            }
        }
        g.showWindowPending = false;
    }
    GR_D3D_BlitBackBuffer();

    g.vblankWait = 0;
    if (GR_D3D_GetDisplayResetCountdown() != 1 && gpu != nullptr)
    {
        int interval = 0;
        if (!g.sleepTiming && !g.fallback)
        {
            const int64_t t0 = now();
            const bool waitedNothing = GR_D3D_WaitForVsync();
            g.vblankWait = now() - t0;
            // Works out as 0 only for an interval count of 0. A late frame also reports that it
            // waited for nothing, but its count is not 0, so it is still presented with interval
            // 1.
            interval = (!waitedNothing || g.intervalCount != 0) ? 1 : 0;
        }
        else
        {
            interval = GR_D3D_GetVsync() ? 1 : 0;
        }
        if (auto shown = gpu->present(interval); !shown)
        {
            GR_D3D_CheckResult(shown.error(), "", __FILE__, __LINE__);
        }
    }

    // The compositor's rate and the monitor's mode are the same figure here: the current
    // display mode of the monitor that holds the window.
    const int monitor = (g_hooks.monitor != nullptr ? g_hooks.monitor : &platformMonitor)();
    auto rateOf =
        g_hooks.monitorRefreshRate != nullptr ? g_hooks.monitorRefreshRate : &platformRefreshRate;
    // A rate of 0 means unknown and keeps the previous figures; a known one replaces whatever
    // GR_D3D_SetRefreshRate stored.
    if (const int composition = rateOf(monitor); composition > 0)
    {
        g.refreshRate = g.compositionRate = static_cast<float>(composition);
    }
    // A new monitor gets a fresh try at vertical-blank timing, without the old one's wait times.
    // The stored index starts at -1, so the first present that finds a monitor counts as a change
    // too.
    if (monitor != g.monitor)
    {
        g.monitor = monitor;
        g.fallback = false;
        emptyRing();
    }
    if (const int frequency = rateOf(monitor); frequency > 0)
    {
        const float f = static_cast<float>(frequency);
        // Larger over smaller makes the test work in both directions and ignores differences up to
        // 1%, such as 60 against 59.94. Both rates are above 0 here, so the division holds.
        if (std::max(f, g.refreshRate) / std::min(f, g.refreshRate) > 1.01f)
        {
            g.refreshRate = f;
        }
    }
    // Never above the composition rate: with a composition rate of 60, a refresh rate of 144 comes
    // down to 60.
    g.refreshRate = std::min(g.refreshRate, g.compositionRate);
    return true;
}

// Paces one frame against the game speed. A positive debt means earlier frames ended early and
// lengthens the sleep; a negative one means they ran over and shortens it. The bookkeeping at the
// end runs on every path, including those that do not sleep.
bool GR_D3D_WaitForVsync()
{
    g.previousWaitEnd = g.lastWaitEnd;
    const int64_t start = now();
    // At game speed 60 this is 16666. A speed of 0 or less counts as 1, which avoids a division by
    // zero.
    const int64_t frameTime =
        static_cast<int64_t>(1000000.0 / static_cast<double>(std::max(g.gameSpeed, 1)));
    const float refreshPeriod = 1000000.0f / g.refreshRate;
    if (g.lastWaitEnd == -1)
    {
        // The first call takes the previous wait as ending now, so elapsed is 0. previousWaitEnd
        // keeps its -1, which leaves the debt untouched this time.
        g.lastWaitEnd = start;
    }
    bool result = false;
    if (GR_D3D_GetDisplayResetCountdown() == 1)
    {
        result = false;
    }
    else if (g.intervalCount <= 0)
    {
        result = true;
    }
    else if (const int64_t elapsed = start - g.lastWaitEnd; elapsed - g.debt >= frameTime)
    {
        result = true;  // already late: neither sleep nor wait
    }
    else
    {
        // Aims 1500 short of the deadline, leaving that margin for the vertical-blank wait. With a
        // frame time of 16666, 5000 elapsed and a debt of 0 it sleeps 10166; a debt of -3334 cuts
        // that to 6832. The clamp rules out negative sleeps and those above one second.
        const double sleep =
            std::clamp(std::trunc(static_cast<double>(frameTime) - 1500.0 -
                                  static_cast<double>(elapsed) + static_cast<double>(g.debt)),
                       0.0, 1000000.0);
        (g_hooks.wait != nullptr ? g_hooks.wait : &platformWait)(static_cast<int64_t>(sleep));
        const int64_t t0 = now();
        if (!(g_hooks.waitForVBlank != nullptr ? g_hooks.waitForVBlank : &platformWaitForVBlank)())
        {
            GetDebugConsole().Output(
                "Vsync timing not supported in this output configuration - "
                "reverting to sleep-based timing\n");
            g.fallback = true;
            emptyRing();
        }
        else
        {
            const int64_t wait = now() - t0;
            // At 60 Hz a wait counts as slow above roughly 18333.
            const double slow = 1.1 * static_cast<double>(refreshPeriod);
            const int next = (g.head + 1) % kWaitRing;
            // Equal head and tail mean an empty ring, so it holds 59 entries at most. When full,
            // the oldest goes first and takes its share of outOfBounds with it, before the new
            // wait is counted.
            if (next == g.tail)
            {
                if (static_cast<double>(g.waits[g.tail]) > slow)
                {
                    --g.outOfBounds;
                }
                g.tail = (g.tail + 1) % kWaitRing;
            }
            g.waits[g.head] = wait;
            if (static_cast<double>(wait) > slow)
            {
                ++g.outOfBounds;
            }
            g.head = next;
            // Ten slow waits among the last 59 are enough to give up on vertical-blank timing.
            if (g.outOfBounds >= 10)
            {
                GetDebugConsole().Output(
                    "Vsync wait times out of bounds - reverting to sleep based timing\n");
                g.fallback = true;
                emptyRing();
            }
        }
        result = false;
    }
    const int64_t end = now();
    g.lastWaitEnd = end;
    if (g.previousWaitEnd != -1)
    {
        const int64_t bound = static_cast<int64_t>(refreshPeriod);
        // A frame of 20000 against a frame time of 16666 moves the debt by -3334. The bound of one
        // refresh period keeps a long stall from being made up over many unslept frames: after
        // half a second lost at 60 Hz the debt stops at -16666.
        g.debt = std::clamp(g.debt + frameTime - (end - g.previousWaitEnd), -bound, bound);
    }
    return result;
}

void GR_D3D_BlitBackBuffer()
{
    CTexture* back = GR_D3D_GetBackBufferTexture();
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || back == nullptr)
    {
        return;
    }
    // Drawn into the device's own back buffer, the frame is already where the present shows it.
    GR_D3D_EnsureTexture(back, true, -1);
    if (GR_D3D_TextureHandle(back) == gpu->backBufferColour())
    {
        // Draws still queued in the batch have to reach the back buffer before it is presented.
        VertexBatch_Flush();
        return;
    }
    const int width = GR_D3D_GetSwapChainWidth();
    const int height = GR_D3D_GetSwapChainHeight();
    // At the window's own size, and through no game shader, the quad below would lay every texel
    // on its own pixel unchanged: the device copies them instead.
    if (back->width == width && back->height == height && Shader_GetBoundShader() == nullptr &&
        GR_D3D_CopyTexture(back, width, height, nullptr, 0, 0))
    {
        return;
    }
    GR_D3D_PushRenderTarget();
    for (int slot = 0; slot < host::kMaxColourTargets; ++slot)
    {
        // With no texture bound as a target, the quad lands in the device's own back buffer.
        GR_D3D_SetRenderTarget(slot, nullptr);
    }

    Matrix saved[3];
    for (int type = 0; type < 3; ++type)
    {
        GR_D3D_GetMatrix(type, saved[type]);
        // The corners below are given directly in clip space, from -1 to 1, so all three matrices
        // must leave them alone.
        GR_D3D_SetMatrixInvalidateCull(type, kMatrixIdentity);
    }
    GR_D3D_SaveStateModel();
    GR_D3D_SetRenderState(12, 0);
    GR_D3D_SetRenderState(24, 15);
    GR_D3D_SetRenderState(5, 0);
    GR_D3D_SetRenderState(8, 0);
    GR_D3D_SetRenderState(1, 0);
    GR_D3D_SetViewport(0, 0, width, height);

    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(5, back, kVertexFormat24, 4));
    // Texture v runs downwards while clip y runs upwards, hence v = 1 at y = -1. The corners go
    // bottom left, top left, bottom right, top right.
    v[0] = Vertex24{0.0f, 1.0f, kWhite, -1.0f, -1.0f, 0.0f};
    v[1] = Vertex24{0.0f, 0.0f, kWhite, -1.0f, 1.0f, 0.0f};
    v[2] = Vertex24{1.0f, 1.0f, kWhite, 1.0f, -1.0f, 0.0f};
    v[3] = Vertex24{1.0f, 0.0f, kWhite, 1.0f, 1.0f, 0.0f};
    // The quad must be drawn before the matrices and states are put back, or it would be drawn
    // with the game's own.
    VertexBatch_Flush();

    for (int type = 0; type < 3; ++type)
    {
        GR_D3D_SetMatrixInvalidateCull(type, saved[type]);
    }
    GR_D3D_RestoreStateModel();
    // Set after the restore, so state 12 ends up as 1 whatever the saved model held.
    GR_D3D_SetRenderState(12, 1);
    GR_D3D_SetViewport(0, 0, width, height);
    GR_D3D_PopRenderTarget();
    // The back-buffer texture is a render target again next frame: unbind it from its stage.
    GR_D3D_SetTexture(0, nullptr);
}

float GR_D3D_GetRefreshRate()
{
    return g.refreshRate;
}

void GR_D3D_SetRefreshRate(float hz)
{
    // WaitForVsync and Present divide by the rate, so zero and negative values are ignored.
    if (hz > 0.0f)
    {
        g.refreshRate = hz;
    }
}

// A count of 0 or less turns the wait in GR_D3D_WaitForVsync off; larger counts all pace alike.
void GR_D3D_SetVBlankIntervalCount(int count)
{
    g.intervalCount = count;
}

int GR_D3D_GetVBlankIntervalCount()
{
    return g.intervalCount;
}

void GR_D3D_SetGameSpeed(int framesPerSecond)
{
    g.gameSpeed = framesPerSecond;
}

void GR_D3D_SetSleepTiming(bool sleepTiming)
{
    g.sleepTiming = sleepTiming;
}

bool GR_D3D_GetSleepTiming()
{
    return g.sleepTiming;
}

bool GR_D3D_GetVBlankFallback()
{
    return g.fallback;
}

void GR_D3D_ClearVBlankFallback()
{
    // The ring needs no clearing here, because it was emptied whenever the fallback was set.
    g.fallback = false;
}

int64_t GR_D3D_GetTimingDebt()
{
    return g.debt;
}

int64_t GR_D3D_GetVBlankWaitTime()
{
    return g.vblankWait;
}

int64_t GR_D3D_GetPresentTime()
{
    return g.presentTime;
}

bool GR_D3D_IsSceneOpen()
{
    return g.sceneOpen;
}

void GR_D3D_SetPacingHooks(const FramePacingHooks& hooks)
{
    g_hooks = hooks;
}

void GR_D3D_ResetPacing()
{
    // Also marks the scene as closed and lets the next present show the window again. The hooks
    // live outside Pacing and stay in place.
    g = Pacing{};
}

}  // namespace runner
