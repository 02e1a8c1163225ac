// obj_effect_bloodFlower_glow: the glow of a standing blood flower: small red squares rising and
// swaying from an ellipse, and two faint sprite streams drifting up from a line above it. Its User
// event 0 places the regions again where it stands.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodFlower_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(0.05, 0.1, 0, 0.05)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(20, 60)
        .speed(3, 5, -0.05, 0)
        .direction(90, 90, 0, 20)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(32, false, false, false)
        .size(1, 2, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x000080, 0x0000FF)
        .alpha(0, 0.23, 0)
        .additive(true)
        .life(40, 40)
        .speed(1, 2, 0, 0)
        .direction(31, 151, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .sprite(32, false, false, false)
        .size(2, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000080)
        .alpha(0, 0.08, 0)
        .additive(false)
        .life(20, 40)
        .speed(1, 2, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(0, 0, -203, -3).stream(2, 1),
    PartEmitter(1).region(0, 0, -203, -3).stream(1, 1),
    PartEmitter(0).region(-100, 100, -60, 60).shape(1, 0).stream(0, -5),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(80)
                                     .listCount(3);

}  // namespace obj_effect_bloodFlower_glow_detail

GAME_EFFECT_PRESET(obj_effect_bloodFlower_glow, obj_effect_bloodFlower_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_bloodFlower_glow, obj_effect_bloodFlower_glow_detail::kPreset)

}  // namespace game
