// The creation entries of map_demoTitle, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_demoTitle, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_demoTitle, 1, obj_light_preset, {"image_blend"_v, RoomColour{0xFFFF4C5E}},
                   {"toggle_duration"_v, 4}, {"max_light_strangth"_v, 1},
                   {"light_wiggle_range"_v, 0.3});

// The layout: the light in the middle. No room of the start path leads here.
GAME_ROOM_LAYOUT(map_demoTitle, kSceneRoom, 0, 0);
GAME_ROOM_LAYOUT_ENTRY(map_demoTitle, 1, 960, 540);

}  // namespace game
