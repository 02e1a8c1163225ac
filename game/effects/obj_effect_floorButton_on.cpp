// obj_effect_floorButton_on: the burst where a floor button is pressed: a white-to-blue flash and
// fifteen pale pieces thrown up that fall back, each leaving a smaller piece where it dies and a
// trail of short blue flares while it flies. Its emitters are em_0 and em_2.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_floorButton_on_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(650, false, false, true)
        .size(10, 15, -0.1, 0)
        .scale(0.1, 0.1)
        .orientation(0, 360, 0, 9, false)
        .colour(0xFFFF80, 0xFFFF80, 0xFFFF80)
        .alpha(1, 1, 1)
        .additive(false)
        .life(15, 30)
        .speed(15, 30, 0, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 270),
    PartType(1)
        .shape(0)
        .sprite(650, false, false, true)
        .size(5, 10, -0.1, 0)
        .scale(0.1, 0.1)
        .orientation(0, 360, 0, 5, false)
        .colour(0xFFFF80, 0xFFFF80, 0xFFFF80)
        .alpha(1, 1, 0.8)
        .additive(false)
        .life(20, 30)
        .speed(5, 15, 0, 0)
        .direction(50, 130, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(8)
        .size(12, 12, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFF0000, 0xFF0000)
        .alpha(1, 0, 1)
        .additive(true)
        .life(6, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF0000, 0xFF0000)
        .alpha(1, 0.47, 0)
        .additive(true)
        .life(2, 2)
        .speed(0, 0, 0, 0)
        .direction(0, 0, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 1},
    {PartLinkKind::Step, 0, 1, 3},
    {PartLinkKind::Step, 1, 1, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 15),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(62)
                                     .listCount(4);

}  // namespace obj_effect_floorButton_on_detail

GAME_EFFECT_PRESET(obj_effect_floorButton_on, obj_effect_floorButton_on_detail::kPreset)

}  // namespace game
