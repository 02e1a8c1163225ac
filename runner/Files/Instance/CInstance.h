// CInstance: one live instance of an object type in the running room, a script object of
// object kind 1. Game code reaches its own variables by variable id through the property
// interface of VKObjectBase; every built-in instance variable (x, image_index, alarm, ...) is a
// plain member here.
//
// An instance is bound to its object type (SetObjectIndex) and sits in the object type's
// instance lists, the room's active or deactivated list and the instance-id map
// (InstanceRegistry.h). Changes of object type and of activation are queued on the deferred
// lists and finished by the frame step's flush. Destroying only marks the instance: the room
// removes it later.
//
// Thread: main thread; the collector's thread only frees the contents of dead instances.
#pragma once

#include "Files/Code/VKObjectBase.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/ObjectListMembership.h"
#include "Files/Object/RunningRoom.h"
#include "Files/Object/SLinkedList.h"
#include "Platform/Result.h"

#include <cstdint>

namespace runner
{

class CCode;
class CGameObject;
class CPhysicsObject;
class CPhysicsWorld;
class CSkeletonInstance;
class CSequenceInstance;
class InstanceSaveBuffer;
class CInstance;
struct BBox;
struct OrientedBox;

// The instance flag word.
constexpr uint32_t kInstanceDestroyed = 0x1;
constexpr uint32_t kInstanceDeactivated = 0x2;
constexpr uint32_t kInstanceCreated = 0x4;
constexpr uint32_t kInstanceBoxDirty = 0x8;
constexpr uint32_t kInstanceVisible = 0x10;
constexpr uint32_t kInstanceSolid = 0x20;
constexpr uint32_t kInstancePersistent = 0x40;
constexpr uint32_t kInstanceDestroyEventsDone = 0x80;
constexpr uint32_t kInstanceCarried = 0x100;
constexpr uint32_t kInstancePrecise = 0x200;
constexpr uint32_t kInstanceOnLayer = 0x400;
constexpr uint32_t kInstanceTimelineRunning = 0x800;
constexpr uint32_t kInstanceTimelineLoop = 0x1000;
constexpr uint32_t kInstanceWasOutside = 0x2000;
constexpr uint32_t kInstanceSimpleDraw = 0x4000;
constexpr uint32_t kInstanceInTree = 0x8000;
constexpr uint32_t kInstanceMadeBySequence = 0x10000;
constexpr uint32_t kInstanceInSequence = 0x20000;
constexpr uint32_t kInstanceObjectChangePending = 0x40000;
constexpr uint32_t kInstanceInDeactivatedList = 0x80000;

constexpr int kAlarmCount = 12;

// Instance selectors.
constexpr int32_t kSelectSelf = -1;
constexpr int32_t kSelectOther = -2;
constexpr int32_t kSelectAll = -3;
constexpr int32_t kSelectNoone = -4;
constexpr int32_t kSelectGlobal = -5;

// The path and timeline state, made on the first write of any field.
struct PathTimelineBlock
{
    int32_t pathIndex = -1;
    float pathPosition = 0.0f;          // kept in 0..1
    float pathPositionPrevious = 0.0f;  // kept in 0..1
    float pathSpeed = 0.0f;
    float pathScale = 0.0f;
    float pathOrientation = 0.0f;
    int32_t pathEndAction = 0;
    float pathOriginX = 0.0f;
    float pathOriginY = 0.0f;
    int32_t timelineIndex = -1;
    float timelinePositionPrevious = 0.0f;
    float timelinePosition = 0.0f;
    float timelineSpeed = 1.0f;
};

// An intrusive list node: self-linked and without owner when the instance is in no list.
struct InstanceListLink
{
    InstanceListLink* next;
    InstanceListLink* previous;
    void* owner;
    CInstance* instance;  // the instance the link belongs to (null for a list head)
};

class CInstance : public VKObjectBase
{
public:
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectLists);
    ~CInstance() override;

    // ---- Script-object operations ----
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;
    // Leaves every list, the collision tree and the physics world, then the base operation.
    void DetachWeakRefs() override;

