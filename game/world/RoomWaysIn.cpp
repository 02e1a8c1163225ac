// The ways into the playing rooms that no exit of the game's rooms leads to, each from a room of
// the same area on the way from room 83, whose exits it stands among, and each with its way back
// (RoomWaysIn.h). The rooms that only a scene enters (the endings, the friends' story rooms) are
// left to their scenes.
#include "game/world/RoomWaysIn.h"

#include "game/core/Game.h"

#include <cstring>

namespace game
{

namespace room_ways_in_detail
{

std::vector<RoomWayInDecl>& WaysIn()
{
    static std::vector<RoomWayInDecl> ways;
    return ways;
}

}  // namespace room_ways_in_detail

RoomWayInRegistrar::RoomWayInRegistrar(const RoomWayInDecl& decl)
{
    room_ways_in_detail::WaysIn().push_back(decl);
}

std::vector<RoomWayInDecl> RoomWaysInFrom(const char* room)
{
    std::vector<RoomWayInDecl> ways;
    for (const RoomWayInDecl& way : room_ways_in_detail::WaysIn())
    {
        if (std::strcmp(way.from, room) == 0)
        {
            ways.push_back(way);
        }
    }
    return ways;
}

bool JoinedByWayIn(int32_t from, int32_t to)
{
    for (const RoomWayInDecl& way : room_ways_in_detail::WaysIn())
    {
        if (way.fromRoom == from && way.toRoom == to)
        {
            return true;
        }
    }
    return false;
}

// Of the rooms below only map_foxPolice_5_4 has an exit of its own that leads on, its gate into the
// station at map_foxPolice_6; the others have none (in map_rabbitVill_4_1 and
// map_market_hospital_4 a room jump that nothing throws), or one that leads back to the start of
// the game (map_foxPolice_3's gate to the loader and the start menu, map_foxPolice_4_1's to the
// language select and a new game's first room). A player comes back out of each by its way back,
// into its room's spawn: the room is laid anew, its doors shut, and is played again from there.
//
// The human house: the meat lobby beside the skull lobby, and the fourth lobby of the first kill
// beside the third.
GAME_ROOM_WAY_IN(map_humanHouse_loby_skull, map_humanHouse_loby_meat);
GAME_ROOM_WAY_IN(map_humanHouse_3_loby_firstKill, map_humanHouse_4_loby_firstKill);
// The rabbit village: the room beside its fourth room.
GAME_ROOM_WAY_IN(map_rabbitVill_4, map_rabbitVill_4_1);
// The human hospital: its fourth room after its third.
GAME_ROOM_WAY_IN(map_market_hospital_3, map_market_hospital_4);
// The fox police station: room 132 from its entrance, the third floor from the second (the
// lobby's own gate to it asks for two night flowers in a room that holds none and no player), the
// rooms of the fourth and fifth floors from their neighbours, the ninth floor from the eighth.
GAME_ROOM_WAY_IN(map_foxPolice_1, map_foxPolice_132);
GAME_ROOM_WAY_IN(map_foxPolice_2, map_foxPolice_3);
GAME_ROOM_WAY_IN(map_foxPolice_4, map_foxPolice_4_1);
GAME_ROOM_WAY_IN(map_foxPolice_5_3, map_foxPolice_5_4);
GAME_ROOM_WAY_IN(map_foxPolice_8_2, map_foxPolice_9);

}  // namespace game
