// The entrances and exits that every playing room's layout gives it. The player (and its hand)
// arriving from a room that an exit of this room leads back to stands beside that exit, on the
// ground the layouts keep free left of it; from any other room, and by a way in or its way back
// (RoomWaysIn.h), it stays where the layout starts it and plays the room from there: a room is
// laid anew each time it is entered, its doors shut, so that beside a way back, past the room's
// gates, a player would stand short of the flowers and keys its exit asks for. A room jump whose
// switch nothing in the room throws gets a trigger box of the layout's on it, which throws that
// switch while the player stands in it. The room the player came from is the one the game manager
// last left (its Room End keeps it in `room_left`).
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"
#include "game/world/RoomWaysIn.h"

namespace game
{

namespace room_entrances_detail
{

// How far left of the exit that leads back the arriving player stands: one cell of the layouts.
constexpr double kBesideExit = 240;

// The first exit of the room (a room jump or a night gate) that leads to `room`.
Value ExitTo(const Value& room)
{
    for (const Obj exit : {obj_map_jumper, obj_nightDoor})
    {
        for (Inst e : with(exit))
        {
            if (e["target_room"_v].get() == room)
            {
                return e["id"_v].get();
            }
        }
    }
    return noone;
}

}  // namespace room_entrances_detail

GAME_ROOM_KIT_ROW(entrance, obj_player)
{
    using namespace room_entrances_detail;
    if (!global["room_left"_v].exists() ||
        JoinedByWayIn(global["room_left"_v].get().toInt(), global["room"_v].get().toInt()))
    {
        return;
    }
    const Value exit = ExitTo(global["room_left"_v].get());
    if (exit == Value(noone))
    {
        return;
    }
    self["x"_v] = of(exit)["x"_v].get() - Value(kBesideExit);
    self["y"_v] = of(exit)["y"_v].get();
}

GAME_ROOM_KIT_ROW(exitSwitch, obj_trigerBox)
{
    const Value jump = instance_nearest(self["x"_v], self["y"_v], obj_map_jumper);
    if (jump != Value(noone))
    {
        self["activate_inst"_v] = of(jump)["triger_inst"_v].get();
    }
}

}  // namespace game
