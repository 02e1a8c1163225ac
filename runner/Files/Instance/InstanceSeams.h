// Services of other runtime modules that instances, the instance iterator, event dispatch and
// the with statement call, each in the small form they need until its owner provides it:
// - the pending room code (frame step): -1 when no room change is pending;
// - the collision bookkeeping (collision tree): MarkCollisionDirty, RemoveFromCollision, the
//   all-instances-in-tree flag and the bounding-box recompute;
// - sprites (SetSpriteIndex's side effects);
// - the version-2 flag of the game header and the event-pass counter.
// Every hook may be null: the instance code then does only its own part.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class CInstance;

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
};
extern InstanceHooks g_instanceHooks;

}  // namespace runner
