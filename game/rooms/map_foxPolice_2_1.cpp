// The creation entries of map_foxPolice_2_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131});
GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 76});
GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 3, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}});
GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 4, obj_npc_ghost_skel, {"anim_id"_v, "run"});
GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 5, obj_text_policeAllDead, {"context_id"_v, "text_2"},
                   {"destroy_inst_0"_v, 102387}, {"destroy_inst_1"_v, 102389});
GAME_ROOM_OVERRIDE(map_foxPolice_2_1, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.8},
                   {"light_wiggle_range"_v, 0.1});

// Not told by the room's data: the actors the scene removes at the end of its dialogue.
GAME_ROOM_LINKS_UNSPECIFIED(map_foxPolice_2_1, 102387, 102389);

}  // namespace game
