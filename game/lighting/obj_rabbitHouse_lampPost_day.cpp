// obj_rabbitHouse_lampPost_day: the rabbit houses' lamp post by day: three light presets in its
// warm colour; at full night it gives way, for the rest of the room, to its night form
// (lighting_shared's night transformation).
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_rabbitHouse_lampPost_day, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.02, 4, 0.5, 1.5, 0xFF4767B2});
}

GAME_EVENT(obj_rabbitHouse_lampPost_day, Create, 0)
{
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::LampPost());
}

GAME_EVENT(obj_rabbitHouse_lampPost_day, Step, 0)
{
    lighting_shared::NightTransformation(self, obj_rabbitHouse_lampPost_night,
                                         lamp_post_rows::LampPost(), 2);
}

}  // namespace game
