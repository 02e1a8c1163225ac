#include "Files/Room/RoomStart.h"

#include "Files/Code/CCode.h"
#include "Files/IO/IO.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"

namespace runner
{

RoomSwitchState g_roomSwitch;

namespace
{

void RunCode(CInstance* instance, CCode* code)
{
    if (code == nullptr)
    {
        return;
    }
    RValue result{{0}, 0, kKindUndefined};
    ExecuteCode(instance, instance, code, &result, 0);
}

void CopyLiveSettings(ActiveRoom& room)
{
    const CGameRoom& record = *room.record;
    room.caption = record.caption;
    room.width = record.width;
    room.height = record.height;
    room.speed = record.speed;
    room.backgroundColour = record.backgroundColour;
    room.showBackgroundColour = record.showBackgroundColour;
    room.viewsEnabled = record.viewsEnabled;
    room.lists.persistent = record.persistent;
    for (size_t i = 0; i < kRoomBackgroundSlots; ++i)
    {
        room.backgrounds[i] = record.backgrounds[i];
    }
    for (size_t i = 0; i < kRoomViewCount; ++i)
    {
        const int32_t surface = room.views[i].surfaceId;
        room.views[i] = record.views[i];
        room.views[i].surfaceId = surface;
    }
}

void MakeCurrent(ActiveRoom* room, int32_t index)
{
    g_roomSwitch.current = room;
    g_roomSwitch.currentIndex = index;
    g_runningRoom = room != nullptr ? &room->lists : nullptr;
}

void RemoveDeadFrom(RoomInstanceList& list)
{
    CInstance* instance = list.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        if (instance->IsDestroyed())
        {
            RoomList_Unlink(list, instance);
            RemoveFromDeferredLists(instance);
            if (g_destroyedInstanceCount > 0)
            {
                --g_destroyedInstanceCount;
            }
            Room_DeleteInstance(instance);
        }
        instance = next;
    }
}

void DeleteAll(RoomInstanceList& list)
{
    while (list.first != nullptr)
    {
        CInstance* instance = list.first;
        RoomList_Unlink(list, instance);
        RemoveFromDeferredLists(instance);
        Room_DeleteInstance(instance);
    }
}

// Makes the placed instances of a new room, in creation order, without their events.
void CreatePlacedInstances(ActiveRoom& room)
{
    for (const RoomInstanceEntry& entry : room.record->InstanceEntries())
    {
        if (entry.objectIndex < 0 || !Object_Exists(entry.objectIndex))
        {
            continue;
        }
        auto* instance = new CInstance(static_cast<float>(entry.x), static_cast<float>(entry.y),
                                       entry.id, entry.objectIndex, true);
        instance->xScale = entry.xScale;
        instance->yScale = entry.yScale;
        instance->imageSpeed = entry.imageSpeed;
        instance->imageIndex = static_cast<float>(entry.imageIndex);
        instance->blend = entry.colour & 0xFFFFFFu;
        instance->alpha = static_cast<float>(entry.colour >> 24) / 255.0f;
        instance->angle = entry.rotation;
        instance->creationCode = GetCodeByIndex(entry.creationCode);
        instance->preCreationCode = GetCodeByIndex(entry.preCreationCode);
        RoomList_InsertByDepth(room.lists.active, instance);
        g_instanceMap.Insert(instance->id, instance);
        Room_PinInstance(instance);
        room.creationList.push_back(instance->id);
    }
}

// A persistent room comes back: its instances rejoin their object types and the id map.
void RestoreStoredRoom(ActiveRoom& room)
{
    for (CInstance* instance = room.lists.active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        if (instance->object != nullptr)
        {
            instance->object->AddInstance(instance);
        }
        g_instanceMap.Insert(instance->id, instance);
    }
}

// The carried instances enter the new room, in carry-list order.
void PlaceCarriedInstances(ActiveRoom* room)
{
    for (CInstance* carried : g_roomSwitch.carry)
    {
        CInstance* existing = room != nullptr ? g_instanceMap.Find(carried->id) : nullptr;
        if (existing != nullptr)
        {
            // A placed instance with the carried id takes over the carried state; its creation
            // events are skipped once.
            existing->CopyFrom(carried, true);
            existing->instanceFlags |= kInstanceCarried;
            Room_DeleteInstance(carried);
            continue;
        }
        if (room == nullptr)
        {
            // No room to go to: nothing would ever own the instance again.
            Room_DeleteInstance(carried);
            continue;
        }
        if (carried->object != nullptr)
        {
            carried->object->AddInstance(carried);
        }
        carried->instanceFlags |= kInstanceBoxDirty | kInstanceCarried;
        carried->MarkCollisionDirty();
        RoomList_InsertByDepth(room->lists.active, carried);
        g_instanceMap.Insert(carried->id, carried);
    }
    g_roomSwitch.carry.clear();
}

// PreCreate, pre-creation code, Create and creation code of every placed instance.
void RunCreationEvents(ActiveRoom& room)
{
    for (const int32_t id : room.creationList)
    {
        CInstance* instance = g_instanceMap.Find(id);
        if (instance == nullptr)
        {
            continue;
        }
        if ((instance->instanceFlags & kInstanceCarried) != 0)
        {
            instance->instanceFlags &= ~kInstanceCarried;
            continue;
        }
        if (instance->IsDestroyed())
        {
            continue;
        }
        PerformInstanceEvent(instance, instance, kEventPreCreate, 0);
        RunCode(instance, instance->preCreationCode);
        PerformInstanceEvent(instance, instance, kEventCreate, 0);
        RunCode(instance, instance->creationCode);
        instance->instanceFlags |= kInstanceCreated;
    }
    room.creationList.clear();
    room.creationList.shrink_to_fit();
}

// The room's creation code, with a temporary instance of the internal object type as self and
// other and the current event set to the room-creation-code marker.
void RunRoomCreationCode(const ActiveRoom& room)
{
    CCode* code = room.record->creationCode;
    if (code == nullptr)
    {
        return;
    }
    auto* temporary = new CInstance(0.0f, 0.0f, 0, g_internalObjectIndex, false);
    const int32_t savedType = g_currentEventType;
    const int32_t savedNumber = g_currentEventNumber;
    const int32_t savedObject = g_currentEventObject;
    g_currentEventType = kRoomCreationEventType;
    g_currentEventNumber = -1;
    g_currentEventObject = -1;
    RunCode(temporary, code);
    g_currentEventType = savedType;
    g_currentEventNumber = savedNumber;
    g_currentEventObject = savedObject;
    delete temporary;
}

// The flush of the deferred lists, then the removal of the destroyed instances.
void FlushAndRemoveDead()
{
    ProcessDeferredInstances();
    Room_RemoveDeadInstances();
}

}  // namespace

