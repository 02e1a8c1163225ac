#include "Files/Instance/CInstance.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GameFormat.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/InstanceHooks.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Platform/MemoryManager.h"

#include <algorithm>

namespace runner
{

VKObjectBase* g_instancePrototype = nullptr;
int64_t g_eventPassCounter = 0;

namespace
{

void FreePhysicsObject(CInstance* instance)
{
    if (instance->physicsObject != nullptr && g_instanceHooks.freePhysicsObject != nullptr)
    {
        g_instanceHooks.freePhysicsObject(instance);
    }
}

void SelfLink(InstanceListLink& link, CInstance* instance)
{
    link.next = &link;
    link.previous = &link;
    link.owner = nullptr;
    link.instance = instance;
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The with list: instances linked through their with link, in link order.
InstanceListLink g_withList{&g_withList, &g_withList, &g_withList, nullptr};

const PathTimelineBlock kDefaultPathTimeline{};

// Releases every variable of the instance and its map.
void ReleasePropertyMap(VKObjectBase* object)
{
    if (object->propertyMap == nullptr)
    {
        return;
    }
    for (auto& entry : *object->propertyMap)
    {
        RValue* slot = entry.value;
        if (HoldsReference(slot->kind))
        {
            FreeValue(slot);
        }
        ReleaseValueSlot(slot);
    }
    delete object->propertyMap;
    object->propertyMap = nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Construction and teardown
// ------------------------------------------------------------------------------------------------

CInstance::CInstance(float xIn, float yIn, int32_t idIn, int32_t objectIndexIn,
                     bool addToObjectLists)
    : VKObjectBase(0, kKindUnset)
{
    objectKind = kObjectKindInstance;
    RegisterNewObject(this);
    SelfLink(collisionLink, this);
    SelfLink(dirtyBoxLink, this);
    SelfLink(withLink, this);
    SetObjectIndex(objectIndexIn, addToObjectLists);
    x = xStart = xPrevious = xIn;
    y = yStart = yPrevious = yIn;
    id = idIn;
    eventPassStamp = g_eventPassCounter;
    if (g_instancePrototype == nullptr)
    {
        g_instancePrototype = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        g_instancePrototype->className = "[[Instance]]";
        AddGCRoot(g_instancePrototype);
    }
    prototype = g_instancePrototype;
    WriteBarrier(this, prototype);
}

void CInstance::Teardown()
{
    RemoveFromDeferredLists(this);
    // The physics object destroys its body in the world that owns it.
    FreePhysicsObject(this);
    RemoveFromCollision();
    LeaveObject();
    if (previousObject != nullptr)
    {
        previousObject->RemoveInstance(objectLists);
        previousObject = nullptr;
    }
    // Nodes that no removal above found (filed twice, or under parents since changed) go too:
    // no list may keep a gone instance.
    objectLists.LeaveAll();
    FreeSkeleton();
    UnlinkWithList();
}

CInstance::~CInstance()
{
    Teardown();
    g_instanceMap.Remove(id, this);
    RUNNER_FREE(pathTimeline);
    pathTimeline = nullptr;
    owningSequence = nullptr;
    if (objectTableIndex >= 0)
    {
        ReleaseGCObjectEntry(this);
        objectTableIndex = -1;
    }
}

void CInstance::DetachWeakRefs()
{
    Teardown();
    VKObjectBase::DetachWeakRefs();
}

bool CInstance::MarkDeep(uint32_t* bitmap, int bitCount)
{
    return VKObjectBase::MarkDeep(bitmap, bitCount);
}

void CInstance::FreeContents(bool keepMap)
{
    VKObjectBase::FreeContents(keepMap);
}

void CInstance::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    VKObjectBase::FreeContentsOnGCThread(deferred);
}

// ------------------------------------------------------------------------------------------------
// Binding to an object type
// ------------------------------------------------------------------------------------------------

void CInstance::LeaveObject()
{
    if (object != nullptr)
    {
        object->RemoveInstance(objectLists);
        object = nullptr;
    }
}

void CInstance::TakeObjectFlags()
{
    if (object->IsSolid())
    {
        instanceFlags |= kInstanceSolid | kInstanceBoxDirty;
        MarkCollisionDirty();
    }
    else
    {
        instanceFlags &= ~kInstanceSolid;
        if (!g_allInstancesInTree &&
            (object->flags & (kObjectFlagCollisionMember | kObjectFlagTreeMember)) == 0)
        {
            RemoveFromCollision();
        }
    }
    instanceFlags =
        object->IsVisible() ? instanceFlags | kInstanceVisible : instanceFlags & ~kInstanceVisible;
    instanceFlags = object->IsPersistent() ? instanceFlags | kInstancePersistent
                                           : instanceFlags & ~kInstancePersistent;
}

void CInstance::SetObjectIndex(int32_t newObjectIndex, bool addToObjectLists)
{
    // An index without object (-1 included) is stored as given: the instance then reports the
    // object it was asked for, never the first object type.
    objectIndex = newObjectIndex;
    LeaveObject();
    CGameObject* found = FindGameObject(newObjectIndex);
    if (found == nullptr)
    {
        return;
    }
    object = found;
    if (addToObjectLists)
    {
        object->AddInstance(this, objectLists);
    }
    maskIndex = object->mask;
    depth = static_cast<float>(object->depth);
    TakeObjectFlags();
    SetSpriteIndex(object->sprite);
    instanceFlags |= kInstanceBoxDirty;
    MarkCollisionDirty();
}

void CInstance::MarkCollisionDirty()
{
    if (SERVICE_FILLED(g_instanceHooks, markCollisionDirty))
    {
        g_instanceHooks.markCollisionDirty(this);
    }
}

void CInstance::RemoveFromCollision()
{
    if (SERVICE_FILLED(g_instanceHooks, removeFromCollision))
    {
        g_instanceHooks.removeFromCollision(this);
    }
}

// ------------------------------------------------------------------------------------------------
// Copy, change
// ------------------------------------------------------------------------------------------------

void CInstance::CopyFrom(const CInstance* source, bool addToObjectLists)
{
    LeaveObject();
    frameCountSeen = -1.0f;

    id = source->id;
    spriteIndex = source->spriteIndex;
    sequenceHead = source->sequenceHead;
    sequenceHeadPrevious = source->sequenceHeadPrevious;
    sequenceSpeedScale = source->sequenceSpeedScale;
    imageIndex = source->imageIndex;
    imageSpeed = source->imageSpeed;
    xScale = source->xScale;
    yScale = source->yScale;
    angle = source->angle;
    alpha = source->alpha;
    blend = source->blend;
    maskIndex = source->maskIndex;
    depth = source->depth;
    x = source->x;
    y = source->y;
    xStart = source->xStart;
    yStart = source->yStart;
    xPrevious = source->xPrevious;
    yPrevious = source->yPrevious;
    direction = source->direction;
    speed = source->speed;
    friction = source->friction;
    gravityDirection = source->gravityDirection;
    gravity = source->gravity;
    hspeed = source->hspeed;
    vspeed = source->vspeed;

    if ((source->instanceFlags & kInstanceBoxDirty) != 0)
    {
        instanceFlags |= kInstanceBoxDirty;
        MarkCollisionDirty();
    }
    else
    {
        instanceFlags &= ~kInstanceBoxDirty;
    }
    bboxLeft = source->bboxLeft;
    bboxTop = source->bboxTop;
    bboxRight = source->bboxRight;
    bboxBottom = source->bboxBottom;

    objectIndex = source->objectIndex;
    object = source->object;
    if (addToObjectLists && object != nullptr)
    {
        object->AddInstance(this, objectLists);
    }
    std::copy(std::begin(source->alarms), std::end(source->alarms), std::begin(alarms));

    if (source->propertyMap != nullptr)
    {
        ReleasePropertyMap(this);
        EnsurePropertyMap();
        BarrierOwnerScope owner(this);
        for (const auto& entry : *source->propertyMap)
        {
            const RValue* from = entry.value;
            auto* slot = static_cast<RValue*>(AllocValueSlot());
            slot->kind = from->kind;
            slot->flags = from->flags;
            if (HoldsReference(from->kind))
            {
                CopyRefValue(slot, from);
            }
            else
            {
                slot->i64 = from->i64;
            }
            propertyMap->Insert(entry.key, slot);
        }
    }

    // Identity and the membership bits (tree, deferred lists, room lists) stay this instance's
    // own: they describe where this record is linked, not the source's state.
    constexpr uint32_t kMembership =
        kInstanceInTree | kInstanceInDeactivatedList | kInstanceObjectChangePending;
    instanceFlags = (source->instanceFlags & ~kMembership) | (instanceFlags & kMembership);

    if (source->pathTimeline != nullptr)
    {
        const PathTimelineBlock& from = *source->pathTimeline;
        SetPathIndex(from.pathIndex);
        SetPathPosition(from.pathPosition);
        SetPathSpeed(from.pathSpeed);
        SetPathScale(from.pathScale);
        SetPathOrientation(from.pathOrientation);
        SetPathEndAction(from.pathEndAction);
        EnsurePathTimeline().pathPositionPrevious = from.pathPositionPrevious;
        SetTimelineIndex(from.timelineIndex);
        SetTimelinePositionPrevious(from.timelinePositionPrevious);
        SetTimelinePosition(from.timelinePosition);
        SetTimelineSpeed(from.timelineSpeed);
    }
    creationCode = source->creationCode;
    preCreationCode = source->preCreationCode;
    CopySkeletonFrom(*source);
    layerId = source->layerId;
}

void CInstance::ChangeObject(int32_t newObjectIndex)
{
    g_objectChangeList.Add(this);
    instanceFlags |= kInstanceObjectChangePending;
    if (previousObject == nullptr)
    {
        previousObject = object;
    }
    objectIndex = newObjectIndex;
    CGameObject* found = FindGameObject(newObjectIndex);
    if (found == nullptr)
    {
        object = nullptr;
        return;
    }
    object = found;
    maskIndex = object->mask;
    if (!g_version2)
    {
        depth = static_cast<float>(object->depth);
    }
    TakeObjectFlags();
    SetSpriteIndex(object->sprite);
    if (!g_version2)
    {
        g_depthChangeList.Add(this);
    }
    const RoomInstances* room = g_runningRoom.Instances();
    CPhysicsWorld* world = room != nullptr ? room->physicsWorld : nullptr;
    FreePhysicsObject(this);
    if (object->physics.usesPhysics)
    {
        CreatePhysicsFixture(world);
    }
    instanceFlags |= kInstanceBoxDirty;
    MarkCollisionDirty();
}

void CInstance::ApplyObjectChange()
{
    if (previousObject != nullptr)
    {
        previousObject->RemoveInstance(objectLists);
        previousObject = nullptr;
    }
    if (object != nullptr)
    {
        object->AddInstance(this, objectLists);
    }
    if (IsDeactivated() || (instanceFlags & kInstanceInDeactivatedList) != 0 ||
        g_runningRoom == nullptr)
    {
        return;
    }
    RoomInstanceList& list = g_runningRoom.Instances()->active;
    // Only an instance that the room's active list holds is moved.
    if (list.first != this && activePrevious == nullptr)
    {
        return;
    }
    const int32_t count = list.count;
    RoomList_Unlink(list, this);
    RoomList_InsertByDepth(list, this);
    list.count = count;
}

// ------------------------------------------------------------------------------------------------
// Activation
// ------------------------------------------------------------------------------------------------

namespace
{

void RaiseStaleness(uint32_t before, uint32_t after)
{
    if (before != after)
    {
        g_activeArrayStale = true;
        g_deactivatedArrayStale = true;
    }
}

}  // namespace

void CInstance::Deactivate()
{
    const uint32_t before = instanceFlags;
    if ((instanceFlags & kInstanceInDeactivatedList) == 0)
    {
        g_activationChangeList.Add(this);
    }
    instanceFlags |= kInstanceDeactivated;
    RaiseStaleness(before, instanceFlags);
}

void CInstance::Activate()
{
    const uint32_t before = instanceFlags;
    if ((instanceFlags & kInstanceInDeactivatedList) != 0)
    {
        g_activationChangeList.Add(this);
    }
    if (IsDeactivated())
    {
        MarkCollisionDirty();
    }
    instanceFlags &= ~kInstanceDeactivated;
    RaiseStaleness(before, instanceFlags);
}

void CInstance::SetDeactivated(bool deactivate)
{
    const uint32_t before = instanceFlags;
    if (!deactivate && IsDeactivated())
    {
        MarkCollisionDirty();
    }
    instanceFlags =
        deactivate ? instanceFlags | kInstanceDeactivated : instanceFlags & ~kInstanceDeactivated;
    RaiseStaleness(before, instanceFlags);
}

void CInstance::Detach()
{
    RemoveFromDeferredLists(this);
    RemoveFromCollision();
    LeaveObject();
}

// ------------------------------------------------------------------------------------------------
// The path and timeline block
// ------------------------------------------------------------------------------------------------

const PathTimelineBlock& CInstance::PathTimeline() const
{
    return pathTimeline != nullptr ? *pathTimeline : kDefaultPathTimeline;
}

PathTimelineBlock& CInstance::EnsurePathTimeline()
{
    if (pathTimeline == nullptr)
    {
        pathTimeline = static_cast<PathTimelineBlock*>(RUNNER_ALLOC(sizeof(PathTimelineBlock)));
        *pathTimeline = PathTimelineBlock{};
    }
    return *pathTimeline;
}

void CInstance::SetPathPosition(float value)
{
    EnsurePathTimeline().pathPosition = Clamp01(value);
}

void CInstance::SetPathPositionPrevious(float value)
{
    EnsurePathTimeline().pathPositionPrevious = Clamp01(value);
}

// ------------------------------------------------------------------------------------------------
// The with list
// ------------------------------------------------------------------------------------------------

void CInstance::LinkWithList()
{
    UnlinkWithList();
    withLink.previous = g_withList.previous;
    withLink.next = &g_withList;
    g_withList.previous->next = &withLink;
    g_withList.previous = &withLink;
    withLink.owner = &g_withList;
}

void CInstance::LinkWithListOnce()
{
    if (!InWithList())
    {
        LinkWithList();
    }
}

void CInstance::UnlinkWithList()
{
    if (withLink.owner == nullptr)
    {
        return;
    }
    withLink.previous->next = withLink.next;
    withLink.next->previous = withLink.previous;
    SelfLink(withLink, this);
}

CInstance* WithListFirst()
{
    if (g_withList.next == &g_withList)
    {
        return nullptr;
    }
    return g_withList.next->instance;
}

// ------------------------------------------------------------------------------------------------
// A room's two lists
// ------------------------------------------------------------------------------------------------

void RoomList_Append(RoomInstanceList& list, CInstance* instance)
{
    instance->activeNext = nullptr;
    instance->activePrevious = list.last;
    (list.last != nullptr ? list.last->activeNext : list.first) = instance;
    list.last = instance;
    ++list.count;
}

void RoomList_Unlink(RoomInstanceList& list, CInstance* instance)
{
    (instance->activePrevious != nullptr ? instance->activePrevious->activeNext : list.first) =
        instance->activeNext;
    (instance->activeNext != nullptr ? instance->activeNext->activePrevious : list.last) =
        instance->activePrevious;
    instance->activeNext = nullptr;
    instance->activePrevious = nullptr;
    --list.count;
}

void RoomList_InsertByDepth(RoomInstanceList& list, CInstance* instance)
{
    CInstance* after = list.last;
    while (after != nullptr && after->sortedDepth > instance->depth)
    {
        after = after->activePrevious;
    }
    if (after == nullptr)
    {
        instance->activePrevious = nullptr;
        instance->activeNext = list.first;
        (list.first != nullptr ? list.first->activePrevious : list.last) = instance;
        list.first = instance;
    }
    else
    {
        instance->activePrevious = after;
        instance->activeNext = after->activeNext;
        (after->activeNext != nullptr ? after->activeNext->activePrevious : list.last) = instance;
        after->activeNext = instance;
    }
    instance->sortedDepth = instance->depth;
    ++list.count;
}

bool RoomList_Holds(const RoomInstanceList& list, const CInstance* instance)
{
    // Only the head of a list has no previous instance.
    return instance->activePrevious != nullptr ? true : list.first == instance;
}

void Room_PinInstance(CInstance* instance)
{
    AddGCRoot(instance);
}

void Room_DeleteInstance(CInstance* instance)
{
    RemoveGCRoot(instance);
    delete instance;
}

// ------------------------------------------------------------------------------------------------
// Every instance at once
// ------------------------------------------------------------------------------------------------

void DeleteAllInstances()
{
    // Every instance goes, so the object types' instance lists are emptied at once: taking each
    // instance out of them one by one would search the lists, and cost the square of the count.
    Object_ClearAllInstanceLists();
    // Each deletion takes its instance out of every other list; the node goes first so the
    // destructor never meets it.
    for (CInstanceMap::Bucket& bucket : g_instanceMap.buckets_)
    {
        while (bucket.first != nullptr)
        {
            CInstance* instance = bucket.first->instance;
            g_instanceMap.Unlink(bucket, bucket.first);
            Room_DeleteInstance(instance);
        }
    }
    g_instanceMap.Clear();
}

bool Instance_DeleteObject(int32_t objectIndex)
{
    CGameObject* record = FindGameObject(objectIndex);
    if (record == nullptr)
    {
        return true;
    }
    while (record->instances.First() != nullptr)
    {
        CInstance* instance = record->instances.First()->value;
        record->RemoveInstance(instance->objectLists);
        if (instance->object == record)
        {
            instance->object = nullptr;
        }
    }
    // The descendants' instances leave the lists of the record's ancestors with the record.
    int32_t steps = 0;
    for (CGameObject* ancestor = record->parent; ancestor != nullptr && steps <= g_objectCount;
         ancestor = ancestor->parent, ++steps)
    {
        for (auto* node = record->instancesWithDescendants.First(); node != nullptr;
             node = node->next)
        {
            node->value->objectLists.Leave(&ancestor->instancesWithDescendants);
        }
        if (ancestor == record)
        {
            break;
        }
    }
    g_instanceMap.ForEach([record](CInstance* instance) {
        if (instance->object == record)
        {
            instance->object = nullptr;
        }
        if (instance->previousObject == record)
        {
            instance->previousObject = nullptr;
        }
    });
    return Object_Delete(objectIndex);
}

}  // namespace runner
