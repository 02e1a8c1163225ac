// obj_effect_brainWashMashine_laser: the ray of the brain-washing scene: sphere sprites whose
// vertical scale (ray_scale, from 0) grows by 0.01 in each User event 0, so the whole ray,
// particles in flight included, stretches step by step.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_brainWashMashine_laser_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(610, true, false, false)
        .size(1, 1, 0, 0)
        .scale(6, 0)
        .orientation(90, 90, 0, 0, false)
        .colour(0x00FFFF, 0xFF8000, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(4, 12)
        .speed(1, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(0).region(-25, 23, -8, 8).stream(0, 1),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).emitters(kEmitters).streaming().timer(60).listCount(1);

constexpr double kWidth = 6;
constexpr double kGrowth = 0.01;

}  // namespace obj_effect_brainWashMashine_laser_detail

GAME_INHERITED_PRECREATE(obj_effect_brainWashMashine_laser)

GAME_EVENT(obj_effect_brainWashMashine_laser, Create, 0)
{
    event_inherited();
    part_system_layer(self["effect_part_system"_v], "Instances_light");
    self["ray_scale"_v] = 0;
    EffectPresetApply(obj_effect_brainWashMashine_laser_detail::kPreset);
}

GAME_EVENT(obj_effect_brainWashMashine_laser, Other, 10)
{
    const Value system = self["effect_part_system"_v];
    if (!part_system_exists(system).truthy() ||
        !part_emitter_exists(system, self["em_0"_v]).truthy() ||
        !part_type_exists(self["pt_0"_v]).truthy())
    {
        return;
    }
    self["ray_scale"_v] += obj_effect_brainWashMashine_laser_detail::kGrowth;
    part_type_scale(self["pt_0"_v], obj_effect_brainWashMashine_laser_detail::kWidth,
                    self["ray_scale"_v]);
}

}  // namespace game
