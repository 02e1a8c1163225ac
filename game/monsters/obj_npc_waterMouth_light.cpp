// obj_npc_waterMouth_light: the water mouth's body light. It eases its scales back to 2 by an
// eighth of the way each step (a bite flares it to 5), and its faint blue glow takes them.
#include "game/framework/sc_light.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_waterMouth_light)

GAME_EVENT(obj_npc_waterMouth_light, Create, 0)
{
    self["glow_id"_v] =
        light_glow_create(386, self["x"_v], self["y"_v], 1.5, 1.5, 0, 0.1, 16711680);
}

GAME_EVENT(obj_npc_waterMouth_light, Step, 0)
{
    self["image_xscale"_v] += (Value(2) - self["image_xscale"_v]) / Value(8);
    self["image_yscale"_v] += (Value(2) - self["image_yscale"_v]) / Value(8);
    const Value glow = self["glow_id"_v];
    of(glow)["image_xscale"_v] = self["image_xscale"_v];
    of(glow)["image_yscale"_v] = self["image_yscale"_v];
}

}  // namespace game
