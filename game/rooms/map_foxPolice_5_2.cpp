// The creation entries of map_foxPolice_5_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 2, obj_pot, {"item_change_limit_0"_v, 0},
                   {"item_change_limit_1"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 3, obj_lever, {"activate_inst_0"_v, 106554});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 4, obj_nightDoor, {"target_room"_v, 19}, {"key_numb"_v, 1});
// The flower-locked doors are tree walls, which count blood flowers: the two that open them wake
// the sick franken and the flesh lamp that wake at two blood flowers.
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 5, obj_treeWall_1_h, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 6, obj_lever, {"activate_inst_0"_v, 106559});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 7, obj_treeWall_1_h, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 8, obj_foxPolice_lamp_day, {"light_scale"_v, 3.2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 9, obj_foxPolice_lamp_flesh, {"wander_range_y"_v, 800},
                   {"activate_flowerNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 10, obj_npc_franken_sick, {"activate_flowerNumb"_v, 2},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 11, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2, 12, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"light_color"_v, RoomColour{0xFFFF7F7E}});

}  // namespace game
