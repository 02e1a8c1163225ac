// obj_effect_nightFlower_doorOpen: the flash of a night door that has its flowers: tall upright
// bars of light around a flare.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_nightFlower_doorOpen_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(3)
        .shape(2)
        .size(2, 2, 0, 0)
        .scale(0.5, 15)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(15, 60)
        .speed(2, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(2)
        .size(0.6, 1, 0.2, 0)
        .scale(1, 15)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF8000, 0xFF0080)
        .alpha(1, 1, 0)
        .additive(true)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(5)
        .sprite(94, true, false, false)
        .size(8, 8, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF0080, 0xFF8000)
        .alpha(1, 0.13, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .sprite(94, true, false, false)
        .size(2, 2, 0.1, 1)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFBB77, 0xFF8000, 0x400000)
        .alpha(1, 0.69, 0)
        .additive(true)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// The emitters in the order they are made.
constexpr int kCreation[] = {3, 0, 2, 1};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
    PartEmitter(3).region(-50, 50, -8, 8).burst(3, 3),
};
// Two orders are kept apart here: kCreation gives the order the emitters are made in, kEmitters
// that of their regions and bursts. Emitter 3 is thus made first but bursts last. Both lists must
// name the same four numbers, so a new emitter needs an entry in each. The timer of 80 equals the
// life of type 0, the longest here, which grows by 0.2 a step from at most 1 to about 17.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_nightFlower_doorOpen_detail

// Binds the preset, with its creation order, to the object. All four bursts are single and nothing
// streams, so no event is added to move or stop the emitters; the white bars of type 3 end at 15
// to 60 steps, before the growing one of type 0.
GAME_EFFECT_PRESET(obj_effect_nightFlower_doorOpen, obj_effect_nightFlower_doorOpen_detail::kPreset)

}  // namespace game
