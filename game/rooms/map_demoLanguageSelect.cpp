// The creation entries of map_demoLanguageSelect, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 1, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF4C5E}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 1}, {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 2, obj_demo_nightDoor_languageSelect,
                   {"language"_v, "en"}, {"target_room"_v, 83}, {"key_numb"_v, 0});
GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 3, obj_demo_nightDoor_languageSelect, {"key_numb"_v, 0},
                   {"target_room"_v, 83});
GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 4, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF4C5E}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 1}, {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 5, obj_trigerBox, {"activate_inst"_v, 100898});
GAME_ROOM_OVERRIDE(map_demoLanguageSelect, 6, obj_gui_tuto_keyGuide, {"text_key_id"_v, "move"});

// The layout: the player starts between the two gates, English to the left, Korean to the right,
// each standing under its light; no checkpoint is written here, since no game is chosen yet.
GAME_ROOM_LAYOUT(map_demoLanguageSelect, kPlayRoom | kStartRoom, 960, 760);
// The box that shows the "move" key guide stands on the spawn: the guide shows as the player
// starts, and goes once the player walks.
GAME_ROOM_LAYOUT_ENTRY(map_demoLanguageSelect, 5, 928, 712);
GAME_ROOM_LAYOUT_ENTRY(map_demoLanguageSelect, 1, 480, 380);
GAME_ROOM_LAYOUT_ENTRY(map_demoLanguageSelect, 2, 480, 668);
GAME_ROOM_LAYOUT_ENTRY(map_demoLanguageSelect, 3, 1440, 668);
GAME_ROOM_LAYOUT_ENTRY(map_demoLanguageSelect, 4, 1440, 380);

}  // namespace game
