// obj_fishVill_lamp: the fish village's lamp: a lamp-post light 380 px above it that takes the
// lamp's light_scale at every step; it shows frame 0 by day and frame 1 at full night, both ways.
// It also writes its max_light_strangth into the light each step, which the light reads only in
// its Create: the brightness stays the light's own 0.9.
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_EVENT(obj_fishVill_lamp, PreCreate, 0)
{
    event_inherited();
    self["light_scale"_v] = 5;
    self["max_light_strangth"_v] = 0.9;
}

GAME_EVENT(obj_fishVill_lamp, Create, 0)
{
    event_inherited();
    self["light_id"_v] = instance_create_layer(self["x"_v], self["y"_v] - Value(380),
                                               "Instances_light", obj_lamppost_light);
    self["image_speed"_v] = 0;
}

GAME_EVENT(obj_fishVill_lamp, Step, 0)
{
    self["image_index"_v] = lighting_shared::FullNight() ? 1 : 0;
    const Value light = self["light_id"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["max_light_strangth"_v] = self["max_light_strangth"_v];
        of(light)["light_scale"_v] = self["light_scale"_v];
    }
}

}  // namespace game
