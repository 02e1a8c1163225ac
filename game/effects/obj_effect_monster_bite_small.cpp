// obj_effect_monster_bite_small: the flash where the water mouth's jaws close.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_monster_bite_small_detail
{

// Type 0 lives only 3 steps but gains 1 in size on each, so it goes from 1 to about 4, and the
// vertical scale of 40 makes that a tall, thin streak. Type 1 slows by 2 a step: a start of 20 is
// spent after 10 steps, while a start of 50 still has 10 left at step 20, the end of the longest
// life, so some pieces stop and others are still rising when they fade.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(1, 1, 1, 0)
        .scale(0.2, 40)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.2, 0)
        .additive(false)
        .life(3, 3)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(6)
        .sprite(537, false, false, true)
        .size(0.2, 1.5, 0, 0)
        .scale(1, 2)
        .orientation(90, 90, 0, 0, false)
        .colour(0x000040, 0xFFFFFF, 0x000080)
        .alpha(1, 0.4, 0)
        .additive(false)
        .life(15, 20)
        .speed(20, 50, -2, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .sprite(168, true, false, false)
        .size(1, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000040, 0x0000AE, 0x000080)
        .alpha(1, 1, 0.31)
        .additive(false)
        .life(15, 30)
        .speed(9, 15, -0.5, 0)
        .direction(0, 360, 0, 5)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(591, true, false, false)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000040, 0x0000DF, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(15, 20)
        .speed(6, 15, -0.5, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 15),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 6),
    PartEmitter(1).region(-40, 40, 0, 0).burst(1, 3),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
// The flash is an extra and not a particle, so it has no row in kTypes or kEmitters; its stage
// puts it before the base's work.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash().at(EffectStage::BeforeBase),
};
// The timer of 30 matches the longest life, the upper end of type 2; types 1 and 3 are gone by 20.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(30)
                                     .listCount(4);

}  // namespace obj_effect_monster_bite_small_detail

// The preset is all this object needs, so no event is written out by hand here.
GAME_EFFECT_PRESET(obj_effect_monster_bite_small, obj_effect_monster_bite_small_detail::kPreset)

}  // namespace game
