// HeartLight: the hearts' red light (see HeartLight.h).
#include "game/world/HeartLight.h"

namespace game::heart_light
{

// Creates a preset light above the caller, overwrites its settings and returns it, so the caller
// can keep the instance.
Value Make(Inst self, double scale)
{
    const Value light = instance_create_layer(self["x"_v], self["y"_v] - Value(300),
                                              "Instances_light", obj_light_preset);
    auto l = of(light);
    l["light_wiggle_range"_v] = 0;
    l["toggle_duration"_v] = 8;
    l["max_light_strangth"_v] = 0.8;
    l["triger_inst"_v] = self["id"_v];
    // Colours hold red in the lowest byte, so 255 is pure red.
    l["image_blend"_v] = 255;
    l["image_angle"_v] = 270;
    l["sprite_index"_v] = 263;
    l["image_xscale"_v] = scale;
    l["image_yscale"_v] = scale;
    l["glow_strangth"_v] = 0.5;
    return light;
}

}  // namespace game::heart_light
