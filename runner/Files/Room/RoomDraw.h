// The room draw: the last drawing stage of every step. It draws the current room through its
// views (into the application surface when there is one, else straight into the back buffer),
// raises the draw events in their fixed order (Pre-Draw, Draw Begin, Draw, Draw End per view,
// Post-Draw, the three GUI passes), composites the application surface with its letterbox and
// draws the cursor sprite. Also the views' update and following, the GUI transform, the window
// size chosen for a room, and the default view over the default camera.
//
// Thread: main thread, inside the frame lock of the tick.
#pragma once

#include <cstdint>

namespace runner
{

class CViewCamera;

struct ApplicationSurfaceState
{
    bool wanted = true;
    bool used = true;  // the surface id itself is application_surface (g_gameGlobals)
    int32_t width = 640;
    int32_t height = 480;
    int32_t rememberedWidth = -1;
    int32_t rememberedHeight = -1;
    bool pendingResize = false;
    int32_t pendingWidth = 0;
    int32_t pendingHeight = 0;
    bool drawAutomatically = true;
};

ApplicationSurfaceState& RoomDraw_AppSurface();

// One recorded step of the frame's passes, for tests and the debugger: "PreDraw", "View0" ..
// "View7", "PostDraw", "Composite", "GUIBegin", "GUI", "GUIEnd", "Cursor".
using RoomDrawTrace = void (*)(const char* pass);
void RoomDraw_SetTrace(RoomDrawTrace trace);

void Room_Draw();
void Room_UpdateViews();
void Room_SetupGUIView();
void GUI_UpdateBounds();
bool RoomDraw_InGUIPass();
void Room_SetDefaultView(float x, float y, float width, float height, float angle);
void SetupRegionCamera(float x, float y, float width, float height, float angle,
                       CViewCamera* camera);
// Makes the default camera while the game data loads and keeps its id.
void Room_StoreDefaultCameraId();
void UpdateWindowSizeForRoom();
// The inverse GUI matrix: back-buffer pixels to GUI coordinates.
const float* RoomDraw_InverseGUIMatrix();
// A window position in GUI coordinates through the inverse GUI matrix, in single precision and
// unrounded.
void Display_RawToGUI(float x, float y, float* guiX, float* guiY);

// The subimage of the cursor sprite (cursor_sprite) drawn after the GUI passes.
extern int32_t g_cursorImage;

}  // namespace runner
