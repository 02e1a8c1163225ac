// The creation entries of map_foxPolice_7_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Ids of another room's instances: here they link nothing.
GAME_ROOM_NAMES_ELSEWHERE(map_foxPolice_7_3, 100347, 100367, 100368, 100369);

// The shadow setup, the track and the controller ids are those of map_foxPolice_7_1 and
// map_foxPolice_7_2, but from entry 4 on the indices no longer correspond, so lamp settings cannot
// be compared by number.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 43});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 3, obj_toggleSign_controller, {"activate_inst"_v, 100347},
                   {"input_inst_0"_v, 100367}, {"input_inst_1"_v, 100368},
                   {"input_inst_2"_v, 100369});
// The eleven lamps, entries 4 to 12, 14 and 24, share one colour. This one and entry 6 set a scale
// of 2 and no strength, so they stay apart from the three at 0.5 that follow.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 2});
// Entries 7, 8 and 9 are identical, and entry 10 differs from them only in its strength of 0.4.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 9, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 10, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
// Here the scale is left alone and a wiggle range is set. Entry 12 pairs a weaker light, 0.2, with
// a wider wiggle, 0.17, and entry 24 sets the wiggle of 0.1 without a strength.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 11, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.4},
                   {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 12, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2},
                   {"light_wiggle_range"_v, 0.17});
// Both limits are 1, one for each slot; the pot of map_foxPolice_5_3 has 2 in both.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 13, obj_pot, {"item_change_limit_0"_v, 1},
                   {"item_change_limit_1"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// One lever names four instances. The slot numbers do not follow the order of the ids: slot 0
// holds 108448, slot 1 holds 108447, slot 2 holds 108446 and slot 3 holds 108449. Take care not to
// sort them by accident.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 15, obj_lever, {"activate_inst_0"_v, 108448},
                   {"activate_inst_1"_v, 108447}, {"activate_inst_2"_v, 108446},
                   {"activate_inst_3"_v, 108449});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 16, obj_magicDoor_parent, {"key_numb"_v, 2});
// The chests give item_name an object, not a string as the item sacks do, so an unknown name fails
// to compile. The content need not be an item either: this one holds a button, and entries 18 and
// 20 name a dead human and a monster spawner.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 17, obj_chest, {"item_name"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 18, obj_chest, {"item_name"_v, obj_npc_deadHuman_2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 19, obj_chest, {"item_name"_v, obj_item_syringe_empty});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 20, obj_chest, {"item_name"_v, obj_monsterSpowner_dead});
// Slot 1 is listed before slot 0. The slot is part of the property name, so 108451 belongs to slot
// 0 although it comes second.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 21, obj_lever, {"activate_inst_1"_v, 108452},
                   {"activate_inst_0"_v, 108451});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 22, obj_chest, {"item_name"_v, obj_item_plask_yellow});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 23, obj_chest, {"item_name"_v, obj_item_plask_blue});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 24, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_wiggle_range"_v, 0.1});
// This lever and the next name one instance each, both in slot 0. With the levers of entries 15
// and 21 the room's levers name eight different ids, and no id appears twice.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 25, obj_lever, {"activate_inst_0"_v, 108439});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 26, obj_lever, {"activate_inst_0"_v, 108453});
// Both thresholds are 2 on this one instance, flowers as well as buttons, so retuning how it wakes
// means looking at both numbers.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 27, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2},
                   {"activate_buttonNumb"_v, 2});
// The last four entries are equal ghosts, one for each placed instance, so a change meant for all
// of them has to be made four times.
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 28, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 29, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 30, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_3, 31, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});

}  // namespace game
