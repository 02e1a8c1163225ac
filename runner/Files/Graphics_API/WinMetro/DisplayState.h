// The state of the main window's graphics device that every part of the back end reads: the
// display sizes and modes, the init flags, the device's readiness, and the report of failed
// device calls. The device start-up (GraphicsDevice.h) sets it; the rest reads it, and the
// window operations and the present make the requests that the next display rebuild applies.
// Main thread only.
#pragma once

#include "Platform/Result.h"
#include "Platform/ServiceCheck.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace runner
{

namespace host
{
class GpuDevice;
class Window;
}  // namespace host

struct CTexture;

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
// and then no overlay is set up or drawn (the error console is told once of each empty one).
#define DEVICE_OVERLAY_HOOKS_ENTRIES(WIRING, SEAM) \
    WIRING(init, void (*)())                       \
    WIRING(draw, void (*)())
struct DeviceOverlayHooks
{
    DEVICE_OVERLAY_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern DeviceOverlayHooks g_deviceOverlayHooks;

// What a shader receives of the lights as it is bound: 8 entries of 4 floats each.
struct LightUniformValues
{
    std::array<float, 4> ambient{};     // the ambient word's bytes, red first, / 255
    std::array<float, 32> direction{};  // directional lights: negated unit direction, 1.0
    std::array<float, 32> posRange{};   // point lights: x, y, z, range
    std::array<float, 32> colour{};     // colour times the enable factor (0 when disabled)
    int32_t lightingEnabled = 0;
};

// What the device asks of the runner around it: whether an image blob outlives every texture made
// from it (it lies in the loaded game data file or the built-in image table), so that a texture
// borrows it instead of copying it; raising a shader's compile error in the context of the
// shader's compilation, the running context put back afterwards; and the texture log lines,
// written while the texture debug-message level is not 0, after a texture made on the device was
// released and after a texture was made on the device (the texture groups name its group); and
// freeing every surface before the display is rebuilt or the device made again (their render
// targets go with the device), and deleting them at shutdown (the next run's surfaces count
// from 0 again); and the lights' uniform values, which a shader is given as it is bound. Wiring:
// the program entry fills them at start-up and GraphicsDevice_MissingServices checks them; a
// test of the device alone may leave them empty, and then every blob is copied, a compile error
// is raised in the running context, no texture log line is written, the device leaves the
// surfaces to the test and a shader is bound with lighting off and every light zero.
// The texture table above the device is emptied as the device starts and at its shutdown, gives
// up every texture's device copy with the device objects, and makes the 1 x 1 white texture the
// device keeps from its start to its shutdown (freeTexture frees it). Filled by
// GR_Texture_FillDeviceHooks; a device alone keeps no table and makes no white texture.
#define DEVICE_RUNNER_HOOKS_ENTRIES(WIRING, SEAM)               \
    WIRING(blobOutlivesTextures, bool (*)(const void* blob))    \
    WIRING(raiseShaderCompileError, void (*)(const char* text)) \
    WIRING(logFlushed, void (*)(const CTexture*))               \
    WIRING(logUnpacked, void (*)(const CTexture*))              \
    WIRING(freeSurfaces, void (*)())                            \
    WIRING(deleteSurfaces, void (*)())                          \
    WIRING(lightUniforms, LightUniformValues (*)())             \
    WIRING(resetTextures, void (*)())                           \
    WIRING(releaseTextures, void (*)())                         \
    WIRING(makeWhiteTexture, int (*)())                         \
    WIRING(freeTexture, void (*)(int id))
struct DeviceRunnerHooks
{
    DEVICE_RUNNER_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern DeviceRunnerHooks g_deviceRunnerHooks;
// "the graphics device's services lack: ..." for the empty members of both; empty when none is.
std::string GraphicsDevice_MissingServices();
// Points the OS queries of the window (browser_width, browser_height) at the swap chain's size.
void GR_FillOsQueryServices();

// Reports a failed device call: nothing for a success code or while the device is lost;
// otherwise "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s" in a
// message box (a lost device only logs it). Execution continues.
void GR_D3D_CheckResult(int32_t result, const char* call, const char* file, int line);
// A device error of the host layer: logged with its text, reported as a general failure.
void GR_D3D_CheckResult(const Error& error, const char* call, const char* file, int line);

// Where the frame is drawn, taken as the device and the back buffer texture are made: into the
// window's own framebuffer where the device can draw into it (the default, else as the next), into
// the device's back buffer texture, which the present copies into the window, or into a texture
// of its own, which the present lays into the device's back buffer before that copy (the older
// way, kept for comparisons).
enum class FrameTarget : uint8_t
{
    Window,
    DeviceTexture,
    OwnTexture,
};
void GR_D3D_SetFrameTarget(FrameTarget target);
FrameTarget GR_D3D_GetFrameTarget();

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

// ---- The record ------------------------------------------------------------------------------

// What the functions above read and write. Only the device start-up changes it directly.
struct DisplaySize
{
    int width = -1;
    int height = -1;
    bool operator==(const DisplaySize&) const = default;
    bool present() const { return width >= 0 && height >= 0; }
};

struct DisplayState
{
    host::Window* window = nullptr;
    uint32_t flags = 0;
    std::unique_ptr<host::GpuDevice> device;
    bool swapChainMade = false;
    std::string adapter;

    DisplaySize swapChain{0, 0};
    DisplaySize frame{640, 480};
    DisplaySize base{0, 0};
    DisplaySize savedWindowed;
    DisplaySize pending;
    DisplaySize output{0, 0};

    bool fullscreenRequested = false;
    bool fullscreenActive = false;
    int countdown = 0;
    bool resizing = false;
    bool placementSkip = false;
    bool vsync = false;
    bool interpolate = false;
    bool keepAspect = false;
    uint32_t multisampleMask = 0;
    int multisampleCount = 0;
    bool deviceReady = false;
    bool deviceLost = false;

    int whiteTexture = -1;  // the texture table's 1 x 1 white texture, -1 while there is none
};

DisplayState& GR_D3D_DisplayState();

}  // namespace runner
