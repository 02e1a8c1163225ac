// The creation entries of map_title, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_title, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_title, 1, obj_light_preset, {"image_blend"_v, RoomColour{0xFFFF4C5E}},
                   {"toggle_duration"_v, 4}, {"max_light_strangth"_v, 1},
                   {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_title, 2, obj_filed_bgm, {"bgm_asset_index"_v, 113});

// The layout: the game manager is made here, the title's light stands in the middle, and a press
// of any key goes on, to the language select the first time the game starts (there is no options
// file yet), else to the loader.
GAME_ROOM_LAYOUT(map_title, kStartRoom | kRoomGameManager, 0, 0);
GAME_ROOM_LAYOUT_ENTRY(map_title, 1, 960, 540);
GAME_ROOM_LAYOUT_PLACE(map_title, press_any_key, demo_title, 960, 540, "Instances_obj")
{
    self["target_room"_v] =
        file_exists("option").truthy() ? Value(map_loader) : Value(map_demoLanguageSelect);
}

}  // namespace game
