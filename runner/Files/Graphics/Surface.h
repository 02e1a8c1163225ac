// Surfaces: render-target textures that game logic draws into, draws with, reads back and saves,
// named by integer ids, and the surface target stack that redirects drawing into them.
//
// Ids come from a counter that starts at 0 and only moves up, so an id is never reused within a
// run (a freed surface's id stays dead). The application surface, into which the room draw
// draws the room, is an ordinary surface whose id is g_gameGlobals.applicationSurface
// (kNoApplicationSurface while there is none); its size is kept here and answered by
// Surface_GetWidth/GetHeight even while its texture is being remade.
//
// Two stacks work together. The surface target stack (17 entries) records every slot-0
// Surface_SetTargetExt, also one that sets the surface already bound, with the whole view state
// to restore (viewport, view rectangle or camera matrices, the sprite-culling switch, the four
// bound surface ids). The render-target stack below it (RenderTargets.h, 8 levels above its
// base) gets a level only when slot 0 really changes, and Surface_ResetTarget pops that level
// only when the entry's saved ids differ from the bound ones. Slots 1 to 3 change the current
// level only and come back with the entry that covers them.
//
// For the room draw:
//   Surface_CreateApplicationSurface(w, h)  a new application surface;
//   Surface_Exists / Surface_Resize / Surface_Free(id, true)
//   g_applicationSurfaceResize          the pending size surface_resize leaves for the room draw;
//   Surface_SetTargetExt(0, id) ... Surface_ResetTarget()   draw the room into it;
//   Surface_GetStackDepth()             non-zero after Post-Draw: "Unbalanced surface stack";
//   Room_DrawApplicationSurface(...)    the composite onto the back buffer.
// With the new-format flag the stack saves and restores the active camera's view, shows a new
// target through the default camera (Room_SetDefaultView), and a reset that empties the stack
// during the room draw's GUI passes sets up the GUI view again.
//
// Errors go through ReportRuntimeError, which throws the script exception: every state change
// is made before the report. Main thread only.
#pragma once

#include "Files/Graphics/Bitmap32.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <array>
#include <cstdint>

namespace runner
{

constexpr int kSurfaceStackSize = 17;
constexpr int kSurfaceSlots = 4;

struct SurfaceRecord
{
    int32_t id = 0;
    int32_t textureId = -1;
    int32_t width = 0;
    int32_t height = 0;
};

// What a slot-0 Surface_SetTargetExt saves and Surface_ResetTarget restores.
struct SurfaceStackEntry
{
    IntRect viewport;
    ViewRect view;  // of the active camera, else the stored 2D view
    Matrix viewMatrix{};
    Matrix projection{};
    bool camera = false;  // the matrices were saved from an active camera
    bool cullingOff = false;
    std::array<int32_t, kSurfaceSlots> bound{};
};

// The size the room draw gives the application surface next (set by surface_resize of it).
struct ApplicationSurfaceResize
{
    bool pending = false;
    int32_t width = 0;
    int32_t height = 0;
};
extern ApplicationSurfaceResize g_applicationSurfaceResize;

// With id < 0 a new surface with the next free id; with id >= 0 a new texture for that existing
// surface (-1 when there is none). -1 when no texture could be made (the record is dropped again).
int Surface_Create(int width, int height, int id);
// Surface_Create(width, height, -1) made the application surface: its id is kept in
// g_gameGlobals.applicationSurface and its size from the start (a plain create would keep the
// size only once the id is known, so the new application surface would answer -1 until resized).
int Surface_CreateApplicationSurface(int width, int height);
bool Surface_Exists(int id);
// The number of surfaces that exist.
int Surface_Count();
SurfaceRecord* Surface_Find(int id);
// The application surface answers its kept size; -1 for no surface.
int Surface_GetWidth(int id);
int Surface_GetHeight(int id);
int Surface_GetTexture(int id);
// Unless forced the application surface is left alone.
void Surface_Free(int id, bool force);
// Frees every surface; the application surface id becomes kNoApplicationSurface (display
// rebuilds, device loss, shutdown). Ids continue from the counter.
void Surface_FreeAll();
// Surface_FreeAll, then back to the start of a run: ids from 0, an empty stack, depth buffers on.
void Surface_DeleteAll();
// The record with its texture freed (a bound surface's target is reset once first), or null.
SurfaceRecord* Surface_ReleaseTexture(int id);
bool Surface_Resize(int id, int width, int height);
// Bound in a slot or saved in any stack entry.
bool Surface_IsOnTargetStack(int id);

bool Surface_SetTargetExt(int slot, int id);
bool Surface_ResetTarget();
int Surface_GetTarget();
int Surface_GetTargetExt(int slot);
int Surface_GetStackDepth();

// Whether surfaces created from now on get a depth buffer (surface_depth_disable).
bool Surface_DepthBuffersEnabled();
void Surface_SetDepthBuffersEnabled(bool enabled);

// The rectangle's pixels as a bitmap; parts outside the surface are zero (with the log line
// "Trying to grab data from outside surface bounds: ..."). Invalid without a device or surface.
CBitmap32 Surface_GrabBitmap(int id, int x, int y, int width, int height);
// width x height pixels from (x, y) of the surface; empty when nothing could be read.
std::vector<uint32_t> Surface_ReadPixels(int id, int x, int y, int width, int height);

// Drawing cores: nothing when the surface does not exist (Surface_DrawPart reports it). Angles in
// degrees, colours 0xBBGGRR.
void Surface_Draw(int id, float x, float y);
void Surface_DrawExt(int id, float x, float y, float xs, float ys, float angle, uint32_t colour,
                     float alpha);
void Surface_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                         float xs, float ys, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                         uint32_t c4, float alpha);
void Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour,
                           float alpha);
void Surface_DrawTiled(int id, float x, float y, float xs, float ys, bool tileHorizontally,
                       bool tileVertically, float areaLeft, float areaTop, float areaWidth,
                       float areaHeight, uint32_t colour, float alpha);
bool Surface_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                      float xs, float ys, uint32_t colour, float alpha);

// Composites the surface onto the current target over (x, y, width, height): letterboxed or
// pillarboxed to the surface's aspect with keepAspect; with resetStates the cull, depth,
// lighting, fog, blend, alpha-test and stencil states are off on the device for the draw and the
// cache's values are sent again afterwards.
void Room_DrawApplicationSurface(int id, int x, int y, int width, int height, bool keepAspect,
                                 bool resetStates);
// Whether the composite of the surface over (0, 0, width, height) covers every pixel of it: the
// surface has a texture and keepAspect leaves no bars.
bool Room_ApplicationSurfaceCovers(int id, int width, int height, bool keepAspect);

}  // namespace runner
