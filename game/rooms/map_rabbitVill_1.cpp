// The creation entries of map_rabbitVill_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Prepares a room that teaches the controls, with key guides, trigger boxes, a title and a way out
// to room 85. A key guide here takes two separate ids, one for its text and one for the key
// picture or prompt, and they need not match: item_get goes with interact.
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 0, obj_gui_tuto_keyGuide, {"text_key_id"_v, "item_get"},
                   {"keyboard_guide_id"_v, "interact"});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 1, obj_gui_tuto_keyGuide, {"text_key_id"_v, "item_throw"},
                   {"keyboard_guide_id"_v, "mouse_leftClick"});
// The three trigger boxes name one target each, 109708, 109709 and 109710, with none shared.
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 2, obj_trigerBox, {"activate_inst"_v, 109708});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 3, obj_trigerBox, {"activate_inst"_v, 109709});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 4, obj_trigerBox, {"activate_inst"_v, 109710});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 5, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 6, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 85});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 7, obj_map_title, {"text_key_id"_v, "HoppingVill"});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 8, obj_gui_tuto_keyGuide, {"text_key_id"_v, "crouch"},
                   {"keyboard_guide_id"_v, "crouch"});
GAME_ROOM_OVERRIDE(map_rabbitVill_1, 9, obj_text_selfTalk_1,
                   {"context_id"_v, "text_1_playWithBall"});

}  // namespace game
