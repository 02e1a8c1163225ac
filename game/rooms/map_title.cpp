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

// The layout: the game manager is made here, and a press of any key goes on, to the language
// select the first time the game starts (there is no options file yet), else to the loader. The
// press shows the data file's title picture (the game's name and the prompt) in the middle of the
// room, and the title's light, which shines around the point it stands on, stands there too,
// stretched so that the name and the prompt stand in its full light and the rest of the room fades
// into the night.
namespace map_title_layout
{
constexpr int32_t kMiddleX = 960;
constexpr int32_t kMiddleY = 540;
constexpr double kLightWidth = 2400;
constexpr double kLightHeight = 760;
constexpr double kLightBox = 128;
}  // namespace map_title_layout

GAME_ROOM_LAYOUT(map_title, kStartRoom | kRoomGameManager, 0, 0);
GAME_ROOM_LAYOUT_ENTRY(map_title, 1, map_title_layout::kMiddleX, map_title_layout::kMiddleY);
GAME_ROOM_LAYOUT_PLACE(map_title, press_any_key, demo_title, map_title_layout::kMiddleX,
                       map_title_layout::kMiddleY, "Instances_obj")
{
    namespace tl = map_title_layout;
    self["target_room"_v] =
        file_exists("option").truthy() ? Value(map_loader) : Value(map_demoLanguageSelect);
    self["sprite_index"_v] = asset_get_index("spr_title_name");
    for (Inst light : with(obj_light_preset))
    {
        light["image_xscale"_v] = tl::kLightWidth / tl::kLightBox;
        light["image_yscale"_v] = tl::kLightHeight / tl::kLightBox;
    }
}

}  // namespace game
