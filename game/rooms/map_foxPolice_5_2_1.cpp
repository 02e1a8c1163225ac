// The creation entries of map_foxPolice_5_2_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Start and target are both 1, so the shadow has no distance to travel here, unlike
// map_foxPolice_5_2, where it starts at 0 with a target of 1.
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 2, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 3, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 4, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 5, obj_nightDoor, {"target_room"_v, 70}, {"key_numb"_v, 1});
// This flesh lamp and the next share the button count of 1 and the range of 1200. They differ only
// in wander_range_x, 600 here and 500 there, and list their pairs in a different order, so compare
// them by name.
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 6, obj_foxPolice_lamp_flesh, {"wander_range_y"_v, 900},
                   {"wander_range_x"_v, 600}, {"activate_buttonNumb"_v, 1},
                   {"activate_range"_v, 1200});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 7, obj_foxPolice_lamp_flesh, {"wander_range_x"_v, 500},
                   {"wander_range_y"_v, 900}, {"activate_buttonNumb"_v, 1},
                   {"activate_range"_v, 1200});
// Only the horizontal wander range and the button count are set. This entry leaves wander_range_y
// and activate_range alone, where the two flesh lamps above set 900 and 1200.
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 8, obj_foxPolice_lamp_flesh, {"wander_range_x"_v, 1200},
                   {"activate_buttonNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 9, obj_npc_rabbit, {"input_item"_v, obj_item_meat},
                   {"item_change_limit"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_2_1, 10, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});

}  // namespace game
