// obj_light_glow_standard: the glow that repeats a light on the scene. At every End Step it takes
// its target's sprite, frame, angle, position and colour, its scales plus 0.1 and its alpha
// times the target's glow_strangth, so it shows what the light reached in the same frame; it
// draws additively in the room's ordinary pass, and ends at the first End Step without its
// target.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_light_glow_standard)

GAME_EVENT(obj_light_glow_standard, Create, 0)
{
    self["target_id"_v] = noone;
    self["glow_strangth"_v] = 0.27;
}

GAME_EVENT(obj_light_glow_standard, Step, 2)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone) || !instance_exists(target).truthy())
    {
        instance_destroy();
        return;
    }
    const Target t = of(target);
    self["sprite_index"_v] = t["sprite_index"_v];
    self["image_angle"_v] = t["image_angle"_v];
    self["x"_v] = t["x"_v];
    self["y"_v] = t["y"_v];
    self["image_xscale"_v] = t["image_xscale"_v] + Value(0.1);
    self["image_yscale"_v] = t["image_yscale"_v] + Value(0.1);
    self["image_index"_v] = t["image_index"_v];
    self["image_alpha"_v] = t["image_alpha"_v] * t["glow_strangth"_v];
    self["image_blend"_v] = t["image_blend"_v];
}

GAME_EVENT(obj_light_glow_standard, Draw, 0)
{
    // A glow made during a Draw takes its owner's sprite in its first Step; until it has one
    // there is nothing to show.
    if (self["sprite_index"_v] < Value(0))
    {
        return;
    }
    gpu_set_blendmode(1);
    draw_self();
    gpu_set_blendmode(0);
}

}  // namespace game
