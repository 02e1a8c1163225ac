// The creation entries of map_foxPolice_5, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets the starting values of a room whose entries are mostly lamps and containers. The shadow
// starts at 0 with a target of 0.7, and the containers hold two kinds of item between them: empty
// syringes in chests 5 and 7 and box 9, human heads in chests 6, 12 and 13.
GAME_ROOM_OVERRIDE(map_foxPolice_5, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 2, obj_nightDoor, {"target_room"_v, 64}, {"key_numb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 3, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFF4F4FCC}});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 5, obj_chest, {"item_name"_v, obj_item_syringe_empty});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 6, obj_chest, {"item_name"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 7, obj_chest, {"item_name"_v, obj_item_syringe_empty});
// The two limits are separate values and differ here, 1 for slot 0 and 5 for slot 1, so swapping
// them changes the pot.
GAME_ROOM_OVERRIDE(map_foxPolice_5, 8, obj_pot, {"item_change_limit_0"_v, 1},
                   {"item_change_limit_1"_v, 5});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 9, obj_woodBox, {"item_obj_index"_v, obj_item_syringe_empty});
// The wiggle range of 0.27 is more than half of the strength of 0.5, so the two are best tuned
// together.
GAME_ROOM_OVERRIDE(map_foxPolice_5, 10, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.5},
                   {"light_wiggle_range"_v, 0.27}, {"light_scale"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF2A2ACC}});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 11, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 12, obj_chest, {"item_name"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_5, 13, obj_chest, {"item_name"_v, obj_item_humanHead});

}  // namespace game
