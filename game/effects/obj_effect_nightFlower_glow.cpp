// obj_effect_nightFlower_glow: the blue glow over a living night flower: a flickering flare at its
// centre, diamonds and motes rising from it and thin streaks circling it. It streams until its
// flower asks it to end; its User event 0 declares every row again where it stands.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_nightFlower_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(0.2, 0.4, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF8000, 0xFF8080, 0xFF0000)
        .alpha(0, 1, 0)
        .additive(true)
        .life(20, 60)
        .speed(3, 10, -0.1, 0)
        .direction(90, 90, 0, 5)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(32, false, false, true)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF8000, 0xFF80FF, 0xFF0000)
        .alpha(0, 0.3, 0)
        .additive(true)
        .life(12, 40)
        .speed(1, 2, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(1, 2.6, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF8000, 0xFF0000)
        .alpha(0, 0.31, 0)
        .additive(true)
        .life(9, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(0.1, 0.2, 0, 0.1)
        .scale(3, 0.4)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFF8080, 0xFF80FF, 0xFF8000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(80, 80)
        .speed(6, 8, 0, 0)
        .direction(90, 90, 5.5, 6)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(52, 92, -22, 18).stream(3, -5),
    PartEmitter(2).region(-8, 8, -8, 8).stream(2, 1),
    PartEmitter(1).region(-50, 50, -84, 16).stream(1, 1),
    PartEmitter(0).region(-20, 20, -20, 20).shape(1, 0).stream(0, -4),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_nightFlower_glow_detail

GAME_EFFECT_PRESET(obj_effect_nightFlower_glow, obj_effect_nightFlower_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0_RENEW(obj_effect_nightFlower_glow,
                               obj_effect_nightFlower_glow_detail::kPreset)

}  // namespace game
