// The creation entries of map_market_2_0, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_market_2_0, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_2_0, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_2_0, 2, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_market_2_0, 3, obj_nightDoor, {"target_room"_v, 30}, {"key_numb"_v, 0});

}  // namespace game
