// obj_light_glow: a glow that light_glow_create makes for any instance. Its looks are its
// creator's to set; at every End Step it moves onto its target, and it ends at the first End Step
// without one. It draws additively in the room's ordinary pass.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_light_glow)

GAME_EVENT(obj_light_glow, Create, 0)
{
    self["target_id"_v] = noone;
}

GAME_EVENT(obj_light_glow, Step, 2)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone) || !instance_exists(target).truthy())
    {
        instance_destroy();
        return;
    }
    self["x"_v] = of(target)["x"_v];
    self["y"_v] = of(target)["y"_v];
}

GAME_EVENT(obj_light_glow, Draw, 0)
{
    // A glow made for a light that had no sprite yet has nothing to show.
    if (self["sprite_index"_v] < Value(0))
    {
        return;
    }
    gpu_set_blendmode(1);
    draw_self();
    gpu_set_blendmode(0);
}

}  // namespace game
