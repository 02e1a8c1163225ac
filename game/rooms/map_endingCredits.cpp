// The creation entries of map_endingCredits, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_endingCredits, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_endingCredits, 1, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF4C5E}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 1}, {"light_wiggle_range"_v, 0.05});
GAME_ROOM_OVERRIDE(map_endingCredits, 2, obj_filed_bgm, {"bgm_asset_index"_v, 113});

// The layout: the light in the middle; a press of any key goes back to the lobby.
GAME_ROOM_LAYOUT(map_endingCredits, kSceneRoom, 0, 0);
GAME_ROOM_LAYOUT_ENTRY(map_endingCredits, 1, 960, 540);
GAME_ROOM_LAYOUT_PLACE(map_endingCredits, back_to_lobby, demo_title, 960, 540, "Instances_obj")
{
    self["target_room"_v] = map_humanHouse_loby_1;
}

// The credits roll; at its end it goes back to the lobby, as a key does.
GAME_ROOM_LAYOUT_PLACE(map_endingCredits, credits_roll, obj_endingCredits_cutscene, 0, 0,
                       "Instances_obj")
{
    self["target_room"_v] = map_humanHouse_loby_1;
}

}  // namespace game
