// obj_effect_torchFire: the fire of a burning torch or stove: rising flames, a spinning glow at
// their heart, embers thrown up in a fan trailing tiny flares, and a faint dark-red haze above. It
// streams until its owner asks it to end; its User event 0 places the regions again around where
// its owner has put it, the flames from then on 18 pixels wide about x.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_torchFire_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(525, true, true, true)
        .size(1, 1, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00BFFF, 0x0026FF, 0x0000C8)
        .alpha(0.34, 1, 0)
        .additive(true)
        .life(7, 15)
        .speed(1, 12, 0.2, 0)
        .direction(90, 90, 0, 12)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .sprite(32, false, true, true)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.5, 0, false)
        .colour(0x0000FF, 0x39CEFF, 0x0000FF)
        .alpha(0.33, 0.73, 0)
        .additive(true)
        .life(12, 15)
        .speed(0, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(650, true, true, true)
        .size(0.4, 0.8, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x00FFFF, 0x00FFFF, 0x4080FF)
        .alpha(1, 1, 0.74)
        .additive(false)
        .life(15, 64)
        .speed(8, 12, -0.12, 0)
        .direction(50, 110, 0, 6)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .size(2, 3, 0.1, 0)
        .scale(1, 2)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000080)
        .alpha(0, 0.1, 0)
        .additive(false)
        .life(12, 16)
        .speed(0, 4, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.38, 0.13, 0)
        .additive(true)
        .life(2, 2)
        .speed(1, 5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, 1, 4},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -59, -43).stream(3, 1),
    PartEmitter(2).region(-30, 30, -57, 23).shape(1, 0).stream(2, -2),
    PartEmitter(1).region(-8, 8, -8, 8).stream(1, -1),
    PartEmitter(0).region(-7, 9, -9, 7).stream(0, -3),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(66)
                                     .listCount(5);
// The regions that User event 0 places: the Create's, but for the flames, x - 9 to x + 9.
constexpr PartEmitter kFollowing[] = {
    kEmitters[0],
    kEmitters[1],
    kEmitters[2],
    PartEmitter(0).region(-9, 9, -9, 7).stream(0, -3),
};
constexpr EffectPreset kFollow = EffectPreset().emitters(kFollowing).followsAnchor();

}  // namespace obj_effect_torchFire_detail

GAME_EFFECT_PRESET(obj_effect_torchFire, obj_effect_torchFire_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_torchFire, obj_effect_torchFire_detail::kFollow)

}  // namespace game
