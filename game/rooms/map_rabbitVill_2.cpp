// The creation entries of map_rabbitVill_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures two doors, two sacks, two trigger boxes, two key guides and two talk texts, each
// entry holding its own values.
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 0, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 1, obj_door_parent, {"lock"_v, true});
// The sack takes the item's name as a quoted string, unlike obj_chest, which is given the object
// itself in other rooms.
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 2, obj_item_sack, {"item_name"_v, "obj_item_key"});
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 3, obj_trigerBox, {"activate_inst"_v, 109763});
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 4, obj_gui_tuto_keyGuide, {"text_key_id"_v, "item_change"},
                   {"keyboard_guide_id"_v, "mouse_wheel"});
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 5, obj_trigerBox, {"activate_inst"_v, 109764});
// Only the text id is set here, with no keyboard_guide_id as in entry 4.
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 6, obj_gui_tuto_keyGuide, {"text_key_id"_v, "use_hammer"});
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 7, obj_text_selfTalk_1,
                   {"context_id"_v, "text_2_playWithBall2"});
// This sack sets a number of 3 but no item_name.
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 8, obj_item_sack, {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_2, 9, obj_text_selfTalk_1, {"context_id"_v, "text_1"});

}  // namespace game
