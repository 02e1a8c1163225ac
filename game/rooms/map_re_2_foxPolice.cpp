// The creation entries of map_re_2_foxPolice, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers the starting values of seventeen placed instances, numbered 0 to 16. Most of them are
// lamps that differ only slightly, while the human doors and the lever hold the numbers of other
// instances, which tie the room's objects together.
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 0, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
// The target room comes before the key number here, the reverse of the door in map_re_1_heartLake.
// Each value is bound by name, so the position says nothing.
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 1, obj_nightDoor, {"target_room"_v, 5}, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 2, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 3, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
// At 0.2 this is the weakest lamp of the room; the others of this colour have 0.3.
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
// The one lamp here with another colour, and the strongest at 0.4.
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFF5751CC}}, {"max_light_strangth"_v, 0.4},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 7, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
// The four door entries hold numbers that fall from 105213 to 105210 while their own index rises
// from 9 to 12. They are not entry indices, which end at 16 in this room.
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 9, obj_npc_humanDoor, {"exit_inst"_v, 105213});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 10, obj_npc_humanDoor, {"exit_inst"_v, 105212});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 11, obj_npc_humanDoor, {"exit_inst"_v, 105211});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 12, obj_npc_humanDoor, {"exit_inst"_v, 105210});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 13, obj_lever, {"activate_inst_0"_v, 105295},
                   {"activate_inst_1"_v, 105296});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 14, obj_ghost_alice_screaming, {"anim_id"_v, "binding"},
                   {"chained"_v, true});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 15, obj_filed_bgm, {"bgm_asset_index"_v, 27});
GAME_ROOM_OVERRIDE(map_re_2_foxPolice, 16, obj_map_title, {"text_key_id"_v, "TunnelOfGuts"});

}  // namespace game
