// obj_effect_teethExplode2: the debris of the head bomb's explosion, with sound 112 from an
// emitter of its own set up before the base's Create: faint glows at the centre, pieces rising
// from above it, chunks thrown up from a vertical line and large pieces launched from a square
// that fall back under gravity, leaving faint red trails. Its Clean Up frees the sound emitter,
// so that a preset removed with its room frees it too.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_teethExplode2_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(163, true, false, false)
        .size(0.6, 3, 0, 0)
        .scale(2, 1)
        .orientation(70, 110, 0, 0, false)
        .colour(0x8000FF, 0x8000FF, 0x8000FF)
        .alpha(0.32, 0, 0.41)
        .additive(true)
        .life(2, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 0, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(591, true, false, false)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x0000BB, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 40)
        .speed(5, 12, 0, 0)
        .direction(80, 100, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .sprite(88, true, false, false)
        .size(0.8, 1.2, 0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x000080, 0x0000C8, 0x000040)
        .alpha(1, 0.49, 0)
        .additive(false)
        .life(30, 40)
        .speed(19, 29, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(1, 270),
    PartType(3)
        .shape(0)
        .sprite(650, false, false, true)
        .size(0.9, 1.2, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 5, 0, false)
        .colour(0x80FFFF, 0x80FFFF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(false)
        .life(60, 80)
        .speed(20, 26, 0, 1)
        .direction(70, 110, 0, 5)
        .gravity(0.5, 270),
    PartType(4)
        .shape(1)
        .size(1, 1, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.06, 0.08, 0)
        .additive(true)
        .life(2, 15)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 3, -3, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-50, 50, -50, 50).burst(3, 6),
    PartEmitter(2).region(-3, -3, -124, -24).shape(1, 0).burst(2, 10),
    PartEmitter(1).region(-9, 7, -85, -69).burst(1, 10),
    PartEmitter(0).region(-10, 6, -11, 5).burst(0, 4),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(112, 200, 1200).at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(95)
                                     .listCount(5);

}  // namespace obj_effect_teethExplode2_detail

GAME_EFFECT_PRESET(obj_effect_teethExplode2, obj_effect_teethExplode2_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_teethExplode2, obj_effect_teethExplode2_detail::kPreset)

}  // namespace game
