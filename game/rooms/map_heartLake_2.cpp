// The creation entries of map_heartLake_2, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_heartLake_2, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_2, 2, obj_toggleFlower, {"shadow_alpha_add"_v, 0.5});
GAME_ROOM_OVERRIDE(map_heartLake_2, 3, obj_toggleFlower, {"shadow_alpha_add"_v, 0.5});
GAME_ROOM_OVERRIDE(map_heartLake_2, 4, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 62});
GAME_ROOM_OVERRIDE(map_heartLake_2, 5, obj_fishHouse_door_controller, {"lock"_v, true},
                   {"input_item_night"_v, obj_item_humanHead}, {"item_change_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_2, 6, obj_lever, {"activate_inst_0"_v, 104327});
GAME_ROOM_OVERRIDE(map_heartLake_2, 7, obj_lever, {"activate_inst_0"_v, 104328});
GAME_ROOM_OVERRIDE(map_heartLake_2, 8, obj_npc_fish, {"return_item"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_heartLake_2, 9, obj_npc_fish, {"return_item"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_heartLake_2, 10, obj_item_sack, {"item_name"_v, "obj_item_knife"},
                   {"item_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_2, 11, obj_text_selfTalk_1, {"context_id"_v, "swearOfClaw"});
GAME_ROOM_OVERRIDE(map_heartLake_2, 12, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_heartLake_2, 13, obj_text_selfTalk_1, {"context_id"_v, "lostMyKey"});

// A creature family that no entry places: a water mouth in the middle of a pool of shallow water
// at the lake (pools of 128 x 128 from their top left), the water lying across the way along the
// floor where it passes under the wall of the fish house door, from that wall's foot down to the
// floor (the door stands 288 above the floor, a wall box right of the wall), the mouth in the
// pool on the floor: a player wading through at night is heard.
GAME_ROOM_PLACE_NEAR(map_heartLake_2, pool_above, obj_water_slowCollition, 5, -216, 32);
GAME_ROOM_PLACE_NEAR(map_heartLake_2, pool, obj_water_slowCollition, 5, -216, 160);
GAME_ROOM_PLACE_NEAR(map_heartLake_2, water_mouth, obj_npc_waterMouth_creater, 5, -152, 224);

// Hiding cover that no entry places: a patch of grass (128 x 64) on the floor before the water,
// short of the fish that gives a head, where a player crouches while the fish monster it turns
// into at night wanders down to the way.
GAME_ROOM_PLACE_NEAR(map_heartLake_2, grass, obj_grass_1, 5, -622, 136);
// And a patch on the floor of the dead end under the fish house door, past the water, about the
// spot the heads are thrown from: both fish monsters swim into the dead end at night, and a player
// crouched in the grass throws unseen.
GAME_ROOM_PLACE_NEAR(map_heartLake_2, grass_door, obj_grass_1, 5, -48, 224);

}  // namespace game
