// The ways into the playing rooms that no exit of the game's rooms leads to (their own entries
// name none): each an open night gate that the data file stands among the exits of a room of the
// same area, which the layout rule places as it places the room's own exits. The table of them is
// RoomWaysIn.cpp; a way's row gives its gate the room it leads to, as an entry would.
//
// Thread: registration before main; the rows run on the main thread inside the room start.
#pragma once

#include "game/core/RoomEntry.h"

#include <vector>

namespace game
{

struct RoomWayInDecl
{
    const char* from;  // the room whose exits it stands among
    const char* row;   // the row that gives the gate its room
};

struct RoomWayInRegistrar
{
    explicit RoomWayInRegistrar(const RoomWayInDecl& decl);
};

// The ways in that stand in the room, in the order of their registration.
std::vector<RoomWayInDecl> RoomWaysInFrom(const char* room);

}  // namespace game

// A way from room `from` into room `to`: an open night gate (key_numb 0) with `to` as its
// target room.
#define GAME_ROOM_WAY_IN(from, to)                                                                \
    static const ::game::RoomAssign GameWayInAssigns_##from##_##to[] = {                          \
        {"target_room"_v, ::game::to.index}, {"key_numb"_v, 0}};                                  \
    static const ::game::RoomEntryDecl GameWayIn_##from##_##to = {                                \
        "kfl_RoomLayout_" #from "_wayIn_" #to, #from, -1, false, ::game::obj_nightDoor.index, -1, \
        GameWayInAssigns_##from##_##to,        2};                                                \
    static void GameWayInRow_##from##_##to(::game::Object* s, ::game::Object* o)                  \
    {                                                                                             \
        ::game::RunRoomEntry(GameWayIn_##from##_##to, s, o);                                      \
    }                                                                                             \
    static const ::game::RowRegistrar GameWayInReg_##from##_##to(                                 \
        ::game::RowDecl{"kfl_RoomLayout_" #from "_wayIn_" #to,                                    \
                        reinterpret_cast<::game::RowFunction>(&GameWayInRow_##from##_##to),       \
                        ::game::RowKind::RoomLayout, ::game::obj_nightDoor.index,                 \
                        ::game::events::PreCreate, -1, #from, -1, &GameWayIn_##from##_##to});     \
    static const ::game::RoomWayInRegistrar GameWayInPlace_##from##_##to(                         \
        ::game::RoomWayInDecl{#from, "kfl_RoomLayout_" #from "_wayIn_" #to})
