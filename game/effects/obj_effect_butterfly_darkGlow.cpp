// obj_effect_butterfly_darkGlow: a dark swarm around its place: black butterflies over a wide
// ellipse, dark motes at its centre and two small blue-violet streams that circle it; newer
// particles are drawn under older ones. Nothing ever stops it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_butterfly_darkGlow_detail
{

// The two circling streams depend on their regions. pt_0 moves 24 pixels and turns 7 degrees a
// step, a circle of about 196 pixels radius, and its region is centred 197 pixels to the right of
// the origin; pt_1 has half the speed, half the radius and a region at 105. Lives of 52 and 51
// steps make one lap (364 and 357 degrees), and alpha is 0 at both ends, which hides the join.
// pt_2 and pt_3 must stay non-additive: black added to the picture changes nothing.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(0.2, 0.6, 0, 0.2)
        .scale(1, 5)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFF8000, 0xFF0080, 0xFF0080)
        .alpha(0, 1, 0)
        .additive(true)
        .life(52, 52)
        .speed(24, 24, 0, 0)
        .direction(90, 90, 7, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(0.2, 0.6, 0, 0.5)
        .scale(0.8, 3)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFF8000, 0xFF0080, 0xFF0080)
        .alpha(0, 1, 0)
        .additive(true)
        .life(51, 51)
        .speed(12, 12, 0, 0)
        .direction(90, 90, 7, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .sprite(189, true, false, true)
        .size(0.6, 1.6, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(0, 1, 0)
        .additive(false)
        .life(80, 80)
        .speed(12, 20, 0, 0)
        .direction(0, 360, 2, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(564, false, false, true)
        .size(1, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000000, 0x000000, 0x400040)
        .alpha(0, 0.39, 0)
        .additive(false)
        .life(50, 60)
        .speed(6, 9, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(0, 0, 0, 0).stream(3, 1),
    PartEmitter(2).region(-400, 400, -400, 400).shape(1, 2).stream(2, -6),
    PartEmitter(1).region(95, 115, -18, 2).stream(1, 1),
    PartEmitter(0).region(187, 207, -17, 3).stream(0, 1),
};
// One particle a step for pt_0, pt_1 and pt_3 and one in six steps for pt_2 come to about 170 in
// flight.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_butterfly_darkGlow_detail

// The Create event is written out below, since this effect has a step to add after the preset.
GAME_INHERITED_PRECREATE(obj_effect_butterfly_darkGlow)

GAME_EVENT(obj_effect_butterfly_darkGlow, Create, 0)
{
    // This comes first because the next line needs the particle system in effect_part_system.
    EffectPresetCreate(obj_effect_butterfly_darkGlow_detail::kPreset);
    // The order holds for the whole system, so it also decides how the black particles and the
    // glowing streams cover each other.
    part_system_draw_order(self["effect_part_system"_v], false);
}

}  // namespace game
