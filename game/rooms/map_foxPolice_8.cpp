// The creation entries of map_foxPolice_8, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures twenty-two instances, numbered 0 to 21: lighting and music first, then doors,
// containers and a pot among further lamps. The lamps fall into groups by the keys they set: some
// give colour, strength and scale, others leave one of these out. A key that is left out gets no
// value from its entry, so lamps of the same object can differ through what is missing as well as
// through what is written.
GAME_ROOM_OVERRIDE(map_foxPolice_8, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 2, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.4},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 3, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 55});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 4, obj_npc_humanDoor, {"exit_inst"_v, 107781});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 5, obj_npc_humanDoor, {"exit_inst"_v, 107780});
// No light_color is given for this lamp or the next, whereas the later 0.2 lamps name 0xFFFCFFED.
GAME_ROOM_OVERRIDE(map_foxPolice_8, 6, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 7, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 8, obj_foxPolice_lamp_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFCFFED}});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 9, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFCFFED}});
// The pot has two separate limits, told apart by the suffixes _0 and _1. Both are 3, but changing
// one does not change the other.
GAME_ROOM_OVERRIDE(map_foxPolice_8, 10, obj_pot, {"item_change_limit_0"_v, 3},
                   {"item_change_limit_1"_v, 3});
// This chest holds obj_nightButton, while the other three chests of the room hold empty syringes.
GAME_ROOM_OVERRIDE(map_foxPolice_8, 11, obj_chest, {"item_name"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 12, obj_chest, {"item_name"_v, obj_item_syringe_empty});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 13, obj_chest, {"item_name"_v, obj_item_syringe_empty});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 14, obj_item_sack, {"item_name"_v, "obj_item_plask_blue"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 15, obj_item_sack, {"item_name"_v, "obj_item_plask_yellow"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 16, obj_chest, {"item_name"_v, obj_item_syringe_empty});
// No item_numb is set here, unlike the two plask sacks, which state 3, so the amount does not come
// from this entry.
GAME_ROOM_OVERRIDE(map_foxPolice_8, 17, obj_item_sack, {"item_name"_v, "obj_item_syringe_empty"});
// Sets colour and strength but no light_scale, so copying it over lamp 2 would drop that lamp's
// scale of 2.
GAME_ROOM_OVERRIDE(map_foxPolice_8, 18, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 19, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFCFFED}});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 20, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFCFFED}});
GAME_ROOM_OVERRIDE(map_foxPolice_8, 21, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFCFFED}});

}  // namespace game
