/*
 * Keeps the game's cameras: their matrices, the following of an instance, their scripts, and
 * saving and loading. Update runs a camera's update script or, without one, moves the view after
 * its target; Apply rebuilds stale matrices and hands the cull rectangle and matrices to the
 * device. The manager owns the cameras through a slot table searched by id. A cached index, the
 * active camera and the view slots point into the same set, so destroying a camera has to clear
 * them too. The garbage collector reaches script objects held by a camera through a proxy object.
 */
#include "Files/Room/ViewCamera.h"

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Layer/RoomRecord.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Script/Script_Main.h"

#include <algorithm>
#include <cmath>

namespace runner
{

// -1 names no camera: FindSlot refuses it, so the first view slot stays empty until a real id is
// put here.
int32_t CCameraManager::DefaultCameraId = -1;

namespace
{

constexpr int32_t kBufferS32 = 6;
constexpr int32_t kBufferF32 = 8;
// Targets from this number up are instance ids, lower ones object indices. Update asks only for
// targets of 0 or more.
constexpr int32_t kFirstInstanceTarget = 100000;

RValue RealValue(double number)
{
    RValue v{};
    v.kind = kKindReal;
    v.real = number;
    return v;
}

// An int32 and a float both fit a double exactly, so the detour through a real value loses nothing
// before the buffer stores the number in its own type.
void WriteS32(IBuffer* buffer, int32_t number)
{
    const RValue v = RealValue(number);
    buffer->Write(kBufferS32, &v);
}

void WriteF32(IBuffer* buffer, float number)
{
    const RValue v = RealValue(number);
    buffer->Write(kBufferF32, &v);
}

// A typed read; false when the buffer ran out.
bool ReadNumber(IBuffer* buffer, int32_t type, double* out)
{
    RValue v{};
    const bool ok = buffer->Read(type, &v) >= 0;
    *out = ValueToReal(&v);
    FreeValue(&v);
    return ok;
}

// The integer a script value saves as: -1 for a method or any other object.
int32_t SavedScript(const RValue& script)
{
    return GetValueKind(&script) == kKindObject ? -1 : ValueToInt32(&script);
}

// The first live instance a target names: an instance id, or the first instance of the object's
// own list that is neither destroyed nor deactivated.
CInstance* FollowedInstance(int32_t target)
{
    if (target >= kFirstInstanceTarget)
    {
        CInstance* instance = g_instanceMap.Find(target);
        if (instance == nullptr || instance->IsDestroyed() || instance->IsDeactivated())
        {
            return nullptr;
        }
        return instance;
    }
    CGameObject* object = FindGameObject(target);
    if (object == nullptr)
    {
        return nullptr;
    }
    for (auto* node = object->instances.First(); node != nullptr; node = node->next)
    {
        CInstance* instance = node->value;
        if (!instance->IsDestroyed() && !instance->IsDeactivated())
        {
            return instance;
        }
    }
    return nullptr;
}

// The new left (or top) edge of a view that follows position t.
float FollowEdge(float edge, float size, float border, float speed, float t, float roomSize,
                 bool haveRoom)
{
    // With edge 100, size 640 and border 64, a target at 120 is inside the left border (100 > 56)
    // and gives 56; one at 700 passes the right border (764 > 740) and gives 124. Between the
    // borders the edge stays. A border of at least half the size leaves no free zone, so the view
    // centres on the target.
    float next = edge;
    if (2.0f * border >= size)
    {
        next = t - size / 2.0f;
    }
    else if (edge > t - border)
    {
        next = t - border;
    }
    else if (t + border > edge + size)
    {
        next = t + border - size;
    }
    // The right limit comes after the left one and wins when the room is smaller than the view:
    // room 500 and size 640 give -140.
    next = std::max(next, 0.0f);
    if (haveRoom && next + size > roomSize)
    {
        next = roomSize - size;
    }
    // The speed limit is applied last, over the room limits, so a view outside the room comes back
    // by at most `speed` a step. In the example above, speed 10 turns 56 into 90. A negative speed
    // means no limit, and the view jumps.
    if (speed >= 0.0f)
    {
        next = std::clamp(next, edge - speed, edge + speed);
    }
    return next;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Camera_GCProxy
// ------------------------------------------------------------------------------------------------

Camera_GCProxy::Camera_GCProxy(CViewCamera* owner) : camera(owner)
{
    // The proxy is both a registered object and a root: it is kept alive by the root list alone
    // until Detach, and while it lives its marking keeps the camera's script objects alive.
    objectKind = kObjectKindContainer;
    RegisterNewObject(this);
    AddGCRoot(this);
}

Camera_GCProxy::~Camera_GCProxy() = default;

bool Camera_GCProxy::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    // The camera is null once Detach has run; the proxy may still be waiting for collection then
    // and has no scripts left to mark.
    if (camera != nullptr)
    {
        MarkValue(&camera->beginScript);
        MarkValue(&camera->endScript);
        MarkValue(&camera->updateScript);
    }
    return true;
}

void Camera_GCProxy::FreeContents(bool keepMap)
{
    // The base releases its contents first, since the object is gone after the delete; a caller
    // must not touch the proxy again. The release on the collector's thread follows the same
    // order.
    VKObjectBase::FreeContents(keepMap);
    delete this;
}

void Camera_GCProxy::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    VKObjectBase::FreeContentsOnGCThread(deferred);
    delete this;
}

// Called by the dying camera. It cuts the link to the camera's values and drops the root, which
// leaves the proxy for the collector to free; the camera itself does not delete it.
void Camera_GCProxy::Detach()
{
    camera = nullptr;
    RemoveGCRoot(this);
}

// ------------------------------------------------------------------------------------------------
// CViewCamera
// ------------------------------------------------------------------------------------------------

CViewCamera::CViewCamera()
    : beginScript(RealValue(-1.0)), endScript(RealValue(-1.0)), updateScript(RealValue(-1.0))
{}

CViewCamera::~CViewCamera()
{
    FreeValue(&beginScript);
    FreeValue(&endScript);
    FreeValue(&updateScript);
    if (proxy != nullptr)
    {
        proxy->Detach();
        proxy = nullptr;
    }
}

void CViewCamera::SetPosition(float centreX, float centreY)
{
    // The eye stands at z -16000 and looks toward z 0 with a depth range of 0 to 32000, so depths
    // from -16000 to 16000 are in view. The up vector turns by the negated angle: angle 0 gives
    // (0, 1), angle 90 gives (-1, 0).
    const float a = -angle * kMatrixDegToRad;
    Matrix v{};
    Matrix p{};
    Matrix_BuildLookAt(v, {centreX, centreY, -16000.0f}, {centreX, centreY, 0.0f},
                       {std::sin(a), std::cos(a), 0.0f});
    Matrix_BuildOrtho(p, viewWidth, viewHeight, 0.0f, 32000.0f);
    // The first setter multiplies the new view with the old projection; the product and its
    // inverse are right only after the second one.
    SetViewMatrix(v);
    SetProjectionMatrix(p);
    dirty = false;
}

void CViewCamera::SetPositionPerspective(float centreX, float centreY)
{
    const float a = -angle * kMatrixDegToRad;
    Matrix v{};
    Matrix p{};
    // The eye backs off from the z = 0 plane by the view's width, and the projection takes its
    // height as a ratio of that width: a 640 x 360 view has its eye at z -640 and passes -0.5625.
    // A width of 0 would divide by zero.
    Matrix_BuildLookAt(v, {centreX, centreY, -viewWidth}, {centreX, centreY, 0.0f},
                       {std::sin(a), std::cos(a), 0.0f});
    Matrix_BuildPerspective(p, 1.0f, -viewHeight / viewWidth, 1.0f, 32000.0f);
    SetViewMatrix(v);
    SetProjectionMatrix(p);
    dirty = false;
}

void CViewCamera::Rebuild()
{
    const float cx = viewX + viewWidth / 2.0f;
    const float cy = viewY + viewHeight / 2.0f;
    // Element 11 is zero in an orthographic projection and non-zero in a perspective one, so a
    // rebuild keeps the kind of projection the camera had. Matrices set directly are replaced
    // here.
    if (projection[11] == 0.0f)
    {
        SetPosition(cx, cy);
    }
    else
    {
        SetPositionPerspective(cx, cy);
    }
}

void CViewCamera::Products()
{
    // Leaves the product itself in the inverse's place. Both setters invert it right afterwards,
    // so a new caller has to do the same.
    Matrix_Multiply(viewProjection, view, projection);
    inverseViewProjection = viewProjection;
}

bool CViewCamera::SetViewMatrix(const Matrix& m)
{
    view = m;
    inverseView = m;
    (void)Matrix_Invert(inverseView);
    Products();
    // The result tells whether the combined product could be inverted, not the view matrix alone.
    // The camera's position, size and dirty mark are not touched, so a later Rebuild overwrites a
    // matrix given here.
    const bool ok = Matrix_Invert(inverseViewProjection);
    UpdateIs2D();
    return ok;
}

bool CViewCamera::SetProjectionMatrix(const Matrix& m)
{
    projection = m;
    inverseProjection = m;
    (void)Matrix_Invert(inverseProjection);
    Products();
    const bool ok = Matrix_Invert(inverseViewProjection);
    UpdateIs2D();
    return ok;
}

void CViewCamera::UpdateIs2D()
{
    // The listed projection elements are those that would mix x, y and z or make w depend on z.
    // The two view elements would make depth depend on x or y, as a tilt does. A turn about the z
    // axis passes, so a rotated camera still counts as 2D.
    is2D = true;
    for (int i : {1, 2, 4, 6, 8, 9, 11})
    {
        is2D = is2D && projection[static_cast<size_t>(i)] == 0.0f;
    }
    is2D = is2D && view[2] == 0.0f && view[6] == 0.0f;
}

// Takes the products and inverses along with the matrices, so nothing is computed again. Target,
// speeds, borders and scripts stay this camera's own.
void CViewCamera::CopyView(const CViewCamera& source)
{
    projection = source.projection;
    view = source.view;
    viewProjection = source.viewProjection;
    inverseProjection = source.inverseProjection;
    inverseView = source.inverseView;
    inverseViewProjection = source.inverseViewProjection;
    viewX = source.viewX;
    viewY = source.viewY;
    viewWidth = source.viewWidth;
    viewHeight = source.viewHeight;
    angle = source.angle;
}

void CViewCamera::StoreScript(RValue* slot, const RValue* value, const char* builtin)
{
    // A value that fails the check leaves the old script in place.
    if (!RoomLayers_CheckScriptReference(value, builtin))
    {
        return;
    }
    // The proxy is made for the first script that is an object, before the slot holds it, because
    // the write barrier below needs it as the owner. Plain script indices need none, and a proxy
    // once made stays until the camera dies.
    if (GetValueKind(value) == kKindObject && proxy == nullptr)
    {
        proxy = new Camera_GCProxy(this);
    }
    AssignValue(slot, value);
    if (GetValueKind(value) == kKindObject && value->obj != nullptr)
    {
        WriteBarrier(proxy, value->obj);
    }
}

void CViewCamera::SetBeginScript(const RValue* value)
{
    StoreScript(&beginScript, value, "camera_set_begin_script");
}

void CViewCamera::SetEndScript(const RValue* value)
{
    StoreScript(&endScript, value, "camera_set_end_script");
}

void CViewCamera::SetUpdateScript(const RValue* value)
{
    StoreScript(&updateScript, value, "camera_set_update_script");
}

bool CViewCamera::RunBeginScript()
{
    return RunScript(&beginScript);
}

bool CViewCamera::RunEndScript()
{
    return RunScript(&endScript);
}

bool CViewCamera::RunScript(const RValue* script)
{
    if (script == nullptr)
    {
        return false;
    }
    CInstance* placeholder = g_CM().Placeholder();
    // While the script runs, the current event's owner is this camera's id; type and number are
    // unchanged. Afterwards only the owner is put back, and type and number stay as the script
    // left them.
    const EventIdentity saved = CurrentEvent();
    SetCurrentEvent({id, saved.type, saved.number});
    bool ran = false;
    if (GetValueKind(script) == kKindObject && script->obj != nullptr && script->obj->IsMethod())
    {
        RValue result{};
        CallMethodIfCallable(placeholder, &result, script, 0, nullptr);
        FreeValue(&result);
        ran = true;
    }
    else if (GetValueKind(script) != kKindObject)
    {
        const int32_t index = ValueToInt32(script);
        // Any index but -1 counts as run, even when no placeholder exists and nothing is called.
        // Update then skips following as well.
        if (index != -1)
        {
            if (placeholder != nullptr)
            {
                RValue result{};
                Script_Call(index, placeholder, placeholder, 0, &result, nullptr);
                FreeValue(&result);
            }
            ran = true;
        }
    }
    SetCurrentEvent({saved.owner, CurrentEvent().type, CurrentEvent().number});
    return ran;
}

void CViewCamera::Update()
{
    // An update script replaces both the following and the rebuild below. If it leaves the camera
    // dirty, Apply rebuilds the matrices later.
    if (RunScript(&updateScript))
    {
        return;
    }
    if (target >= 0)
    {
        if (CInstance* instance = FollowedInstance(target))
        {
            if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
            {
                instance->ComputeBoundingBox(true);
            }
            const CGameRoom* room = g_runningRoom;
            // The target's position is rounded down to whole pixels, so fractions of its movement
            // do not shift the view: 100.9 counts as 100.
            const float tx = std::floor(instance->x);
            const float ty = std::floor(instance->y);
            viewX = FollowEdge(viewX, viewWidth, borderX, speedX, tx,
                               room != nullptr ? static_cast<float>(room->width) : 0.0f,
                               room != nullptr);
            viewY = FollowEdge(viewY, viewHeight, borderY, speedY, ty,
                               room != nullptr ? static_cast<float>(room->height) : 0.0f,
                               room != nullptr);
            const float cx = viewX + viewWidth / 2.0f;
            const float cy = viewY + viewHeight / 2.0f;
            if (projection[11] == 0.0f)
            {
                SetPosition(cx, cy);
            }
            else
            {
                SetPositionPerspective(cx, cy);
            }
        }
    }
    // Following has already rebuilt the matrices and cleared the mark. This serves cameras without
    // a live target, whose view stays where it is.
    if (dirty)
    {
        Rebuild();
    }
}

Matrix CViewCamera::AppliedProjection() const
{
    // Only the copy sent to the device is flipped. The stored projection and its inverses keep
    // their orientation, which Apply's mapping back to the room relies on.
    if (GR_GetVerticalSign() == -1)
    {
        return projection;
    }
    // diag(1, -1, 1, 1) on the right negates column 1.
    Matrix flipped = projection;
    for (int r = 0; r < 4; ++r)
    {
        flipped[static_cast<size_t>(4 * r + 1)] = -projection[static_cast<size_t>(4 * r + 1)];
    }
    return flipped;
}

void CViewCamera::Apply()
{
    // This has to come first: the cull rectangle below is worked out from the inverse matrices.
    if (dirty)
    {
        Rebuild();
    }
    // A perspective view has no fixed rectangle on the room plane, so the whole room is used, or 1
    // x 1 when no room runs.
    if (projection[11] != 0.0f)
    {
        const CGameRoom* room = g_runningRoom;
        const float w = room != nullptr ? static_cast<float>(room->width) : 1.0f;
        const float h = room != nullptr ? static_cast<float>(room->height) : 1.0f;
        GR_SetViewCullRect(0.0f, 0.0f, w, h, 0.0f);
    }
    else
    {
        const Matrix& m = inverseViewProjection;
        auto toRoom = [&m](float x, float y) {
            const std::array<float, 3> p = Matrix_TransformVertex(m, x, y, 0.0f);
            return std::array<float, 2>{p[0], p[1]};
        };
        auto span = [](std::array<float, 2> a, std::array<float, 2> b, float* dx, float* dy) {
            *dx = b[0] - a[0];
            *dy = b[1] - a[1];
            // The comparison is also false for a not-a-number, so a broken matrix gives length 0
            // instead of spreading into the rectangle's size.
            const float squared = *dx * *dx + *dy * *dy;
            return squared > 0.0f ? std::sqrt(squared) : 0.0f;
        };
        float ax = 0.0f;
        float ay = 0.0f;
        float ux = 0.0f;
        float uy = 0.0f;
        // Maps the middles of opposite clip edges back into the room; their distances are the
        // view's size there whatever its angle. A 640 x 360 camera gives 640 and 360.
        const float width = span(toRoom(-1.0f, 0.0f), toRoom(1.0f, 0.0f), &ax, &ay);
        const float height = span(toRoom(0.0f, -1.0f), toRoom(0.0f, 1.0f), &ux, &uy);
        float rectAngle = 0.0f;
        if (height > 0.0f)
        {
            // At camera angle 30 and height 360 the up span is about (-180, 312): 312 / 360 gives
            // 30. At 330 it is (180, 312), which also gives 30 and is turned into 330. The clamp
            // keeps a ratio rounded just past 1 from making acos return not a number.
            rectAngle = std::acos(std::clamp(uy / height, -1.0f, 1.0f)) / kMatrixDegToRad;
            // The clip y axis turns against the camera angle (the look-at's up vector is built
            // from the negated angle), so a rightward lean means a turn past 180.
            if (ux > 0.0f)
            {
                rectAngle = 360.0f - rectAngle;
            }
        }
        const float cx = inverseView[12];
        const float cy = inverseView[13];
        GR_SetViewCullRect(cx - width / 2.0f, cy - height / 2.0f, width, height, rectAngle);
    }
    const Matrix applied = AppliedProjection();
    GR_D3D_SetMatrices(nullptr, &view, &applied);
}

void CViewCamera::Serialise(IBuffer* buffer) const
{
    // The order of these writes is the save format, and Deserialise reads the same sequence: 7
    // integers and 105 floats, 448 bytes at four bytes each. A change here needs the same change
    // there.
    WriteS32(buffer, id);
    for (const Matrix* m : {&projection, &view, &viewProjection, &inverseProjection, &inverseView,
                            &inverseViewProjection})
    {
        for (float f : *m)
        {
            WriteF32(buffer, f);
        }
    }
    for (float f : {viewX, viewY, viewWidth, viewHeight, speedX, speedY, borderX, borderY, angle})
    {
        WriteF32(buffer, f);
    }
    WriteS32(buffer, target);
    // A script held as a method or other object is saved as -1, so the loaded camera has none in
    // that place.
    WriteS32(buffer, SavedScript(beginScript));
    WriteS32(buffer, SavedScript(endScript));
    WriteS32(buffer, SavedScript(updateScript));
    WriteS32(buffer, is2D ? 1 : 0);
    WriteS32(buffer, dirty ? 1 : 0);
}

bool CViewCamera::Deserialise(IBuffer* buffer)
{
    double n = 0.0;
    bool ok = ReadNumber(buffer, kBufferS32, &n);
    id = static_cast<int32_t>(n);
    for (Matrix* m : {&projection, &view, &viewProjection, &inverseProjection, &inverseView,
                      &inverseViewProjection})
    {
        for (float& f : *m)
        {
            // The read stands before `&& ok` so that it still happens after a failure: each field
            // is assigned, and one failed read makes the final result false.
            ok = ReadNumber(buffer, kBufferF32, &n) && ok;
            f = static_cast<float>(n);
        }
    }
    for (float* f :
         {&viewX, &viewY, &viewWidth, &viewHeight, &speedX, &speedY, &borderX, &borderY, &angle})
    {
        ok = ReadNumber(buffer, kBufferF32, &n) && ok;
        *f = static_cast<float>(n);
    }
    ok = ReadNumber(buffer, kBufferS32, &n) && ok;
    target = static_cast<int32_t>(n);
    // A saved script index outside the script table could name any script: it becomes none.
    for (RValue* script : {&beginScript, &endScript, &updateScript})
    {
        ok = ReadNumber(buffer, kBufferS32, &n) && ok;
        // The range is tested before the cast because converting a double outside int's range is
        // undefined. An index is accepted either as it stands or with kScriptIdBase added; the
        // saved -1 fails the first test and becomes no script.
        const bool known =
            n >= 0 && n < 2147483647.0 &&
            (Script_Get(static_cast<int>(n)) != nullptr ||
             (n >= kScriptIdBase && Script_Get(static_cast<int>(n) - kScriptIdBase) != nullptr));
        FreeValue(script);
        *script = RealValue(known ? n : -1.0);
    }
    ok = ReadNumber(buffer, kBufferS32, &n) && ok;
    is2D = n != 0.0;
    ok = ReadNumber(buffer, kBufferS32, &n) && ok;
    dirty = n != 0.0;
    return ok;
}

// ------------------------------------------------------------------------------------------------
// CCameraManager
// ------------------------------------------------------------------------------------------------

CCameraManager& g_CM()
{
    static CCameraManager manager;
    return manager;
}

CCameraManager::CCameraManager() : slots_(1, nullptr)
{}

CCameraManager::~CCameraManager()
{
    for (CViewCamera*& camera : slots_)
    {
        delete camera;
        camera = nullptr;
    }
}

int32_t CCameraManager::FreeSlot()
{
    const int32_t from = std::max(firstUserSlot_, 0);
    for (int32_t i = from; i < Capacity(); ++i)
    {
        if (slots_[static_cast<size_t>(i)] == nullptr)
        {
            return i;
        }
    }
    // With no slot free the table doubles and the first new slot is used: 4 full slots become 8,
    // and slot 4 is returned.
    const int32_t slot = Capacity();
    slots_.resize(std::max<size_t>(slots_.size() * 2, 1), nullptr);
    return slot;
}

CViewCamera* CCameraManager::CreateCamera()
{
    // The id is the slot number, so the id of a destroyed camera can be given out again. The slots
    // hold pointers, so camera pointers stay valid when the table grows.
    const int32_t slot = FreeSlot();
    auto* camera = new CViewCamera();
    camera->id = slot;
    slots_[static_cast<size_t>(slot)] = camera;
    cachedIndex_ = slot;
    lastCreated_ = slot;
    return camera;
}

CViewCamera* CCameraManager::GetCamera(int32_t id)
{
    // The id is compared even on the cached slot, since that slot may have been emptied or filled
    // anew. The view slots are tried next, and the full scan is the last resort.
    if (cachedIndex_ >= 0 && cachedIndex_ < Capacity())
    {
        CViewCamera* cached = slots_[static_cast<size_t>(cachedIndex_)];
        if (cached != nullptr && cached->id == id)
        {
            return cached;
        }
    }
    for (CViewCamera* camera : viewSlots_)
    {
        if (camera != nullptr && camera->id == id)
        {
            return camera;
        }
    }
    const int32_t slot = FindSlot(id);
    return slot >= 0 ? slots_[static_cast<size_t>(slot)] : nullptr;
}

int32_t CCameraManager::FindSlot(int32_t id)
{
    if (id == -1)
    {
        return -1;
    }
    if (cachedIndex_ >= 0 && cachedIndex_ < Capacity())
    {
        const CViewCamera* cached = slots_[static_cast<size_t>(cachedIndex_)];
        if (cached != nullptr && cached->id == id)
        {
            return cachedIndex_;
        }
    }
    for (int32_t i = 0; i < Capacity(); ++i)
    {
        const CViewCamera* camera = slots_[static_cast<size_t>(i)];
        if (camera != nullptr && camera->id == id)
        {
            // Only a successful scan moves the cache; a failed search leaves it on the camera
            // found before.
            cachedIndex_ = i;
            return i;
        }
    }
    return -1;
}

CViewCamera* CCameraManager::SetActiveCamera(int32_t id)
{
    // An id without a camera, -1 included, leaves no camera active.
    active_ = GetCamera(id);
    return active_;
}

void CCameraManager::DestroyCamera(int32_t id)
{
    const int32_t slot = FindSlot(id);
    if (slot < 0)
    {
        return;
    }
    CViewCamera* camera = slots_[static_cast<size_t>(slot)];
    if (active_ == camera)
    {
        active_ = nullptr;
    }
    delete camera;
    slots_[static_cast<size_t>(slot)] = nullptr;
    if (cachedIndex_ == slot)
    {
        cachedIndex_ = -1;
    }
    // Cleared by hand because RefreshViewSlots returns early when no room runs and would leave
    // pointers to the deleted camera.
    for (CViewCamera*& viewSlot : viewSlots_)
    {
        if (viewSlot == camera)
        {
            viewSlot = nullptr;
        }
    }
    RefreshViewSlots();
}

void CCameraManager::DestroyAll()
{
    // Deletes directly instead of through DestroyCamera, so the active camera, the cache and the
    // view slots are reset in bulk below.
    for (CViewCamera*& camera : slots_)
    {
        delete camera;
        camera = nullptr;
    }
    // The table starts over as well: ids are the lowest free slots either way, and nothing of an
    // ended game's cameras sizes the next one's table.
    slots_.assign(1, nullptr);
    std::fill(std::begin(viewSlots_), std::end(viewSlots_), nullptr);
    active_ = nullptr;
    if (placeholder_ != nullptr)
    {
        RemoveGCRoot(placeholder_);
        delete placeholder_;
    }
    placeholder_ = nullptr;
    cachedIndex_ = -1;
    firstUserSlot_ = 0;
    lastCreated_ = 0;
}

CViewCamera* CCameraManager::CreateCameraFromView(const RoomViewEntry& entry)
{
    CViewCamera* camera = CreateCamera();
    camera->viewX = static_cast<float>(entry.viewX);
    camera->viewY = static_cast<float>(entry.viewY);
    camera->viewWidth = static_cast<float>(entry.viewWidth);
    camera->viewHeight = static_cast<float>(entry.viewHeight);
    camera->speedX = static_cast<float>(entry.speedX);
    camera->speedY = static_cast<float>(entry.speedY);
    camera->borderX = static_cast<float>(entry.borderX);
    camera->borderY = static_cast<float>(entry.borderY);
    camera->target = entry.object;
    camera->angle = 0.0f;
    // The entry gives the top left corner, SetPosition wants the centre: a 1024 x 768 view at (0,
    // 0) is centred on (512, 384). The new camera is orthographic and unrotated.
    camera->SetPosition(camera->viewX + camera->viewWidth / 2.0f,
                        camera->viewY + camera->viewHeight / 2.0f);
    return camera;
}

CViewCamera* CCameraManager::CloneCamera(int32_t id)
{
    // Looked up before the copy is made, so a failed clone takes up no slot.
    CViewCamera* source = GetCamera(id);
    if (source == nullptr)
    {
        return nullptr;
    }
    CViewCamera* copy = CreateCamera();
    copy->viewX = source->viewX;
    copy->viewY = source->viewY;
    copy->viewWidth = source->viewWidth;
    copy->viewHeight = source->viewHeight;
    copy->speedX = source->speedX;
    copy->speedY = source->speedY;
    copy->borderX = source->borderX;
    copy->borderY = source->borderY;
    copy->angle = source->angle;
    copy->target = source->target;
    // Through the setters, so a copied script object gets a proxy belonging to the copy. The
    // matrices below go the same way, which works out the copy's products, inverses and 2D mark.
    copy->SetBeginScript(&source->beginScript);
    copy->SetEndScript(&source->endScript);
    copy->SetUpdateScript(&source->updateScript);
    copy->SetViewMatrix(source->view);
    copy->SetProjectionMatrix(source->projection);
    // Marks the copy for removal by EndRoom, unless the source's keep mark came along.
    copy->madeForRoomView = true;
    copy->keep = source->keep;
    return copy;
}

void CCameraManager::RefreshViewSlots()
{
    const CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    const int32_t slot = FindSlot(DefaultCameraId);
    // Entry 0 is the default camera and entry i + 1 the camera of view i, so view 0 is at entry 1.
    // An id without a camera gives null.
    viewSlots_[0] = slot >= 0 ? slots_[static_cast<size_t>(slot)] : nullptr;
    for (size_t i = 0; i < kRoomViewCount; ++i)
    {
        const int32_t viewSlot = FindSlot(room->views[i].cameraId);
        viewSlots_[i + 1] = viewSlot >= 0 ? slots_[static_cast<size_t>(viewSlot)] : nullptr;
    }
}

void CCameraManager::SetupRoomCameras()
{
    if (placeholder_ == nullptr)
    {
        // The instance that camera scripts run on. It is a root so that the collector keeps it
        // until EndRoom or DestroyAll deletes it.
        placeholder_ = new CInstance(0.0f, 0.0f, 0, g_internalObjectIndex, false);
        AddGCRoot(placeholder_);
    }
    RefreshViewSlots();
}

void CCameraManager::EndRoom()
{
    if (placeholder_ != nullptr)
    {
        RemoveGCRoot(placeholder_);
        delete placeholder_;
        placeholder_ = nullptr;
    }
    for (int32_t i = std::max(firstUserSlot_, 0); i < Capacity(); ++i)
    {
        const CViewCamera* camera = slots_[static_cast<size_t>(i)];
        if (camera != nullptr && camera->madeForRoomView && !camera->keep)
        {
            DestroyCamera(camera->id);
        }
    }
    // Must follow the loop: each DestroyCamera refreshes the view slots from the running room and
    // could fill them again.
    std::fill(std::begin(viewSlots_), std::end(viewSlots_), nullptr);
}

// Takes ownership of the camera and stores it under its own id, or under the lowest free one when
// that is -1. Ids below -1 are not allowed: the cast would turn them into huge slot numbers.
void CCameraManager::AddCameraAtSlot(CViewCamera* camera)
{
    if (camera->id == -1)
    {
        camera->id = FreeSlot();
    }
    const auto slot = static_cast<size_t>(camera->id);
    if (slot >= slots_.size())
    {
        // At least 16 slots of room past the wanted one: a table of 4 that gets id 10 grows to 26.
        slots_.resize(std::max(slots_.size() * 2, slot + 16), nullptr);
    }
    if (slots_[slot] != nullptr)
    {
        DestroyCamera(slots_[slot]->id);
    }
    slots_[slot] = camera;
}

void CCameraManager::Serialise(IBuffer* buffer) const
{
    WriteS32(buffer, Capacity());
    for (const CViewCamera* camera : slots_)
    {
        WriteS32(buffer, camera != nullptr ? 1 : 0);
        if (camera != nullptr)
        {
            camera->Serialise(buffer);
        }
    }
}

bool CCameraManager::Deserialise(IBuffer* buffer)
{
    // The old cameras go before anything is read, so a load that fails does not bring them back,
    // and cameras read before the failure stay in the table.
    for (CViewCamera* camera : slots_)
    {
        if (camera != nullptr)
        {
            DestroyCamera(camera->id);
        }
    }
    double n = 0.0;
    if (!ReadNumber(buffer, kBufferS32, &n))
    {
        return false;
    }
    // Each present camera takes more than 400 bytes: a count the buffer cannot hold is refused.
    const double count = n;
    if (count < 0 || count > buffer->Size())
    {
        return false;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(count); ++i)
    {
        if (!ReadNumber(buffer, kBufferS32, &n))
        {
            return false;
        }
        if (n == 0.0)
        {
            continue;
        }
        auto* camera = new CViewCamera();
        if (!camera->Deserialise(buffer) || camera->id < -1 || camera->id >= count)
        {
            // An id outside the saved table would grow the table without bound.
            delete camera;
            return false;
        }
        // The camera's own id picks the slot, not its place in the saved sequence.
        AddCameraAtSlot(camera);
    }
    return true;
}

bool Camera_ActiveIsNot2D()
{
    const CViewCamera* camera = g_CM().GetActiveCamera();
    // With no active camera the answer is false, as for a 2D one.
    return camera != nullptr && !camera->Is2D();
}

}  // namespace runner
