// obj_light_damageFlash: the flash of a blow. Born at full strength at its creator's scale
// (3 unless damage_flash says otherwise), it eases strength and size by a sixteenth a step
// towards 0 and 1 and ends once the strength counts as 0 (179 steps).
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_light_damageFlash)

GAME_EVENT(obj_light_damageFlash, Create, 0)
{
    self["image_xscale"_v] = 3;
    self["image_yscale"_v] = 3;
    self["light_strangth"_v] = 1;
    self["toggle_duration"_v] = 16;
}

GAME_EVENT(obj_light_damageFlash, Step, 0)
{
    const Value duration = self["toggle_duration"_v];
    self["light_strangth"_v] += (Value(0) - self["light_strangth"_v]) / duration;
    self["image_xscale"_v] += (Value(1) - self["image_xscale"_v]) / duration;
    self["image_yscale"_v] += (Value(1) - self["image_yscale"_v]) / duration;
    self["light_strangth"_v] = clamp(self["light_strangth"_v], 0, 1);
    self["image_alpha"_v] = self["light_strangth"_v];
    if (self["light_strangth"_v].get() <= Value(0))
    {
        instance_destroy();
    }
}

}  // namespace game
