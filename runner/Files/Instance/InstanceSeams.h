// Services of other runtime modules that instances, the instance iterator, event dispatch and
// the with statement call, each in the small form they need until its owner provides it:
// - the running room (rooms): its active and deactivated instance lists, whether it is
//   persistent, and the room-side creation of an instance (RoomInstanceHooks; with no hook the
//   placeholder below takes the next id, appends to the active list and enters the id map);
// - the pending room code (frame step): -1 when no room change is pending;
// - the collision bookkeeping (collision tree): MarkCollisionDirty, RemoveFromCollision, the
//   all-instances-in-tree flag and the bounding-box recompute;
// - sprites (SetSpriteIndex's side effects), the physics world, skeletons and layers;
// - the version-2 flag of the game header and the event-pass counter.
// Every hook may be null: the instance code then does only its own part.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class CInstance;

// A room's list of instances, linked through CInstance::activeNext / activePrevious.
struct RoomInstanceList
{
    CInstance* first = nullptr;
    CInstance* last = nullptr;
    int32_t count = 0;
};

// What the instance code reads and writes of the current room.
struct RunningRoom
{
    bool persistent = false;
    RoomInstanceList active;       // ascending sorted depth
    RoomInstanceList deactivated;  // instances with flag 0x80000
    void* physicsWorld = nullptr;  // null when the room has none
};

// The current room's lists, or null when no room runs.
extern RunningRoom* g_runningRoom;
// The pending room code: -1 none, a room index, -100 end, -200 restart, -300 load, -400 quit.
extern int32_t g_pendingRoom;
// The version-2 flag of the game header.
extern bool g_version2;
// The event-pass counter; new instances are stamped with it.
extern int64_t g_eventPassCounter;
// Every instance enters the collision tree, whatever its object type.
extern bool g_allInstancesInTree;
// The last instance id given out; the next room instance takes one more.
extern int32_t g_lastInstanceId;

struct InstanceHooks
{
    // Collision bookkeeping: the box or mask changed; the instance leaves the tree and lists.
    void (*markCollisionDirty)(CInstance* instance) = nullptr;
    void (*removeFromCollision)(CInstance* instance) = nullptr;
    // Recomputes a dirty bounding box (clears flag 0x8).
    void (*computeBoundingBox)(CInstance* instance) = nullptr;
    // Physics: makes the body of a physics object in the world; destroys a body.
    void (*createPhysicsBody)(CInstance* instance, void* world) = nullptr;
    void (*destroyPhysicsBody)(CInstance* instance, void* world) = nullptr;
    // Skeletons: copies the per-instance skeleton state; deletes it.
    void* (*copySkeleton)(const void* skeleton) = nullptr;
    void (*deleteSkeleton)(void* skeleton) = nullptr;
};
extern InstanceHooks g_instanceHooks;

struct RoomInstanceHooks
{
    // The room-side creation: next id, construction with lists joined, depth, physics body,
    // collector pin, active list, id map, layer, collision tree. Null: the placeholder.
    CInstance* (*createInstance)(float x, float y, int32_t depth, int32_t objectIndex) = nullptr;
    // The same on a layer (its depth, bound to it).
    CInstance* (*createInstanceOnLayer)(float x, float y, int32_t layerId,
                                        int32_t objectIndex) = nullptr;
    // Hands an instance made elsewhere to the room (active list, id map, layer, tree).
    void (*addInstance)(CInstance* instance) = nullptr;
    // Layer lookups: true when the room has the layer; the by-name form gives its id.
    bool (*layerExists)(int32_t layerId) = nullptr;
    bool (*findLayerByName)(const char* name, int32_t* layerId) = nullptr;
};
extern RoomInstanceHooks g_roomInstanceHooks;

// The room's list operations (the active list is kept in ascending sorted depth).
void RoomList_Append(RoomInstanceList& list, CInstance* instance);
void RoomList_Unlink(RoomInstanceList& list, CInstance* instance);
// Inserts behind the last instance whose sorted depth is at most the instance's depth (at the
// head when none) and sets its sorted depth.
void RoomList_InsertByDepth(RoomInstanceList& list, CInstance* instance);

// The room keeps its instances alive for the collector: it pins every instance it takes and
// unpins it when it deletes it.
void Room_PinInstance(CInstance* instance);
// Unpins and deletes an instance the room owns.
void Room_DeleteInstance(CInstance* instance);

// The room-side creation through the hook, else the placeholder: the next id, construction
// with lists joined, the depth, the active list (in depth order) and the id map.
CInstance* Room_CreateInstance(float x, float y, int32_t depth, int32_t objectIndex);
// Hands a constructed instance to the room through the hook, else the placeholder.
void Room_AddInstance(CInstance* instance);

}  // namespace runner
