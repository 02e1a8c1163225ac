// The ways into the playing rooms that no exit of the game's rooms leads to (their own entries
// name none), and the ways back out of them: each an open night gate that the data file stands
// among the exits of a room, which the layout rule places as it places the room's own exits. A way
// in stands in a room of the same area and leads into the room; its way back stands in that room
// and leads to the room the way in stands in, so that no room a player enters by a way in (and the
// game keeps as its checkpoint) leaves it without a way on. The table of them is RoomWaysIn.cpp; a
// way's row gives its gate the room it leads to, as an entry would.
//
// Thread: registration before main; the rows run on the main thread inside the room start.
#pragma once

#include "game/core/RoomEntry.h"

#include <cstdint>
#include <vector>

namespace game
{

struct RoomWayInDecl
{
    const char* from;  // the room whose exits it stands among
    const char* row;   // the row that gives the gate its room
    int32_t fromRoom;  // the index of `from`
    int32_t toRoom;    // the room it leads to
    bool back;         // a way back out of a room entered by a way in
};

struct RoomWayInRegistrar
{
    explicit RoomWayInRegistrar(const RoomWayInDecl& decl);
};

// The ways in and back that stand in the room, in the order of their registration.
std::vector<RoomWayInDecl> RoomWaysInFrom(const char* room);

// True when a way in or a way back leads from room `from` into room `to`.
bool JoinedByWayIn(int32_t from, int32_t to);

}  // namespace game

#define GAME_ROOM_WAY_ROW_(from, to, kind, back)                                                 \
    static const ::game::RoomAssign GameWay##kind##Assigns_##from##_##to[] = {                   \
        {"target_room"_v, ::game::to.index}, {"key_numb"_v, 0}};                                 \
    static const ::game::RoomEntryDecl GameWay##kind##_##from##_##to = {                         \
        "kfl_RoomLayout_" #from "_way" #kind "_" #to,                                            \
        #from,                                                                                   \
        -1,                                                                                      \
        false,                                                                                   \
        ::game::obj_nightDoor.index,                                                             \
        -1,                                                                                      \
        GameWay##kind##Assigns_##from##_##to,                                                    \
        2};                                                                                      \
    static void GameWay##kind##Row_##from##_##to(::game::Object* s, ::game::Object* o)           \
    {                                                                                            \
        ::game::RunRoomEntry(GameWay##kind##_##from##_##to, s, o);                               \
    }                                                                                            \
    static const ::game::RowRegistrar GameWay##kind##Reg_##from##_##to(::game::RowDecl{          \
        "kfl_RoomLayout_" #from "_way" #kind "_" #to,                                            \
        reinterpret_cast<::game::RowFunction>(&GameWay##kind##Row_##from##_##to),                \
        ::game::RowKind::RoomLayout, ::game::obj_nightDoor.index, ::game::events::PreCreate, -1, \
        #from, -1, &GameWay##kind##_##from##_##to});                                             \
    static const ::game::RoomWayInRegistrar GameWay##kind##Place_##from##_##to(                  \
        ::game::RoomWayInDecl{#from, "kfl_RoomLayout_" #from "_way" #kind "_" #to,               \
                              ::game::from.index, ::game::to.index, back})

// A way from room `from` into room `to`, and its way back: an open night gate (key_numb 0) among
// the exits of `from` with `to` as its target room, and one among the exits of `to` back to `from`.
#define GAME_ROOM_WAY_IN(from, to)           \
    GAME_ROOM_WAY_ROW_(from, to, In, false); \
    GAME_ROOM_WAY_ROW_(to, from, Back, true)
