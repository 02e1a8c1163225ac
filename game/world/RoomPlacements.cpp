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

// map_market_2's thorn flowers open at one and at two blood flowers: the room holds two, each
// in the cell below a flower of the second threshold (whose look, 128 x 128, stands in the middle
// of its cell of the top row), away from every other handle.
GAME_ROOM_PLACE_NEAR(map_market_2, blood_1, obj_bloodFlower, 25, 64, 304);
GAME_ROOM_PLACE_NEAR(map_market_2, blood_2, obj_bloodFlower, 26, 64, 304);

// Creature families that no room's entries place, each where its area suggests, on the
// corner between four cells of the room's layout beside one of the room's own instances, so that
// no cell of the layout and no way through the room is taken:
// - the fox screamer in the dark hall of the station's tunnel, among the sacks of arrows and
//   syringes left for a fight, far enough from the spawn and the door the player arrives by that
//   it wakes only as the player crosses the hall;
GAME_ROOM_PLACE_NEAR(map_foxPolice_7_4, screamer, obj_npc_foxScreamer, 27, -1080, 600);
// - the rabbit archer among the rabbits of the village, who turn into monsters at night, beside
//   the rabbit of the upper rows, on the row of grid cells below it that no door or box takes;
GAME_ROOM_PLACE_NEAR(map_rabbitVill_4, archer, obj_npc_rabbitArcher, 1, 120, 24);
// - a teeth monster by the stones of the baby rabbit monsters' yard;
GAME_ROOM_PLACE_NEAR(map_rabbitVill_4_3, teeth, obj_npc_monster_teeth, 2, 120, 120);
// - the corn teeth in the fields of the village's last room, beside one of its rabbits;
GAME_ROOM_PLACE_NEAR(map_rabbitVill_5, corn_teeth, obj_npc_corn_teeth, 51, 120, 120);
// - a thorn snail at the lake where a fish trades for its shells;
GAME_ROOM_PLACE_NEAR(map_heartLake_5, snail, obj_npc_thornSnail, 2, 120, 120);
// - a water mouth in the middle of a pool of shallow water (128 x 128 from its top left) at the
//   lake, the pool below the fish that gives a head, clear of the door controller beside it;
GAME_ROOM_PLACE_NEAR(map_heartLake_2, pool, obj_water_slowCollition, 8, 0, 240);
GAME_ROOM_PLACE_NEAR(map_heartLake_2, water_mouth, obj_npc_waterMouth_creater, 8, 64, 304);
// - the ship undertaker below and left of a ship doctor of the hospital's ward, on the corner of
//   four free cells with open floor level with it (a doctor stands 8 up and left of its cell's
//   middle, where all its look lies within the cell; the doctors stand in the top rows).
GAME_ROOM_PLACE_NEAR(map_market_hospital_2_4, undertaker, obj_npc_shipUndertaker, 4, -128, 128);

// Hiding cover: a patch of grass (128 x 64) on the corner between four cells on the lower floor
// of the police station, a cell below and left of its fox biter, where a crouching player hides
// from it.
GAME_ROOM_PLACE_NEAR(map_foxPolice_3_1, grass, obj_grass_1, 19, -184, 152);

}  // namespace game
