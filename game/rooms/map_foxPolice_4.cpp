// The creation entries of map_foxPolice_4, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room of item exchanges, spawners, levers and flesh walls. The light manager has 0 both
// as its shadow and as its target, so a darkness adder, held off until a lever inverts it, is what
// brings a change of shadow. Rabbits pass items along a chain, the return of one being the input
// of others, while levers and walls point at instances by id.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 2, obj_foxPolice_lamp_day, {"light_scale"_v, 2},
                   {"light_color"_v, RoomColour{0xFF286665}}, {"light_wiggle_range"_v, 0.03});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 3, obj_foxPolice_lamp_day, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 4, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 5, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 6, obj_nightDoor, {"target_room"_v, 36}, {"key_numb"_v, 2});
// Entries 7 to 12 run small, small, big, twice over, and entry 24 adds one more small, which makes
// five small spawners and two big ones.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 7, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 8, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 9, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_big});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 10, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 11, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 12, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_big});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 13, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 14, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 15, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 16, obj_chest, {"item_name"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 17, obj_chest, {"item_name"_v, obj_item_knife});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 18, obj_lever, {"activate_inst_0"_v, 101552},
                   {"activate_inst_1"_v, 101553});
// The turnip returned here is what the rabbits in entries 20 and 21 take in. Putting another item
// in its place cuts both of them off from this one.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 19, obj_npc_rabbit, {"input_item"_v, obj_item_syringe_empty},
                   {"return_item"_v, obj_item_turnip}, {"item_change_limit"_v, 3},
                   {"context_id"_v, "text_1"});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 20, obj_npc_rabbit, {"input_item"_v, obj_item_turnip},
                   {"return_item"_v, obj_item_knife}, {"item_change_limit"_v, 3},
                   {"context_id"_v, "text_3"});
// Takes the same turnip as entry 20 but returns a key instead of a knife, so the two rabbits draw
// on one supply.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 21, obj_npc_rabbit, {"input_item"_v, obj_item_turnip},
                   {"return_item"_v, obj_item_key}, {"item_change_limit"_v, 1},
                   {"context_id"_v, "text_2"});
// A darkness adder that a lever drives holds its switch, off, for the lever to invert: the
// adder's type leaves `activate` to the room, and a lever passes over a target without one.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 22, obj_shadowAdd, {"target_shadow_alpha_add"_v, 1},
                   {"activate"_v, false});
// A lever acts by inverting `activate` on its target. The target has to hold that variable before
// the pull, or the lever passes over it and nothing changes.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 23, obj_lever, {"activate_inst_0"_v, 101567});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 24, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
// Walls 25 to 27 all name 101546, so they stay bound to one instance only if the three ids are
// changed together.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 25, obj_fleshWall, {"target_id"_v, 101546});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 26, obj_fleshWall, {"target_id"_v, 101546});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 27, obj_fleshWall, {"target_id"_v, 101546});
// A wooden box names its content under item_obj_index, whereas a chest uses item_name; the pair
// cannot be copied from one to the other as it stands.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 28, obj_woodBox, {"item_obj_index"_v, obj_item_knife});
// Unlike the rabbits in entries 19 to 21, this one and entry 32 name no return_item, limit or
// text, so those stay as the type has them.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 29, obj_npc_rabbit, {"input_item"_v, obj_item_meat});
// The limit of 2 equals the number of entries here that give obj_item_key, chest 16 and rabbit 21.
// Look at all three when changing one.
GAME_ROOM_OVERRIDE(map_foxPolice_4, 30, obj_door_parent, {"lock"_v, true},
                   {"item_change_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 31, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_4, 32, obj_npc_rabbit, {"input_item"_v, obj_item_meat});

}  // namespace game
