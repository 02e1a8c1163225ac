// obj_effect_catSlash_spin: the cat biter's spinning slash: flares sweeping round the origin and
// leaving a trail (pt_3 has no emitter).
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_catSlash_spin_detail
{

// The sprite of pt_0 and the path of pt_2 both turn by -12 degrees a step, clockwise, and so keep
// pace; change them together. pt_2 starts to the right of the origin heading down, and 60 to 80
// pixels a step at that turn gives a radius of about 286 to 382, close to its region's 201 to 381,
// which is what puts the origin near the middle of the sweep. Lives of 12 to 30 steps cover 144 to
// 360 degrees, so the flares drop out one by one along the circle.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(99, true, false, false)
        .size(1.5, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, -12, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(18, 18)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(386, true, false, false)
        .size(3, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.21, 0)
        .additive(true)
        .life(12, 12)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(1, 5, 0, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(12, 30)
        .speed(60, 80, 0, 0)
        .direction(270, 270, -12, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(32, false, false, true)
        .size(3, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xC080FF, 0x0000FF, 0x0000FF)
        .alpha(0.28, 0.18, 0)
        .additive(true)
        .life(30, 60)
        .speed(1, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Each flare has an even chance every step of leaving a pt_3, about 6 to 15 in its life, or 36 to
// 90 for the six.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, -2, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(201, 381, -87, 93).burst(2, 6),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
// Only eight particles are burst; the others come from the link, and one left at step 30 can live
// on to step 90.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(4);

}  // namespace obj_effect_catSlash_spin_detail

GAME_EFFECT_PRESET(obj_effect_catSlash_spin, obj_effect_catSlash_spin_detail::kPreset)

}  // namespace game
