// The running room as its instances see it: the record of its two instance lists, whether it
// persists and its physics world, and the pointer to the running room, which holds that record.
//
// A room (CGameRoom) is such a record with everything else a room has. The event dispatch, the
// instances and the collision tree walk the running room's lists through this record alone, so
// that they do not build on the room, which builds on them.
//
// Thread: main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace runner
{

class CGameRoom;
class CInstance;
class CPhysicsWorld;
struct RoomLayerState;

// A room's list of instances, linked through CInstance::activeNext / activePrevious.
struct RoomInstanceList
{
    CInstance* first = nullptr;
    CInstance* last = nullptr;
    int32_t count = 0;
};

// What of a room its instances and the passes over them ask for.
struct RoomInstances
{
    RoomInstanceList active;       // ascending sorted depth
    RoomInstanceList deactivated;  // order of arrival, flag 0x80000
    bool persistent = false;
    CPhysicsWorld* physicsWorld = nullptr;  // the room's world (owned), null when it has none
};

// The pointer to the running room: the room, its instances' record and its layer list, set
// together. It reads as a CGameRoom* (null while none runs); Instances() is the record and
// Layers() the layer list, for the code below the room.
class RunningRoomPointer
{
public:
    constexpr RunningRoomPointer() = default;
    RunningRoomPointer(const RunningRoomPointer&) = delete;
    RunningRoomPointer& operator=(const RunningRoomPointer&) = delete;

    // A template only so that the room's type is complete where a room is set, not here.
    template <typename Room>
    RunningRoomPointer& operator=(Room* room)
    {
        static_assert(std::is_same_v<Room, CGameRoom>, "the running room is a CGameRoom");
        room_ = room;
        instances_ = room;
        layers_ = room != nullptr ? &room->layers : nullptr;
        return *this;
    }
    RunningRoomPointer& operator=(std::nullptr_t)
    {
        room_ = nullptr;
        instances_ = nullptr;
        layers_ = nullptr;
        return *this;
    }

    operator CGameRoom*() const { return room_; }
    CGameRoom* operator->() const { return room_; }
    CGameRoom& operator*() const { return *room_; }
    // The running room's record, null while none runs.
    RoomInstances* Instances() const { return instances_; }
    // The running room's layer list, null while none runs.
    RoomLayerState* Layers() const { return layers_; }

private:
    CGameRoom* room_ = nullptr;
    RoomInstances* instances_ = nullptr;
    RoomLayerState* layers_ = nullptr;
};

// The current room, null while none runs.
extern RunningRoomPointer g_runningRoom;

}  // namespace runner
