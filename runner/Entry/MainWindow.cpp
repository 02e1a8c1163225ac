#include "Entry/MainWindow.h"

#include "Entry/ProgramEntry.h"
#include "Entry/RunnerGlobals.h"
#include "Entry/StartupSteps.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/IO/Gamepad_Devices.h"
#include "Files/Run/GameData.h"
#include "Files/Support/SaveArea.h"
#include "Host/Fs/Fs.h"
#include "Platform/AppWindow.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <thread>

namespace runner
{

namespace
{

constexpr uint32_t kSplashClearColour = 0xFF000000;
constexpr int kSplashFrames = 5;
constexpr int64_t kSplashFrameWaitMicroseconds = 500000;
// Frames from a size change to the display rebuild that applies it.
constexpr int kResizeResetFrames = 10;

std::thread::id g_mainThread;
// The quit message posted by RequestQuit, waiting for the next pump.
bool g_quitPosted = false;

int g_splashCalls = 0;

std::string SplashPath()
{
    return GetGameDirectory() + "splash.png";
}

// The window took a new client size, whoever set it (the user dragging its frame, the window
// manager, the runner itself). A windowed size the display neither has nor is about to take is
// recorded as the pending size, and the display is rebuilt at it some frames on: the swap chain
// and the back buffer follow, and the window stays where it is. SDL tells no drag's end, so every
// change starts the count again and a drag is rebuilt once, at the size it ends with. The
// runner's own sizing of the window reports the size it asked for, which changes nothing here.
void OnWindowResized(host::Window& window)
{
    if (!GR_D3D_IsDeviceReady() || GR_D3D_IsResizingSwapChain() || GR_D3D_IsFullscreenRequested() ||
        GR_D3D_IsFullscreenActive() || window.fullscreen() || window.minimized())
    {
        return;
    }
    // The size as of now: a queued report may be older than a change made since.
    const host::Rect client = window.clientRect();
    int width = GR_D3D_GetSwapChainWidth();
    int height = GR_D3D_GetSwapChainHeight();
    GR_D3D_GetPendingClientSize(width, height);
    if (client.width == width && client.height == height)
    {
        return;
    }
    GR_D3D_SetWindowPlacementSkip();
    if (client.width > 0 && client.height > 0)
    {
        GR_D3D_SetPendingClientSize(client.width, client.height);
    }
    else
    {
        GR_D3D_SetPendingClientSize(-1, -1);
    }
    // A display reset asked for the next frame stays where it is.
    if (GR_D3D_GetDisplayResetCountdown() != 1)
    {
        GR_D3D_SetDisplayResetCountdown(kResizeResetFrames);
    }
}

}  // namespace

void CreateMainWindow(int width, int height)
{
    RunnerGlobals& globals = GetRunnerGlobals();
    const GameHeaderValues& header = GameData().header;
    const uint32_t info = header.infoFlags;

    host::WindowDesc desc;
    if (width > 0 && height > 0)
    {
        desc.width = width;
        desc.height = height;
    }
    desc.flags = host::kWindowHidden;
    if ((info & kInfoFullScreen) != 0)
    {
        desc.flags |= host::kWindowFullscreen;
    }
    else if ((info & kInfoBorderless) != 0)
    {
        desc.flags |= host::kWindowBorderless;
    }
    else if ((info & kInfoSizeable) != 0)
    {
        desc.flags |= host::kWindowResizable;
    }

    Gamepad_CreateDInputPool();
    GetDebugConsole().Output("CreateWindowEx\n");
    auto window = host::makeWindow(desc);
    if (!window)
    {
        GetOutputConsole().Output("Failed to create mainwindow\n");
        GetErrorConsole().Output("%s\n", window.error().describe().c_str());
        return;
    }
    globals.window = std::move(*window);
    SetAppWindow(globals.window.get());
    host::Window& w = *globals.window;
    Gamepad_InitDirectInput(GetEntryGlobals().settings.directInput);

    // The host window has no frame of its own to measure, so the screen's usable height is the
    // display's whole height.
    if (auto screen = w.displayBounds(w.displayIndex()); screen && (info & kInfoFullScreen) == 0)
    {
        const WindowSize fitted =
            FitWindowToScreen(desc.width, desc.height, screen->width, screen->height, 0, info);
        if (fitted.width != desc.width || fitted.height != desc.height)
        {
            w.setClientSize(fitted.width, fitted.height);
        }
    }
    w.centre();

    // A header without a display name, or with an empty one, gives an empty caption.
    w.setTitle(header.displayName.value_or(std::string()));
    w.setCursorVisible((info & kInfoShowCursor) != 0 && GameData().options.cursorShown);
    w.show();
}

void SetMainThread()
{
    g_mainThread = std::this_thread::get_id();
}

bool ProcessMessages()
{
    RunnerGlobals& globals = GetRunnerGlobals();
    if (std::this_thread::get_id() != g_mainThread)
    {
        return true;
    }
    if (g_quitPosted)
    {
        g_quitPosted = false;
        EntryGlobals& entry = GetEntryGlobals();
        entry.running = false;
        entry.quitRequested = true;
        return false;
    }
    if (globals.window == nullptr)
    {
        return true;
    }
    host::WindowEvent event;
    while (globals.window != nullptr && globals.window->poll(event))
    {
        switch (event.kind)
        {
            case host::EventKind::Quit:
            case host::EventKind::CloseRequested:
            {
                EntryGlobals& entry = GetEntryGlobals();
                entry.running = false;
                entry.quitRequested = true;
                return false;
            }
            case host::EventKind::FocusGained:
                SetAppWindowFocused(true);
                break;
            case host::EventKind::FocusLost:
                SetAppWindowFocused(false);
                break;
            case host::EventKind::Resized:
                OnWindowResized(*globals.window);
                break;
            default:
                break;
        }
        startup::HandleWindowEvent(event);
    }
    return true;
}

void RequestQuit()
{
    g_quitPosted = true;
}

void ForgetQuitRequest()
{
    g_quitPosted = false;
}

bool SplashWanted()
{
    return host::isPlainFile(SplashPath());
}

void ShowSplash(int frame)
{
    if (frame < 0)
    {
        NoteStep("DrawSplash");
        startup::DrawSplash(-1, SplashPath());
        g_splashCalls = 0;
        return;
    }
    NoteStep("DrawSplash");
    startup::DrawSplash(frame, SplashPath());
    if (g_splashCalls++ > 0)
    {
        PreciseWaitMicroseconds(kSplashFrameWaitMicroseconds, false);
    }
}

void RunSplash()
{
    NoteStep("SetTextureInterpolation");
    const bool interpolation = startup::SetTextureInterpolation(true);
    for (int frame = 0; frame < kSplashFrames; ++frame)
    {
        NoteStep("GR_BeginFrame");
        GR_BeginFrame();
        NoteStep("GR_Clear");
        startup::GR_Clear(kSplashClearColour);
        ShowSplash(frame);
        NoteStep("GR_EndFrame");
        GR_EndFrame(true);
        ProcessMessages();
        NoteStep("FlushVertexBatch");
        VertexBatch_Flush();
    }
    NoteStep("SetTextureInterpolation");
    startup::SetTextureInterpolation(interpolation);
    ShowSplash(-1);
}

}  // namespace runner
