// The creation entries of map_stage2_end, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_stage2_end, 0, obj_map_title, {"text_key_id"_v, "You Survived"});
GAME_ROOM_OVERRIDE(map_stage2_end, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_stage2_end, 2, obj_trigerBox, {"activate_inst"_v, 110115},
                   {"interaction_obj"_v, obj_player});

// Not told by the room's data: what the trigger box shows.
GAME_ROOM_LINKS_UNSPECIFIED(map_stage2_end, 110115);

}  // namespace game
