// obj_npc_foxPolice_light: the visible sight cone of the fox hunters. Its owner places and turns
// it every step; the cone eases its own size and transparency, carries a red glow, and ends once
// its owner is gone.
#include "game/framework/sc_light.h"

namespace game
{

GAME_EVENT(obj_npc_foxPolice_light, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_npc_foxPolice_light, Create, 0)
{
    self["target_id"_v] = noone;
    self["light_scale"_v] = 1;
    self["target_scale"_v] = 1;
    self["target_alpha"_v] = 0.7;
    self["image_alpha"_v] = 0.5;
    self["glow_id"_v] =
        light_glow_create(self["sprite_index"_v], self["x"_v], self["y"_v], self["image_xscale"_v],
                          self["image_yscale"_v], 0, 0.2, 255);
}

GAME_EVENT(obj_npc_foxPolice_light, Step, 0)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone))
    {
        return;
    }
    if (!instance_exists(target).truthy())
    {
        instance_destroy();
        return;
    }
    self["light_scale"_v] += (self["target_scale"_v] - self["light_scale"_v]) / Value(8);
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(8);
    self["image_xscale"_v] = self["light_scale"_v];
    self["image_yscale"_v] = self["light_scale"_v];
    const Value glow = self["glow_id"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["x"_v] = self["x"_v];
        of(glow)["y"_v] = self["y"_v];
        of(glow)["image_angle"_v] = self["image_angle"_v];
        of(glow)["image_xscale"_v] = self["image_xscale"_v];
        of(glow)["image_yscale"_v] = self["image_yscale"_v];
    }
}

}  // namespace game
