// The creation entries of map_endingCredits_LisaRoom, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room with shadow and target shadow both at 0.5, one light, one sound, music and two
// ghosts that differ only in their trigger height.
GAME_ROOM_OVERRIDE(map_endingCredits_LisaRoom, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_endingCredits_LisaRoom, 1, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF4C5E}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 1}, {"light_wiggle_range"_v, 0.05});
// Despite its name, sfx_name takes a number, as in map_endingPart_1.
GAME_ROOM_OVERRIDE(map_endingCredits_LisaRoom, 2, obj_sound_play_once, {"sfx_name"_v, 106});
// The two ghosts have trigger heights 300 apart, 300 here and 600 next.
GAME_ROOM_OVERRIDE(map_endingCredits_LisaRoom, 3, obj_npc_ending_ghost_parent, {"triger_y"_v, 300});
GAME_ROOM_OVERRIDE(map_endingCredits_LisaRoom, 4, obj_npc_ending_ghost_parent, {"triger_y"_v, 600});
GAME_ROOM_OVERRIDE(map_endingCredits_LisaRoom, 5, obj_filed_bgm, {"bgm_asset_index"_v, 121});

}  // namespace game
