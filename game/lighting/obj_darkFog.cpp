// obj_darkFog: dark fog drawn over the scene (in the Draw End pass, after the darkness) at half
// opacity; while target_obj (the player) overlaps it, it eases an eighth of the way a frame
// towards clear, and back towards 0.5 once it has left. Each frame shows the opacity of the
// frame before.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_darkFog, PreCreate, 0)
{
    event_inherited();
    self["target_obj"_v] = obj_player;
}

GAME_EVENT(obj_darkFog, Create, 0)
{
    self["target_alpha"_v] = 0.5;
    self["image_alpha"_v] = 0.5;
}

GAME_EVENT(obj_darkFog, Draw, 73)
{
    draw_self();
    const Value target = self["target_obj"_v];
    if (instance_exists(target).truthy())
    {
        self["target_alpha"_v] = place_meeting(self["x"_v], self["y"_v], target).truthy() ? 0 : 0.5;
    }
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(8);
}

}  // namespace game
