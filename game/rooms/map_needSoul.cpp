// The creation entries of map_needSoul, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets the room's darkness, lanterns, displays, talk texts and way out. The darkness is given
// twice with the same values, here in creation code and again on the light manager in entry 1, so
// a change to one calls for the same change to the other. With start and target both 1, there is
// no difference to fade across.
GAME_ROOM_CREATION_CODE(map_needSoul, 0, 1, {"shadow_alpha"_v, 1}, {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_needSoul, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_needSoul, 2, obj_rabbitHouse_lantern_1, {"light_wiggle_range"_v, 0.2},
                   {"max_light_strangth"_v, 1}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_needSoul, 3, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_needSoul, 4, obj_desk_display, {"item_display_spr"_v, 611});
GAME_ROOM_OVERRIDE(map_needSoul, 5, obj_desk_display, {"item_display_spr"_v, 605});
GAME_ROOM_OVERRIDE(map_needSoul, 6, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_needSoul, 7, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_needSoul, 8, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 38});
// This lantern and the next carry identical settings and share the trigger instance 105055.
GAME_ROOM_OVERRIDE(map_needSoul, 9, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3},
                   {"triger_inst"_v, 105055}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_needSoul, 10, obj_rabbitHouse_lantern_1, {"light_scale"_v, 3},
                   {"triger_inst"_v, 105055}, {"max_light_strangth"_v, 0.5});

}  // namespace game
