// The creation entries of map_endingPart_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_endingPart_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_endingPart_1, 1, obj_light_preset, {"image_blend"_v, RoomColour{0xFFFF4C5E}},
                   {"toggle_duration"_v, 4}, {"max_light_strangth"_v, 1},
                   {"light_wiggle_range"_v, 0.05});
GAME_ROOM_OVERRIDE(map_endingPart_1, 2, obj_filed_bgm, {"bgm_asset_index"_v, 113});
GAME_ROOM_OVERRIDE(map_endingPart_1, 3, obj_sound_play_once, {"sfx_name"_v, 107});

}  // namespace game
