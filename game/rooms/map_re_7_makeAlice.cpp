// The creation entries of map_re_7_makeAlice, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers one creation code entry and eight instance overrides. Both macros draw on one run of
// indices: the creation code takes 0 and the overrides go on from 1 to 8. The creation code and
// the light manager's entry hold the same darkness values, so a change to one needs the other.
GAME_ROOM_CREATION_CODE(map_re_7_makeAlice, 0, 1, {"shadow_alpha"_v, 1},
                        {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 2, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 3, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 27});
// Entries 4 and 5 name the same instance, 110357, so its number has to change in both.
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 4, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3},
                   {"triger_inst"_v, 110357}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 5, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3},
                   {"triger_inst"_v, 110357}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 6, obj_rabbitHouse_lantern_1, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 7, obj_rabbitHouse_lantern_1, {"light_scale"_v, 1.2});
GAME_ROOM_OVERRIDE(map_re_7_makeAlice, 8, obj_ghost_alice_screaming, {"anim_id"_v, "binding"},
                   {"chained"_v, true});

}  // namespace game
