#include "Files/Room/RoomDraw.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/AppSurface.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/GuiCoordinates.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomDrawLayers.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Misc.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runner
{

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
    ApplicationSurfaceState& app = AppSurface_State();
    GuiSettings gui;
    RoomDrawTrace trace = nullptr;
    bool guiPass = false;
    RegionSlot regions[16];
    int32_t frame = 0;
};

RoomDrawState& State()
{
    static RoomDrawState state;
    return state;
}

void Trace(const char* pass)
{
    if (State().trace != nullptr)
    {
        State().trace(pass);
    }
}

void ClearWithWindowColour()
{
    GR_D3D_Clear(GR_Window_GetColour() | 0xFF000000u, 1.0f, 0, kClearColour | kClearDepthStencil);
}

// Whether the composite will draw over every pixel of the back buffer with blending off before
// anything else is drawn into it, so that a clear of its colour now would never be seen: nothing
// runs in Post-Draw, the composite is made and covers the back buffer, it writes every channel,
// and no game shader is bound that could leave pixels out.
bool CompositeHidesBackBuffer(const RoomDrawState& s, bool useApp, int32_t appId, int w, int h)
{
    return s.app.drawAutomatically && useApp && !GR_D3D_DrawsAsAsked() &&
           Surface_GetStackDepth() == 0 && Room_DrawEventRunsNothing(kEventDraw, kDrawEventPost) &&
           Shader_GetBoundShader() == nullptr &&
           (GetRenderStateCache().GetRenderState(kRsColourWriteEnable) & 0xF) == 0xF &&
           Room_ApplicationSurfaceCovers(appId, w, h, GR_D3D_GetKeepAspect());
}

// Whether the composite can be a copy of the application surface's texels into the back buffer:
// it is drawn at 1:1 over the whole back buffer with blending off (nothing in Post-Draw has
// moved the view or the viewport set for it), every channel written and no game shader bound.
bool CompositeIsCopy(const RoomDrawState& s, int32_t appId, int w, int h)
{
    const IntRect viewport = GR_D3D_GetStoredViewport();
    return s.app.drawAutomatically && !GR_D3D_DrawsAsAsked() &&
           Room_DrawEventRunsNothing(kEventDraw, kDrawEventPost) &&
           Shader_GetBoundShader() == nullptr &&
           (GetRenderStateCache().GetRenderState(kRsColourWriteEnable) & 0xF) == 0xF &&
           Surface_GetWidth(appId) == w && Surface_GetHeight(appId) == h &&
           Room_ApplicationSurfaceCovers(appId, w, h, GR_D3D_GetKeepAspect()) && viewport.x == 0 &&
           viewport.y == 0 && viewport.width == w && viewport.height == h &&
           GR_D3D_GetRenderTargets() ==
               std::array<CTexture*, host::kMaxColourTargets>{GR_D3D_GetBackBufferTexture()};
}

// The application surface's upkeep: made when it is wanted and missing, resized when a resize is
// pending, freed when it is not wanted. Whether the room draws through it this frame; a surface
// that could not be made leaves the room drawing straight into the back buffer.
bool KeepApplicationSurface(int backWidth, int backHeight)
{
    ApplicationSurfaceState& app = State().app;
    int32_t& id = g_gameGlobals.applicationSurface;
    if (app.wanted)
    {
        if (!app.used && app.rememberedWidth > 0 && app.rememberedHeight > 0)
        {
            app.width = app.rememberedWidth;
            app.height = app.rememberedHeight;
        }
        if (id < 0 || !Surface_Exists(id))
        {
            if (Surface_CreateApplicationSurface(app.width, app.height) >= 0)
            {
                GR_Window_SetBaseSize(app.width, app.height);
            }
        }
        if (g_applicationSurfaceResize.pending && Surface_Exists(id))
        {
            g_applicationSurfaceResize.pending = false;
            if (Surface_Resize(id, g_applicationSurfaceResize.width,
                               g_applicationSurfaceResize.height))
            {
                app.width = g_applicationSurfaceResize.width;
                app.height = g_applicationSurfaceResize.height;
            }
        }
    }
    else
    {
        app.width = backWidth;
        app.height = backHeight;
        if (id >= 0 && Surface_Exists(id))
        {
            Surface_Free(id, true);
        }
        id = kNoApplicationSurface;
    }
    app.used = app.wanted;
    return app.used && Surface_Exists(id);
}

// A matrix that scales by (sx, sy, 1) and then moves by (tx, ty, tz).
Matrix ScaleThenMove(float sx, float sy, float tx, float ty, float tz)
{
    Matrix m = kMatrixIdentity;
    m[0] = sx;
    m[5] = sy;
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
    return m;
}

