// The creation entries of map_foxPolice_5_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a large room of rabbits that exchange items, stoves, spawners, lamps and two levers that
// each drive a darkness adder. The shadow is 0.2 both at the start and as the target, so the light
// manager's own pair asks for no change and the adders supply it. Exchanges link up through the
// items they name, while levers link up through instance ids. The entries are counted from 0 to 51
// without a gap.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 2, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 57});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 3, obj_pot, {"item_change_limit_0"_v, 3},
                   {"item_change_limit_1"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 4, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
// A sack gives its item as quoted text, while a chest passes the object itself under the same
// name, item_name. Keep each in its own form when copying a value between them.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 5, obj_item_sack, {"item_name"_v, "obj_item_syringe_empty"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 6, obj_item_sack, {"item_name"_v, "obj_item_knife"},
                   {"item_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 7, obj_npc_deadHuman_parent, {"activate_buttonNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 8, obj_npc_deadHuman_parent, {"activate_buttonNumb"_v, 1});
// The content need not be one of the obj_item_ objects: this chest holds obj_nightButton.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 9, obj_chest, {"item_name"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 10, obj_text_selfTalk_1, {"context_id"_v, "text_4_1"});
// First step of a chain: yellow goes in and blue comes out, and blue is what the rabbit in entry
// 12 takes.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 11, obj_npc_rabbit, {"input_item"_v, obj_item_plask_yellow},
                   {"return_item"_v, obj_item_plask_blue}, {"item_change_limit"_v, 3});
// Second step: the blue item from entry 11 becomes a key. Through the two rabbits a yellow item
// can thus lead to a key, as long as the item names in both entries agree.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 12, obj_npc_rabbit, {"input_item"_v, obj_item_plask_blue},
                   {"return_item"_v, obj_item_key}, {"item_change_limit"_v, 1});
// Stands apart from the yellow and blue chain, taking empty syringes such as those in sack 5. It
// also sets its own wander range, 500 across and 800 up and down, which the other rabbits here
// leave to their type.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 13, obj_npc_rabbit, {"input_item"_v, obj_item_syringe_empty},
                   {"return_item"_v, obj_item_syringe_green}, {"item_change_limit"_v, 2},
                   {"wander_range_y"_v, 800}, {"wander_range_x"_v, 500});
// A darkness adder that a lever drives holds its switch, off, for the lever to invert: the
// adder's type leaves `activate` to the room, and a lever passes over a target without one.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 14, obj_shadowAdd, {"target_shadow_alpha_add"_v, 1},
                   {"activate"_v, false});
// Stoves 15 to 18, 31 and 49 all start lit; the flag is set on each one, so putting one out leaves
// the others as they are.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 15, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 16, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 17, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 18, obj_stove, {"fire"_v, true});
// One of the room's two levers, each naming a single, different id, so a pull here inverts 107332
// and leaves the other lever's 107348 alone.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 19, obj_lever, {"activate_inst_0"_v, 107332});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 20, obj_npc_deadHuman_parent, {"activate_buttonNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 21, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 22, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 23, obj_npc_humanFly, {"orbit_length"_v, 100});
// The other lever's adder, the same way.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 24, obj_shadowAdd, {"target_shadow_alpha_add"_v, 1},
                   {"activate"_v, false});
// Pulling this lever twice brings its adder back to where it began: `activate` goes from false to
// true, then to false.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 25, obj_lever, {"activate_inst_0"_v, 107348});
// The limit is 1, and one entry in this room returns obj_item_key, the rabbit in entry 12. Check
// both when changing either.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 26, obj_door_parent, {"item_change_limit"_v, 1},
                   {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 27, obj_chest, {"item_name"_v, obj_item_torch_off});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 28, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_sawHuman});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 29, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_sawHuman});
// Entry 51 holds the same pair of values, 2 and 900, so a change meant for both flesh lamps has to
// be made twice.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 30, obj_foxPolice_lamp_flesh, {"activate_buttonNumb"_v, 2},
                   {"activate_range"_v, 900});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 31, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 32, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
// Sets the strength but no scale, so it does not take the scale of 3 that its neighbours in
// entries 32 and 34 write out.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 33, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 34, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 35, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 36, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 37, obj_foxPolice_lamp_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 38, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_big});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 39, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 40, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_npc_fleshMonster_big});
// Despite the name obj_monster_name, the object given here is a knife. Code that handles what a
// spawner makes cannot count on it being a monster.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 41, obj_npc_fleshMonster_spowner,
                   {"obj_monster_name"_v, obj_item_knife});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 42, obj_foxPolice_lamp_day, {"light_scale"_v, 1.9},
                   {"max_light_strangth"_v, 0.3}, {"light_color"_v, RoomColour{0xFFCC9874}});
// Takes meat like the rabbit in entry 48, but sets a limit of 2 where that one leaves the limit to
// its type. Neither names a return_item.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 43, obj_npc_rabbit, {"input_item"_v, obj_item_meat},
                   {"item_change_limit"_v, 2});
// Lamps 44 to 47 are four alike, each with the strength alone set to 0.6.
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 44, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 45, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 46, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 47, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 48, obj_npc_rabbit, {"input_item"_v, obj_item_meat});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 49, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 50, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_1, 51, obj_foxPolice_lamp_flesh, {"activate_buttonNumb"_v, 2},
                   {"activate_range"_v, 900});

}  // namespace game