void Room_RemoveDeadInstances()
{
    // Instance destruction counts what waits for removal: with nothing destroyed there is nothing
    // to find, and the walk over every instance of the room is skipped.
    if (g_roomSwitch.current == nullptr || g_destroyedInstanceCount <= 0)
    {
        return;
    }
    RemoveDeadFrom(g_roomSwitch.current->lists.active);
    RemoveDeadFrom(g_roomSwitch.current->lists.deactivated);
    // Every destroyed instance of the room is gone now; those of other rooms cannot be destroyed
    // while their room is not running.
    g_destroyedInstanceCount = 0;
}

void StartRoom(const LoaderState&, int32_t roomIndex, bool firstRoom)
{
    g_pendingRoom = -1;
    if (firstRoom)
    {
        IO_Clear();
    }
    const CGameRoom* source = Room_Get(roomIndex);
    const bool inRange = source != nullptr;
    if (inRange && g_roomSwitch.store.size() < static_cast<size_t>(roomIndex) + 1)
    {
        g_roomSwitch.store.resize(static_cast<size_t>(roomIndex) + 1);
    }

    ActiveRoom* room = inRange ? g_roomSwitch.store[static_cast<size_t>(roomIndex)].get() : nullptr;
    const bool newRoom = room == nullptr;
    if (room != nullptr)
    {
        MakeCurrent(room, roomIndex);
        RestoreStoredRoom(*room);
    }
    else if (inRange)
    {
        auto made = std::make_unique<ActiveRoom>();
        made->index = roomIndex;
        made->record = source;
        CopyLiveSettings(*made);
        room = made.get();
        g_roomSwitch.store[static_cast<size_t>(roomIndex)] = std::move(made);
        MakeCurrent(room, roomIndex);
        CreatePlacedInstances(*room);
    }
    else
    {
        MakeCurrent(nullptr, roomIndex);
    }

    PlaceCarriedInstances(room);
    if (room == nullptr)
    {
        return;
    }
    CollisionTree_Rebuild(true);

    if (newRoom)
    {
        RunCreationEvents(*room);
    }
    FlushAndRemoveDead();
    if (firstRoom)
    {
        PerformEventAll(kEventOther, kOtherGameStart);
        FlushAndRemoveDead();
    }
    if (newRoom)
    {
        RunRoomCreationCode(*room);
    }
    PerformEventAll(kEventOther, kOtherRoomStart);
    FlushAndRemoveDead();
    room->started = true;
}

