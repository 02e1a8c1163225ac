// The creation entries of map_makeFlesh, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Ids of another room's instances: here they link nothing.
GAME_ROOM_NAMES_ELSEWHERE(map_makeFlesh, 105055);

GAME_ROOM_CREATION_CODE(map_makeFlesh, 0, 1, {"shadow_alpha"_v, 1}, {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_makeFlesh, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_makeFlesh, 2, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_makeFlesh, 3, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 92});
GAME_ROOM_OVERRIDE(map_makeFlesh, 4, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3},
                   {"triger_inst"_v, 105055}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_makeFlesh, 5, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3},
                   {"triger_inst"_v, 105055}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_makeFlesh, 6, obj_rabbitHouse_lantern_1, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_makeFlesh, 7, obj_rabbitHouse_lantern_1, {"light_scale"_v, 1.2});

}  // namespace game