    // ---- Binding and lifecycle ----
    // Binds to the object type and takes over its settings; an index without object leaves the
    // instance unbound.
    void SetObjectIndex(int32_t newObjectIndex, bool addToObjectLists);
    // The core of instance_destroy for one instance: Destroy and Clean Up once, then marked.
    void Destroy();
    // Copies every built-in field, the variables and the path, timeline and skeleton state.
    void CopyFrom(const CInstance* source, bool addToObjectLists);
    // Changes the object type at once, without events; the lists follow at the flush.
    void ChangeObject(int32_t newObjectIndex);
    // The flush's half of a change: object lists and the place in the active list.
    void ApplyObjectChange();
    void Activate();
    void Deactivate();
    void SetDeactivated(bool deactivate);
    // Out of the deferred lists, the collision tree and its object's lists; unbound.
    void Detach();
    // Makes the physics body of a physics object in the room's world; the second form first
    // destroys an existing body (Physics/PhysicsInstance.cpp).
    void CreatePhysicsFixture(CPhysicsWorld* world);
    void RecreatePhysics(CPhysicsWorld* world);
    // A new sprite index: the skeleton state and an image index past its frames follow, the box
    // is marked dirty (Motion/InstanceMotion.cpp); the same index changes nothing.
    void SetSpriteIndex(int32_t sprite);
    void MarkCollisionDirty();
    void RemoveFromCollision();

    // ---- Motion and properties (Motion/InstanceMotion.cpp) ----
    // Velocity setters: store when the value differs (NaN counts as different), then derive
    // the other pair of the velocity.
    void SetHSpeed(float value);
    void SetVSpeed(float value);
    void SetSpeed(float value);
    void SetDirection(float value);
    void UpdateDirectionSpeed();
    void UpdateHVSpeed();
    // The core of motion_add.
    void AddMotion(float direction, float speed);
    // Position and shape setters: nothing when unchanged, else the box is marked dirty.
    void SetPosition(float newX, float newY);
    void SetImageAngle(float value);
    void SetImageXScale(float value);
    void SetImageYScale(float value);
    void SetMaskIndex(int32_t value);
    void UpdateSimpleDrawFlag();
    // The core of path_start and path_end (path index -1).
    void StartPath(int32_t path, float pathSpeed, float scale, float orientation, bool relative,
                   int32_t endAction);
    // One step of friction and gravity.
    void ApplyFrictionGravity();
    // One step along the path; true when an end of the path was reached while moving.
    bool StepPath();
    // The alarm of an index in 0..11, -1 outside; writes outside are ignored.
    int32_t GetAlarm(int32_t index) const;
    void SetAlarm(int32_t index, int32_t value);
    // image_index as scripts and drawing read it; rescaled first when the skeleton animation on
    // track 0 changed its length. 0 when self is not an instance.
    float GetImageIndex();
    // The sprite's frame count (a skeleton sprite: its animation's length on track 0), 0 when
    // the sprite does not exist.
    float GetImageNumber();
    // The depth truncated; for a self that is not an instance the drawing state's depth, which
    // the caller passes in (GR_GetDrawDepth).
    int32_t GetDrawDepth(float drawStateDepth) const;
    // Makes the skeleton state on first use when the sprite is a skeleton sprite.
    CSkeletonInstance* GetSkeletonInstance();
    // Frees the skeleton state.
    void FreeSkeleton();
    // This instance's skeleton state becomes a copy of the source's, when the source has one.
    void CopySkeletonFrom(const CInstance& source);

