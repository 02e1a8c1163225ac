// The creation entries of map_re_5_market, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers the starting values of eight placed instances, numbered 0 to 7, with current and
// target darkness both at 0.5.
GAME_ROOM_OVERRIDE(map_re_5_market, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_re_5_market, 1, obj_filed_bgm, {"bgm_asset_index"_v, 27});
GAME_ROOM_OVERRIDE(map_re_5_market, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 11});
GAME_ROOM_OVERRIDE(map_re_5_market, 3, obj_stove, {"fire"_v, true});
// Holds two instance numbers and states activate as false outright, which the lever of
// map_re_2_foxPolice leaves out.
GAME_ROOM_OVERRIDE(map_re_5_market, 4, obj_lever, {"activate_inst_0"_v, 109239},
                   {"activate_inst_1"_v, 109240}, {"activate"_v, false});
GAME_ROOM_OVERRIDE(map_re_5_market, 5, obj_door_parent, {"lock"_v, false});
GAME_ROOM_OVERRIDE(map_re_5_market, 6, obj_ghost_alice_screaming, {"anim_id"_v, "binding"},
                   {"chained"_v, true});
GAME_ROOM_OVERRIDE(map_re_5_market, 7, obj_map_title, {"text_key_id"_v, "TurnipMarket"});

}  // namespace game
