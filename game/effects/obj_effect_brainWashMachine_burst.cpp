// obj_effect_brainWashMachine_burst: three streams around one point while the brain-washing scene
// runs: glowing squares, sprites swept round an ellipse and sprites flung out that trail disks.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_brainWashMachine_burst_detail
{

// Angles run counter-clockwise from the right and colours are 0xBBGGRR, so 0x0000FF is red. pt_1
// gets its sweep from the 3 degrees added to its direction each step: in 80 to 100 steps it turns
// 240 to 300 degrees, and at 12 to 16 pixels a step its arc has a radius of about 229 to 306. pt_2
// loses only 6 to 8 of its speed in its life, so even the slowest still moves at the end. Its
// alpha stays at 1 and it thins out by shrinking alone.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .sprite(163, true, false, false)
        .size(1, 2, 0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x800080, 0xC080FF, 0xFF0000)
        .alpha(0, 0.31, 0)
        .additive(true)
        .life(12, 22)
        .speed(0, 0, -0.1, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(189, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0x0000FF)
        .alpha(0, 1, 0)
        .additive(true)
        .life(80, 100)
        .speed(12, 16, 0, 0)
        .direction(-29, 11, 3, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(155, true, false, false)
        .size(0.5, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xC080FF, 0xC080FF, 0x8000FF)
        .alpha(1, 1, 1)
        .additive(false)
        .life(60, 80)
        .speed(12, 26, -0.1, 0)
        .direction(0, 360, 3, 12)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(0.5, 1.5, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF80FF, 0x0000FF)
        .alpha(0.14, 0.16, 0)
        .additive(true)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 0, 0, 0)
        .gravity(0, 0),
};
// A negative count is a chance: each step a pt_2 has one chance in six of leaving a pt_3, so a
// life of 60 to 80 steps drops about 10 to 13 disks.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, -6, 3},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -8, 8).stream(2, -5),
    PartEmitter(1).region(-200, 200, -100, 100).shape(1, 0).stream(1, 1),
    PartEmitter(0).region(-15, 15, -15, 15).shape(1, 0).stream(0, 1),
};
// The list count runs from pt_0, so 4 takes in pt_3, which has a link but no emitter.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(60)
                                     .listCount(4);

}  // namespace obj_effect_brainWashMachine_burst_detail

GAME_EFFECT_PRESET(obj_effect_brainWashMachine_burst,
                   obj_effect_brainWashMachine_burst_detail::kPreset)

}  // namespace game
