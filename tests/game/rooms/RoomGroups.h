// The rooms the room tests go over, said once: the groups of rooms whose creation entries are
// checked in one game each, the sets of the game's rooms that the sweeps take by what their
// layouts hold, and the spots of the playing rooms a player enters them at.
#pragma once

#include "game/core/Table.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace roomtest
{

// Rooms whose creation entries are checked together, in one run of the game, in this order. The
// name names the group's test.
struct RoomGroup
{
    const char* name;
    std::vector<const char*> rooms;
};

// Every room that declares a creation entry, each in one group.
std::span<const RoomGroup> EntryGroups();

// The rooms whose layout places a player, in the order of the game's table.
std::vector<game::RoomDecl> PlayerRooms();

// The playing rooms: the rooms whose layout places a player (those laid out by the rule and room
// 83), but the start path's (the language select, whose gates are the start path's).
std::vector<game::RoomDecl> PlayingRooms();

// The rooms that the layout rule lays out: a player placed, no layout of their own.
std::vector<game::RoomDecl> RuleRooms();

// A room and the spot a player enters it at: the spawn, or beside the exit to room `from`, as the
// entrance stands a player arriving from there.
struct Spot
{
    game::RoomDecl room;
    int32_t from = -1;  // -1: the spawn
    // A player arrives there: from the spawn, or an exit of room `from` leads back into the room.
    bool arrived = true;
};

void PrintTo(const Spot& spot, std::ostream* out);

// The spots of every playing room, room by room: its spawn, then beside each of its walkable
// exits to another room (two exits to one room: the player arrives by the first).
std::vector<Spot> Spots();

}  // namespace roomtest
