// The live room's instances: the copy of a template at room start, the creation of placed and
// run-time instances, the two instance lists, the removal pass and the activation changes.
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GameFormat.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/ViewCamera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace runner
{

// Keeps a room's instances from creation to deletion. New, added and placed instances are pinned,
// linked into the active list by depth, entered in the global id map and offered to the collision
// tree; the removal paths undo the layer, map and list links before the instance is deleted or
// detached. Activation changes and destruction are only marked on an instance, and a later pass
// moves or deletes it, so a list walk has to take the next pointer before it touches the current
// instance. CopyFrom builds a live room from a template, and Free tears it down.
CPhysicsWorld* CurrentPhysicsWorld()
{
    return g_runningRoom != nullptr ? g_runningRoom->physicsWorld : nullptr;
}

namespace
{

// More removals than this in one pass drop the collision tree and build it again once.
constexpr int32_t kTreeRebuildRemovals = 250;
// How many placed instances ahead a room start fetches the layer element of.
constexpr size_t kElementFetchAhead = 8;

// A copy of one instance of another room: a blank instance filled from the source.
CInstance* CopyInstance(const CInstance* source, bool addToObjectLists)
{
    // The blank starts with id 0 and the internal object's index, and CopyFrom then fills it. The
    // callers read the copy's id for the map, so they do that after this returns.
    auto* copy = new CInstance(0.0f, 0.0f, 0, g_internalObjectIndex, false);
    copy->CopyFrom(source, addToObjectLists);
    Room_PinInstance(copy);
    return copy;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The depth runs
// ------------------------------------------------------------------------------------------------

CInstance** RoomDepthRun::LastAt(float depth)
{
    // The first few distinct depths sit in two parallel arrays and are found by a straight scan.
    // Depth i of one array belongs to instance i of the other, so the two have to grow together.
    for (size_t i = 0; i < depths_.size(); ++i)
    {
        if (depths_[i] == depth)
        {
            return &lastAtFew_[i];
        }
    }
    // The map takes entries once the arrays are full, so while they still have room a miss here is
    // final and the map lookup can be skipped.
    if (depths_.size() < kFewDepths)
    {
        return nullptr;
    }
    auto known = lastAt_.find(depth);
    return known != lastAt_.end() ? &known->second : nullptr;
}

// Remembers a depth that LastAt did not find. It adds and does not replace: a known depth is
// updated through the pointer LastAt returned.
void RoomDepthRun::SetLastAt(float depth, CInstance* instance)
{
    // NaN compares unequal to itself, so LastAt could not find such an entry again and each
    // further NaN depth would use up another slot.
    if (std::isnan(depth))
    {
        return;
    }
    if (depths_.size() < kFewDepths)
    {
        depths_.push_back(depth);
        lastAtFew_.push_back(instance);
        return;
    }
    lastAt_.emplace(depth, instance);
}

// Adds an instance to the list without walking it when another of the same depth went in before.
// With depths 100, 200, 100 the third instance is linked straight behind the first, because the
// next one's 200 is above 100. If the remembered instance no longer fits, the ordinary sorted
// insert does the work. Both ways, the newcomer becomes the remembered one for its depth.
void RoomDepthRun::Insert(CInstance* instance)
{
    const float depth = instance->depth;
    CInstance** known = LastAt(depth);
    CInstance* after = known != nullptr ? *known : nullptr;
    // The remembered instance is the walk's stop when it still holds that depth in the list and
    // nothing behind it is at or above the depth.
    if (after != nullptr && after->sortedDepth == depth && RoomList_Holds(list_, after) &&
        (after->activeNext == nullptr || after->activeNext->sortedDepth > depth))
    {
        // The links are set by hand here, so the neighbour's back link (or the list's tail), the
        // sorted depth and the count all have to be kept up as well.
        instance->activePrevious = after;
        instance->activeNext = after->activeNext;
        (after->activeNext != nullptr ? after->activeNext->activePrevious : list_.last) = instance;
        after->activeNext = instance;
        instance->sortedDepth = depth;
        ++list_.count;
    }
    else
    {
        RoomList_InsertByDepth(list_, instance);
    }
    if (known != nullptr)
    {
        *known = instance;
    }
    else
    {
        SetLastAt(depth, instance);
    }
}

// Marks the bounding box and collision state of instances that show this sprite as out of date.
// Deactivated instances are covered too, since they may come back to the active list later with
// the box they had. Without a running room there is nothing to mark.
void Room_InvalidateSpriteBoxes(int32_t sprite)
{
    if (g_runningRoom == nullptr)
    {
        return;
    }
    for (const RoomInstanceList* list : {&g_runningRoom->active, &g_runningRoom->deactivated})
    {
        for (CInstance* instance = list->first; instance != nullptr;
             instance = instance->activeNext)
        {
            if (instance->spriteIndex == sprite)
            {
                instance->instanceFlags |= kInstanceBoxDirty;
                instance->MarkCollisionDirty();
            }
        }
    }
}

// Gives an object the tree flag when an ancestor already has a collision role. For a parent chain
// A, B, C with the flag on A, an instance of C makes the walk pass B, reach A and flag C itself; B
// stays as it was. The next instance of C returns at the first test, without a walk.
void Room_InheritCollisionRole(CInstance* instance)
{
    CGameObject* object = instance->object;
    if (object == nullptr ||
        (object->flags & (kObjectFlagCollisionMember | kObjectFlagTreeMember)) != 0)
    {
        return;
    }
    for (CGameObject* ancestor = object->parent; ancestor != nullptr; ancestor = ancestor->parent)
    {
        if ((ancestor->flags & (kObjectFlagCollisionMember | kObjectFlagTreeMember)) != 0)
        {
            object->flags |= kObjectFlagTreeMember;
            return;
        }
    }
}

void CGameRoom::InsertActiveByDepth(CInstance* instance)
{
    RoomList_InsertByDepth(active, instance);
    // The instance built-ins' cached array of active instances must see a newcomer.
    g_activeArrayStale = true;
}

// Takes the instance out of whichever list holds it. The flag picks the list to try first, but
// membership is checked as well, so an instance in neither list leaves both lists and their counts
// alone.
void CGameRoom::UnlinkInstance(CInstance* instance)
{
    if ((instance->instanceFlags & kInstanceInDeactivatedList) != 0 &&
        RoomList_Holds(deactivated, instance))
    {
        RoomList_Unlink(deactivated, instance);
    }
    else if (RoomList_Holds(active, instance))
    {
        RoomList_Unlink(active, instance);
    }
}

// ------------------------------------------------------------------------------------------------
// Creation
// ------------------------------------------------------------------------------------------------

CInstance* CGameRoom::CreateInstance(float x, float y, float depth, int32_t objectIndex)
{
    // Instances belong to the room, which deletes them.
    auto* instance = new CInstance(x, y, ++g_lastInstanceId, objectIndex, true);
    // The depth has to be in place before the sorted insert below, which orders the list by it.
    instance->depth = depth;
    instance->CreatePhysicsFixture(physicsWorld);
    Room_PinInstance(instance);
    InsertActiveByDepth(instance);
    g_instanceMap.Insert(instance->id, instance);
    RoomLayers_BindInstance(this, instance);
    // The object's collision role is settled before the instance is offered to the tree, so the
    // first instance of a child object already carries the inherited flag.
    Room_InheritCollisionRole(instance);
    CollisionTree_AddInstance(instance);
    return instance;
}

// As CreateInstance, but the layer is given and supplies the depth, and the instance is added to
// that very layer instead of having one found for it. A null layer returns null before an instance
// id is used up.
CInstance* CGameRoom::CreateInstanceOnLayer(float x, float y, CRoomLayer* layer,
                                            int32_t objectIndex)
{
    if (layer == nullptr)
    {
        return nullptr;
    }
    auto* instance = new CInstance(x, y, ++g_lastInstanceId, objectIndex, true);
    instance->depth = static_cast<float>(layer->depth);
    instance->CreatePhysicsFixture(physicsWorld);
    Room_PinInstance(instance);
    InsertActiveByDepth(instance);
    g_instanceMap.Insert(instance->id, instance);
    RoomLayers_AddInstanceToLayer(this, layer, instance);
    Room_InheritCollisionRole(instance);
    CollisionTree_AddInstance(instance);
    return instance;
}

// Takes in an instance that already exists: it keeps its own id and depth, and no physics fixture
// is made for it here.
void CGameRoom::AddInstance(CInstance* instance)
{
    Room_PinInstance(instance);
    InsertActiveByDepth(instance);
    g_instanceMap.Insert(instance->id, instance);
    RoomLayers_BindInstance(this, instance);
    Room_InheritCollisionRole(instance);
    CollisionTree_AddInstance(instance);
}

// ------------------------------------------------------------------------------------------------
// Removal
// ------------------------------------------------------------------------------------------------

void CGameRoom::RemoveInstance(CInstance* instance, bool unpin)
{
    // The layer and the id map are told while the instance is still whole, because the map entry
    // is looked up by its id and the deletion below ends its life.
    RoomLayers_RemoveInstance(this, instance);
    g_instanceMap.Remove(instance->id, instance);
    UnlinkInstance(instance);
    // With unpin the instance is deleted and the caller's pointer is dead on return. Otherwise it
    // is detached and lives on in the caller's hands.
    if (unpin)
    {
        Room_DeleteInstance(instance);
        return;
    }
    instance->Detach();
}

// Removes an instance that will go on living elsewhere, such as one carried to the next room. The
// object pointer is read before the removal and put back after it, so the instance still knows its
// object whatever detaching did to that field.
void CGameRoom::RemoveInstanceKeepObject(CInstance* instance)
{
    CGameObject* object = instance->object;
    RemoveInstance(instance, false);
    instance->object = object;
}

void CGameRoom::DeleteActiveInstances()
{
    // The instances go in the order they sit in memory, not in the active list's depth order:
    // each deletion then meets its instance, its list nodes and the blocks the allocator merges
    // next to the last one, so a room of tens of thousands of instances is not paced by a cache
    // miss at every step. Nothing a deletion runs looks at the order.
    std::vector<CInstance*> order;
    order.reserve(static_cast<size_t>(active.count));
    // The pointers are gathered before anything is deleted, since each unlink changes the list
    // being walked.
    for (CInstance* instance = active.first; instance != nullptr; instance = instance->activeNext)
    {
        order.push_back(instance);
    }
    // std::less gives pointers a total order even when they belong to separate allocations, which
    // the plain < operator does not promise.
    std::sort(order.begin(), order.end(), std::less<>());
    for (CInstance* instance : order)
    {
        RoomList_Unlink(active, instance);
        RemoveFromDeferredLists(instance);
        RoomLayers_RemoveInstance(this, instance);
        g_instanceMap.Remove(instance->id, instance);
        Room_DeleteInstance(instance);
    }
}

void CGameRoom::DeleteDeactivatedInstances()
{
    // Each round unlinks the head, so the loop ends when the list is empty and needs no saved next
    // pointer.
    while (deactivated.first != nullptr)
    {
        CInstance* instance = deactivated.first;
        RoomList_Unlink(deactivated, instance);
        RoomLayers_RemoveInstance(this, instance);
        g_instanceMap.Remove(instance->id, instance);
        Room_DeleteInstance(instance);
    }
}

// Runs the clean-up event for the persistent instances of the active list, which are the ones Free
// passes over. The next pointer is read before the event runs, as the event is game code that may
// change the current instance.
void CGameRoom::RunPersistentCleanUp()
{
    CInstance* instance = active.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        if ((instance->instanceFlags & kInstancePersistent) != 0)
        {
            PerformInstanceEvent(instance, instance, kEventCleanUp, 0);
        }
        instance = next;
    }
}

void CGameRoom::RemoveDeadInstances()
{
    // The count of destroyed instances lets a pass with nothing to remove end without walking
    // either list.
    if (g_destroyedInstanceCount <= 0)
    {
        return;
    }
    // Decided before the walk, because the count falls with every removal. With 250 destroyed
    // instances the tree is kept; with 251 it is freed here and built once at the end.
    const bool rebuildTree = g_destroyedInstanceCount > kTreeRebuildRemovals;
    if (rebuildTree)
    {
        CollisionTree_Free();
    }
    const auto removeFrom = [this](RoomInstanceList& list) {
        CInstance* instance = list.first;
        // The walk stops as soon as the count reaches zero, so the tail of a long list is not
        // visited once the last destroyed instance is gone.
        while (instance != nullptr && g_destroyedInstanceCount > 0)
        {
            CInstance* next = instance->activeNext;
            if (instance->IsDestroyed())
            {
                // Every holder of the pointer lets go before the deletion: the pending depth
                // changes, the layer, the id map and the list.
                g_depthChangeList.Remove(instance);
                RoomLayers_RemoveInstance(this, instance);
                g_instanceMap.Remove(instance->id, instance);
                RoomList_Unlink(list, instance);
                Room_DeleteInstance(instance);
                --g_destroyedInstanceCount;
            }
            instance = next;
        }
    };
    removeFrom(active);
    if (g_destroyedInstanceCount > 0)
    {
        removeFrom(deactivated);
    }
    if (rebuildTree)
    {
        CollisionTree_Rebuild(false);
    }
    // Set outright, so a count higher than the number of instances found does not carry over into
    // the next pass.
    g_destroyedInstanceCount = 0;
}

// ------------------------------------------------------------------------------------------------
// Activation
// ------------------------------------------------------------------------------------------------

void CGameRoom::ApplyActivationChanges()
{
    // Activations first: a deactivated-list instance no longer marked deactivated goes back into
    // the active list by depth and rejoins its object's lists.
    CInstance* instance = deactivated.first;
    while (instance != nullptr)
    {
        // Moving an instance to the other list rewrites its next pointer, so the old one is kept
        // first. Otherwise the walk would carry on in the wrong list.
        CInstance* next = instance->activeNext;
        if (!instance->IsDeactivated())
        {
            RoomList_Unlink(deactivated, instance);
            InsertActiveByDepth(instance);
            instance->instanceFlags &= ~kInstanceInDeactivatedList;
            if (instance->object != nullptr)
            {
                instance->object->AddInstance(instance, instance->objectLists);
            }
            RoomLayers_UpdateInstanceOrder(this, instance);
        }
        instance = next;
    }
    // Then deactivations: an active-list instance marked deactivated goes to the tail of the
    // deactivated list and leaves its object's lists.
    instance = active.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        // The mark says what was asked for and the flag says which list the instance is in. An
        // instance is moved when the two disagree, so those put back by the first loop are left
        // alone here.
        if (instance->IsDeactivated() &&
            (instance->instanceFlags & kInstanceInDeactivatedList) == 0)
        {
            RoomList_Unlink(active, instance);
            RoomList_Append(deactivated, instance);
            if (instance->object != nullptr)
            {
                instance->object->RemoveInstance(instance->objectLists);
            }
            instance->instanceFlags |= kInstanceInDeactivatedList;
            RoomLayers_UpdateInstanceOrder(this, instance);
        }
        instance = next;
    }
}

// ------------------------------------------------------------------------------------------------
// Copy and free
// ------------------------------------------------------------------------------------------------

void CGameRoom::CopyFrom(const CGameRoom* source, bool clearFirst, bool createInstances)
{
    // With clearFirst and a null source, the call simply empties the room.
    if (clearFirst)
    {
        Clear();
    }
    if (source == nullptr)
    {
        return;
    }
    const CGameRoom& s = *source;
    caption = s.caption;
    width = s.width;
    height = s.height;
    speed = s.speed;
    persistent = s.persistent;
    backgroundColour = s.backgroundColour;
    showBackgroundColour = s.showBackgroundColour;
    creationCodeName = s.creationCodeName;
    creationCode = s.creationCode;
    physicsWorldFlag = s.physicsWorldFlag;
    gravityX = s.gravityX;
    gravityY = s.gravityY;
    pixelsToMetres = s.pixelsToMetres;
    name = s.name;
    formatLevel = s.formatLevel;
    for (size_t i = 0; i < kRoomBackgroundSlots; ++i)
    {
        backgrounds[i] = s.backgrounds[i];
    }
    viewsEnabled = s.viewsEnabled;
    clearWithWindowColour = s.clearWithWindowColour;
    clearDisplayBuffer = s.clearDisplayBuffer;
    for (size_t i = 0; i < kRoomViewCount; ++i)
    {
        // The surface a view draws into stays the room's own.
        const int32_t surface = views[i].surfaceId;
        views[i] = s.views[i];
        views[i].surfaceId = surface;
        // A running room never changes its template's cameras: its views get clones.
        views[i].cameraId = -1;
        // The clone replaces the -1 set above. If no camera could be cloned, the view keeps -1 and
        // does not point at the template's camera.
        if (g_version2)
        {
            if (CViewCamera* clone = g_CM().CloneCamera(s.views[i].cameraId))
            {
                views[i].cameraId = clone->id;
            }
        }
    }
    // A source with a physics world gives this room a copy of its settings and gravity.
    delete physicsWorld;
    physicsWorld = s.physicsWorld != nullptr ? new CPhysicsWorld(*s.physicsWorld) : nullptr;
    PlacedElements placedElements;
    // The layers come before the instances: this call fills the table of copied instance elements
    // that the placement loop below looks ids up in.
    RoomLayers_CopyRoom(this, source, &placedElements);

    // A room without an entry of its own shares the source's records through shared pointers. One
    // that owns its entry gets separate copies of the instance and tile lists, and a fresh record
    // that takes over the speed alone.
    if (!ownsEntry)
    {
        entry = s.entry;
        instanceEntries = s.instanceEntries;
        tileEntries = s.tileEntries;
    }
    else
    {
        auto own = std::make_shared<RoomRecord>();
        own->speed = s.entry != nullptr ? s.entry->speed : 0;
        entry = std::move(own);
        instanceEntries = s.instanceEntries != nullptr
                              ? std::make_shared<const RoomInstanceEntries>(*s.instanceEntries)
                              : nullptr;
        tileEntries = s.tileEntries != nullptr
                          ? std::make_shared<const RoomTileEntries>(*s.tileEntries)
                          : nullptr;
        tileCount = static_cast<int32_t>(TileEntries().size());
    }

    if (createInstances && s.entry != nullptr)
    {
        tileCount = static_cast<int32_t>(s.TileEntries().size());
        const RoomInstanceEntries& placed = s.InstanceEntries();
        createdInstanceIds.clear();
        createdInstanceIds.reserve(placed.size());
        // Placed instances often share a few depths, so the run remembers the last one at each
        // depth and spares most inserts a walk through the list.
        RoomDepthRun placedRun(active);
        int32_t filledElements = 0;
        size_t onLayers = 0;
        for (size_t i = 0; i < placed.size(); ++i)
        {
            const RoomInstanceEntry& e = placed[i];
            // The elements lie in layer order, the instances are made in id order: the element
            // and the id map's entry of the instance a few places on are fetched while this one
            // is made.
            if (i + kElementFetchAhead < placed.size())
            {
                const int32_t aheadId = placed[i + kElementFetchAhead].id;
                __builtin_prefetch(placedElements.At(aheadId));
                g_instanceMap.Prefetch(aheadId);
            }
            // Skipped are entries with no valid object and entries whose id belongs to a carried
            // instance; making the latter would put a second instance under the same id.
            if (e.objectIndex < 0 || !Object_Exists(e.objectIndex) || Room_IsCarried(e.id))
            {
                continue;
            }
            auto* instance = new CInstance(static_cast<float>(e.x), static_cast<float>(e.y), e.id,
                                           e.objectIndex, true);
            instance->creationCode = GetCodeByIndex(e.creationCode);
            instance->preCreationCode = GetCodeByIndex(e.preCreationCode);
            instance->SetImageXScale(e.xScale);
            instance->SetImageYScale(e.yScale);
            instance->imageSpeed = e.imageSpeed;
            instance->imageIndex = static_cast<float>(e.imageIndex);
            // The entry's colour holds alpha in its top byte and the blend in the lower 24 bits.
            // 0x80FFFFFF gives blend 0xFFFFFF and alpha 128 / 255, about 0.5.
            instance->blend = e.colour & 0xFFFFFFu;
            instance->UpdateSimpleDrawFlag();
            instance->alpha = static_cast<float>(e.colour >> 24) / 255.0f;
            instance->UpdateSimpleDrawFlag();
            instance->SetImageAngle(e.rotation);
            SetCurrentEvent({e.objectIndex, CurrentEvent().type, CurrentEvent().number});
            instance->CreatePhysicsFixture(physicsWorld);
            if (RoomLayers_AddPlacedInstance(this, instance, e.id, &placedElements))
            {
                ++filledElements;
            }
            if ((instance->instanceFlags & kInstanceOnLayer) != 0)
            {
                ++onLayers;
            }
            Room_PinInstance(instance);
            placedRun.Insert(instance);
            // The depth run links straight into the active list and bypasses InsertActiveByDepth,
            // so the cached array has to be marked stale here.
            g_activeArrayStale = true;
            g_instanceMap.Insert(instance->id, instance);
            CollisionTree_AddInstance(instance);
            createdInstanceIds.push_back(instance->id);
        }
        // Every copied instance element filled (each by one instance) and every instance on a
        // layer: the room start has no instance left to bind.
        layers.startBound = g_version2 && filledElements == placedElements.instanceElements &&
                            onLayers == createdInstanceIds.size();
        layers.startLayers = std::move(placedElements.mixedLayers);
        const RoomTileEntries& tileList = s.TileEntries();
        tiles.clear();
        tiles.reserve(tileList.size());
        for (const RoomTileEntry& t : tileList)
        {
            CRoomTile tile;
            tile.x = static_cast<float>(t.x);
            tile.y = static_cast<float>(t.y);
            tile.depth = static_cast<float>(t.depth);
            tile.backgroundIndex = t.backgroundIndex;
            tile.left = t.left;
            tile.top = t.top;
            tile.width = t.width;
            tile.height = t.height;
            tile.id = t.id;
            tile.xScale = t.xScale;
            tile.yScale = t.yScale;
            tile.colour = t.colour & 0xFFFFFFu;
            tile.alpha = static_cast<float>(t.colour >> 24) / 255.0f;
            tile.visible = true;
            tiles.push_back(tile);
        }
    }
    else if (!ownsEntry)
    {
        tileCount = s.tileCount;
        tiles = s.tiles;
    }

    // Instances the source itself holds are copied as well, on top of those made from the placed
    // entries.
    for (const CInstance* instance = s.active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        CInstance* copy = CopyInstance(instance, true);
        InsertActiveByDepth(copy);
        g_instanceMap.Insert(copy->id, copy);
    }
    for (const CInstance* instance = s.deactivated.first; instance != nullptr;
         instance = instance->activeNext)
    {
        // False keeps the copy out of its object's lists, matching the rule that a deactivated
        // instance is not in them. The flag set below records which list it is in, as
        // UnlinkInstance and the activation pass rely on it.
        CInstance* copy = CopyInstance(instance, false);
        RoomList_Append(deactivated, copy);
        copy->instanceFlags |= kInstanceInDeactivatedList;
        g_instanceMap.Insert(copy->id, copy);
    }
}

void CGameRoom::Free()
{
    CGameRoom* const previous = g_runningRoom;
    // The room being freed acts as the running room while its clean-up events and removals run;
    // the earlier one is put back at the end.
    g_runningRoom = this;
    if (g_version2)
    {
        CInstance* instance = active.first;
        while (instance != nullptr)
        {
            CInstance* next = instance->activeNext;
            // Destroyed, deactivated and persistent instances get no clean-up event here.
            if ((instance->instanceFlags &
                 (kInstanceDestroyed | kInstanceDeactivated | kInstancePersistent)) == 0)
            {
                PerformInstanceEvent(instance, instance, kEventCleanUp, 0);
            }
            instance = next;
        }
    }
    // The carried instances survive the room.
    for (const CarriedInstance& carried : g_roomSwitch.carry)
    {
        if (RoomList_Holds(active, carried.instance) ||
            RoomList_Holds(deactivated, carried.instance))
        {
            // Carried instances have to leave the lists before Clear, so that they are no longer
            // among the room's own instances when it is emptied.
            RemoveInstanceKeepObject(carried.instance);
        }
    }
    ownsEntry = false;
    Clear();
    delete physicsWorld;
    physicsWorld = nullptr;
    // If this was the running room, the global becomes null and does not keep pointing at a room
    // that has been freed.
    g_runningRoom = previous == this ? nullptr : previous;
}

}  // namespace runner
