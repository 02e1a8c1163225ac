// obj_light_preset: the configurable light (see obj_light_preset.h).
#include "game/lighting/obj_light_preset.h"

#include "game/framework/sc_light.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_light_preset_detail
{

// White with the colour's top byte, as colours of variable definitions are kept.
constexpr int64_t kWhite = 0xFFFFFFFF;

// Called from PreCreate, because Create below already reads glow_strangth. With max_light_strangth
// at 0, a preset stays dark until something raises it.
void Defaults(Inst self, double glowStrength)
{
    self["light_wiggle_range"_v] = 0;
    self["toggle_duration"_v] = 0;
    self["max_light_strangth"_v] = 0;
    self["triger_inst"_v] = noone;
    self["image_blend"_v] = Value(kWhite);
    self["glow_strangth"_v] = glowStrength;
}

void Create(Inst self, bool handGlowStrength)
{
    self["light_strangth"_v] = 0;
    self["target_light_strangth"_v] = 0;
    self["glow_id"_v] =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_light_glow_standard);
    // The glow learns its target only now, after its own Create has run inside
    // instance_create_layer.
    of(self["glow_id"_v])["target_id"_v] = self["id"_v];
    if (handGlowStrength)
    {
        of(self["glow_id"_v])["glow_strangth"_v] = self["glow_strangth"_v];
    }
}

void Step(Inst self)
{
    const Value source = self["triger_inst"_v];
    if (source == Value(noone))
    {
        // Starting again from the maximum each step keeps the flicker from adding up.
        self["light_strangth"_v] = self["max_light_strangth"_v];
        self["light_strangth"_v] += light_wiggle_value(self["light_wiggle_range"_v]);
    }
    else if (instance_exists(source).truthy())
    {
        // Read only after instance_exists, since the source may have been destroyed. A destroyed
        // source reaches neither branch, so the strength holds.
        if (of(source)["activate"_v].get() == Value(true))
        {
            self["target_light_strangth"_v] = self["max_light_strangth"_v];
            self["light_strangth"_v] += light_wiggle_value(self["light_wiggle_range"_v]);
        }
        else
        {
            self["target_light_strangth"_v] = 0;
        }
        // A duration of 0 or less (a room that set a source but no duration) switches at once.
        const Value duration = self["toggle_duration"_v];
        if (duration > Value(0))
        {
            // With target 1 and duration 4, a strength of 0 goes to 0.25, then 0.4375, flicker
            // aside: steps shrink as it nears. A duration below 1 overshoots: 0.5 gives 2, which
            // the clamp cuts to 1.
            self["light_strangth"_v] +=
                (self["target_light_strangth"_v] - self["light_strangth"_v]) / duration;
        }
        else
        {
            // Replaces the strength outright, including the flicker added above.
            self["light_strangth"_v] = self["target_light_strangth"_v];
        }
    }
    // The clamped value is stored back, so the next easing step starts within 0..1.
    self["light_strangth"_v] = clamp(self["light_strangth"_v], 0, 1);
    self["image_alpha"_v] = self["light_strangth"_v];
}

}  // namespace obj_light_preset_detail

GAME_EVENT(obj_light_preset, PreCreate, 0)
{
    event_inherited();
    obj_light_preset_detail::Defaults(self, 0.47);
}

GAME_EVENT(obj_light_preset, Create, 0)
{
    obj_light_preset_detail::Create(self, true);
}

GAME_EVENT(obj_light_preset, Step, 0)
{
    obj_light_preset_detail::Step(self);
}

}  // namespace game