struct GuiTransform
{
    Matrix view = kMatrixIdentity;
    Matrix inverse = kMatrixIdentity;
    Matrix forward = kMatrixIdentity;  // to back-buffer pixels, the inverse's own inverse
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

GuiTransform GUI_BuildTransform(int backWidth, int backHeight)
{
    const RoomDrawState& s = State();
    const GuiSettings& gui = s.gui;
    const bool noSurface = g_gameGlobals.applicationSurface == kNoApplicationSurface;
    const float guiWidth =
        static_cast<float>(gui.width >= 0 ? gui.width : (noSurface ? backWidth : s.app.width));
    const float guiHeight =
        static_cast<float>(gui.height >= 0 ? gui.height : (noSurface ? backHeight : s.app.height));
    const WindowRect shown = GR_Window_GetAppSurfaceRect();
    const float shownWidth = static_cast<float>(shown.right - shown.left);
    const float shownHeight = static_cast<float>(shown.bottom - shown.top);
    GuiTransform g;
    if (gui.maximise)
    {
        const float halfWidth = std::floor(static_cast<float>(backWidth) / 2.0f);
        const float halfHeight = std::floor(static_cast<float>(backHeight) / 2.0f);
        g.scaleX = gui.scaleX;
        g.scaleY = gui.scaleY;
        g.offsetX = gui.offsetX == kGuiNoOffset ? -halfWidth : gui.offsetX - halfWidth;
        g.offsetY = gui.offsetY == kGuiNoOffset ? -halfHeight : gui.offsetY - halfHeight;
    }
    else
    {
        // A GUI space of no size keeps scale 1 instead of dividing by zero.
        g.scaleX = guiWidth > 0.0f ? shownWidth / guiWidth : 1.0f;
        g.scaleY = guiHeight > 0.0f ? shownHeight / guiHeight : 1.0f;
        g.offsetX = -shownWidth / 2.0f;
        g.offsetY = -shownHeight / 2.0f;
    }
    g.view = ScaleThenMove(g.scaleX, g.scaleY, g.offsetX, g.offsetY, 16000.0f);
    g.forward = ScaleThenMove(g.scaleX, g.scaleY, static_cast<float>(backWidth) / 2.0f + g.offsetX,
                              static_cast<float>(backHeight) / 2.0f + g.offsetY, 0.0f);
    g.inverse =
        ScaleThenMove(1.0f / g.scaleX, 1.0f / g.scaleY,
                      -(static_cast<float>(backWidth) / 2.0f + g.offsetX) / g.scaleX,
                      -(static_cast<float>(backHeight) / 2.0f + g.offsetY) / g.scaleY, -1.0f);
    return g;
}

CullRect g_guiCull;

// The first live instance a view follows (legacy views): of the object or its descendants in
// creation order, or the instance of that id.
CInstance* ViewTarget(int32_t object)
{
    if (object >= 100000)
    {
        CInstance* instance = g_instanceMap.Find(object);
        return instance != nullptr && !instance->IsDestroyed() && !instance->IsDeactivated()
                   ? instance
                   : nullptr;
    }
    const CGameObject* type = FindGameObject(object);
    if (type == nullptr)
    {
        return nullptr;
    }
    for (auto* node = type->instancesWithDescendants.First(); node != nullptr; node = node->next)
    {
        if (!node->value->IsDestroyed() && !node->value->IsDeactivated())
        {
            return node->value;
        }
    }
    return nullptr;
}

float FollowAxis(float edge, float size, float border, float speed, float p, float roomSize)
{
    float next = edge;
    if (size <= 2.0f * border)
    {
        next = p - size / 2.0f;
    }
    else if (edge > p - border)
    {
        next = p - border;
    }
    else if (p + border > edge + size)
    {
        next = p + border - size;
    }
    next = std::max(0.0f, next);
    if (next + size > roomSize)
    {
        next = roomSize - size;
    }
    if (speed >= 0.0f && std::fabs(next - edge) > speed)
    {
        next = next > edge ? edge + speed : edge - speed;
    }
    return next;
}

void FollowView(const CGameRoom& room, CRoomView& view)
{
    const CInstance* instance = ViewTarget(view.object);
    if (instance == nullptr)
    {
        return;
    }
    const float px = std::floor(instance->x);
    const float py = std::floor(instance->y);
    view.viewX = FollowAxis(view.viewX, view.viewWidth, static_cast<float>(view.borderX),
                            static_cast<float>(view.speedX), px, static_cast<float>(room.width));
    view.viewY = FollowAxis(view.viewY, view.viewHeight, static_cast<float>(view.borderY),
                            static_cast<float>(view.speedY), py, static_cast<float>(room.height));
}

// How the room draw sets up views: through their cameras (version-2 games) or through their
// own rectangles and angles. Picked once for each game as its data loads.
struct ViewStrategy
{
    // The per-frame update of a visible view: its camera's update, or following its object.
    void (*update)(const CGameRoom& room, CRoomView& view, int32_t index);
    // Before a view draws into its own surface.
    void (*intoSurface)(const CRoomView& view);
    // Around the layer walk of a view.
    void (*begin)(const CRoomView& view);
    void (*end)(const CRoomView& view);
    // A view of the whole target without a view of the room's (the back buffer, a room without
    // views).
    void (*whole)(float x, float y, float width, float height);
    void (*beforeComposite)();
};

constexpr ViewStrategy kCameraViews{
    [](const CGameRoom&, CRoomView& view, int32_t index) {
        g_gameGlobals.viewCurrent = index;
        if (CViewCamera* camera = g_CM().GetCamera(view.cameraId))
        {
            camera->Update();
        }
        g_gameGlobals.viewCurrent = 0;
    },
    [](const CRoomView& view) { g_CM().SetActiveCamera(view.cameraId); },
    [](const CRoomView& view) {
        if (CViewCamera* camera = g_CM().SetActiveCamera(view.cameraId))
        {
            camera->RunBeginScript();
            camera->Apply();
        }
    },
    [](const CRoomView& view) {
        if (CViewCamera* camera = g_CM().SetActiveCamera(view.cameraId))
        {
            camera->RunEndScript();
        }
        g_CM().SetActiveCamera(-1);
    },
    [](float x, float y, float width, float height) {
        Room_SetDefaultView(x, y, width, height, 0.0f);
    },
    [] { GR_SetDrawDepth(0.0f); },
};

constexpr ViewStrategy kPlainViews{
    [](const CGameRoom& room, CRoomView& view, int32_t) {
        if (view.object >= 0)
        {
            FollowView(room, view);
        }
    },
    [](const CRoomView&) {},
    [](const CRoomView& view) {
        GR_SetView2D(view.viewX, view.viewY, view.viewWidth, view.viewHeight, view.angle);
    },
    [](const CRoomView&) {},
    [](float x, float y, float width, float height) { GR_SetView2D(x, y, width, height, 0.0f); },
    [] {},
};

const ViewStrategy* g_viewStrategy = &kPlainViews;

}  // namespace

