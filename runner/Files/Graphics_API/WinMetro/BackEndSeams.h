// Stand-in for the modules the textures, render targets, textured quads and surfaces call but
// that are not built yet: the debug overlay, the window operations, texture groups, the corner
// colours of the draw state, cameras and the room draw's view set-up. Their own
// modules replace these functions under the same names; until then each gives the answer the
// runner has before any of that state is set. Main thread only.
#pragma once

#include <array>
#include <cstdint>

namespace runner
{

struct CTexture;
struct SurfaceStackEntry;

void DebugOverlay_BeginFrame();
void DebugOverlay_Draw();
void DebugOverlay_Reset();

void GR_Window_ApplyPendingSize();

// Texture groups: the debug log lines of a texture becoming unpacked or flushed. A texture in no
// group is logged only while the texture debug-message level is above 1.
void TextureGroup_LogFlushed(const CTexture* texture);
void TextureGroup_LogUnpacked(const CTexture* texture);

// True when p points into the loaded game data file.
bool Wad_Contains(const void* p);

// Draw state: the four corner words of a colour and alpha (corner ids in bits 0 and 16 while
// the corner-id flag is on).
bool GR_GetCornerIdFlag();
std::array<uint32_t, 4> Graphics_GetCornerColours(uint32_t colour, float alpha);

// Cameras: true when the active camera of the new-format camera system is not two-dimensional.
bool Camera_ActiveIsNot2D();

// The room draw and cameras as the surface target stack uses them with the new-format flag.
// The default camera shows the region and becomes the active camera; until cameras exist the
// default 2D view shows it.
void Room_SetDefaultView(float x, float y, float width, float height, float angle);
// Fills the entry's view rectangle and matrices from the active camera; false when no camera is
// active (the entry then keeps the 2D view).
bool Surface_SaveCameraView(SurfaceStackEntry& entry);
// Shows the saved region again (the region camera, with the saved matrices when the entry came
// from a camera); until cameras exist the default 2D view of the saved rectangle.
void Surface_RestoreCameraView(const SurfaceStackEntry& entry);
// True while the room draw's GUI passes run; a reset that empties the surface stack then sets up
// the GUI view instead of the saved one.
bool Room_IsGUIPass();
void Room_SetupGUIView();

}  // namespace runner
