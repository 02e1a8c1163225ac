// Frame presentation and pacing.
//
// The frame tick brackets each frame step with GR_BeginFrame and GR_EndFrame. Between them every
// draw goes into the back-buffer texture; GR_EndFrame flushes, copies that texture to the swap
// chain and presents it, pacing the frame by sleeping towards the frame's deadline. A signed
// timing debt balances early and late frames. With vertical-blank timing chosen the pacing also
// waits for the vertical blank where the platform can; this one has no such wait, so the first
// attempt falls back to sleep-based timing (until the window changes monitor or the display is
// rebuilt). The refresh rate comes from the monitor's current display mode. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

bool GR_BeginFrame();
// present: no room change pending and drawing enabled (the frame tick decides).
bool GR_EndFrame(bool present);
void GR_D3D_BeginScene();
void GR_D3D_EndScene();
bool GR_D3D_Present();
// True when no vertical-blank wait was done.
bool GR_D3D_WaitForVsync();
// Lays the back buffer texture into the device's back buffer for the present: nothing to do when
// it is the device's own, a copy at the same size, else a quad over the whole swap chain.
void GR_D3D_BlitBackBuffer();

// Pacing state the frame tick and the timing built-ins read and set.
float GR_D3D_GetRefreshRate();
void GR_D3D_SetRefreshRate(float hz);
void GR_D3D_SetVBlankIntervalCount(int count);
int GR_D3D_GetVBlankIntervalCount();
void GR_D3D_SetGameSpeed(int framesPerSecond);
void GR_D3D_SetSleepTiming(bool sleepTiming);
bool GR_D3D_GetSleepTiming();
bool GR_D3D_GetVBlankFallback();
void GR_D3D_ClearVBlankFallback();
int64_t GR_D3D_GetTimingDebt();
// Shown by the debug overlay.
int64_t GR_D3D_GetVBlankWaitTime();
int64_t GR_D3D_GetPresentTime();
bool GR_D3D_IsSceneOpen();

// The platform services the pacing uses. Every member is a seam: null, its default, takes the
// platform's own; tests replace them with a clock of their own.
struct FramePacingHooks
{
    int64_t (*now)() = nullptr;                    // microseconds
    void (*wait)(int64_t microseconds) = nullptr;  // with message pumping
    // Waits for the next vertical blank of the output that shows the window; false when the
    // output cannot be had (the platform offers no such wait).
    bool (*waitForVBlank)() = nullptr;
    // The monitor that holds the window (-1 unknown) and its refresh rate (0 unknown).
    int (*monitor)() = nullptr;
    int (*monitorRefreshRate)(int monitor) = nullptr;
};
// Null members fall back to the platform's own.
void GR_D3D_SetPacingHooks(const FramePacingHooks& hooks);
// Back to the start values (start-up and tests).
void GR_D3D_ResetPacing();

}  // namespace runner
