// The collision tree, its membership rules, the dirty-box and collision-event lists, the
// preparation of queries and the query filters.
#include "Files/Motion/CollisionTree.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Object/CGameObject.h"

#include <memory>

namespace runner
{

namespace
{

// Null until something calls CollisionTree_Ensure, and again after CollisionTree_Free. Entries are
// plain instance pointers; kInstanceInTree on the instance records that it has one.
std::unique_ptr<CollisionRTree> g_tree;

// The list heads; a member's link names its head as owner.
InstanceListLink g_dirtyBoxList{&g_dirtyBoxList, &g_dirtyBoxList, nullptr, nullptr};
// A head that points at itself is an empty list. The heads carry no instance, so code must compare
// with the head before it reads a link's instance.
InstanceListLink g_collisionEventList{&g_collisionEventList, &g_collisionEventList, nullptr,
                                      nullptr};

// Harmless on a link that is on no list. The lists are circular, so first and last members need no
// special case, and the link ends up pointing at itself with no owner.
void Unlink(InstanceListLink& link)
{
    if (link.owner == nullptr)
    {
        return;
    }
    link.previous->next = link.next;
    link.next->previous = link.previous;
    link.next = &link;
    link.previous = &link;
    link.owner = nullptr;
}

void PushFront(InstanceListLink& head, InstanceListLink& link)
{
    // Taking the link out first means a member is never listed twice: queueing it again only moves
    // it to the front.
    Unlink(link);
    link.next = head.next;
    link.previous = &head;
    head.next->previous = &link;
    head.next = &link;
    link.owner = &head;
}

int32_t CountList(const InstanceListLink& head)
{
    int32_t count = 0;
    for (const InstanceListLink* at = head.next; at != &head; at = at->next)
    {
        ++count;
    }
    return count;
}

// Each member is unlinked one by one, since resetting only the head would leave members that still
// name it as owner and point into the old chain.
void ClearList(InstanceListLink& head)
{
    while (head.next != &head)
    {
        Unlink(*head.next);
    }
}

constexpr int32_t kMembershipFlags = kObjectFlagCollisionMember | kObjectFlagTreeMember;

// A solid instance takes part even when its object has neither membership flag.
bool TakesPartInCollisions(const CInstance* instance)
{
    return instance->object != nullptr && ((instance->object->flags & kMembershipFlags) != 0 ||
                                           (instance->instanceFlags & kInstanceSolid) != 0);
}

RTreeRect ToRect(const BBox& box)
{
    const BBox n = NormalisedBox(box);
    return {{n.left, n.top}, {n.right, n.bottom}};
}

// Enters an instance that a query wants in the tree: a stale box is recomputed without a tree
// update, then the box is inserted as it is.
void EnterForQuery(CInstance* instance)
{
    // An instance already in the tree must be skipped, or it would get a second entry and be
    // reported twice by one search.
    if ((instance->instanceFlags & (kInstanceInTree | kInstanceDestroyed | kInstanceDeactivated)) !=
            0 ||
        !GetMaskSprite(instance, nullptr))
    {
        return;
    }
    CollisionRTree& tree = CollisionTree_Ensure();
    if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
    {
        instance->ComputeBoundingBox(false);
    }
    const BBox box = NormalisedBox(InstanceBox(instance));
    tree.InsertInstance({box.left, box.top}, {box.right, box.bottom}, instance);
    instance->instanceFlags |= kInstanceInTree;
}

// Takes the instance's entry out of the tree: found through the box, else through the root's
// cover (which reaches every entry).
void RemoveEntry(CInstance* instance, const BBox& box)
{
    // Remove returns true when it did not find the entry, which happens when the box no longer
    // matches the one the entry was filed under. The second, wider search is slower but does not
    // depend on the box.
    if (g_tree->Remove(ToRect(box), instance))
    {
        g_tree->Remove(g_tree->RootCover(), instance);
    }
}

// Only notes the change; the box is recomputed in CollisionTree_FlushDirty. An instance moved five
// times before the flush is listed once and costs one recomputation there.
void MarkDirty(CInstance* instance)
{
    if (!TakesPartInCollisions(instance))
    {
        return;
    }
    PushFront(g_dirtyBoxList, instance->dirtyBoxLink);
    instance->QueueCollisionEvents();
}

void RemoveFromCollisionHook(CInstance* instance)
{
    if (g_tree != nullptr && (instance->instanceFlags & kInstanceInTree) != 0)
    {
        RemoveEntry(instance, InstanceBox(instance));
    }
    instance->instanceFlags &= ~kInstanceInTree;
    // Both links live inside the instance, so they have to leave the lists before it goes away;
    // this is done even when there is no tree.
    Unlink(instance->dirtyBoxLink);
    Unlink(instance->collisionLink);
}

void ComputeBoxHook(CInstance* instance)
{
    instance->ComputeBoundingBox(true);
}

bool SkipsQueries(const CInstance* item)
{
    return item->objectKind != kObjectKindInstance || item->IsDestroyed() || item->IsDeactivated();
}

// A hit of a line or rectangle filter: the result stops the search, a list collects on.
bool TakeHit(CollisionQuery& query, CInstance* item)
{
    if (query.list != nullptr)
    {
        query.list->push_back(item);
        return true;
    }
    query.result = item;
    return false;
}

}  // namespace

CollisionRTree* CollisionTree_Get()
{
    return g_tree.get();
}

CollisionRTree& CollisionTree_Ensure()
{
    if (g_tree == nullptr)
    {
        g_tree = std::make_unique<CollisionRTree>(kCollisionTreeChunkNodes);
    }
    return *g_tree;
}

// kObjectFlagTreeAllowed is a precondition: without it, neither a solid instance nor one of a
// member object needs the tree. With it, any one of the three conditions below is enough.
bool InstanceNeedsTree(const CInstance* instance)
{
    const CGameObject* object = instance->object;
    if (object == nullptr || (object->flags & kObjectFlagTreeAllowed) == 0)
    {
        return false;
    }
    return g_allInstancesInTree || (object->flags & kMembershipFlags) != 0 ||
           (instance->instanceFlags & kInstanceSolid) != 0;
}

// Solid instances and objects that only carry kObjectFlagTreeMember are not queued: they can be
// found by another instance's search but do not start one. New entries go to the front, so the
// last one queued is the first to search.
void CInstance::QueueCollisionEvents()
{
    if (object != nullptr && (object->flags & kObjectFlagCollisionMember) != 0)
    {
        PushFront(g_collisionEventList, collisionLink);
    }
}

// Expects the new box to be stored in the instance already; oldBox is the one the present entry
// was filed under and serves to find it. A destroyed or deactivated instance that has no entry
// does not gain one.
void CInstance::UpdateTreeEntry(const BBox& oldBox)
{
    if ((instanceFlags & kInstanceInTree) == 0 && (IsDestroyed() || IsDeactivated()))
    {
        return;
    }
    if (!InstanceNeedsTree(this))
    {
        return;
    }
    CollisionRTree& tree = CollisionTree_Ensure();
    if ((instanceFlags & kInstanceInTree) != 0)
    {
        RemoveEntry(this, oldBox);
    }
    const BBox box = NormalisedBox(InstanceBox(this));
    tree.InsertInstance({box.left, box.top}, {box.right, box.bottom}, this);
    instanceFlags |= kInstanceInTree;
}

void CollisionTree_AddInstance(CInstance* instance)
{
    CollisionTree_Ensure();
    instance->ComputeBoundingBox(true);
    instance->QueueCollisionEvents();
}

void CollisionTree_FlushDirty()
{
    while (g_dirtyBoxList.next != &g_dirtyBoxList)
    {
        CInstance* instance = g_dirtyBoxList.next->instance;
        // Unlinked before the recomputation so that the loop moves on. Recomputing a box must not
        // mark the same instance dirty again, or this loop would not end.
        Unlink(instance->dirtyBoxLink);
        if (instance->IsDestroyed() || instance->IsDeactivated())
        {
            continue;
        }
        // The box is recomputed even when it is not marked stale.
        if (instance->GetSkeletonInstance() != nullptr)
        {
            // Copied before the bounds are replaced, because UpdateTreeEntry needs the former box
            // to find the entry.
            const BBox oldBox = InstanceBox(instance);
            if (!TakeSkeletonBounds(instance))
            {
                instance->ComputeBoundingBox(true);
            }
            instance->UpdateTreeEntry(oldBox);
        }
        else
        {
            instance->ComputeBoundingBox(true);
        }
    }
}

// Leaves an empty tree in place, where CollisionTree_Free leaves none. Neither touches the
// kInstanceInTree flags of instances; CollisionTree_Rebuild resets those.
void CollisionTree_Clear()
{
    g_tree = std::make_unique<CollisionRTree>(kCollisionTreeChunkNodes);
    ClearList(g_dirtyBoxList);
    ClearList(g_collisionEventList);
}

void CollisionTree_Free()
{
    g_tree.reset();
    ClearList(g_dirtyBoxList);
    ClearList(g_collisionEventList);
}

void CollisionTree_Rebuild(bool resetObjectFlags)
{
    g_tree = std::make_unique<CollisionRTree>(kCollisionTreeChunkNodes);
    const RoomInstances* room = g_runningRoom.Instances();
    if (room == nullptr)
    {
        return;
    }
    if (resetObjectFlags)
    {
        for (int32_t i = 0; i < g_objectCount; ++i)
        {
            if (CGameObject* object = FindGameObject(i))
            {
                // Drops the mark that queries set on objects, so an object without
                // kObjectFlagCollisionMember is entered again only when a query next asks for it.
                object->flags &= ~kObjectFlagTreeMember;
            }
        }
    }
    for (CInstance* instance = room->active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        // The tree is new and holds no entries. With the flag left set, UpdateTreeEntry would look
        // for an old entry to remove, and EnterForQuery would take the instance as present.
        instance->instanceFlags &= ~kInstanceInTree;
        instance->instanceFlags |= kInstanceBoxDirty;
        if (TakesPartInCollisions(instance))
        {
            PushFront(g_dirtyBoxList, instance->dirtyBoxLink);
            instance->QueueCollisionEvents();
        }
        if (!instance->IsDestroyed() && !instance->IsDeactivated() && instance->object != nullptr &&
            (instance->object->flags & kObjectFlagTreeAllowed) != 0)
        {
            instance->ComputeBoundingBox(true);
        }
    }
    for (CInstance* instance = room->deactivated.first; instance != nullptr;
         instance = instance->activeNext)
    {
        // Deactivated instances get no entry, but their flag must still be cleared: a stale one
        // would make EnterForQuery pass them over once they are active again.
        instance->instanceFlags &= ~kInstanceInTree;
    }
}

// Chooses between walking the instances and searching the tree, and enters missing instances
// before it answers kQueryTree. objectOut receives the object only for an object selector that is
// found, even if it has no instances; otherwise it is null.
int CollisionTree_PrepareQuery(int32_t selector, CGameObject** objectOut)
{
    if (objectOut != nullptr)
    {
        *objectOut = nullptr;
    }
    if (selector >= kFirstInstanceId)
    {
        return kQueryLinear;
    }
    if (selector == kSelectAll)
    {
        if (g_allInstancesInTree)
        {
            return kQueryTree;
        }
        // Set once so that later calls return early, and so that InstanceNeedsTree lets instances
        // of tree-allowed objects in from now on.
        g_allInstancesInTree = true;
        for (int32_t i = 0; i < g_objectCount; ++i)
        {
            CGameObject* object = FindGameObject(i);
            if (object == nullptr || (object->flags & kMembershipFlags) != 0)
            {
                continue;
            }
            object->flags |= kObjectFlagTreeMember;
            // Walks only the object's own instances, because the outer loop reaches descendant
            // objects by themselves.
            for (auto* node = object->instances.First(); node != nullptr; node = node->next)
            {
                EnterForQuery(node->value);
            }
        }
        return kQueryTree;
    }
    CGameObject* object = FindGameObject(selector);
    if (object == nullptr)
    {
        return kQueryNothing;
    }
    if (objectOut != nullptr)
    {
        *objectOut = object;
    }
    const int32_t count = object->instancesWithDescendants.Count();
    if (count == 0)
    {
        return kQueryNothing;
    }
    // With fewer instances than the tree has levels, walking them costs less than descending. At
    // root level 3, two instances are walked and three go to the tree.
    if (g_tree != nullptr && count < g_tree->RootLevel())
    {
        return kQueryLinear;
    }
    if ((object->flags & kMembershipFlags) != 0 || g_allInstancesInTree)
    {
        return kQueryTree;
    }
    object->MarkInCollisionTree();
    for (auto* node = object->instancesWithDescendants.First(); node != nullptr; node = node->next)
    {
        EnterForQuery(node->value);
    }
    return kQueryTree;
}

void InstallCollisionHooks()
{
    g_instanceHooks.markCollisionDirty = &MarkDirty;
    g_instanceHooks.removeFromCollision = &RemoveFromCollisionHook;
    g_instanceHooks.computeBoundingBox = &ComputeBoxHook;
}

// ------------------------------------------------------------------------------------------------
// Filters
// ------------------------------------------------------------------------------------------------

bool CollisionTargetMatches(const CInstance* instance, int32_t target, bool instanceFilter)
{
    if (target == kSelectAll)
    {
        return true;
    }
    if (target >= kFirstInstanceId)
    {
        return instance->id == target;
    }
    // A negative target other than kSelectAll is only reported; the object comparison below still
    // decides. instanceFilter changes nothing but the wording.
    if (target < 0)
    {
        DebugPrintf("%s", instanceFilter ? "Not sure if this should happen"
                                         : "not sure if this should happen");
    }
    return instance->objectIndex == target ||
           (instance->object != nullptr && instance->object->InheritsFrom(target));
}

// As in all the filters here, true means carry on searching and false ends the search, so items
// that are skipped or missed return true.
bool CollisionFilter_Line(CInstance* item, void* user)
{
    auto& query = *static_cast<CollisionQuery*>(user);
    if (SkipsQueries(item) || !CollisionTargetMatches(item, query.target, false) ||
        (query.notMe && item == query.self))
    {
        return true;
    }
    if (!item->CollisionLine(query.x1, query.y1, query.x2, query.y2, query.precise))
    {
        return true;
    }
    return TakeHit(query, item);
}

bool CollisionFilter_Rectangle(CInstance* item, void* user)
{
    auto& query = *static_cast<CollisionQuery*>(user);
    if (SkipsQueries(item) || !CollisionTargetMatches(item, query.target, false) ||
        (query.notMe && item == query.self))
    {
        return true;
    }
    if (!item->CollisionRectangle(query.x1, query.y1, query.x2, query.y2, query.precise))
    {
        return true;
    }
    return TakeHit(query, item);
}

// Tests the item against the mask of query.self, which must therefore be set. That instance is
// left out whether or not notMe is set.
bool CollisionFilter_Placement(CInstance* item, void* user)
{
    auto& query = *static_cast<CollisionQuery*>(user);
    if (SkipsQueries(item) || item == query.self ||
        !CollisionTargetMatches(item, query.target, true))
    {
        return true;
    }
    if (!item->CollisionInstance(query.self, false))
    {
        return true;
    }
    return TakeHit(query, item);
}

bool CollisionFilter_Meeting(CInstance* item, void* user)
{
    auto& query = *static_cast<CollisionQuery*>(user);
    if (SkipsQueries(item) || item->id == query.self->id ||
        !CollisionTargetMatches(item, query.target, false))
    {
        return true;
    }
    if (!item->CollisionInstance(query.self, false))
    {
        return true;
    }
    // The answer is given through free alone, which is cleared but never set here, so it must be
    // true when the search starts. One hit is enough to stop.
    query.free = false;
    return false;
}

// Ignores query.target: any solid instance other than query.self counts.
bool CollisionFilter_Solid(CInstance* item, void* user)
{
    auto& query = *static_cast<CollisionQuery*>(user);
    if (SkipsQueries(item) || (item->instanceFlags & kInstanceSolid) == 0 ||
        item->id == query.self->id)
    {
        return true;
    }
    if (!item->CollisionInstance(query.self, false))
    {
        return true;
    }
    query.free = false;
    return false;
}

// The return value tells whether there was a tree to search, not whether anything was hit; hits
// reach the caller only through the callback.
bool CollisionTree_SearchBox(const BBox& box, CollisionRTree::Callback callback, void* user)
{
    if (g_tree == nullptr)
    {
        return false;
    }
    const BBox n = NormalisedBox(box);
    g_tree->Search({n.left, n.top}, {n.right, n.bottom}, callback, user);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Lists
// ------------------------------------------------------------------------------------------------

bool OnDirtyBoxList(const CInstance* instance)
{
    return instance->dirtyBoxLink.owner == &g_dirtyBoxList;
}

bool OnCollisionEventList(const CInstance* instance)
{
    return instance->collisionLink.owner == &g_collisionEventList;
}

int32_t DirtyBoxListCount()
{
    return CountList(g_dirtyBoxList);
}

int32_t CollisionEventListCount()
{
    return CountList(g_collisionEventList);
}

// The instance is off the list when it is returned, so it can be queued again while the caller
// works on it. Null means the list is empty.
CInstance* CollisionEventList_PopFront()
{
    if (g_collisionEventList.next == &g_collisionEventList)
    {
        return nullptr;
    }
    CInstance* instance = g_collisionEventList.next->instance;
    Unlink(instance->collisionLink);
    return instance;
}

// Unlike QueueCollisionEvents, this does not check the object's flags.
void CollisionEventList_PushFront(CInstance* instance)
{
    PushFront(g_collisionEventList, instance->collisionLink);
}

void CollisionEventList_Clear()
{
    ClearList(g_collisionEventList);
}

}  // namespace runner
