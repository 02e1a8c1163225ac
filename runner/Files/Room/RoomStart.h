// RoomStart: starting and ending rooms, and starting the game in the first room.
//
// ActiveRoom is a deliberately small stand-in for the runtime room of the rooms module, which
// does not exist yet: it holds the room's index, its template (the RoomRecord the loader read),
// the instance lists the instance code works on (RunningRoom), the creation list and the
// started flag. Layers, views and cameras, particle systems, the collision tree, physics and
// window sizing are not part of it; the full room takes them over when it lands.
//
// The room switch keeps:
// - the room store: one slot per room index, holding the ActiveRoom of every room that was
//   started and kept (persistent rooms), empty otherwise;
// - the current room, whose lists are g_runningRoom while it runs;
// - the carry list: the persistent instances leaving a room for the next one.
//
// Starting a new room creates its placed instances in creation order, then runs for each one
// PreCreate, its pre-creation code, Create and its creation code; in the first room Game Start
// follows for every instance; then the room's creation code; then Room Start for every
// instance. A persistent room that comes back keeps its instances and runs only Room Start.
// Code indices of the room data run through the code table (AddCode, ExecuteCode).
//
// Thread: main thread.
#pragma once

#include "Files/Instance/InstanceSeams.h"
#include "Files/Room/CGameRoom.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

class CInstance;
struct LoaderState;

// Other-event numbers of the room and game events.
constexpr int32_t kOtherGameStart = 2;
constexpr int32_t kOtherGameEnd = 3;
constexpr int32_t kOtherRoomStart = 4;
constexpr int32_t kOtherRoomEnd = 5;
// The current event type while a room's creation code runs.
constexpr int32_t kRoomCreationEventType = -2;
// Pending room codes.
constexpr int32_t kPendingRestart = -200;

struct ActiveRoom
{
    int32_t index = -1;
    const CGameRoom* record = nullptr;  // the template; owned by the room table
    // The live settings, copied from the template when the room is made; game code changes
    // these (room_speed, view_xview, ...), never the template.
    std::string caption;
    int32_t width = 640;
    int32_t height = 480;
    int32_t speed = 30;                    // frames per second
    uint32_t backgroundColour = 0xC0C0C0;  // 0xBBGGRR
    bool showBackgroundColour = true;
    bool viewsEnabled = false;
    CRoomBackground backgrounds[kRoomBackgroundSlots];
    CRoomView views[kRoomViewCount];
    RunningRoom lists;                  // what the instance code reads as the running room
    std::vector<int32_t> creationList;  // ids of the placed instances, until their events ran
    bool started = false;
};

struct RoomSwitchState
{
    std::vector<std::unique_ptr<ActiveRoom>> store;  // one slot per room index
    ActiveRoom* current = nullptr;
    int32_t currentIndex = -1;
    std::vector<CInstance*> carry;  // persistent instances on their way to the next room
};

extern RoomSwitchState g_roomSwitch;

// Makes the room current and runs its start. An index without a room leaves no current room.
void StartRoom(const LoaderState& state, int32_t roomIndex, bool firstRoom);
// Ends the current room: Room End (and, when the game ends, Game End and Clean Up of the
// persistent instances) for every instance, then the persistent instances go to the carry list
// and the room is kept (persistent) or freed with its other instances.
void EndRoom(bool gameEnd);
// EndRoom (false), then StartRoom (index, false).
void SwitchRoom(const LoaderState& state, int32_t roomIndex);
// Builds the object lists, sizes the store and starts the first room of the room order (or the
// room a pending code names); a room change left pending by the start events follows at once.
void StartGame(const LoaderState& state);
// EndRoom (true), then every stored room is freed; no current room.
void FinishGame();
// Deletes the instances still in the carry list (shutdown).
void FreeCarryList();
// Shutdown: no room is current any more and the store of running rooms is emptied. The instances
// kept by stored rooms (in no object list and not in the id map) are deleted with them; those of
// the current room stay in the id map for the deletion of every instance that follows.
void Room_FreeAll();

// Takes destroyed instances out of the current room and deletes them.
void Room_RemoveDeadInstances();

}  // namespace runner
