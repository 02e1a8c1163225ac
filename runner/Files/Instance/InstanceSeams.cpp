// Placeholder forms of the room-side services in InstanceSeams.h; each goes when its module
// lands.
#include "Files/Instance/InstanceSeams.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"

namespace runner
{

RunningRoom* g_runningRoom = nullptr;
int32_t g_pendingRoom = -1;
bool g_version2 = false;
int64_t g_eventPassCounter = 0;
bool g_allInstancesInTree = false;
int32_t g_lastInstanceId = kFirstInstanceId - 1;
InstanceHooks g_instanceHooks;
RoomInstanceHooks g_roomInstanceHooks;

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

void Room_PinInstance(CInstance* instance)
{
    AddGCRoot(instance);
}

void Room_DeleteInstance(CInstance* instance)
{
    RemoveGCRoot(instance);
    delete instance;
}

void Room_AddInstance(CInstance* instance)
{
    if (g_roomInstanceHooks.addInstance != nullptr)
    {
        g_roomInstanceHooks.addInstance(instance);
        return;
    }
    if (g_runningRoom != nullptr)
    {
        RoomList_Append(g_runningRoom->active, instance);
    }
    g_instanceMap.Insert(instance->id, instance);
    Room_PinInstance(instance);
    CollisionTree_AddInstance(instance);
}

CInstance* Room_CreateInstance(float x, float y, int32_t depth, int32_t objectIndex)
{
    if (g_roomInstanceHooks.createInstance != nullptr)
    {
        return g_roomInstanceHooks.createInstance(x, y, depth, objectIndex);
    }
    // Instances belong to the room, which deletes them (or leaves them to the collector).
    auto* instance = new CInstance(x, y, ++g_lastInstanceId, objectIndex, true);
    instance->depth = static_cast<float>(depth);
    instance->CreatePhysicsFixture(g_runningRoom != nullptr ? g_runningRoom->physicsWorld
                                                            : nullptr);
    Room_AddInstance(instance);
    return instance;
}

}  // namespace runner
