// obj_npc_fishMonster_light: the fish monster's body light, which its owner places and scales;
// its blue glow takes the light's scales and is held at alpha 0.7.
#include "game/framework/sc_light.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_fishMonster_light)

GAME_EVENT(obj_npc_fishMonster_light, Create, 0)
{
    self["glow_id"_v] =
        light_glow_create(386, self["x"_v], self["y"_v], 1.5, 1.5, 0, 0.5, 16711680);
}

GAME_EVENT(obj_npc_fishMonster_light, Step, 0)
{
    const Value glow = self["glow_id"_v];
    of(glow)["image_xscale"_v] = self["image_xscale"_v];
    of(glow)["image_yscale"_v] = self["image_yscale"_v];
    of(glow)["image_alpha"_v] = 0.7;
}

}  // namespace game
