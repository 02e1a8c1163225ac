// The creation entries of map_market_hospital_2_4, one per placed instance that the room
// customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Gives the placed instances of map_market_hospital_2_4 their own field values through entries
// numbered 0 to 29, then adds one creature that has no entry of its own. That placement is
// positioned relative to one of the ship doctors, so it depends on the entries above it. Levers
// point at other instances by instance number. Items are named in two ways, as an object in some
// entries and as a string in others.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 0, obj_light_manager, {"shadow_alpha"_v, 0.4},
                   {"target_shadow_alpha"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 2, obj_nightDoor, {"target_room"_v, 94},
                   {"key_numb"_v, 1});
// Doctors 3 to 5 are equal in values, but entry 4 has a second role: the placement at the end of
// the room gives 4 as its anchor, with offsets -128 and 128. Renumbering or moving that doctor
// also moves the undertaker.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 3, obj_npc_shipDortor, {"paitiance"_v, 0.8});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 4, obj_npc_shipDortor, {"paitiance"_v, 0.8});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 5, obj_npc_shipDortor, {"paitiance"_v, 0.8});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 6, obj_npc_rabbit, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 7, obj_npc_rabbit, {"difficulty_destroy"_v, true});
// key_numb is used by two kinds of door: 2 for these magic doors and 1 for the night door of entry
// 2.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 8, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 9, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 10, obj_npc_sawTrap, {"move_start_angle"_v, 90});
// The two targets are not neighbours, 102932 and 102926, so the second cannot be worked out from
// the first.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 11, obj_lever, {"activate_inst_0"_v, 102932},
                   {"activate_inst_1"_v, 102926});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 12, obj_lever, {"activate_inst_0"_v, 102918});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 13, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 14, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 15, obj_humanHospital_lamp, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.3});
// Here item holds the object obj_item_arrow itself, with a count of 16. The sacks of entries 25
// and 26 use another key, item_name, and a string.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 16, obj_itemSpowner, {"item"_v, obj_item_arrow},
                   {"item_numb"_v, 16});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 17, obj_itemSpowner, {"item"_v, obj_item_knife},
                   {"item_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 18, obj_lever, {"activate_inst_0"_v, 102933});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 19, obj_lever, {"activate_inst_0"_v, 102934});
// The only lever of the room with three targets, 102939 to 102941, in keys numbered from 0. The
// other levers have one or two.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 20, obj_lever, {"activate_inst_0"_v, 102939},
                   {"activate_inst_1"_v, 102940}, {"activate_inst_2"_v, 102941});
// Lamps 21, 22, 27 and 28 share one colour and a strength of 0.3; the other four lamps set no
// colour. Only 22 of the coloured ones also sets a scale, 3.9.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 21, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3}, {"light_color"_v, RoomColour{0xFA9CFF63}});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 22, obj_humanHospital_lamp, {"light_scale"_v, 3.9},
                   {"max_light_strangth"_v, 0.3}, {"light_color"_v, RoomColour{0xFA9CFF63}});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 23, obj_npc_rabbit, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 24, obj_npc_sawTrap, {"move_start_angle"_v, 270});
// The item is the name in quotes, not the object, so renaming obj_item_arrow means changing this
// string as well. The same holds for the knife in entry 26.
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 25, obj_item_sack, {"item_numb"_v, 8},
                   {"item_name"_v, "obj_item_arrow"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 26, obj_item_sack, {"item_numb"_v, 2},
                   {"item_name"_v, "obj_item_knife"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 27, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3}, {"light_color"_v, RoomColour{0xFA9CFF63}});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 28, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3}, {"light_color"_v, RoomColour{0xFA9CFF63}});
GAME_ROOM_OVERRIDE(map_market_hospital_2_4, 29, obj_humanHospital_lamp, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.3});

// A creature family that no entry places: the ship undertaker below and left of a ship doctor of
// the ward, on the corner of four free cells with open floor level with it (a doctor stands 8 up
// and left of its cell's middle, where all its look lies within the cell; the doctors stand in
// the top rows).
GAME_ROOM_PLACE_NEAR(map_market_hospital_2_4, undertaker, obj_npc_shipUndertaker, 4, -128, 128);

}  // namespace game
