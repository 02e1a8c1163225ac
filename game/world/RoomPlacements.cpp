// What the data file places in the table's laid-out rooms besides their entries and their own
// layouts' pieces, as layout instances of their rooms.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"
#include "game/core/RoomLinks.h"

namespace game
{

// The credits room rolls the credits; at their end it goes back to the lobby, as a key does.
GAME_ROOM_LAYOUT_PLACE(map_endingCredits, credits_roll, obj_endingCredits_cutscene, 0, 0,
                       "Instances_obj")
{
    self["target_room"_v] = map_humanHouse_loby_1;
}

// map_market_2's thorn flowers open at one and at two blood flowers: the room holds two, among
// the flowers of the second threshold, in the gaps between their thorns and away from every
// other handle.
GAME_ROOM_PLACE_NEAR(map_market_2, blood_1, obj_bloodFlower, 25, 184, -30);
GAME_ROOM_PLACE_NEAR(map_market_2, blood_2, obj_bloodFlower, 26, 184, -30);

}  // namespace game
