// The creation entries of map_heartLake_4, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room with a shadow alpha of 0, whose door is locked behind an item and whose two
// levers each name a pair of instances.
GAME_ROOM_OVERRIDE(map_heartLake_4, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_4, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 63});
GAME_ROOM_OVERRIDE(map_heartLake_4, 3, obj_door_parent, {"input_item"_v, obj_item_thornSnailShell},
                   {"lock"_v, true}, {"item_change_limit"_v, 5});
GAME_ROOM_OVERRIDE(map_heartLake_4, 4, obj_text_selfTalk_1,
                   {"context_id"_v, "text_2_killTheSnail"});
// The second id is not a fixed step from the first: 111919 and 111923 are 4 apart, 111920 and
// 111925 in the next entry are 5 apart.
GAME_ROOM_OVERRIDE(map_heartLake_4, 5, obj_lever, {"activate_inst_0"_v, 111919},
                   {"activate_inst_1"_v, 111923});
GAME_ROOM_OVERRIDE(map_heartLake_4, 6, obj_lever, {"activate_inst_0"_v, 111920},
                   {"activate_inst_1"_v, 111925});
// The sack names its item as a quoted string, where the door of entry 3 names the object itself; a
// renamed item has to be changed in both forms.
GAME_ROOM_OVERRIDE(map_heartLake_4, 7, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 15});

}  // namespace game
