// The application surface's state: whether the game wants it, whether the last room draw drew
// through it, and the size it is made with. The room draw keeps it; the window code letterboxes
// and maps positions through it.
//
// Thread: main thread.
#pragma once

#include "Files/Graphics_API/WinMetro/WindowOperations.h"

#include <cstdint>

namespace runner
{

// The application surface's switches and size. The surface id itself is application_surface
// (g_gameGlobals); a pending resize is g_applicationSurfaceResize (Surface.h).
struct ApplicationSurfaceState
{
    bool wanted = true;  // application_surface_enable
    bool used = true;    // the last Room_Draw drew through it
    // The size it is (re)created with; while it is not wanted, the back-buffer size.
    int32_t width = 640;
    int32_t height = 480;
    // Kept by application_surface_enable while wanted, taken back when wanted again.
    int32_t rememberedWidth = -1;
    int32_t rememberedHeight = -1;
    bool drawAutomatically = true;  // application_surface_draw_enable
};

ApplicationSurfaceState& AppSurface_State();

// Where the application surface is shown in the swap chain: letterboxed to the surface's aspect
// with keep-aspect on while the application surface is used, else the whole swap chain.
WindowRect GR_Window_GetAppSurfaceRect();

}  // namespace runner
