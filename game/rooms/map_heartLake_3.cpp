// The creation entries of map_heartLake_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the room a shadow alpha of 0, its music and its night door, then sets up five fish, mostly
// with a wander range and a text of their own.
GAME_ROOM_OVERRIDE(map_heartLake_3, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_3, 2, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 106});
// The two ranges come in either order from fish to fish, so read the name and not the position.
// This fish sets no context_id, unlike the other four.
GAME_ROOM_OVERRIDE(map_heartLake_3, 3, obj_npc_fish, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 200});
GAME_ROOM_OVERRIDE(map_heartLake_3, 4, obj_npc_fish, {"context_id"_v, "text_3"},
                   {"wander_range_y"_v, 100}, {"wander_range_x"_v, 200});
GAME_ROOM_OVERRIDE(map_heartLake_3, 5, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_heartLake_3, 6, obj_npc_fish, {"context_id"_v, "IProtectHeart_2"},
                   {"wander_range_x"_v, 200}, {"wander_range_y"_v, 100});
// The one fish with a range taller than wide, 100 by 400; the others have 200 by 100.
GAME_ROOM_OVERRIDE(map_heartLake_3, 7, obj_npc_fish, {"context_id"_v, "IProtectHeart_1"},
                   {"wander_range_x"_v, 100}, {"wander_range_y"_v, 400});
GAME_ROOM_OVERRIDE(map_heartLake_3, 8, obj_npc_fish, {"context_id"_v, "IProtectHeart_3"},
                   {"wander_range_y"_v, 100}, {"wander_range_x"_v, 200});

}  // namespace game
