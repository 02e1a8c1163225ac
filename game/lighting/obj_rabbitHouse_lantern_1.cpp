// obj_rabbitHouse_lantern_1: the rabbit houses' lantern by day: a main light preset above it and
// a floor one at its feet; at full night it gives way, for the rest of the room, to its night
// form (lighting_shared's night transformation).
#include "game/lighting/lamp_post_rows.h"

namespace game
{

GAME_EVENT(obj_rabbitHouse_lantern_1, PreCreate, 0)
{
    event_inherited();
    lighting_shared::SetLampDefaults(self, {0.04, 4, 1.0, 0.7, 0xFF6593FF});
}

GAME_EVENT(obj_rabbitHouse_lantern_1, Create, 0)
{
    event_inherited();
    lighting_shared::MakePresets(self, lamp_post_rows::Lantern());
}

GAME_EVENT(obj_rabbitHouse_lantern_1, Step, 0)
{
    lighting_shared::NightTransformation(self, obj_rabbitHouse_lantern_1_night,
                                         lamp_post_rows::Lantern(), 1);
}

}  // namespace game
