// obj_effect_magicDoor_open: the silent blue burst where a key door, a coloured door, a chest or a
// flesh pot opens: two sprites drifting up and down from points beside the centre, a fading
// square, and pieces thrown up from a diamond that fall back leaving short flares.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_magicDoor_open_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(616, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFF80, 0xFF8000, 0xFF0000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(40, 40)
        .speed(3, 3, -0.01, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(616, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(180, 180, 0, 0, false)
        .colour(0xFFFF80, 0xFF8000, 0xFF0000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(40, 40)
        .speed(3, 3, -0.01, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(2)
        .size(3, 3, 0.1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF8000, 0xFF0000, 0xA00000)
        .alpha(0.7, 0.13, 0)
        .additive(true)
        .life(60, 60)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .sprite(650, true, true, true)
        .size(1, 2, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 20, 0, false)
        .colour(0xFFFFFF, 0xFFD5AA, 0xFF8000)
        .alpha(1, 1, 0.12)
        .additive(false)
        .life(40, 80)
        .speed(19, 29, -0.1, 0)
        .direction(70, 110, 0, 15)
        .gravity(1, 270),
    PartType(4)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF0000, 0xFF0000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(5, 5)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 3, -3, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-100, 100, -100, 100).shape(2, 0).burst(3, 15),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(-16, -16, 0, 0).burst(1, 1),
    PartEmitter(0).region(14, 14, 0, 0).burst(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(6);

}  // namespace obj_effect_magicDoor_open_detail

GAME_EFFECT_PRESET(obj_effect_magicDoor_open, obj_effect_magicDoor_open_detail::kPreset)

}  // namespace game
