// obj_effect_legholdTrap_ready: a leghold trap setting itself: a flash, a tall thin sphere, a ring
// and squares thrown out, with a sound.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_legholdTrap_ready_detail
{

// The number given to PartType is what a row of kEmitters picks its type by, so the two tables
// must agree. Type 3 loses 1 of speed a step, so its 16 to 26 is spent after 16 to 26 steps, and
// the piece then hangs still for the rest of its 40 to 50. Its size falls from 8 to 4 or 3 by
// then, and its alpha ends at 0.43, so it vanishes while still visible.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(1, 1.2, 0, 1)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(4, 12)
        .speed(5, 15, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(1, 1, -0.1, 0)
        .scale(0.2, 15)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0, 0.72)
        .additive(true)
        .life(4, 4)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .size(2, 2, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.41, 0.2, 0)
        .additive(false)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .size(8, 8, -0.1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0.43)
        .additive(false)
        .life(40, 50)
        .speed(16, 26, -1, 0)
        .direction(0, 360, 0, 12)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 6),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(-40, 40, -40, 40).burst(0, 3),
};
// The stage puts the sound ahead of the base's own work, the order that obj_effect_meetBreak
// writes out by hand in its Create.
constexpr EffectExtra kExtras[] = {
    EffectExtra::sound(67).at(EffectStage::BeforeBase),
};
// The timer of 50 equals the longest life in kTypes, that of type 3, so a longer life there means
// weighing this number again.
constexpr EffectPreset kPreset = EffectPreset()
                                     .extras(kExtras)
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(50)
                                     .listCount(4);

}  // namespace obj_effect_legholdTrap_ready_detail

// Binds the preset to the object. No User event 0 goes with it, as the burst is not moved after it
// is made.
GAME_EFFECT_PRESET(obj_effect_legholdTrap_ready, obj_effect_legholdTrap_ready_detail::kPreset)

}  // namespace game
