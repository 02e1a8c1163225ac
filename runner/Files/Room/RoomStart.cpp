#include "Files/Room/RoomStart.h"

#include "Files/Code/CCode.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/GameFormat.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Text.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"
#include "Files/Room/EffectsManager.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomTable.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Voice.h"

namespace runner
{

RoomSwitchState g_roomSwitch;

namespace
{

constexpr size_t kCarryListStart = 10;
// How many made instances ahead the creation events fetch the id map's entry of.
constexpr size_t kIdFetchAhead = 16;

void RunCode(CInstance* instance, CCode* code)
{
    if (code == nullptr)
    {
        return;
    }
    RValue result{{0}, 0, kKindUndefined};
    ExecuteCode(instance, instance, code, &result, 0);
}

void MakeCurrent(CGameRoom* room, int32_t index)
{
    g_runningRoom = room;
    g_roomSwitch.currentIndex = index;
}

// The flush of the deferred lists, then the removal of the destroyed instances.
void FlushAndRemoveDead()
{
    ProcessDeferredInstances();
    Room_RemoveDeadInstances();
}

// The layer element of the new room that holds the id, deleted.
void DeleteElementOf(CGameRoom* room, int32_t instanceId)
{
    if (const auto* found = room->layers.instanceElements.Find(instanceId))
    {
        RoomLayers_DeleteElement(room, found->value->id, false, false);
    }
}

// Binds a carried instance to the layer of the carried name (-1 for none), taking the layer's
// depth when there is one.
void BindCarried(CGameRoom* room, CInstance* instance, const CRoomLayer* layer)
{
    instance->instanceFlags &= ~kInstanceOnLayer;
    instance->layerId = layer != nullptr ? layer->id : -1;
    if (layer != nullptr)
    {
        instance->depth = static_cast<float>(layer->depth);
    }
    RoomLayers_BindInstance(room, instance);
}

// The carried instances enter the new room, in carry-list order.
void PlaceCarriedInstances(CGameRoom* room)
{
    for (const CarriedInstance& carried : g_roomSwitch.carry)
    {
        CInstance* instance = carried.instance;
        CRoomLayer* layer = nullptr;
        if (room != nullptr && carried.layerName)
        {
            layer = RoomLayers_FindLayerByName(room, carried.layerName->c_str());
            if (layer == nullptr)
            {
                layer = RoomLayers_CreateLayer(room, static_cast<int32_t>(instance->depth),
                                               carried.layerName->c_str());
            }
        }
        CInstance* existing = room != nullptr ? g_instanceMap.Find(instance->id) : nullptr;
        if (existing != nullptr && existing != instance)
        {
            // A placed instance with the carried id takes over the carried state; its creation
            // events are skipped once.
            if (g_version2)
            {
                DeleteElementOf(room, existing->id);
            }
            existing->CopyFrom(instance, true);
            existing->RecreatePhysics(room->physicsWorld);
            existing->instanceFlags |= kInstanceCarried;
            BindCarried(room, existing, layer);
            existing->instanceFlags &= ~kInstanceInTree;
            Room_DeleteInstance(instance);
            continue;
        }
        if (room == nullptr)
        {
            // No room to go to: nothing would ever own the instance again.
            Room_DeleteInstance(instance);
            continue;
        }
        if (instance->object != nullptr)
        {
            instance->object->AddInstance(instance, instance->objectLists);
        }
        instance->instanceFlags |= kInstanceBoxDirty;
        instance->MarkCollisionDirty();
        if (g_version2)
        {
            DeleteElementOf(room, instance->id);
        }
        instance->RecreatePhysics(room->physicsWorld);
        room->InsertActiveByDepth(instance);
        g_instanceMap.Insert(instance->id, instance);
        BindCarried(room, instance, layer);
        instance->instanceFlags |= kInstanceCarried;
        instance->instanceFlags &= ~kInstanceInTree;
        Room_InheritCollisionRole(instance);
    }
    g_roomSwitch.carry.clear();
}

// PreCreate, pre-creation code, Create and creation code of every placed instance.
void RunCreationEvents(CGameRoom& room)
{
    const std::vector<int32_t>& made = room.createdInstanceIds;
    for (size_t i = 0; i < made.size(); ++i)
    {
        if (i + kIdFetchAhead < made.size())
        {
            g_instanceMap.Prefetch(made[i + kIdFetchAhead]);
        }
        CInstance* instance = g_instanceMap.Find(made[i]);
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
    room.createdInstanceIds.clear();
    room.createdInstanceIds.shrink_to_fit();
}

// The room's creation code, with a temporary instance of the internal object type as self and
// other and the current event set to the room-creation-code marker.
void RunRoomCreationCode(const CGameRoom& room)
{
    CCode* code = room.creationCode;
    if (code == nullptr)
    {
        return;
    }
    auto* temporary = new CInstance(0.0f, 0.0f, 0, g_internalObjectIndex, false);
    const EventIdentity saved = CurrentEvent();
    SetCurrentEvent({-1, kRoomCreationEventType, -1});
    RunCode(temporary, code);
    SetCurrentEvent(saved);
    delete temporary;
}

}  // namespace

void Room_RestoreStored(CGameRoom& room)
{
    for (CInstance* instance = room.active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        if (instance->object != nullptr)
        {
            instance->object->AddInstance(instance, instance->objectLists);
        }
        instance->RecreatePhysics(room.physicsWorld);
        g_instanceMap.Insert(instance->id, instance);
        instance->instanceFlags &= ~kInstanceInTree;
        CollisionTree_AddInstance(instance);
    }
    for (CInstance* instance = room.deactivated.first; instance != nullptr;
         instance = instance->activeNext)
    {
        instance->RecreatePhysics(room.physicsWorld);
        instance->instanceFlags &= ~kInstanceInTree;
    }
    CollisionTree_Rebuild(true);
}

bool Room_IsCarried(int32_t id)
{
    for (const CarriedInstance& carried : g_roomSwitch.carry)
    {
        if (carried.instance->id == id)
        {
            return true;
        }
    }
    return false;
}

void Room_RemoveDeadInstances()
{
    if (g_runningRoom != nullptr)
    {
        g_runningRoom->RemoveDeadInstances();
    }
}

void StartRoom(int32_t roomIndex, bool firstRoom)
{
    g_pendingRoom = -1;
    if (firstRoom)
    {
        IO_Clear();
    }
    // The built-in effects do not outlive the room they were made in.
    Effect_Clear();
    const CGameRoom* source = Room_Get(roomIndex);
    if (source != nullptr && g_roomSwitch.store.size() < static_cast<size_t>(roomIndex) + 1)
    {
        g_roomSwitch.store.resize(static_cast<size_t>(roomIndex) + 1);
    }

    CGameRoom* room =
        source != nullptr ? g_roomSwitch.store[static_cast<size_t>(roomIndex)].get() : nullptr;
    const bool newRoom = room == nullptr;
    if (room != nullptr)
    {
        MakeCurrent(room, roomIndex);
        Room_RestoreStored(*room);
    }
    else if (source != nullptr)
    {
        auto made = std::make_unique<CGameRoom>();
        room = made.get();
        g_roomSwitch.store[static_cast<size_t>(roomIndex)] = std::move(made);
        MakeCurrent(room, roomIndex);
        room->CopyFrom(source, false, true);
    }
    else
    {
        MakeCurrent(nullptr, roomIndex);
    }

    if (room != nullptr)
    {
        if (CollisionTree_Get() == nullptr)
        {
            CollisionTree_Rebuild(true);
        }
        if (g_version2)
        {
            g_CM().SetupRoomCameras();
        }
        RoomLayers_StartRoom(room);
        // The particle systems kept from the last room find their layers in this one.
        Particle_RoomStart();
        UpdateWindowSizeForRoom();
    }
    PlaceCarriedInstances(room);
    if (room == nullptr)
    {
        return;
    }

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
    EffectsManager_CallOnAllLayers("room_start", nullptr, false);
    FlushAndRemoveDead();
}

void EndRoom(bool gameEnd)
{
    CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    FlushAndRemoveDead();
    // A room change asked for by an end event must not replace the one under way.
    const int32_t savedPending = g_pendingRoom;
    g_pendingRoom = -1;
    EffectsManager_CallOnAllLayers("room_end", nullptr, false);
    PerformEventAll(kEventOther, kOtherRoomEnd);
    FlushAndRemoveDead();
    if (gameEnd)
    {
        PerformEventAll(kEventOther, kOtherGameEnd);
        room->RunPersistentCleanUp();
        FlushAndRemoveDead();
    }
    g_pendingRoom = savedPending;
    // No body outlives the room it was made in: persistent instances get new ones at the next
    // room start.
    for (CInstance* instance = room->active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        Physics_FreeInstanceObject(instance);
    }
    // Particle systems leave the room's layers; those made for one room go with it.
    Particle_RoomEnd();
    IO_ResetDeviceEntries();
    // Activations and deactivations asked for by the end events still move their instances
    // between the room's lists, so a kept room holds each instance in the right list.
    if (g_activationChangeList.Count() > 0)
    {
        room->ApplyActivationChanges();
        g_activationChangeList.Clear();
    }

    // Persistent, living instances leave with the room change.
    g_roomSwitch.carry.clear();
    g_roomSwitch.carry.reserve(kCarryListStart);
    for (CInstance* instance = room->active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        if ((instance->instanceFlags & (kInstancePersistent | kInstanceDestroyed |
                                        kInstanceDeactivated)) == kInstancePersistent)
        {
            CarriedInstance carried{instance, std::nullopt};
            const CRoomLayer* layer = (instance->instanceFlags & kInstanceOnLayer) != 0
                                          ? RoomLayers_FindLayer(room, instance->layerId)
                                          : nullptr;
            if (layer != nullptr && layer->id <= g_layers.maxDataLayerId)
            {
                carried.layerName = layer->name;
            }
            g_roomSwitch.carry.push_back(std::move(carried));
        }
    }
    if (room->persistent && !gameEnd)
    {
        // A kept room must not hold the instances that left it.
        for (const CarriedInstance& carried : g_roomSwitch.carry)
        {
            room->RemoveInstanceKeepObject(carried.instance);
        }
        FlushAndRemoveDead();
    }
    g_activeArrayStale = true;
    g_deactivatedArrayStale = true;

    std::unique_ptr<CGameRoom> released;
    if (room->persistent && !gameEnd)
    {
        // The room keeps its instances for its next visit; until then they are in no object
        // list and not in the id map.
        for (CInstance* kept = room->active.first; kept != nullptr; kept = kept->activeNext)
        {
            if ((kept->instanceFlags &
                 (kInstancePersistent | kInstanceDestroyed | kInstanceDeactivated)) != 0)
            {
                continue;
            }
            if (kept->object != nullptr)
            {
                kept->object->RemoveInstance(kept->objectLists);
            }
            const int32_t layerId = kept->layerId;
            RoomLayers_RemoveInstance(room, kept);
            kept->layerId = layerId;
            g_instanceMap.Remove(kept->id, kept);
        }
        RoomLayers_ReleaseRoom(room);
        CollisionTree_Clear();
    }
    else
    {
        RoomLayers_ReleaseRoom(room);
        room->Free();
        CollisionTree_Clear();
        if (g_roomSwitch.currentIndex >= 0 &&
            static_cast<size_t>(g_roomSwitch.currentIndex) < g_roomSwitch.store.size())
        {
            // The record is the running room: it is freed once the views' cameras below have
            // been read from it.
            released =
                std::move(g_roomSwitch.store[static_cast<size_t>(g_roomSwitch.currentIndex)]);
        }
    }
    if (g_version2)
    {
        // The cameras of a persistent room's views stay for its next visit.
        for (const CRoomView& view : room->views)
        {
            if (CViewCamera* camera = g_CM().GetCamera(view.cameraId))
            {
                camera->keep = room->persistent && !gameEnd;
            }
        }
        g_CM().EndRoom();
    }
    MakeCurrent(nullptr, -1);
    g_activationChangeList.Clear();
}

void SwitchRoom(int32_t roomIndex)
{
    EndRoom(false);
    StartRoom(roomIndex, false);
}

void StartGame(std::span<const uint32_t> roomOrder)
{
    EffectsManager_Init();
    ObjectLists_Build();
    g_roomSwitch.store.clear();
    g_roomSwitch.store.resize(Room_Table().rooms.size());
    g_roomSwitch.carry.clear();
    if (g_pendingRoom == -1 || g_pendingRoom == kPendingRestart)
    {
        g_pendingRoom = roomOrder.empty() ? -1 : static_cast<int32_t>(roomOrder[0]);
    }
    // The extensions' initialisation functions run before the first room; when one cannot be
    // found the game ends without entering a room.
    if (!Extension_RunInitialisers())
    {
        g_pendingRoom = kPendingRoomGameEnd;
        return;
    }
    StartRoom(g_pendingRoom, true);
    if (g_pendingRoom >= 0)
    {
        SwitchRoom(g_pendingRoom);
    }
}

void FinishGame()
{
    // Game end and restart stop every voice at once (a room change leaves them playing).
    Audio_StopAll(true);
    EndRoom(true);
    FreeCarryList();
    for (std::unique_ptr<CGameRoom>& stored : g_roomSwitch.store)
    {
        if (stored != nullptr)
        {
            stored->Free();
        }
    }
    g_roomSwitch.store.clear();
    MakeCurrent(nullptr, -1);
    // Game end and restart forget the text state and every room's layer effects.
    GR_Text_ResetState();
    EffectsManager_Clear();
}

void Room_FreeAll()
{
    // No events at shutdown: rooms, instances and layers go as they are.
    for (std::unique_ptr<CGameRoom>& stored : g_roomSwitch.store)
    {
        if (stored == nullptr)
        {
            continue;
        }
        if (stored.get() == g_runningRoom)
        {
            // The running room's instances are in the id map, which frees them all at once
            // next; the room gives up its layers and forgets its lists.
            RoomLayers_ReleaseRoom(stored.get());
            RoomLayers_ClearRoom(stored.get());
            stored->active = RoomInstanceList{};
            stored->deactivated = RoomInstanceList{};
        }
        else
        {
            // A kept room's instances are in no object list and not in the id map.
            stored->Clear();
        }
    }
    MakeCurrent(nullptr, -1);
    g_roomSwitch.store.clear();
}

void FreeCarryList()
{
    for (const CarriedInstance& carried : g_roomSwitch.carry)
    {
        Room_DeleteInstance(carried.instance);
    }
    g_roomSwitch.carry.clear();
}

}  // namespace runner
