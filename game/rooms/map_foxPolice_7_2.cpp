// The creation entries of map_foxPolice_7_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Ids of another room's instances: here they link nothing.
GAME_ROOM_NAMES_ELSEWHERE(map_foxPolice_7_2, 100347, 100367, 100368, 100369);

// The first sixteen entries repeat the settings of map_foxPolice_7_1 except for the door's target
// room. The entries belong to each room separately, so an edit in one room does not carry over to
// the other.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137});
// The target is room number 72, where the matching door of map_foxPolice_7_1 has 90. This is the
// value to check first when entries are copied between the two rooms.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 72});
// The same four foreign ids stand in the declaration above, so adding or replacing one here calls
// for the same change there.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 3, obj_toggleSign_controller, {"activate_inst"_v, 100347},
                   {"input_inst_0"_v, 100367}, {"input_inst_1"_v, 100368},
                   {"input_inst_2"_v, 100369});
// Entries 4 to 21, and entry 38 far below them, are the lamps of this room, nineteen in all with
// the same colour. A change of tint that stops at entry 21 leaves the last lamp in the old colour.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// With no strength given, this lamp and the one of entry 20 keep the value they have without an
// override.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 9, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 10, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 11, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 12, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 13, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// Scale and strength are raised together here, to 1.6 and 0.8. The strength is the highest set in
// the room, though the scale of entry 38 is larger.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 1.6},
                   {"max_light_strangth"_v, 0.8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// From here the lamps part from those of map_foxPolice_7_1: this one has 0.2 against 0.3 there,
// entry 17 sets 0.3 where the other room sets nothing, and entry 19 is both stronger and larger.
// Copying the block across would undo these differences.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 16, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 17, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 18, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// The pair 0.6 and 1.5 replaces the plain 0.3 that entry 19 has in map_foxPolice_7_1.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 19, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 1.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 20, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 21, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// The room has two sacks of this item, 3 here and 6 in entry 40, so nine in total. A change to the
// supply has to take both into account.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 22, obj_item_sack, {"item_name"_v, "obj_item_humanHead"},
                   {"item_numb"_v, 3});
// All twelve thorn flowers, entries 23 to 34, have a bloomNumb of 0, while map_foxPolice_7_1 sets
// half of its eight to 1. The zero is written out for each instance, so one flower can be changed
// without affecting the rest.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 23, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 24, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 25, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 26, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 27, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 28, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 29, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 30, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 31, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 32, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 33, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 34, obj_thornFlower, {"bloomNumb"_v, 0});
// Four ghosts share this face, animation and duration: entries 35, 36, 37 and 39. The lamp of
// entry 38 stands between them, so the group is not one unbroken run.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 35, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 36, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 37, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// This lamp keeps the common strength of 0.3 but has a scale of 3, twice that of entry 19 and the
// largest in the room.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 38, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 39, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// The item name is a string here as well, so it must match the spelling used in entry 22 exactly
// for both sacks to hold the same thing.
GAME_ROOM_OVERRIDE(map_foxPolice_7_2, 40, obj_item_sack, {"item_name"_v, "obj_item_humanHead"},
                   {"item_numb"_v, 6});

}  // namespace game
