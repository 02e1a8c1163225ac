// The creation entries of map_rabbitVill_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_rabbitVill_3, 0, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_rabbitVill_3, 1, obj_nightDoor, {"key_numb"_v, 3}, {"target_room"_v, 31});
GAME_ROOM_OVERRIDE(map_rabbitVill_3, 2, obj_woodBox, {"item_obj_index"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_rabbitVill_3, 3, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_3, 4, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_3, 5, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_3, 6, obj_door_parent, {"lock"_v, true},
                   {"input_item"_v, obj_item_turnip});

}  // namespace game
