// The creation entries of map_rabbitVill_5, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Sets up a large village room of doors, boxes, monster stones, sacks and lights. The lanterns
// hang on four trigger instances, 112503 to 112506, so a lantern belongs to a group by its number
// and not by its place in the list. The darkness starts at 0 and has a target of 0.4, and the corn
// teeth at the end of the room depends on that target staying short of full night. It is also
// placed relative to entry 51, so the entry numbers matter there.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0.4});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 1, obj_nightDoor, {"key_numb"_v, 3}, {"target_room"_v, 66});
// Trigger 112504 has the largest group, six lanterns: entries 2, 3, 4, 10, 11 and 49. The other
// three triggers have three lanterns each, so changing a trigger's number means finding its whole
// group.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 2, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112504},
                   {"max_light_strangth"_v, 0.5}, {"light_scale"_v, 2.2});
// Only the trigger is set, as in entries 8 to 11, 15 and 49, so this entry gives no light values
// of its own.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 3, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112504});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 4, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112504},
                   {"light_scale"_v, 2.6}, {"max_light_strangth"_v, 0.6});
// First of the group of trigger 112503, with entries 7 and 47.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 5, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112503},
                   {"light_scale"_v, 2.2}, {"max_light_strangth"_v, 0.5});
// First of the group of trigger 112506, with entries 9 and 15.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 6, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112506},
                   {"light_scale"_v, 2.9}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 7, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112503},
                   {"light_scale"_v, 0.7}, {"max_light_strangth"_v, 0.6});
// First of the group of trigger 112505, with entries 26 and 48.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 8, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112505});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 9, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112506});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 10, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112504});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 11, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112504});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 12, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 13, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 14, obj_text_selfTalk_1, {"context_id"_v, "text_5"});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 15, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112506});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 16, obj_woodBox, {"item_obj_index"_v, obj_item_key});
// The eleven magic doors of the room, entries 17 to 20, 23 to 25 and 43 to 46, have the same
// key_numb of 3, as does the night door of entry 1.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 17, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 18, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 19, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 20, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 21, obj_woodBox, {"item_obj_index"_v, obj_nightButton});
// This door names meat as its input and has a limit of 4, where the meat door of map_rabbitVill_4
// has a limit of 1. Door 12 is locked too but names no item.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 22, obj_door_parent, {"input_item"_v, obj_item_meat},
                   {"item_change_limit"_v, 4}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 23, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 24, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 25, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 26, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112505},
                   {"light_scale"_v, 1.7}, {"max_light_strangth"_v, 0.4},
                   {"light_wiggle_range"_v, 0.24});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 27, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 28, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 29, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 30, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 31, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
// Both sacks name the hammer by string and set no item_numb.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 32, obj_item_sack, {"item_name"_v, "obj_item_hammer"});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 33, obj_item_sack, {"item_name"_v, "obj_item_hammer"});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 34, obj_woodBox, {"item_obj_index"_v, obj_nightButton});
// Entries 35 to 40 are six stones with the same monster, the rabbit walker. The value is an
// object, so another creature can be named in its place, as map_rabbitVill_4_3 does with the baby
// monster.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 35, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 36, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 37, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 38, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 39, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 40, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 41, obj_woodBox, {"item_obj_index"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 42, obj_woodBox, {"item_obj_index"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 43, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 44, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 45, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 46, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 47, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112503},
                   {"light_scale"_v, 1.8}, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 48, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112505},
                   {"light_scale"_v, 2.4}, {"max_light_strangth"_v, 0.7});
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 49, obj_rabbitHouse_lantern_1, {"triger_inst"_v, 112504});
// The item is given here under item_index as an object, with a count of 3. Chests use item_name
// and boxes item_obj_index for the same kind of value.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 50, obj_npc_leafHider, {"item_index"_v, obj_item_legholdTrap},
                   {"item_numb"_v, 3});
// The corn teeth is placed from this rabbit, with offsets of 120 and 120. An entry inserted above
// would shift this number, and the 51 in that placement would then have to follow.
GAME_ROOM_OVERRIDE(map_rabbitVill_5, 51, obj_npc_rabbit, {"context_id"_v, "text_4"},
                   {"difficulty_destroy"_v, true});

// A creature family that no entry places: the corn teeth in the fields of the village's last
// room, beside one of its rabbits, on the corner between four cells of the layout. The room
// darkens no further than 0.4, and short of full night the corn teeth stands as dead corn.
GAME_ROOM_PLACE_NEAR(map_rabbitVill_5, corn_teeth, obj_npc_corn_teeth, 51, 120, 120);

}  // namespace game
