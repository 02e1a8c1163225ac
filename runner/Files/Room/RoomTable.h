// RoomTable: the game's room templates by room index, a copy of each room's name and the room
// order.
//
// The chunk pass fills it: Room_Load with the records of the ROOM chunk (each becomes a template
// CGameRoom), Room_LoadOrder with the game header's order. Room start copies templates into the
// live rooms; asset lookups find rooms by name. Lookups never fail: an index outside the table or
// an empty slot gives null, false, -1 or "<undefined>". The runner's table is the loader state's
// (the forms without a table argument). Main thread only.
#pragma once

#include "Files/Layer/RoomRecord.h"
#include "Files/Room/CGameRoom.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

struct RoomTable
{
    std::vector<std::unique_ptr<CGameRoom>> rooms;  // one template per room index; null: absent
    std::vector<std::optional<std::string>> names;  // same length and indices as rooms
    std::vector<uint32_t> order;                    // room indices, first room first
};

// Empties the tables and the order.
void Room_Init(RoomTable& table);

// Takes the rooms read from the ROOM chunk: slot i gets a template filled from room i
// (CGameRoom::LoadFromChunk) and a copy of its name; an empty slot stays empty.
// gameSpeed: the header's frames per second, from which version-2 games' physics worlds step.
void Room_Load(RoomTable& table, std::vector<std::optional<RoomRecord>> rooms,
               double gameSpeed = 0.0);

// Takes the room order of the game header.
void Room_LoadOrder(RoomTable& table, std::span<const uint32_t> order);

// The tile-id counter of the running game: the last tile id given out, a new legacy tile taking
// one more. The game header starts it.
extern int32_t g_lastTileId;

CGameRoom* Room_Get(const RoomTable& table, int32_t index);
bool Room_Exists(const RoomTable& table, int32_t index);
// The table's copy of the room's name; null for an empty slot, a nameless room or an index out
// of range.
const std::string* Room_NameOf(const RoomTable& table, int32_t index);
// The room's name; "<undefined>" for an empty slot, a nameless room or an index out of range.
std::string_view Room_GetName(const RoomTable& table, int32_t index);
int32_t Room_GetCount(const RoomTable& table);
int32_t Room_CountExisting(const RoomTable& table);
// The lowest index whose slot holds a room named exactly `name`; -1 when none.
int32_t Room_FindIndex(const RoomTable& table, std::string_view name);

// The first and the last room of the order; -1 when the order is empty.
int32_t RoomOrder_First(const RoomTable& table);
int32_t RoomOrder_Last(const RoomTable& table);
// The room after `room` in the order; -1 when it is the last or not in the order. With a room
// listed twice, its last occurrence decides.
int32_t RoomOrder_Next(const RoomTable& table, int32_t room);
// The room before `room` in the order; -1 when it is the first or not in the order. With a
// room listed twice, its earliest occurrence after the first entry decides.
int32_t RoomOrder_Previous(const RoomTable& table, int32_t room);

// The same lookups on the runner's room table.
RoomTable& Room_Table();
CGameRoom* Room_Get(int32_t index);
bool Room_Exists(int32_t index);
std::string_view Room_GetName(int32_t index);
int32_t Room_GetCount();
int32_t Room_FindIndex(std::string_view name);

// The room the layer built-ins address: the target room's template when one is set and exists,
// else the current room.
CGameRoom* RoomLayers_GetTargetRoom();

}  // namespace runner
