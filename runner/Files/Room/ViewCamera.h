// Cameras: the view rectangle, angle, following rules and scripts of one camera with its view and
// projection matrices (CViewCamera), the global table that addresses cameras by id
// (CCameraManager, id = slot), and the collector handle that keeps method scripts alive
// (Camera_GCProxy).
//
// With the new-format flag every room view draws through a camera: the ROOM chunk gives each
// template view a camera, room start clones them for the running room, room end destroys the
// clones unless the room is persistent. The room draw updates (follows) and applies the camera of
// each visible view; Apply hands the matrices to the renderer and sets the view and cull
// rectangle from the inverse view-projection.
//
// Thread: main thread. The collector thread reaches the script values only through the proxy.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <cstdint>
#include <vector>

namespace runner
{

class CInstance;
class CViewCamera;
class IBuffer;
struct RoomViewEntry;

class Camera_GCProxy : public VKObjectBase
{
public:
    explicit Camera_GCProxy(CViewCamera* owner);
    ~Camera_GCProxy() override;

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;
    // Forgets the camera and unpins the proxy; the collector frees it later.
    void Detach();

    CViewCamera* camera = nullptr;
};

class CViewCamera
{
public:
    CViewCamera();
    ~CViewCamera();
    CViewCamera(const CViewCamera&) = delete;
    CViewCamera& operator=(const CViewCamera&) = delete;

    // Orthographic look-at at the centre, the projection of the view size.
    void SetPosition(float centreX, float centreY);
    void SetPositionPerspective(float centreX, float centreY);
    // The matrices from the view rectangle (perspective when projection element 11 is not 0).
    void Rebuild();
    // Store the matrix with its inverse and the products; false when an inversion failed.
    bool SetViewMatrix(const Matrix& m);
    bool SetProjectionMatrix(const Matrix& m);
    void UpdateIs2D();
    bool Is2D() const { return is2D; }
    bool NeedsUpdate() const { return dirty; }

    // Copies the matrices, the view rectangle and the angle only.
    void CopyView(const CViewCamera& source);

    // Validate (raising "<builtin> :: invalid script reference") and store a script value.
    void SetBeginScript(const RValue* value);
    void SetEndScript(const RValue* value);
    void SetUpdateScript(const RValue* value);
    bool RunBeginScript();
    bool RunEndScript();
    // Runs a script index or a method with the placeholder instance; false for none.
    bool RunScript(const RValue* script);

    // The per-frame update: the update script, or following the target.
    void Update();
    // Hands the matrices to the renderer and sets the view and cull rectangle.
    void Apply();
    // The projection as Apply hands it over (y flipped unless the vertical sign is -1).
    Matrix AppliedProjection() const;

    void Serialise(IBuffer* buffer) const;
    // Reads the fields written by Serialise (the id first); false when the buffer ran out.
    bool Deserialise(IBuffer* buffer);

    Camera_GCProxy* proxy = nullptr;
    Matrix projection = kMatrixIdentity;
    Matrix view = kMatrixIdentity;
    Matrix viewProjection = kMatrixIdentity;
    Matrix inverseProjection = kMatrixIdentity;
    Matrix inverseView = kMatrixIdentity;
    Matrix inverseViewProjection = kMatrixIdentity;
    float viewX = 0.0f;
    float viewY = 0.0f;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float borderX = 0.0f;
    float borderY = 0.0f;
    float angle = 0.0f;
    int32_t target = -1;
    int32_t id = -1;
    RValue beginScript{};
    RValue endScript{};
    RValue updateScript{};
    bool is2D = true;
    bool dirty = false;
    bool madeForRoomView = false;
    bool keep = false;

private:
    void StoreScript(RValue* slot, const RValue* value, const char* builtin);
    void Products();
};

class CCameraManager
{
public:
    CCameraManager();
    ~CCameraManager();

    CViewCamera* CreateCamera();
    CViewCamera* GetCamera(int32_t id);
    int32_t FindSlot(int32_t id);
    CViewCamera* GetActiveCamera() const { return active_; }
    CViewCamera* SetActiveCamera(int32_t id);
    void DestroyCamera(int32_t id);
    void DestroyAll();
    CViewCamera* CreateCameraFromView(const RoomViewEntry& entry);
    CViewCamera* CloneCamera(int32_t id);
    void RefreshViewSlots();
    void SetupRoomCameras();
    void EndRoom();
    // Puts a camera at the slot of its id, growing the table; a camera there is destroyed first.
    void AddCameraAtSlot(CViewCamera* camera);

    void Serialise(IBuffer* buffer) const;
    // False when the buffer held an impossible count or id; the cameras read so far stay.
    bool Deserialise(IBuffer* buffer);

    int32_t Capacity() const { return static_cast<int32_t>(slots_.size()); }
    CInstance* Placeholder() const { return placeholder_; }
    // After the ROOM chunk: later cameras search for free slots from here.
    void SetFirstUserSlot(int32_t slot) { firstUserSlot_ = slot; }
    int32_t LastCreatedSlot() const { return lastCreated_; }
    CViewCamera* ViewSlot(int i) const { return viewSlots_[i]; }

    static int32_t DefaultCameraId;

private:
    int32_t FreeSlot();

    CViewCamera* active_ = nullptr;
    CInstance* placeholder_ = nullptr;
    std::vector<CViewCamera*> slots_;
    CViewCamera* viewSlots_[9] = {};
    int32_t firstUserSlot_ = 0;
    int32_t cachedIndex_ = -1;
    int32_t lastCreated_ = 0;
};

CCameraManager& g_CM();

// True when the active camera exists and is not two-dimensional.
bool Camera_ActiveIsNot2D();

}  // namespace runner
