// The creation entries of map_re_1_heartLake, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers the starting values of ten placed instances of one room, numbered 0 to 9 without a
// gap. Each entry ties an index and an object type to named variables, so the same type can stand
// in the room several times with different values. The light manager's current and target darkness
// are both 1, so nothing fades at the start.
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 1, obj_filed_bgm, {"bgm_asset_index"_v, 27});
// The room is given as a bare number, so a renumbering of the rooms has to be carried into this
// entry by hand.
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 45});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 3, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 2});
// Scale 4 where the room's four other lamps have 2, at the same colour and strength.
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 4});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 8, obj_ghost_alice_screaming, {"anim_id"_v, "binding"},
                   {"chained"_v, true});
GAME_ROOM_OVERRIDE(map_re_1_heartLake, 9, obj_map_title, {"text_key_id"_v, "TheHeartLake"});

}  // namespace game