GuiSettings& RoomDraw_GuiSettings()
{
    return State().gui;
}

void RoomDraw_ResetForGame(int32_t width, int32_t height)
{
    RoomDrawState& s = State();
    s.gui = GuiSettings{};
    // Until the new game's first GUI pass, GUI coordinates are back-buffer pixels.
    Display_SetGUITransform(kMatrixIdentity, kMatrixIdentity);
    s.app.width = width;
    s.app.height = height;
    s.app.rememberedWidth = -1;
    s.app.rememberedHeight = -1;
    GR_Window_SetPortScale(1.0f, 1.0f);
}

void RoomDraw_PickViewStrategy(bool cameras)
{
    g_viewStrategy = cameras ? &kCameraViews : &kPlainViews;
}

void RoomDraw_ResetForShutdown()
{
    const ApplicationSurfaceState first;
    RoomDraw_ResetForGame(first.width, first.height);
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
    return Display_InverseGUIMatrix().data();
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
        return std::fabs(a - b) <= static_cast<float>(g_mathEpsilon);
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

namespace runner
{

void Room_UpdateViews()
{
    CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    if (!room->viewsEnabled)
    {
        for (int i = 0; i < static_cast<int>(kRoomViewCount); ++i)
        {
            GR_Window_ClearViewRecord(i);
        }
        return;
    }
    for (size_t i = 0; i < kRoomViewCount; ++i)
    {
        CRoomView& view = room->views[i];
        if (!view.visible)
        {
            continue;
        }
        g_viewStrategy->update(*room, view, static_cast<int32_t>(i));
    }
    float left = 999999.0f;
    float top = 999999.0f;
    float right = -999999.0f;
    float bottom = -999999.0f;
    for (size_t i = 0; i < kRoomViewCount; ++i)
    {
        const int index = static_cast<int>(i);
        GR_Window_ClearViewRecord(index);
        const CRoomView& view = room->views[i];
        if (!view.visible)
        {
            continue;
        }
        GR_Window_SetViewRecord(index, static_cast<float>(view.portX),
                                static_cast<float>(view.portY), static_cast<float>(view.portWidth),
                                static_cast<float>(view.portHeight), view.viewX, view.viewY,
                                view.viewWidth, view.viewHeight, view.angle, view.cameraId);
        left = std::min(left, static_cast<float>(view.portX));
        top = std::min(top, static_cast<float>(view.portY));
        right = std::max(right, static_cast<float>(view.portX + view.portWidth));
        bottom = std::max(bottom, static_cast<float>(view.portY + view.portHeight));
    }
    // Without a visible port of some size the scale stays 1 instead of dividing by the union's
    // start values or by zero.
    const ApplicationSurfaceState& app = State().app;
    const float sx = right > left ? static_cast<float>(app.width) / (right - left) : 1.0f;
    const float sy = bottom > top ? static_cast<float>(app.height) / (bottom - top) : 1.0f;
    GR_Window_SetPortScale(sx, sy);
}

void Room_SetupGUIView()
{
    int w = 0;
    int h = 0;
    GR_GetBackBufferSize(w, h);
    GR_SetViewport(0, 0, w, h);
    Matrix projection{};
    Matrix_BuildOrtho(projection, static_cast<float>(w),
                      -static_cast<float>(GR_GetVerticalSign() * h), 1.0f, 32000.0f);
    const GuiTransform g = GUI_BuildTransform(w, h);
    Display_SetGUITransform(g.inverse, g.forward);
    GR_D3D_SetMatrices(nullptr, &g.view, &projection);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    g_guiCull = CullRect{std::floor((-fw / 2.0f - g.offsetX) / g.scaleX),
                         std::floor((-fh / 2.0f - g.offsetY) / g.scaleY),
                         std::ceil((fw / 2.0f - g.offsetX) / g.scaleX),
                         std::ceil((fh / 2.0f - g.offsetY) / g.scaleY)};
    // Sprites drawn in the GUI passes cull against the GUI space the back buffer shows, not
    // against the back buffer's own pixels, so a window smaller than the GUI space loses nothing.
    GR_SetCullRect(g_guiCull);
}

void GUI_UpdateBounds()
{
    if (State().guiPass)
    {
        Room_SetupGUIView();
    }
}

namespace
{

// One visible view: into its own surface when it names one, else through its port scaled into
// the current target; its camera (or its 2D view) around the layer walk.
void DrawOneView(const CRoomView& view, float sx, float sy)
{
    bool ownTarget = false;
    if (view.surfaceId != -1 && Surface_Exists(view.surfaceId))
    {
        VertexBatch_Flush();
        g_viewStrategy->intoSurface(view);
        ownTarget = Surface_SetTargetExt(0, view.surfaceId);
        GR_SetViewport(0, 0, Surface_GetWidth(view.surfaceId), Surface_GetHeight(view.surfaceId));
    }
    else
    {
        GR_SetViewport(static_cast<int>(std::trunc(static_cast<float>(view.portX) * sx)),
                       static_cast<int>(std::trunc(static_cast<float>(view.portY) * sy)),
                       static_cast<int>(std::trunc(static_cast<float>(view.portWidth) * sx)),
                       static_cast<int>(std::trunc(static_cast<float>(view.portHeight) * sy)));
    }
    g_viewStrategy->begin(view);
    Room_DrawView(GR_GetCullRect());
    g_viewStrategy->end(view);
    if (ownTarget)
    {
        Surface_ResetTarget();
    }
}

}  // namespace

void Room_Draw()
{
    CGameRoom* room = g_runningRoom;
    if (room == nullptr || GR_GetDevice() == nullptr)
    {
        return;
    }
    RoomDrawState& s = State();
    ++s.frame;
    int w = 0;
    int h = 0;
    GR_GetBackBufferSize(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const CullRect whole{0.0f, 0.0f, fw, fh};

    // 1-3: the application surface, the default view over the back buffer, Pre-Draw.
    const bool useApp = KeepApplicationSurface(w, h);
    const int32_t appId = g_gameGlobals.applicationSurface;
    GR_SetViewport(0, 0, w, h);
    g_viewStrategy->whole(0.0f, 0.0f, fw, fh);
    GR_Window_SetPortScale(1.0f, 1.0f);
    Trace("PreDraw");
    bool deferredClear = false;
    const bool cleared = Room_PerformPreDrawEvent(whole, kEventDraw, kDrawEventPre,
                                                  room->clearDisplayBuffer && !useApp);
    if (room->clearDisplayBuffer && !cleared)
    {
        if (useApp)
        {
            deferredClear = true;
        }
        else
        {
            ClearWithWindowColour();
        }
    }

    // 4-7: the views, into the application surface when there is one.
    if (useApp)
    {
        Surface_SetTargetExt(0, appId);
    }
    Room_UpdateViews();
    if (room->layers.count == 0)
    {
        room->SortTiles();
    }
    float sx = 1.0f;
    float sy = 1.0f;
    GR_Window_GetPortScale(&sx, &sy);
    if (room->viewsEnabled)
    {
        if (room->clearWithWindowColour)
        {
            ClearWithWindowColour();
        }
        static const char* const kViewNames[kRoomViewCount] = {"View0", "View1", "View2", "View3",
                                                               "View4", "View5", "View6", "View7"};
        for (size_t i = 0; i < kRoomViewCount; ++i)
        {
            g_gameGlobals.viewCurrent = static_cast<int32_t>(i);
            const CRoomView& view = room->views[i];
            if (!view.visible)
            {
                continue;
            }
            Trace(kViewNames[i]);
            DrawOneView(view, sx, sy);
            GR_Window_SetPortScale(sx, sy);
        }
        VertexBatch_Flush();
    }
    else
    {
        g_gameGlobals.viewCurrent = 0;
        VertexBatch_Flush();
        GR_SetViewport(0, 0, s.app.width, s.app.height);
        const float rw = static_cast<float>(room->width);
        const float rh = static_cast<float>(room->height);
        g_viewStrategy->whole(0.0f, 0.0f, rw, rh);
        Room_DrawView(GR_GetCullRect());
    }
    if (useApp)
    {
        Surface_ResetTarget();
    }

    // 9: Post-Draw over the back buffer.
    GR_SetViewport(0, 0, w, h);
    GR_SetView2D(0.0f, 0.0f, fw, fh, 0.0f);
    float savedX = 1.0f;
    float savedY = 1.0f;
    GR_Window_GetPortScale(&savedX, &savedY);
    GR_Window_SetPortScale(1.0f, 1.0f);
    // The deferred clear; its colour is left out when the composite covers it whole, and its depth
    // and stencil wait for a draw that tests them.
    if (deferredClear && CompositeHidesBackBuffer(s, useApp, appId, w, h))
    {
        GR_D3D_DeferBackBufferDepthStencilClear();
    }
    else if (deferredClear)
    {
        ClearWithWindowColour();
    }
    Trace("PostDraw");
    Room_PerformDrawEvent(whole, kEventDraw, kDrawEventPost);
    // 10: a target the game left set would catch the composite and the GUI.
    if (Surface_GetStackDepth() != 0)
    {
        ReportRuntimeError(
            "Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
        return;
    }

    // 11: the composite.
    GR_Window_SetPortScale(savedX, savedY);
    g_viewStrategy->beforeComposite();
    if (s.app.drawAutomatically && useApp)
    {
        Trace("Composite");
        if (!CompositeIsCopy(s, appId, w, h) ||
            !GR_D3D_CopyTexture(GR_Texture_GetCTexture(Surface_GetTexture(appId)), w, h,
                                GR_D3D_GetBackBufferTexture(), 0, 0))
        {
            Room_DrawApplicationSurface(appId, 0, 0, w, h, GR_D3D_GetKeepAspect(), true);
        }
    }

    // 12: the GUI passes.
    s.guiPass = true;
    Room_SetupGUIView();
    Trace("GUIBegin");
    Room_PerformDrawEvent(g_guiCull, kEventDraw, kDrawEventGUIBegin);
    Trace("GUI");
    Room_PerformDrawEvent(g_guiCull, kEventDraw, kDrawEventGUI);
    Trace("GUIEnd");
    Room_PerformDrawEvent(g_guiCull, kEventDraw, kDrawEventGUIEnd);
    s.guiPass = false;

    // 13: the cursor sprite at the pointer, in back-buffer pixels, never culled.
    if (CSprite* cursor = Sprite_Get(g_gameGlobals.cursorSprite))
    {
        Trace("Cursor");
        const Matrix view = ScaleThenMove(1.0f, 1.0f, -fw / 2.0f, -fh / 2.0f, 16000.0f);
        GR_D3D_SetMatrix(kMatrixView, view);
        const bool cullingOff = g_spriteCullingOff;
        g_spriteCullingOff = true;
        cursor->Draw(static_cast<float>(g_cursorImage), static_cast<float>(IO_GetMouseX(0)),
                     static_cast<float>(IO_GetMouseY(0)), 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
        g_spriteCullingOff = cullingOff;
    }
    VertexBatch_Flush();
    g_gameGlobals.viewCurrent = 0;
}

}  // namespace runner
