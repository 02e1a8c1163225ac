// obj_effect_bloodGlitch: a one-shot spray of red-tinted sprites along a horizontal line 1600
// pixels long through the instance. Its only type and emitter are pt_1 and em_1.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodGlitch_detail
{

constexpr PartType kTypes[] = {
    PartType(1)
        .shape(1)
        .sprite(537, true, false, true)
        .size(2, 1, 0, 2)
        .scale(4, 1)
        .orientation(90, 90, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x000040)
        .alpha(1, 1, 0.18)
        .additive(false)
        .life(60, 120)
        .speed(2, 15, -0.5, 6)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-800, 800, 0, 0).burst(1, 50),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(120)
                                     .listCount(2);

}  // namespace obj_effect_bloodGlitch_detail

GAME_EFFECT_PRESET(obj_effect_bloodGlitch, obj_effect_bloodGlitch_detail::kPreset)

}  // namespace game