void EndRoom(bool gameEnd)
{
    ActiveRoom* room = g_roomSwitch.current;
    if (room == nullptr)
    {
        return;
    }
    FlushAndRemoveDead();
    // A room change asked for by an end event must not replace the one under way.
    const int32_t savedPending = g_pendingRoom;
    g_pendingRoom = -1;
    PerformEventAll(kEventOther, kOtherRoomEnd);
    FlushAndRemoveDead();
    if (gameEnd)
    {
        PerformEventAll(kEventOther, kOtherGameEnd);
        for (CInstance* instance = room->lists.active.first; instance != nullptr;
             instance = instance->activeNext)
        {
            if ((instance->instanceFlags & kInstancePersistent) != 0)
            {
                PerformInstanceEvent(instance, instance, kEventCleanUp, 0);
            }
        }
        FlushAndRemoveDead();
    }
    g_pendingRoom = savedPending;
    // Activations and deactivations asked for by the end events still move their instances
    // between the room's lists, so a kept room holds each instance in the right list.
    if (g_activationChangeList.Count() > 0)
    {
        ApplyActivationChanges();
        g_activationChangeList.Clear();
    }

    // Persistent, living instances leave with the room change; the room lets go of them.
    g_roomSwitch.carry.clear();
    CInstance* instance = room->lists.active.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        if ((instance->instanceFlags & (kInstancePersistent | kInstanceDestroyed |
                                        kInstanceDeactivated)) == kInstancePersistent)
        {
            RoomList_Unlink(room->lists.active, instance);
            RemoveFromDeferredLists(instance);
            if (instance->object != nullptr)
            {
                instance->object->RemoveInstance(instance);
            }
            g_instanceMap.Remove(instance->id, instance);
            g_roomSwitch.carry.push_back(instance);
        }
        instance = next;
    }
    g_activeArrayStale = true;
    g_deactivatedArrayStale = true;
    // The next room builds its own tree; kept rooms rebuild theirs when they come back.
    CollisionTree_Clear();
    IO_ResetDeviceEntries();

    if (room->lists.persistent && !gameEnd)
    {
        // The room keeps its instances for its next visit; until then they are in no object
        // list and not in the id map.
        for (CInstance* kept = room->lists.active.first; kept != nullptr; kept = kept->activeNext)
        {
            if (kept->object != nullptr)
            {
                kept->object->RemoveInstance(kept);
            }
            g_instanceMap.Remove(kept->id, kept);
        }
    }
    else
    {
        DeleteAll(room->lists.active);
        DeleteAll(room->lists.deactivated);
        g_roomSwitch.store[static_cast<size_t>(room->index)].reset();
    }
    MakeCurrent(nullptr, -1);
    g_activationChangeList.Clear();
}

void SwitchRoom(const LoaderState& state, int32_t roomIndex)
{
    EndRoom(false);
    StartRoom(state, roomIndex, false);
}

void StartGame(const LoaderState& state)
{
    ObjectLists_Build();
    g_roomSwitch.store.clear();
    g_roomSwitch.store.resize(Room_Table().rooms.size());
    g_roomSwitch.carry.clear();
    if (g_pendingRoom == -1 || g_pendingRoom == kPendingRestart)
    {
        g_pendingRoom =
            state.header.roomOrder.empty() ? -1 : static_cast<int32_t>(state.header.roomOrder[0]);
    }
    StartRoom(state, g_pendingRoom, true);
    if (g_pendingRoom >= 0)
    {
        SwitchRoom(state, g_pendingRoom);
    }
}

void FinishGame()
{
    EndRoom(true);
    FreeCarryList();
    for (std::unique_ptr<ActiveRoom>& stored : g_roomSwitch.store)
    {
        if (stored != nullptr)
        {
            // A kept room's instances are in no object list and not in the id map.
            DeleteAll(stored->lists.active);
            DeleteAll(stored->lists.deactivated);
        }
    }
    g_roomSwitch.store.clear();
    MakeCurrent(nullptr, -1);
}

void Room_FreeAll()
{
    for (std::unique_ptr<ActiveRoom>& stored : g_roomSwitch.store)
    {
        if (stored != nullptr && stored.get() != g_roomSwitch.current)
        {
            DeleteAll(stored->lists.active);
            DeleteAll(stored->lists.deactivated);
        }
    }
    MakeCurrent(nullptr, -1);
    g_roomSwitch.store.clear();
}

void FreeCarryList()
{
    for (CInstance* carried : g_roomSwitch.carry)
    {
        Room_DeleteInstance(carried);
    }
    g_roomSwitch.carry.clear();
}

}  // namespace runner
