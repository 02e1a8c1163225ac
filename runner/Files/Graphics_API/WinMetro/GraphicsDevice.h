// The graphics device of the main window: its start-up, display rebuilds and shutdown.
//
// Start-up creates the device (GR_D3D_Init), which every other part of the back end reaches
// through GR_GetDevice(). The device's own back buffer plays the swap chain: its size is the
// swap-chain size, resizing it is ResizeBuffers, presenting it is Present. Every frame is drawn
// into the back-buffer texture (frame size) and copied to the swap chain at present time.
// Window-mode and size requests start a countdown that the frame tick runs down; at its end the
// display is rebuilt (GR_ResetDisplay). The sizes, modes and flags these keep, and the report of
// failed device calls, are in DisplayState.h. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/DisplayState.h"

#include <cstdint>

namespace runner
{

namespace host
{
class Window;
}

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

}  // namespace runner