    // ---- Collisions (Files/Motion: InstanceBounds, InstanceCollision, CollisionTree,
    //      InstanceMovement, InstanceQueries) ----
    // Recomputes the bounding box and flags 0x8 and 0x200 from the mask sprite; with
    // updateTree the collision tree entry follows.
    void ComputeBoundingBox(bool updateTree);
    // The mask tests: a point, a rectangle, the ellipse inscribed in a rectangle, a segment
    // and another instance's mask. precise asks for the per-pixel stage of precise masks.
    bool CollisionPoint(float px, float py, bool precise);
    bool CollisionRectangle(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionEllipse(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionLine(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionInstance(CInstance* other, bool recomputeBoxes);
    // The form of CollisionInstance for an instance whose mask is its skeleton.
    bool CollisionSkeleton(CInstance* other, bool precise);
    OrientedBox GetOrientedBox();
    // Moves the tree entry from the old box to the current one (entering the tree when the
    // instance needs it).
    void UpdateTreeEntry(const BBox& oldBox);
    // Puts the instance on the collision-event list when its type takes part in collisions.
    void QueueCollisionEvents();
    // Movement against obstacles: solid instances, or every instance with all.
    void MoveBounce(bool advanced, bool all);
    void MoveContact(float moveDirection, float maximum, bool all);
    void MoveOutside(float moveDirection, float maximum, bool all);
    void MoveSnap(float horizontal, float vertical);
    void MoveTowardsPoint(float targetX, float targetY, float moveSpeed);
    // Placement tests at (x, y); the instance returns to where it was.
    bool PlaceFree(float atX, float atY);
    bool PlaceEmpty(float atX, float atY, int32_t target);
    bool PlaceMeeting(int32_t target, float atX, float atY);

    // ---- The saved-game record ----
    // Writes the record (the bounding box recomputed first when dirty).
    void Serialise(InstanceSaveBuffer& buffer);
    // Reads a record into an instance the room reader built. Only the state bits of the saved
    // flag word are taken; where the instance is linked stays as it is. An error for a record
    // that ends early or whose counts exceed the bytes left.
    Result<void> Deserialise(InstanceSaveBuffer& buffer, bool addToObjectLists);

    // ---- The path and timeline block (reads of an absent block give the defaults) ----
    const PathTimelineBlock& PathTimeline() const;
    PathTimelineBlock& EnsurePathTimeline();
    void SetPathIndex(int32_t value) { EnsurePathTimeline().pathIndex = value; }
    void SetPathPosition(float value);
    void SetPathPositionPrevious(float value);
    void SetPathSpeed(float value) { EnsurePathTimeline().pathSpeed = value; }
    void SetPathScale(float value) { EnsurePathTimeline().pathScale = value; }
    void SetPathOrientation(float value) { EnsurePathTimeline().pathOrientation = value; }
    void SetPathEndAction(int32_t value) { EnsurePathTimeline().pathEndAction = value; }
    void SetPathOriginX(float value) { EnsurePathTimeline().pathOriginX = value; }
    void SetPathOriginY(float value) { EnsurePathTimeline().pathOriginY = value; }
    void SetTimelineIndex(int32_t value) { EnsurePathTimeline().timelineIndex = value; }
    void SetTimelinePositionPrevious(float value)
    {
        EnsurePathTimeline().timelinePositionPrevious = value;
    }
    void SetTimelinePosition(float value) { EnsurePathTimeline().timelinePosition = value; }
    void SetTimelineSpeed(float value) { EnsurePathTimeline().timelineSpeed = value; }

    // ---- The with list of compiled code and the interpreter ----
    void LinkWithList();
    // Links the instance unless it is already in the with list.
    void LinkWithListOnce();
    void UnlinkWithList();
    bool InWithList() const { return withLink.owner != nullptr; }

    // ---- Animation (Files/Run/FrameStepAnimation.cpp) ----
    // The per-step image animation; Animation End when the image index wraps.
    void AdvanceAnimation();
    // Moves the play head of the sprite's own sequence (fromAnimation: called by the advance).
    void SetSequenceHead(float position, bool fromAnimation);

    bool IsDestroyed() const { return (instanceFlags & kInstanceDestroyed) != 0; }
    bool IsDeactivated() const { return (instanceFlags & kInstanceDeactivated) != 0; }

    int64_t eventPassStamp = 0;
    CGameObject* object = nullptr;
    // The instance's nodes in the object types' instance lists (CGameObject::AddInstance).
    ObjectListMembership objectLists;
    CPhysicsObject* physicsObject = nullptr;
    CSkeletonInstance* skeleton = nullptr;
    CSequenceInstance* owningSequence = nullptr;
    uint32_t instanceFlags = 0;
    int32_t id = 0;
    int32_t objectIndex = 0;
    int32_t spriteIndex = 0;
    float sequenceHead = 0.0f;
    float sequenceHeadPrevious = 0.0f;
    float sequenceSpeedScale = 1.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    uint32_t blend = 0xFFFFFF;
    float x = 0.0f;
    float y = 0.0f;
    float xStart = 0.0f;
    float yStart = 0.0f;
    float xPrevious = 0.0f;
    float yPrevious = 0.0f;
    float direction = 0.0f;
    float speed = 0.0f;
    float friction = 0.0f;
    float gravityDirection = 270.0f;
    float gravity = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    float bboxLeft = 0.0f;
    float bboxTop = 0.0f;
    float bboxRight = 0.0f;
    float bboxBottom = 0.0f;
    int32_t alarms[kAlarmCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    PathTimelineBlock* pathTimeline = nullptr;
    CCode* creationCode = nullptr;
    CCode* preCreationCode = nullptr;
    CGameObject* previousObject = nullptr;
    int32_t layerId = -1;
    int32_t maskIndex = 0;
    int16_t mouseState = 2;
    CInstance* activeNext = nullptr;
    CInstance* activePrevious = nullptr;
    InstanceListLink collisionLink;
    InstanceListLink dirtyBoxLink;
    InstanceListLink withLink;
    float depth = 0.0f;
    float sortedDepth = 0.0f;
    float frameCountSeen = -1.0f;
    int32_t collisionPassStamp = -1;

private:
    // The settings an object type gives: solid and tree membership, visible, persistent.
    void TakeObjectFlags();
    // Leaves the object's lists and unbinds.
    void LeaveObject();
    // The teardown shared by the destructor and DetachWeakRefs.
    void Teardown();
};

// The shared prototype of every instance ("[[Instance]]"), made on the first construction and
// pinned in the root container of the game that made it. It goes with that game's collector: a
// new game's load and the end of a game let go of it (set it to null), so the next instance
// makes one in the new game's container instead of pointing at one a collection has freed.
extern VKObjectBase* g_instancePrototype;

// The event-pass counter, which the event passes advance; new instances are stamped with it.
extern int64_t g_eventPassCounter;

// The first instance of the with list, null when it is empty.
CInstance* WithListFirst();

// Deletes every instance in the instance-id map and empties it, and the object types' instance
// lists with it (final shutdown).
void DeleteAllInstances();
// object_delete's core: the instances let go of the object type, then it goes (Object_Delete).
// Its own instances are unbound and leave every list of it and of its ancestors, every instance
// of a descendant leaves the lists of its ancestors, and no instance keeps it as the object it
// is changing from. True also when nothing was found.
bool Instance_DeleteObject(int32_t objectIndex);

// ---- A room's two instance lists, linked through activeNext / activePrevious ----
void RoomList_Append(RoomInstanceList& list, CInstance* instance);
void RoomList_Unlink(RoomInstanceList& list, CInstance* instance);
// Inserts behind the last instance whose sorted depth is at most the instance's depth, walking
// from the tail (at the head when none), and sets its sorted depth.
void RoomList_InsertByDepth(RoomInstanceList& list, CInstance* instance);
// True when the list holds the instance (an instance is in at most one list).
bool RoomList_Holds(const RoomInstanceList& list, const CInstance* instance);

// The room pins every instance it takes for the collector, and unpins it when it deletes it.
void Room_PinInstance(CInstance* instance);
void Room_DeleteInstance(CInstance* instance);

// The core of instance_change: events as asked, then the change of object type.
void Instance_Change(VKObjectBase* self, int32_t objectIndex, bool performEvents);

// The cores of instance_create_depth and instance_create_layer: null with no room (no message)
// or when the object or the layer does not exist.
CInstance* Instance_CreateDepth(int32_t objectIndex, float x, float y, int32_t depth,
                                CSequenceInstance* owner);
CInstance* Instance_CreateLayer(int32_t objectIndex, float x, float y, int32_t layerId,
                                CSequenceInstance* owner);
CInstance* Instance_CreateLayerByName(int32_t objectIndex, float x, float y, const char* layerName,
                                      CSequenceInstance* owner);
// The core of instance_copy: the new instance's id, -1 with no room.
int32_t Instance_Copy(CInstance* source, bool performEvents);

}  // namespace runner
