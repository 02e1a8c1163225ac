// obj_fleshTentacle_long: a tentacle of flesh that stretches out ("long", blending in over 0.3 s)
// while the player is within 400 pixels and shrinks back ("small", over 0.5 s) otherwise.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_fleshTentacle_long)

GAME_EVENT(obj_fleshTentacle_long, Create, 0)
{
    event_inherited();
    skeleton_animation_set("small");
    skeleton_animation_mix("small", "long", 0.3);
    skeleton_animation_mix("long", "small", 0.5);
}

GAME_EVENT(obj_fleshTentacle_long, Step, 0)
{
    const Value animation = skeleton_animation_get();
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    const Value d =
        point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    if (d <= Value(400) && animation == Value("small"))
    {
        skeleton_animation_set("long");
    }
    if (d > Value(400) && animation == Value("long"))
    {
        skeleton_animation_set("small");
    }
}

}  // namespace game
