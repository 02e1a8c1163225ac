#include "Files/Room/RoomDraw.h"

#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/FrameStep.h"

#include <algorithm>
#include <cmath>

namespace runner
{

int32_t g_cursorSprite = -1;
int32_t g_cursorImage = 0;

namespace
{

struct RegionSlot
{
    CViewCamera camera;
    int32_t stamp = -1;
};

struct RoomDrawState
{
    ApplicationSurfaceState app;
    RoomDrawTrace trace = nullptr;
    bool guiPass = false;
    Matrix inverseGui = kMatrixIdentity;
    RegionSlot regions[16];
    int32_t frame = 0;
};

RoomDrawState& State()
{
    static RoomDrawState state;
    return state;
}

}  // namespace

ApplicationSurfaceState& RoomDraw_AppSurface()
{
    return State().app;
}

void RoomDraw_SetTrace(RoomDrawTrace trace)
{
    State().trace = trace;
}

bool RoomDraw_InGUIPass()
{
    return State().guiPass;
}

const float* RoomDraw_InverseGUIMatrix()
{
    return State().inverseGui.data();
}

void Room_StoreDefaultCameraId()
{
    CCameraManager::DefaultCameraId = g_CM().CreateCamera()->id;
}

void SetupRegionCamera(float x, float y, float w, float h, float angle, CViewCamera* camera)
{
    if (camera == nullptr)
    {
        return;
    }
    RoomDrawState& s = State();
    if (!camera->Is2D())
    {
        const float a = -angle * kMatrixDegToRad;
        Matrix view{};
        Matrix projection{};
        Matrix_BuildLookAt(view, {x + w / 2.0f, y + h / 2.0f, -w},
                           {x + w / 2.0f, y + h / 2.0f, 0.0f}, {std::sin(a), std::cos(a), 0.0f});
        Matrix_BuildPerspective(projection, 1.0f, -h / w, 1.0f, 32000.0f);
        camera->SetViewMatrix(view);
        camera->SetProjectionMatrix(projection);
        camera->Apply();
        GR_SetViewCullRect(x, y, w, h, angle);
        return;
    }
    const auto near = [](float a, float b) {
        return std::fabs(a - b) <= static_cast<float>(g_runnerEpsilon);
    };
    for (RegionSlot& slot : s.regions)
    {
        const CViewCamera& c = slot.camera;
        if (slot.stamp != -1 && near(c.viewHeight, h) && near(c.viewWidth, w) && near(c.viewX, x) &&
            near(c.viewY, y) && near(c.angle, angle))
        {
            slot.stamp = s.frame;
            camera->CopyView(c);
            camera->Apply();
            return;
        }
    }
    camera->viewX = x;
    camera->viewY = y;
    camera->viewWidth = w;
    camera->viewHeight = h;
    camera->angle = angle;
    camera->SetPosition(x + w / 2.0f, y + h / 2.0f);
    camera->Apply();
    RegionSlot* chosen = &s.regions[0];
    for (RegionSlot& slot : s.regions)
    {
        if (slot.stamp == -1)
        {
            chosen = &slot;
            break;
        }
        if (slot.stamp < chosen->stamp)
        {
            chosen = &slot;
        }
    }
    chosen->stamp = s.frame;
    chosen->camera.CopyView(*camera);
}

void Room_SetDefaultView(float x, float y, float width, float height, float angle)
{
    CViewCamera* camera = g_CM().GetCamera(CCameraManager::DefaultCameraId);
    SetupRegionCamera(x, y, width, height, angle, camera);
    g_CM().SetActiveCamera(camera != nullptr ? camera->id : -1);
}

void UpdateWindowSizeForRoom()
{
    const CGameRoom* room = g_runningRoom;
    if (room == nullptr || GR_GetDevice() == nullptr)
    {
        return;
    }
    int width = 8;
    int height = 8;
    if (room->viewsEnabled)
    {
        for (const CRoomView& view : room->views)
        {
            if (view.visible)
            {
                width = std::max(width, view.portX + view.portWidth);
                height = std::max(height, view.portY + view.portHeight);
            }
        }
    }
    else
    {
        width = room->width;
        height = room->height;
    }
    width = std::min(width, GR_D3D_GetFrameWidth());
    height = std::min(height, GR_D3D_GetFrameHeight());
    if (width != GR_Window_GetBaseWidth() || height != GR_Window_GetBaseHeight())
    {
        GR_SetBackBufferSize(width, height);
    }
}

}  // namespace runner
