// obj_lamppost: a lamp post with a lamp-post light 300 px above it; over its own drawing it draws
// its head there, sprite 700 by day and 632 at full night, both ways.
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_EVENT(obj_lamppost, Create, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v] - Value(300), "Instances_light",
                          obj_lamppost_light);
}

GAME_EVENT(obj_lamppost, Draw, 0)
{
    event_inherited();
    const double head = lighting_shared::FullNight() ? 632 : 700;
    draw_sprite_ext(head, 0, self["x"_v], self["y"_v] - Value(300), 1, 1, 0, 16777215, 1);
}

}  // namespace game
