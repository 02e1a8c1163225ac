// RoomTable: the game's room templates by room index, their names, the room order and the two
// id counters the game header starts.
//
// The chunk pass fills it: Room_Init before the pass, Room_LoadOrder with the game header,
// Room_Load with the records of the ROOM chunk. The room switch asks it which room comes first
// and which follows which; asset lookups find rooms by name. Lookups never fail: an index
// outside the table or an empty slot gives null, false, -1 or "<undefined>". Main thread only.
#pragma once

#include "Files/Room/RoomRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

struct RoomTable
{
    std::vector<std::optional<RoomRecord>> rooms;   // one slot per room index; empty: absent
    std::vector<std::optional<std::string>> names;  // same length and indices as rooms
    std::vector<uint32_t> order;                    // room indices, first room first
    int32_t lastInstanceId = 0;                     // new instances take the counter plus one
    int32_t lastTileId = 0;                         // new legacy tiles likewise
};

// Empties the tables and the order.
void Room_Init(RoomTable& table);

// Takes the rooms read from the ROOM chunk: slot i of both tables gets room i and its name,
// an empty slot stays empty.
void Room_Load(RoomTable& table, std::vector<std::optional<RoomRecord>> rooms);

// Takes the room order of the game header.
void Room_LoadOrder(RoomTable& table, std::span<const uint32_t> order);

// The tile-id counter of the running game: the last tile id given out, a new legacy tile taking
// one more. The game header starts it.
extern int32_t g_lastTileId;

void Room_SetLastInstanceId(RoomTable& table, int32_t value);
void Room_SetLastTileId(RoomTable& table, int32_t value);

const RoomRecord* Room_Get(const RoomTable& table, int32_t index);
bool Room_Exists(const RoomTable& table, int32_t index);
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

}  // namespace runner
