// The room draw: the last drawing stage of every step. It draws the current room through its
// views (into the application surface when there is one, else straight into the back buffer),
// raises the draw events in their fixed order (Pre-Draw, Draw Begin, Draw, Draw End per view,
// Post-Draw, the three GUI passes), composites the application surface with its letterbox and
// draws the cursor sprite. Also the views' update and following, the GUI transform, the window
// size chosen for a room, and the default view over the default camera.
//
// Thread: main thread, inside the frame lock of the tick.
#pragma once

#include "Files/Graphics/AppSurface.h"

#include <cstdint>

namespace runner
{

class CViewCamera;

// An offset of the GUI maximise mode that was not given.
constexpr float kGuiNoOffset = 2147483648.0f;

// The GUI space set by display_set_gui_size (a size of -1: the application surface's size, or
// the back buffer's without one) and display_set_gui_maximise (scales and offsets in back-buffer
// pixels).
struct GuiSettings
{
    int32_t width = -1;
    int32_t height = -1;
    bool maximise = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = kGuiNoOffset;
    float offsetY = kGuiNoOffset;
};

GuiSettings& RoomDraw_GuiSettings();
// Before a game's data loads: the GUI settings unset and the GUI transform the identity, the
// application surface's size the game header's window size, the port scale 1. The two
// application-surface switches stay.
void RoomDraw_ResetForGame(int32_t width, int32_t height);
// At shutdown: the same with the application surface's first size (640 x 480), so that nothing
// of the game that ended sizes what the process draws or maps next.
void RoomDraw_ResetForShutdown();
// Views draw through their cameras (version-2 games) or through their own rectangles; the
// loader picks once for each game, with the game header's version flag.
void RoomDraw_PickViewStrategy(bool cameras);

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
void UpdateWindowSizeForRoom();
// The inverse GUI matrix: back-buffer pixels to GUI coordinates.
const float* RoomDraw_InverseGUIMatrix();

// The subimage of the cursor sprite (cursor_sprite) drawn after the GUI passes.
extern int32_t g_cursorImage;

}  // namespace runner
