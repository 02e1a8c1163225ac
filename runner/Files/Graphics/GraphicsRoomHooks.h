// What the drawing needs of the running room and its cameras above it: whether the active camera
// is other than 2D, when a tiled draw covers the whole view; the active camera's view, which a
// surface target saves and shows again when it is reset, and the default camera's view over a
// surface just set as the target; the room's GUI pass, whose view a reset to the screen sets
// again; and the room's size, its views that draw to the screen and the cameras' matrices, which
// map the window to the room and back.
//
// Every entry is wiring: start-up fills them (RoomGraphics_FillHooks) and
// GraphicsRoomHooks_Missing checks them. A test that draws alone may leave them null: there is no
// camera and no running room then, and no GUI pass.
//
// Thread: main thread.
#pragma once

#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

#define GRAPHICS_ROOM_HOOKS_ENTRIES(WIRING, SEAM)                                                \
    /* True when the active camera exists and is not two-dimensional. */                         \
    WIRING(activeCameraNot2D, bool (*)())                                                        \
    /* The active camera's view rectangle and angle with its view and projection matrices; */    \
    /* false when no camera is active. */                                                        \
    WIRING(saveActiveCamera, bool (*)(ViewRect*, Matrix*, Matrix*))                              \
    /* Shows the rectangle through the active camera and, given them, with the matrices; */      \
    /* false when no camera is active. */                                                        \
    WIRING(restoreActiveCamera, bool (*)(const ViewRect&, const Matrix*, const Matrix*))         \
    /* Shows the rectangle through the default camera and makes it the active one; false when */ \
    /* no camera is active then. */                                                              \
    WIRING(setDefaultView, bool (*)(float x, float y, float width, float height, float angle))   \
    /* Whether the room's GUI pass is drawing, and the GUI view it sets. */                      \
    WIRING(inGuiPass, bool (*)())                                                                \
    WIRING(setupGuiView, void (*)())                                                             \
    /* The running room's size; false without a running room. */                                 \
    WIRING(runningRoomSize, bool (*)(int* width, int* height))                                   \
    /* Whether view i of the running room is visible and draws to the screen, not to a */        \
    /* surface. */                                                                               \
    WIRING(viewDrawsToScreen, bool (*)(int view))                                                \
    /* The camera's view-projection matrix or, with inverse, its inverse after the camera */     \
    /* rebuilt what changed; false when no camera has the id. */                                 \
    WIRING(cameraMatrix, bool (*)(int32_t camera, bool inverse, Matrix*))
struct GraphicsRoomHooks
{
    GRAPHICS_ROOM_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern GraphicsRoomHooks g_graphicsRoomHooks;

// "the drawing's services lack: ..." for the entries start-up has not filled; empty when none is
// missing.
std::string GraphicsRoomHooks_Missing();

}  // namespace runner
