/*
 * Holds the one record of the main window's display and device state, with small readers over it
 * and setters that store a request without carrying it out. A fullscreen change starts a countdown
 * and a new client size waits in the record, both for the display rebuild to pick up. Failed
 * device calls go through the check functions, which build the message and, on device removal, set
 * the lost flag that silences later reports.
 */
#include "Files/Graphics_API/WinMetro/DisplayState.h"

#include "Host/Gpu/Gpu.h"
#include "Platform/Console.h"
#include "Platform/OsQueries.h"
#include "Platform/ServiceCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace runner
{

DeviceOverlayHooks g_deviceOverlayHooks;
DeviceRunnerHooks g_deviceRunnerHooks;

std::string GraphicsDevice_MissingServices()
{
    // Both tables feed one check, so the resulting line covers the empty hooks of either. The
    // entry macros also declare the members, so a hook added there is checked here too.
    ServiceCheck check("the graphics device's");
    SERVICE_NEED_LIST(check, DEVICE_OVERLAY_HOOKS_ENTRIES, g_deviceOverlayHooks);
    SERVICE_NEED_LIST(check, DEVICE_RUNNER_HOOKS_ENTRIES, g_deviceRunnerHooks);
    return check.Line();
}

namespace
{

DisplayState g;

bool SwapChainSize(int* width, int* height)
{
    *width = g.swapChain.width;
    *height = g.swapChain.height;
    // The sizes are written even when the result is false, so a caller must test the result before
    // using them.
    return g.swapChainMade && *width > 0 && *height > 0;
}

const char* baseName(const char* file)
{
    // The result points into the caller's string. A path without a slash comes back whole.
    const char* slash = std::strrchr(file, '/');
    return slash != nullptr ? slash + 1 : file;
}

}  // namespace

DisplayState& GR_D3D_DisplayState()
{
    return g;
}

void GR_D3D_CheckResult(int32_t result, const char* call, const char* file, int line)
{
    // A failure code has its top bit set and so is negative. Once the device is lost, further
    // failures are expected and would only repeat the report.
    if (result >= 0 || g.deviceLost)
    {
        return;
    }
    char text[1024];
    int n = std::snprintf(text, sizeof(text),
                          "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s",
                          static_cast<unsigned>(result), call != nullptr ? call : "", line,
                          baseName(file != nullptr ? file : ""));
    // snprintf returns the length the full text would have had, or a negative number on error. The
    // clamp keeps text + n inside the buffer: 1500 becomes 1023, which leaves one byte for the
    // terminator of the text appended below.
    n = std::clamp(n, 0, static_cast<int>(sizeof(text)) - 1);
    if (result == kHrDeviceRemoved)
    {
        g.deviceLost = true;
        // The GL context gives no removal reason of its own.
        const int32_t reason = kHrDeviceRemoved;
        std::snprintf(text + n, sizeof(text) - static_cast<size_t>(n),
                      "\nDevice lost - reason: 0x%x\n", static_cast<unsigned>(reason));
        if (reason == kHrDeviceRemoved)
        {
            // The text contains the source of the failed call, which may hold percent signs, so it
            // is passed as an argument and not as the format.
            GetErrorConsole().Output("%s", text);
            return;
        }
    }
    ShowMessage(text);
}

void GR_D3D_CheckResult(const Error& error, const char* call, const char* file, int line)
{
    // Logged before the check, so the error's own text is kept even while the device is lost. The
    // general code passed on never sets the lost flag.
    GetDebugConsole().Output("%s\n", error.message.c_str());
    GR_D3D_CheckResult(kHrFail, call, file, line);
}

void GR_D3D_SetMultisampleLevel(int count)
{
    // The count itself is the bit looked up in the mask: a mask of 0xC allows 4 and 8, while a
    // request for 2 falls back to 0, no multisampling.
    g.multisampleCount =
        count != 0 && (static_cast<uint32_t>(count) & g.multisampleMask) != 0 ? count : 0;
}

namespace
{
FrameTarget g_frameTarget = FrameTarget::Window;
}  // namespace

void GR_D3D_SetFrameTarget(FrameTarget target)
{
    g_frameTarget = target;
}

FrameTarget GR_D3D_GetFrameTarget()
{
    return g_frameTarget;
}

int GR_D3D_GetMultisampleLevel()
{
    return g.multisampleCount;
}

uint32_t GR_D3D_GetMultisampleMask()
{
    return g.multisampleMask;
}

void GR_D3D_SetVsync(bool on)
{
    g.vsync = on;
}

bool GR_D3D_GetVsync()
{
    return g.vsync;
}

bool GR_D3D_ShadersSupported()
{
    return true;
}

void GR_D3D_BeforeModalDialog()
{}

int GR_D3D_GetFrameWidth()
{
    return g.frame.width;
}

int GR_D3D_GetFrameHeight()
{
    return g.frame.height;
}

int GR_Window_GetBaseWidth()
{
    return g.base.width;
}

int GR_Window_GetBaseHeight()
{
    return g.base.height;
}

void GR_Window_SetBaseSize(int width, int height)
{
    g.base = DisplaySize{width, height};
}

int GR_Display_GetWidth()
{
    return g.output.width;
}

int GR_Display_GetHeight()
{
    return g.output.height;
}

void GR_FillOsQueryServices()
{
    // Hands over the function and not a size, so each query reads the current swap chain and sees
    // later resizes.
    g_osQueryServices.backBufferSize = &SwapChainSize;
}

int GR_D3D_GetSwapChainWidth()
{
    return g.swapChain.width;
}

int GR_D3D_GetSwapChainHeight()
{
    return g.swapChain.height;
}

bool GR_D3D_IsFullscreenRequested()
{
    return g.fullscreenRequested;
}

bool GR_D3D_IsFullscreenActive()
{
    return g.fullscreenActive;
}

bool GR_D3D_IsDeviceReady()
{
    return g.deviceReady;
}

bool GR_D3D_IsDeviceLost()
{
    return g.deviceLost;
}

bool GR_D3D_GetInterpolation()
{
    return g.interpolate;
}

bool GR_D3D_GetKeepAspect()
{
    return g.keepAspect;
}

uint32_t GR_D3D_GetInitFlags()
{
    return g.flags;
}

host::Window* GR_D3D_GetWindow()
{
    return g.window;
}

const std::string& GR_D3D_GetAdapterDescription()
{
    return g.adapter;
}

void GR_D3D_RequestFullscreen(bool fullscreen)
{
    // Repeating the current request changes nothing, so it cannot restart a running countdown.
    if (fullscreen == g.fullscreenRequested)
    {
        return;
    }
    // The values differ here, so this is a switch from windowed to fullscreen. Only then is the
    // swap chain's size the windowed one worth saving; on the way back it would overwrite it with
    // the fullscreen size.
    if (!g.fullscreenRequested)
    {
        g.savedWindowed = g.swapChain;
    }
    g.fullscreenRequested = fullscreen;
    g.countdown = 10;
}

void GR_D3D_SetPendingClientSize(int width, int height)
{
    // One negative side drops the whole request: (800, -1) is stored as (-1, -1). A size of 0 x 0
    // still counts as present.
    g.pending = width >= 0 && height >= 0 ? DisplaySize{width, height} : DisplaySize{};
}

bool GR_D3D_GetPendingClientSize(int& width, int& height)
{
    // Reading does not use up the request; it stays until another size is stored.
    if (!g.pending.present())
    {
        return false;
    }
    width = g.pending.width;
    height = g.pending.height;
    return true;
}

void GR_D3D_SetWindowPlacementSkip()
{
    g.placementSkip = true;
}

int GR_D3D_GetDisplayResetCountdown()
{
    return g.countdown;
}

void GR_D3D_SetDisplayResetCountdown(int frames)
{
    // Replaces a running count, including the 10 frames set by a fullscreen request.
    g.countdown = frames;
}

bool GR_D3D_IsResizingSwapChain()
{
    return g.resizing;
}

}  // namespace runner
