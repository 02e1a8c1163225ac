// obj_effect_arrow_hit: the mark where an arrow struck: a noise trace, its sound on an emitter of
// its own, a flash, and two steps later a spray along target_angle from a system of its own at
// depth -1.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_arrow_hit_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(505, true, false, false)
        .size(0.1, 0.4, -0.01, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x00FFFF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(26, 37)
        .speed(24, 56, -2, 0)
        .direction(-15, 15, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(650, false, false, true)
        .size(1, 2, -0.04, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x00FFFF, 0x80FFFF, 0x80FFFF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(30, 40)
        .speed(24, 50, -1, 0)
        .direction(-26, 26, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(467, true, false, false)
        .size(0, 0, 0.2, 0.4)
        .scale(1, 1)
        .orientation(0, 360, 0, 99, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(8, 8)
        .speed(24, 24, -1, 0)
        .direction(0, 0, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .size(2, 2, 0.2, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x000040, 0x000040)
        .alpha(0.2, 0.34, 0)
        .additive(false)
        .life(20, 20)
        .speed(15, 15, 0, 0)
        .direction(0, 0, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(1)
        .size(1, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0, 0.12, 0)
        .additive(true)
        .life(5, 5)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, -6, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 1),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 3),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 12),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 15),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::trace(1),
    EffectExtra::soundOn(8, 600, 1800),
    EffectExtra::flash(2),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .ownSystem(-1)
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .startsAfter(2)
                                     .timer(45)
                                     .listCount(5);

}  // namespace obj_effect_arrow_hit_detail

GAME_INHERITED_PRECREATE(obj_effect_arrow_hit)

GAME_EVENT(obj_effect_arrow_hit, Create, 0)
{
    EffectPresetCreate(obj_effect_arrow_hit_detail::kPreset);
    // The spawner sets the direction right after this Create; a spray it never aims goes right.
    self["target_angle"_v] = 0;
}
GAME_EFFECT_PRESET_CLEANUP(obj_effect_arrow_hit, obj_effect_arrow_hit_detail::kPreset)

// Alarm 0, once the spawner has set target_angle: the spray is aimed along it and burst.
GAME_EVENT(obj_effect_arrow_hit, Alarm, 0)
{
    if (!EffectPresetReady(obj_effect_arrow_hit_detail::kPreset))
    {
        return;
    }
    const Value angle = self["target_angle"_v];
    part_type_direction(self["pt_0"_v].get(), angle - 15, angle + 15, 0, 0);
    part_type_direction(self["pt_1"_v].get(), angle - 26, angle + 26, 0, 0);
    part_type_direction(self["pt_2"_v].get(), angle, angle, 0, 0);
    part_type_direction(self["pt_3"_v].get(), angle, angle, 0, 0);
    EffectPresetEmit(obj_effect_arrow_hit_detail::kPreset);
}

}  // namespace game
