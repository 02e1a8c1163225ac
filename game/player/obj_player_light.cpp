// obj_player_light: the light the player carries, 80 pixels above its owner: wide and faint
// while the owner walks or stands, small and stronger while it runs or crouches. The size eases a
// quarter of the gap each step, the strength an eighth. The lighting pass draws it.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_player_light)

GAME_EVENT(obj_player_light, Create, 0)
{
    self["target_id"_v] = noone;
    self["light_scale"_v] = 2.1;
    self["target_light_scale"_v] = 2.1;
    self["target_image_alpha"_v] = 0.4;
    self["image_alpha"_v] = 0.4;
}

GAME_EVENT(obj_player_light, Step, 0)
{
    const Value owner = self["target_id"_v];
    if (owner != Value(noone) && instance_exists(owner).truthy())
    {
        self["x"_v] = of(owner)["x"_v];
        self["y"_v] = of(owner)["y"_v] - Value(80);
        const Value state = of(owner)["move_state"_v];
        const bool wide = state == Value("walk") || state == Value("idle");
        self["target_light_scale"_v] = wide ? 5 : 1.8;
        self["target_image_alpha"_v] = wide ? 0.4 : 0.6;
    }
    self["light_scale"_v] += (self["target_light_scale"_v] - self["light_scale"_v]) / Value(4);
    self["image_alpha"_v] += (self["target_image_alpha"_v] - self["image_alpha"_v]) / Value(8);
    self["image_xscale"_v] = self["light_scale"_v];
    self["image_yscale"_v] = self["light_scale"_v];
}

}  // namespace game
