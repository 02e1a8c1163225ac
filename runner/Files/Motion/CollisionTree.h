// The collision tree: one R-tree over the bounding boxes of the instances that can collide, and
// the two instance lists that feed it.
//
// - The dirty-box list holds instances whose box changed; their tree entries are refreshed by
//   CollisionTree_FlushDirty just before anything reads the tree.
// - The collision-event list holds instances the next collision pass queries with.
// Both are threaded through links in the instances (new members at the head, each instance at
// most once).
//
// An instance needs the tree when its object type allows it (flag 0x10) and either every
// instance is wanted (the all-instances-in-tree flag, set by the first query for all), or the
// type has collision events or is named by one (collision member), or a query asked for the
// type (tree member), or the instance is solid.
//
// InstallCollisionHooks connects the instance code's collision calls (MarkCollisionDirty,
// RemoveFromCollision, the box recompute) to this module; the runner start calls it.
//
// Thread: main thread.
#pragma once

#include "Files/Instance/InstanceHooks.h"
#include "Files/Motion/RTree.h"
#include "Files/Sprite/CollisionGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

class CInstance;
class CGameObject;

using CollisionRTree = RTree<CInstance*>;

constexpr int kCollisionTreeChunkNodes = 1024;

// The tree, or null before the first instance needs one.
CollisionRTree* CollisionTree_Get();
// The tree, made when missing.
CollisionRTree& CollisionTree_Ensure();

bool InstanceNeedsTree(const CInstance* instance);

// Makes the tree when missing, recomputes the box (entering the tree when needed) and queues
// the instance for collision events.
void CollisionTree_AddInstance(CInstance* instance);
// Recomputes every box on the dirty-box list and empties it.
void CollisionTree_FlushDirty();
// A new empty tree; both lists emptied (room end and game end).
void CollisionTree_Clear();
// No tree at all until the next one is made; both lists emptied. Removals then leave the tree
// alone: the room's removal pass drops it before it removes many instances at once.
void CollisionTree_Free();
// A new tree with every instance of the current room's active list that needs it; with
// resetObjectFlags the tree member flag of every object type is cleared first (room start and
// room clear).
void CollisionTree_Rebuild(bool resetObjectFlags);

// How a query for a target selector runs.
enum CollisionQueryMode : int
{
    kQueryNothing = -1,  // nothing can match
    kQueryTree = 1,      // search the tree
    kQueryLinear = 2,    // test the target's instances one by one
};
// Decides the mode and, for an object index, enters the type's instances into the tree when
// it was not a member yet. objectOut receives the object type of an object index (or null).
int CollisionTree_PrepareQuery(int32_t selector, CGameObject** objectOut);

// Connects MarkCollisionDirty, RemoveFromCollision and the box recompute of the instance code
// to the collision tree.
void InstallCollisionHooks();

// ---- Query state and filters ------------------------------------------------------------------

// What a tree search passes to its filter: the target, the querying instance and the shape;
// the filter leaves the result (the first match), appends to the list, or clears free.
struct CollisionQuery
{
    int32_t target = -3;
    CInstance* self = nullptr;
    bool notMe = false;
    bool precise = false;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    CInstance* result = nullptr;
    std::vector<CInstance*>* list = nullptr;
    bool free = true;
};

// -3 matches all, an instance id only that instance, an object index its instances and its
// descendants' instances. instanceFilter selects the wording of the note for other negative
// targets.
bool CollisionTargetMatches(const CInstance* instance, int32_t target, bool instanceFilter);

// Filters for CollisionRTree::Search and SearchSegment; user is a CollisionQuery.
bool CollisionFilter_Line(CInstance* item, void* user);
bool CollisionFilter_Rectangle(CInstance* item, void* user);
bool CollisionFilter_Placement(CInstance* item, void* user);
bool CollisionFilter_Meeting(CInstance* item, void* user);
bool CollisionFilter_Solid(CInstance* item, void* user);

// Searches the tree with a box (normalised first); false when there is no tree.
bool CollisionTree_SearchBox(const BBox& box, CollisionRTree::Callback callback, void* user);

// ---- Lists (the collision pass and the tests read them) ---------------------------------------

bool OnDirtyBoxList(const CInstance* instance);
bool OnCollisionEventList(const CInstance* instance);
int32_t DirtyBoxListCount();
int32_t CollisionEventListCount();
// Unlinks and returns the head of the collision-event list; null when it is empty.
CInstance* CollisionEventList_PopFront();
void CollisionEventList_PushFront(CInstance* instance);
void CollisionEventList_Clear();

}  // namespace runner
