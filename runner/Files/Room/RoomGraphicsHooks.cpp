/*
 * Connects the drawing code to the running room and its cameras by filling g_graphicsRoomHooks
 * with functions. The lambdas capture nothing and look up the camera or g_runningRoom at each
 * call, so one fill keeps working when either changes. Those that find no camera or room return
 * false and leave their outputs unwritten.
 */
#include "Files/Room/RoomGraphicsHooks.h"

#include "Files/Graphics/GraphicsRoomHooks.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/ViewCamera.h"

namespace runner
{

void RoomGraphics_FillHooks()
{
    GraphicsRoomHooks& hooks = g_graphicsRoomHooks;
    hooks.activeCameraNot2D = &Camera_ActiveIsNot2D;
    hooks.saveActiveCamera = [](ViewRect* rect, Matrix* view, Matrix* projection) {
        const CViewCamera* camera = g_CM().GetActiveCamera();
        if (camera == nullptr)
        {
            return false;
        }
        *rect = ViewRect{camera->viewX, camera->viewY, camera->viewWidth, camera->viewHeight,
                         camera->angle};
        *view = camera->view;
        *projection = camera->projection;
        return true;
    };
    hooks.restoreActiveCamera = [](const ViewRect& rect, const Matrix* view,
                                   const Matrix* projection) {
        CViewCamera* camera = g_CM().GetActiveCamera();
        if (camera == nullptr)
        {
            return false;
        }
        // The region setup comes first so that saved matrices, when both are given, have the last
        // word. With either one missing, the camera keeps what the region setup gave it.
        SetupRegionCamera(rect.x, rect.y, rect.width, rect.height, rect.angle, camera);
        if (view != nullptr && projection != nullptr)
        {
            camera->SetViewMatrix(*view);
            camera->SetProjectionMatrix(*projection);
            camera->Apply();
        }
        return true;
    };
    hooks.setDefaultView = [](float x, float y, float width, float height, float angle) {
        Room_SetDefaultView(x, y, width, height, angle);
        // The result tells whether a camera is active after the view was set.
        return g_CM().GetActiveCamera() != nullptr;
    };
    hooks.inGuiPass = &RoomDraw_InGUIPass;
    hooks.setupGuiView = &Room_SetupGUIView;
    hooks.runningRoomSize = [](int* width, int* height) {
        const CGameRoom* room = g_runningRoom;
        if (room == nullptr)
        {
            return false;
        }
        *width = room->width;
        *height = room->height;
        return true;
    };
    hooks.viewDrawsToScreen = [](int view) {
        const CGameRoom* room = g_runningRoom;
        // The range test must precede the indexing of views.
        if (room == nullptr || view < 0 || view >= static_cast<int>(kRoomViewCount))
        {
            return false;
        }
        const CRoomView& v = room->views[static_cast<size_t>(view)];
        // A view with a surface assigned does not count as drawing to the screen, even when
        // visible.
        return v.visible && v.surfaceId == -1;
    };
    hooks.cameraMatrix = [](int32_t id, bool inverse, Matrix* out) {
        CViewCamera* camera = g_CM().GetCamera(id);
        if (camera == nullptr)
        {
            return false;
        }
        // Asking for the inverse can change the camera, since a pending update is carried out
        // first.
        if (inverse && camera->NeedsUpdate())
        {
            camera->Rebuild();
        }
        *out = inverse ? camera->inverseViewProjection : camera->viewProjection;
        return true;
    };
}

}  // namespace runner
