// obj_petStore_lampPost_day: the pet store's lamp post by day: three light presets in its warm
// colour; at full night it gives way, for the rest of the room, to its night form
// (lighting_shared's night transformation).
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_petStore_lampPost_day, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.02, 4, 0.6, 1.0, 0xFF6593FF});
}

GAME_EVENT(obj_petStore_lampPost_day, Create, 0)
{
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::LampPost());
}

GAME_EVENT(obj_petStore_lampPost_day, Step, 0)
{
    lighting_shared::NightTransformation(self, obj_petStore_lampPost_night,
                                         lamp_post_rows::LampPost(), 2);
}

}  // namespace game
