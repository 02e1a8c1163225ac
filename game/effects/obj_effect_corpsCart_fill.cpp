// obj_effect_corpsCart_fill: a burst of red splashes above the corpse cart as it takes in an item.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_corpsCart_fill_detail
{

// Angles run counter-clockwise from the right, so 90 throws a particle up and gravity towards 270
// pulls it back. A type 0 splash leaving at 15 to 20 slows by 1 a step and tops out after 15 to 20
// steps, so one with a life of 12 vanishes while still rising. Type 1 loses only 0.5 a step and
// would need at least 30, its longest life, so it fades without falling back.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(373, true, false, false)
        .size(0.6, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 2, false)
        .colour(0x000080, 0x0000BF, 0x000080)
        .alpha(1, 1, 0)
        .additive(false)
        .life(12, 30)
        .speed(15, 20, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 270),
    PartType(1)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x000080, 0x0000C8, 0x000080)
        .alpha(1, 0.18, 0)
        .additive(false)
        .life(15, 30)
        .speed(15, 20, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0.5, 270),
    PartType(2)
        .shape(1)
        .size(0.2, 0.3, 0, 0.1)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x0000AA, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 50)
        .speed(15, 30, 0, 0)
        .direction(60, 120, 0, 0)
        .gravity(1, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-150, 150, -70, 70).burst(2, 6),
    PartEmitter(1).region(-150, 150, -70, 70).burst(1, 15),
    PartEmitter(0).region(-150, 150, -70, 70).burst(0, 15),
};
// The timer must outlast the slowest particle: type 2 lives up to 50 steps, which 80 covers.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(3);

}  // namespace obj_effect_corpsCart_fill_detail

// No clean-up event is paired with this preset because it has no extras, hence no sound emitter to
// free.
GAME_EFFECT_PRESET(obj_effect_corpsCart_fill, obj_effect_corpsCart_fill_detail::kPreset)

}  // namespace game
