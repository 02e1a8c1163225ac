// The creation entries of map_foxPolice_3_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 2, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 3, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.8},
                   {"light_scale"_v, 0.2}, {"light_wiggle_range"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 4, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.4},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 5, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 6, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 7, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 8, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 9, obj_foxPolice_lamp_day, {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 10, obj_foxPolice_lamp_day, {"light_scale"_v, 0.9},
                   {"max_light_strangth"_v, 0.2}, {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 11, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 12, obj_nightDoor, {"target_room"_v, 13}, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 13, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.8},
                   {"light_scale"_v, 0.5}, {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 14, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.4},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 15, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 16, obj_lever, {"activate_inst_1"_v, 107888},
                   {"activate_inst_0"_v, 107887}, {"activate_inst_2"_v, 107907},
                   {"activate_inst_3"_v, 107908});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 17, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 18, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 19, obj_npc_foxBiter, {"wander_range_y"_v, 400},
                   {"wander_range_x"_v, 1500});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 20, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0.1},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 21, obj_lever, {"activate_inst_0"_v, 107905});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 22, obj_lever, {"activate_inst_0"_v, 107913},
                   {"activate_inst_1"_v, 107912}, {"activate_inst_2"_v, 107910},
                   {"activate_inst_3"_v, 107911});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 23, obj_chest, {"item_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 24, obj_chest, {"item_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 25, obj_chest, {"item_name"_v, obj_item_knife});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 26, obj_chest, {"item_name"_v, obj_item_knife});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 27, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 28, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 29, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 30, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 31, obj_foxPolice_lamp_day, {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 32, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 33, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 34, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 35, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_3_1, 36, obj_lever, {"activate_inst_0"_v, 107905});

// Hiding cover that no entry places: a patch of grass (128 x 64) on the floor of the row above
// the way, where the fox biter stands, a cell and a half to its left, in the biter's part, away
// from the wall where the small flesh monsters turn back. The layout rule's grass lies on the way
// below the biter, in the column that its bite reaches down (a box 988 pixels tall about its
// feet, which it makes as soon as it stands within 6 pixels across and 400 up or down of the
// player it saw): a player seen standing up there is bitten as it crouches, one seen here is not.
GAME_ROOM_PLACE_NEAR(map_foxPolice_3_1, grass, obj_grass_1, 19, -240, 0);
// And a patch on the floor of the part before the biter's, whose lever opens the door into the
// biter's: the biter's wander takes it through that door, and its sight sweeps the whole part.
GAME_ROOM_PLACE_NEAR(map_foxPolice_3_1, doorGrass, obj_grass_1, 19, -640, 136);

}  // namespace game
