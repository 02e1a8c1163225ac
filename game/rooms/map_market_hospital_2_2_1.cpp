// The creation entries of map_market_hospital_2_2_1, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_hospital_2_2_1 their own field values through seven
// independent entries, numbered 0 to 6.
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 2, obj_nightDoor, {"target_room"_v, 34},
                   {"key_numb"_v, 0});
// Lamps 3 and 4 set only the strength. Lamp 6 has the same 0.4 but adds a scale of 2, so the three
// are not interchangeable.
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 3, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 4, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 5, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2_1, 6, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});

}  // namespace game
