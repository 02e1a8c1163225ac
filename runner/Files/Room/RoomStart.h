// RoomStart: the room switch. Starting and ending rooms, carrying persistent instances from one
// room to the next, and starting and finishing the game.
//
// The room switch keeps:
// - the room store: one slot per room index, holding the live CGameRoom of every room that was
//   started and kept (persistent rooms), empty otherwise;
// - the current room (g_runningRoom) and its index;
// - the carry list: the persistent instances leaving a room for the next one.
//
// Starting a new room copies its template (CGameRoom::CopyFrom), which creates the placed
// instances in creation order; then each one runs PreCreate, its pre-creation code, Create and
// its creation code; in the first room Game Start follows for every instance; then the room's
// creation code; then Room Start for every instance. A persistent room that comes back keeps its
// instances and runs only Room Start. The deferred lists are flushed and destroyed instances
// removed after each of these stages.
//
// Thread: main thread.
#pragma once

#include "Files/Room/CGameRoom.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CInstance;

// Other-event numbers of the room and game events.
constexpr int32_t kOtherGameStart = 2;
constexpr int32_t kOtherGameEnd = 3;
constexpr int32_t kOtherRoomStart = 4;
constexpr int32_t kOtherRoomEnd = 5;
// The current event type while a room's creation code runs.
constexpr int32_t kRoomCreationEventType = -2;
// Pending room codes.
constexpr int32_t kPendingRestart = -200;

// A persistent instance on its way to the next room, with the name of the layer it sat on when
// that layer came from the room data (none for no layer or a layer made at run time).
struct CarriedInstance
{
    CInstance* instance = nullptr;
    std::optional<std::string> layerName;
};

struct RoomSwitchState
{
    std::vector<std::unique_ptr<CGameRoom>> store;  // one slot per room index
    int32_t currentIndex = -1;
    std::vector<CarriedInstance> carry;
};

extern RoomSwitchState g_roomSwitch;

// True when the carry list holds an instance of that id (a placed instance of the id then makes
// way for it).
bool Room_IsCarried(int32_t id);
// A kept room comes back (a persistent room entered again, a loaded saved game): its active
// instances rejoin their object types, the id map and the collision tree, and get their physics
// bodies again.
void Room_RestoreStored(CGameRoom& room);

// Makes the room current and runs its start. An index without a room leaves no current room.
void StartRoom(int32_t roomIndex, bool firstRoom);
// Ends the current room: Room End (and, when the game ends, Game End and Clean Up of the
// persistent instances) for every instance, then the persistent instances go to the carry list
// and the room is kept (persistent) or freed with its other instances.
void EndRoom(bool gameEnd);
// EndRoom (false), then StartRoom (index, false).
void SwitchRoom(int32_t roomIndex);
// Builds the object lists, sizes the store and starts the first room of the game header's room
// order (or the room a pending code names); a room change left pending by the start events
// follows at once.
void StartGame(std::span<const uint32_t> roomOrder);
// EndRoom (true), then every stored room is freed; no current room.
void FinishGame();
// Deletes the instances still in the carry list (shutdown).
void FreeCarryList();
// Shutdown: no room is current any more and the store of running rooms is emptied. The instances
// kept by stored rooms (in no object list and not in the id map) are deleted with them; those of
// the current room stay in the id map for the deletion of every instance that follows.
void Room_FreeAll();

// The removal pass of the current room.
void Room_RemoveDeadInstances();

}  // namespace runner
