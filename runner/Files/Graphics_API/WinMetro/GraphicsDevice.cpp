/*
 * Brings the graphics device up, rebuilds it and takes it down, with sizes, flags and the owned
 * device kept in the shared DisplayState g. Start-up makes the device, then its swap chain, then
 * the objects that live on it; teardown releases those objects before the device itself. A display
 * change works out new sizes from the pending, saved and current ones and feeds them to
 * GR_D3D_ResizeSwapChain, which serves both the first set-up and later resizes. Failures are
 * reported through GR_D3D_CheckResult, and a missing device shows as a null g.device.
 */
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"

#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"
#include "Platform/Console.h"
#include "Platform/OsInfo.h"
#include "Platform/OsQueries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace runner
{

namespace
{

using namespace host;

using Size = DisplaySize;

// A reference to the shared state: assigning to g overwrites that state for everyone who reads it.
DisplayState& g = GR_D3D_DisplayState();
// Read only when a device is made, and kept outside DisplayState so that a shutdown does not reset
// it.
bool g_drawsPixels = true;

Size screenSize()
{
    if (g.window != nullptr)
    {
        // An unknown display index of -1 is raised to 0, the first display. Without a window or a
        // mode the current frame size stands in.
        if (auto mode = g.window->desktopDisplayMode(std::max(0, g.window->displayIndex())))
        {
            return Size{mode->width, mode->height};
        }
    }
    return g.frame;
}

// Places the client area of the swap-chain size in the middle of the screen.
void centreWindow()
{
    if (g.window == nullptr)
    {
        return;
    }
    // The size comes first, because the centred position depends on it.
    g.window->setClientSize(g.swapChain.width, g.swapChain.height);
    g.window->centre();
}

// Binds the swap chain's buffer as the only target, with a full viewport, cleared to black.
void bindSwapChain()
{
    // Needs a live device; GR_D3D_ResizeSwapChain has returned before this point when there is
    // none.
    GpuDevice& gpu = *g.device;
    (void)gpu.setRenderTargets({}, {});
    gpu.setViewport(Viewport{0.0f, 0.0f, static_cast<float>(g.swapChain.width),
                             static_cast<float>(g.swapChain.height), 0.0f, 1.0f});
    gpu.setScissorRect(ScissorRect{0, 0, g.swapChain.width, g.swapChain.height});
    gpu.clearColour(0, {0.0f, 0.0f, 0.0f, 1.0f});
}

// Switches the window to the requested mode. Fullscreen is active only when the switch worked;
// a refusal is reported and the next display rebuild tries again.
void applyFullscreenState()
{
    if (g.window == nullptr)
    {
        return;
    }
    if (g.fullscreenRequested)
    {
        auto switched = g.window->setFullscreen(true);
        g.fullscreenActive = switched.ok();
        if (!switched)
        {
            GR_D3D_CheckResult(switched.error(), "SetFullscreenState", __FILE__, __LINE__);
        }
    }
    else
    {
        if (auto switched = g.window->setFullscreen(false); !switched)
        {
            GR_D3D_CheckResult(switched.error(), "SetFullscreenState", __FILE__, __LINE__);
        }
        // Cleared even when the switch back was refused, unlike the way in, where the outcome
        // decides.
        g.fullscreenActive = false;
    }
}

// Must run while the device still exists, so callers put it before destroyDevice.
void releaseDeviceObjects()
{
    GR_D3D_FreeDefaultTextures();
    GR_D3D_ReleaseShaders();
    // Frozen vertex buffers keep their records; their device buffers go with the device.
    VertexBuffer_ReleaseAllFrozen();
    VertexBuilder_Release();
    SERVICE_CALL(g_deviceRunnerHooks, releaseTextures);
    StateManager_Release();
    GR_D3D_ResetRenderTargetStack();
}

// The surfaces' render targets go with the device (DeviceRunnerHooks).
void freeSurfaces()
{
    // The hook is optional; without one there is nothing to free. Resets and device rebuilds use
    // this call, the shutdown path uses deleteSurfaces.
    if (SERVICE_FILLED(g_deviceRunnerHooks, freeSurfaces))
    {
        g_deviceRunnerHooks.freeSurfaces();
    }
}

void deleteSurfaces()
{
    if (SERVICE_FILLED(g_deviceRunnerHooks, deleteSurfaces))
    {
        g_deviceRunnerHooks.deleteSurfaces();
    }
}

void destroyDevice()
{
    // The adapter info and the graphics context both hold raw pointers to the device, so they are
    // cleared before it is destroyed.
    SetVideoAdapterInfo(VideoAdapterInfo{});
    GR_SetDevice(nullptr, nullptr);
    g.device.reset();
    g.swapChainMade = false;
    g.deviceReady = false;
}

}  // namespace

bool GR_D3D_Init(Window* window, int width, int height, uint32_t initFlags)
{
    // A windowed start draws at the requested size: the frame is the client area.
    if ((initFlags & kInitFullscreen) == 0 && width > 0 && height > 0)
    {
        g.frame = Size{width, height};
    }
    // For a windowed start with a valid size both figures are equal. In fullscreen the frame size
    // caps the request: 1920x1080 against a frame of 1280x720 stores 1280x720.
    GR_StoreBackBufferSize(std::min(width, g.frame.width), std::min(height, g.frame.height));
    int backWidth = 0;
    int backHeight = 0;
    GR_GetBackBufferSize(backWidth, backHeight);
    const bool result = GR_D3D_InitDisplay(window, backWidth, backHeight, initFlags);

    GR_D3D_SetMatrix(kMatrixWorld, kMatrixIdentity);
    SERVICE_CALL(g_deviceRunnerHooks, resetTextures);
    // -1 stands for no white texture. It is set after the texture reset, which makes an earlier
    // index meaningless.
    g.whiteTexture = -1;
    GetRenderStateCache().Reset();
    GR_ResetRenderStates();
    GR_D3D_Clear(0, 1.0f, 0, 7);

    if (GR_GetDevice() != nullptr)
    {
        // The game viewport too: a surface target saves and restores that one.
        GR_SetViewport(0, 0, g.swapChain.width, g.swapChain.height);
        GR_SetView2D(0.0f, 0.0f, static_cast<float>(g.swapChain.width),
                     static_cast<float>(g.swapChain.height), 0.0f);
    }
    // Done before the overlay starts, so that it finds no markers from an earlier run.
    FrameMarkers_Reset();
    if (SERVICE_FILLED(g_deviceOverlayHooks, init))
    {
        g_deviceOverlayHooks.init();
    }
    // Checked again after the overlay's init, so a white texture set by then is kept.
    if (g.whiteTexture < 0 && SERVICE_FILLED(g_deviceRunnerHooks, makeWhiteTexture))
    {
        g.whiteTexture = g_deviceRunnerHooks.makeWhiteTexture();
    }
    return result;
}

bool GR_D3D_InitDisplay(Window* window, int width, int height, uint32_t initFlags)
{
    g.window = window;
    // The requested size is kept even in fullscreen, where width and height are overwritten with
    // the screen's below.
    g.base = Size{width, height};
    if (initFlags & kInitFullscreen)
    {
        // Active is only provisional here: with a device, GR_D3D_ResizeSwapChain clears it and
        // sets it again from the outcome of the real switch.
        g.fullscreenRequested = g.fullscreenActive = true;
        // The size that GR_D3D_ApplyDisplayMode goes back to when fullscreen is left.
        g.savedWindowed = Size{width, height};
        const Size screen = screenSize();
        width = screen.width;
        height = screen.height;
        g.frame = screen;
    }
    else
    {
        g.fullscreenRequested = g.fullscreenActive = false;
    }
    g.multisampleCount = 0;
    g.vsync = (initFlags & kInitVsync) != 0;

    // The device has to come first, since the swap chain set-up only records its arguments when
    // there is none.
    GR_D3D_CreateDevice();
    GR_D3D_ResizeSwapChain(window, width, height, initFlags);
    if (g.device)
    {
        GR_D3D_SetMaxTextureSize();
        GR_D3D_ResetDefaultTextures();
        VertexBuilder_Init();
        GR_D3D_AddRebuildFlags(kRebuildAll);
        g.deviceReady = true;
    }
    g.interpolate = (initFlags & kInitInterpolate) != 0;
    GR_SetInterpolationFlag(g.interpolate);
    g.keepAspect = (initFlags & kInitKeepAspect) != 0;

    // A sample count is usable when both the colour and the depth-stencil targets support it;
    // the device's limit covers both.
    g.multisampleMask = 0;
    const int maxSamples = g.device ? g.device->caps().maxSamples : 1;
    for (int n : {2, 4, 8, 16})
    {
        // Each count serves as its own bit: a limit of 8 gives 2 + 4 + 8 = 14, and the limit of 1
        // used without a device gives 0.
        if (n <= maxSamples)
        {
            g.multisampleMask |= static_cast<uint32_t>(n);
        }
    }
    // True even when no device could be made, so success has to be read from g.device or
    // GR_GetDevice.
    return true;
}

// Takes effect with the next GR_D3D_CreateDevice; a device already made keeps its setting.
void GR_SetDrawsPixels(bool draws)
{
    g_drawsPixels = draws;
}

void GR_D3D_CreateDevice()
{
    g.deviceLost = false;
    if (g.window == nullptr)
    {
        GR_D3D_CheckResult(kHrFail, "", __FILE__, __LINE__);
        return;
    }
    GpuDeviceDesc desc;
    desc.drawPixels = g_drawsPixels;
    desc.windowBackBuffer = GR_D3D_GetFrameTarget() == FrameTarget::Window;
    auto made = makeGpuDevice(*g.window, desc);
    if (!made)
    {
        GR_D3D_CheckResult(made.error(), "", __FILE__, __LINE__);
        return;
    }
    g.device = std::move(*made);
    // Sends the next GR_D3D_ResizeSwapChain down its first-time path, which also publishes the
    // adapter info of the new device.
    g.swapChainMade = false;
    GR_SetDevice(g.device.get(), g.window);
    // Objects made on an earlier device are stale from here on.
    GR_D3D_NextDeviceGeneration();
    // Mesa's software rasterisers stand where the system's software device would.
    const std::string& renderer = g.device->caps().renderer;
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    // The software test decides nothing but this message.
    GetDebugConsole().Output(software ? "DirectX11: Using warp device\n"
                                      : "DirectX11: Using hardware device\n");
}

void GR_D3D_ResizeSwapChain(Window* window, int width, int height, uint32_t initFlags)
{
    g.window = window;
    // Flags and size are recorded even without a device, because GR_D3D_RecreateDevice and
    // GR_D3D_ApplyDisplayMode read them back later.
    g.flags = initFlags;
    g.swapChain = Size{width, height};
    if (!g.device)
    {
        return;
    }
    GpuDevice& gpu = *g.device;
    if (g.swapChainMade)
    {
        GetDebugConsole().Output("Resizing swap chain...\n");
        // Raised around both the fullscreen switch and the resize, so code reading the shared
        // state can tell that a resize is under way.
        g.resizing = true;
        (void)gpu.setRenderTargets({}, {});
        applyFullscreenState();
        auto resized = gpu.resizeBackBuffer(width, height);
        g.resizing = false;
        if (!resized)
        {
            GR_D3D_CheckResult(resized.error(), "", __FILE__, __LINE__);
        }
    }
    else
    {
        (void)gpu.setRenderTargets({}, {});
        g.adapter = gpu.caps().renderer;
        // What os_get_info reports of the adapter: the GL renderer, and the one device object
        // that is device, immediate context and swap chain here.
        VideoAdapterInfo adapter;
        adapter.description = gpu.caps().renderer;
        adapter.device = &gpu;
        adapter.context = &gpu;
        adapter.swapChain = &gpu;
        SetVideoAdapterInfo(adapter);
        if (window != nullptr)
        {
            if (auto bounds = window->displayBounds(0))
            {
                // These are the right and bottom edges of display 0, not its size: a display at x
                // = 100 with a width of 1920 gives 2020.
                g.output = Size{bounds->x + bounds->width, bounds->y + bounds->height};
            }
        }
        const Box current = gpu.backBufferSize();
        // A back buffer that already has the wanted size is left alone.
        if (current.width != width || current.height != height)
        {
            if (auto resized = gpu.resizeBackBuffer(width, height); !resized)
            {
                GR_D3D_CheckResult(resized.error(), "pDXGIFactory->CreateSwapChain", __FILE__,
                                   __LINE__);
            }
        }
        // A new swap chain starts out windowed, and only a successful switch below marks
        // fullscreen as active.
        g.fullscreenActive = false;
        if (g.fullscreenRequested)
        {
            applyFullscreenState();
        }
        g.swapChainMade = true;
    }
    bindSwapChain();
    // Any requested size counts as served now. GR_D3D_ApplyDisplayMode has copied what it needs
    // out of pending before it gets here.
    g.pending = Size{};
}

void GR_D3D_StartupHook()
{}

bool GR_D3D_ResetDisplay()
{
    GR_D3D_ApplyDisplayMode();
    return true;
}

// Settles the new sizes first, then applies them to window and swap chain, and last rebuilds what
// depends on them. Going from 1920x1080 fullscreen to a saved 1280x720 with nothing pending, the
// saved size becomes the pending one, and base, swap chain and frame all end at 1280x720.
void GR_D3D_ApplyDisplayMode()
{
    GR_D3D_ClearVBlankFallback();

    bool leaving = false;
    if (!g.fullscreenRequested && g.savedWindowed.present())
    {
        // A size requested explicitly wins over the one saved on entering fullscreen.
        if (!g.pending.present())
        {
            g.pending = g.savedWindowed;
        }
        g.savedWindowed = Size{};
        leaving = true;
    }
    const bool hasPending = g.pending.present();
    const Size target = hasPending ? g.pending : g.swapChain;
    // Compared before the swap chain size is overwritten below; afterwards the old size would be
    // lost.
    const bool unchanged = g.swapChain == target;
    if (unchanged)
    {
        // The window keeps its place and size when the swap chain does not change. The flag may
        // also be set already on entry, and it lasts for this one call.
        g.placementSkip = true;
    }

    if (g.fullscreenRequested)
    {
        g.swapChain = g.frame = screenSize();
    }
    else
    {
        if (leaving && g.window != nullptr)
        {
            g.window->setBordered((g.flags & kInitNoCaption) == 0);
        }
        if (!hasPending && !unchanged)
        {
            g.frame = g.base;
        }
    }
    if (hasPending)
    {
        // In fullscreen a pending size changes only the base; the swap chain stays at the screen's
        // size.
        g.base = g.pending;
        if (!g.fullscreenRequested)
        {
            g.swapChain = g.pending;
            // A pending size equal to the swap chain's leaves the frame size as it is, even where
            // the two differ.
            if (!unchanged)
            {
                g.frame = g.pending;
            }
        }
    }

    if (!g.fullscreenRequested)
    {
        // Windowed, the swap chain goes first: once one exists, this call also leaves fullscreen,
        // and the window can then take its client size. The fullscreen branch below places the
        // window before the switch instead.
        GR_D3D_ResizeSwapChain(g.window, g.swapChain.width, g.swapChain.height, g.flags);
        if (!g.placementSkip)
        {
            GetDebugConsole().Output("Resizing window...");
            centreWindow();
        }
    }
    else
    {
        if (!g.placementSkip)
        {
            GetDebugConsole().Output("Resizing fullscreen window...");
            centreWindow();
        }
        GR_D3D_ResizeSwapChain(g.window, g.swapChain.width, g.swapChain.height, g.flags);
    }

    g.placementSkip = false;
    // The texture is remade at the new size before the targets are bound, and the clear follows so
    // that it reaches the new targets.
    GR_D3D_RecreateBackBufferTexture();
    GR_D3D_ApplyRenderTargets();
    GR_SetBackBufferSize(g.swapChain.width, g.swapChain.height);
    GR_D3D_Clear(0, 1.0f, 0, 7);
    g.pending = Size{};
}

bool GR_ResetDisplay(bool newFormat)
{
    // Surface targets are given up before the display is rebuilt.
    freeSurfaces();
    if (!GR_D3D_ResetDisplay())
    {
        return false;
    }
    GR_D3D_Clear(0, 1.0f, 0, 7);
    if (newFormat)
    {
        GetRenderStateCache().ApplyAll();
    }
    else
    {
        GR_ResetRenderStates();
    }
    return true;
}

void GR_ApplyPendingWindowSize()
{
    GR_Window_ApplyPendingSize();
}

// Swaps the device for a new one with the same window, size and flags, which destroyDevice leaves
// in g. Surfaces and device objects go while the old device is alive. If no new device can be
// made, deviceReady stays false and GR_BeginFrame refuses frames.
void GR_D3D_RecreateDevice()
{
    if (g.device)
    {
        (void)g.device->setRenderTargets({}, {});
    }
    freeSurfaces();
    releaseDeviceObjects();
    Window* window = g.window;
    destroyDevice();

    g.window = window;
    GR_D3D_CreateDevice();
    GR_D3D_ResizeSwapChain(window, g.swapChain.width, g.swapChain.height, g.flags);
    if (g.device)
    {
        GR_D3D_ResetDefaultTextures();
        VertexBuilder_Init();
        GR_D3D_RecreateShaders();
        // Has everything that hangs on the device rebuilt, as after the first start.
        GR_D3D_AddRebuildFlags(kRebuildAll);
        g.deviceReady = true;
    }
}

void GR_Shutdown()
{
    if (g.whiteTexture >= 0)
    {
        // Freed while the device still exists, ahead of the teardown below.
        SERVICE_CALL(g_deviceRunnerHooks, freeTexture, g.whiteTexture);
    }
    g.whiteTexture = -1;
    // GR_D3D_Shutdown makes the same call again, so the hook has to cope with surfaces that are
    // already deleted.
    deleteSurfaces();
    GR_D3D_Shutdown();
}

void GR_D3D_Shutdown()
{
    if (g.device)
    {
        (void)g.device->setRenderTargets({}, {});
    }
    // The end of the run: the next run's surfaces count from 0 again.
    deleteSurfaces();
    releaseDeviceObjects();
    SERVICE_CALL(g_deviceRunnerHooks, resetTextures);
    destroyDevice();
    // Comes after destroyDevice: resetting the state first would destroy the device while
    // GR_GetDevice still handed it out. Window, sizes and flags are lost here, so a restart has to
    // go through GR_D3D_Init.
    g = DisplayState{};
}

void GR_D3D_ShutdownHook()
{}

}  // namespace runner
