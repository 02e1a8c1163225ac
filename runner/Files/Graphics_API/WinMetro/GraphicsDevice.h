// The graphics device of the main window, its swap chain and the display sizes and modes.
//
// Start-up creates the device (GR_D3D_Init), which every other part of the back end reaches
// through GR_GetDevice(). The device's own back buffer plays the swap chain: its size is the
// swap-chain size, resizing it is ResizeBuffers, presenting it is Present. Every frame is drawn
// into the back-buffer texture (frame size) and copied to the swap chain at present time.
// Window-mode and size requests start a countdown that the frame tick runs down; at its end the
// display is rebuilt (GR_ResetDisplay). Failed device calls are reported by GR_D3D_CheckResult.
// Main thread only.
#pragma once

#include "Platform/Result.h"

#include <cstdint>
#include <string>

namespace runner
{

namespace host
{
class Window;
}

// Init flags of the game header's window options.
enum : uint32_t
{
    kInitFullscreen = 0x1,
    kInitVsync = 0x2,
    kInitInterpolate = 0x8,
    kInitKeepAspect = 0x10,
    kInitNoCaption = 0x4000,
};

// Failure codes the device calls report (the platform's own numbers).
constexpr int32_t kHrFail = static_cast<int32_t>(0x80004005);
constexpr int32_t kHrDeviceRemoved = static_cast<int32_t>(0x887A0005);
constexpr int32_t kHrDeviceReset = static_cast<int32_t>(0x887A0007);

// What the device asks of the debug overlay drawn over each frame: its set-up when the device
// starts (after the frame markers are emptied), and its draw at the end of each scene, before the
// last flush. Wiring: DebugOverlay_FillServices fills both at start-up and
// GraphicsDevice_MissingServices checks them; a test of the device alone may leave them empty,
// and then no overlay is set up or drawn.
struct DeviceOverlayHooks
{
    void (*init)() = nullptr;
    void (*draw)() = nullptr;
};
extern DeviceOverlayHooks g_deviceOverlayHooks;
// "the graphics device's services lack: ..." for the empty members; empty when none is.
std::string GraphicsDevice_MissingServices();

// Start-up: the device and swap chain for the window, the default 2D view, the white texture.
bool GR_D3D_Init(host::Window* window, int width, int height, uint32_t initFlags);
bool GR_D3D_InitDisplay(host::Window* window, int width, int height, uint32_t initFlags);
void GR_D3D_CreateDevice();
void GR_D3D_ResizeSwapChain(host::Window* window, int width, int height, uint32_t initFlags);
void GR_D3D_StartupHook();

// Display rebuild after a mode or size change.
bool GR_D3D_ResetDisplay();
void GR_D3D_ApplyDisplayMode();
// The whole reset at the end of the countdown; newFormat selects how render states are resent.
bool GR_ResetDisplay(bool newFormat);
void GR_ApplyPendingWindowSize();

// Rebuild after a device loss.
void GR_D3D_RecreateDevice();

void GR_Shutdown();
void GR_D3D_Shutdown();
void GR_D3D_ShutdownHook();

// Reports a failed device call: nothing for a success code or while the device is lost;
// otherwise "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s" in a
// message box (a lost device only logs it). Execution continues.
void GR_D3D_CheckResult(int32_t result, const char* call, const char* file, int line);
// A device error of the host layer: logged with its text, reported as a general failure.
void GR_D3D_CheckResult(const Error& error, const char* call, const char* file, int line);

void GR_D3D_SetMultisampleLevel(int count);
int GR_D3D_GetMultisampleLevel();
uint32_t GR_D3D_GetMultisampleMask();
void GR_D3D_SetVsync(bool on);
bool GR_D3D_GetVsync();
bool GR_D3D_ShadersSupported();
void GR_D3D_BeforeModalDialog();

// Sizes.
int GR_D3D_GetFrameWidth();
int GR_D3D_GetFrameHeight();
int GR_Window_GetBaseWidth();
int GR_Window_GetBaseHeight();
// The room draw makes the window's base size the size of a new application surface.
void GR_Window_SetBaseSize(int width, int height);
int GR_Display_GetWidth();
int GR_Display_GetHeight();
int GR_D3D_GetSwapChainWidth();
int GR_D3D_GetSwapChainHeight();

// Modes and flags.
bool GR_D3D_IsFullscreenRequested();
bool GR_D3D_IsFullscreenActive();
bool GR_D3D_IsDeviceReady();
bool GR_D3D_IsDeviceLost();
bool GR_D3D_GetInterpolation();
bool GR_D3D_GetKeepAspect();
uint32_t GR_D3D_GetInitFlags();
host::Window* GR_D3D_GetWindow();
// The renderer that backs the device, as the system information reports the adapter.
const std::string& GR_D3D_GetAdapterDescription();

// Requests windowed or fullscreen; the switch happens when the countdown ends.
void GR_D3D_RequestFullscreen(bool fullscreen);
// A client size to apply at the next display rebuild; (-1, -1) for none.
void GR_D3D_SetPendingClientSize(int width, int height);
// The pending client size; false (outputs untouched) when there is none.
bool GR_D3D_GetPendingClientSize(int& width, int& height);
// The next display rebuild leaves the window where it is.
void GR_D3D_SetWindowPlacementSkip();
// The display-reset countdown in frames (0 idle).
int GR_D3D_GetDisplayResetCountdown();
void GR_D3D_SetDisplayResetCountdown(int frames);
// True while the swap chain is being resized (size events it causes are ignored).
bool GR_D3D_IsResizingSwapChain();

}  // namespace runner
