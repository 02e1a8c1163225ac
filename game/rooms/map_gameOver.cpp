// The creation entries of map_gameOver, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_CREATION_CODE(map_gameOver, 0, 1, {"shadow_alpha"_v, 1}, {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_gameOver, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_gameOver, 2, obj_trigerBox, {"activate_inst"_v, 106981},
                   {"interaction_obj"_v, obj_player_dead});
GAME_ROOM_OVERRIDE(map_gameOver, 3, obj_gui_tuto_keyGuide, {"text_key_id"_v, "game_over"},
                   {"gui_y_secgment_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_gameOver, 4, obj_nightDoor, {"key_numb"_v, 0},
                   {"target_room"_v, RoomGlobal{"saved_room"_v}});
GAME_ROOM_OVERRIDE(map_gameOver, 5, obj_light_preset, {"light_wiggle_range"_v, 0.1},
                   {"toggle_duration"_v, 4}, {"max_light_strangth"_v, 1}, {"triger_inst"_v, 106998},
                   {"image_blend"_v, RoomColour{0xFFFF3262}});
GAME_ROOM_OVERRIDE(map_gameOver, 6, obj_trigerBox, {"interaction_obj"_v, obj_player});

// The layout: the dead body in the middle (it gives way to a new player), the gate back to the
// last checkpoint at the right edge.
GAME_ROOM_LAYOUT(map_gameOver, kPlayRoom & ~kRoomPlayer, 0, 0);
GAME_ROOM_LAYOUT_ENTRY(map_gameOver, 4, 1728, 604);
GAME_ROOM_LAYOUT_PLACE(map_gameOver, body, obj_player_dead, 960, 540, "Instances_obj")
{}

}  // namespace game
