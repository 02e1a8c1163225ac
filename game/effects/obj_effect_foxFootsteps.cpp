// obj_effect_foxFootsteps: one fox footprint laid by its walker: a red footprint sprite turned to
// target_angle, six specks rising from it and a brief red after-image where it vanishes. Its Create
// places the regions only; a step later its Alarm 0 turns the footprint to the target_angle its
// walker wrote and bursts. Its system is drawn with its own layer.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_foxFootsteps_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(614, true, false, false)
        .size(1, 1, 0, 0.05)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000DB, 0x0000A8, 0x000040)
        .alpha(1, 0.77, 0.99)
        .additive(false)
        .life(100, 160)
        .speed(0, 0, 0, 1)
        .direction(0, 360, 0, 60)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .size(2, 4, 0, 5)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x0000C4, 0x0000AA, 0x000080)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 80)
        .speed(5, 9, 0, 4)
        .direction(90, 90, 0, 60)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(614, true, false, true)
        .size(1.2, 1.6, -0.05, 0.2)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000C1, 0x0000FF)
        .alpha(1, 0.29, 0.27)
        .additive(false)
        .life(10, 10)
        .speed(0, 0, 0, 1)
        .direction(0, 360, 0, 36)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 2},
};
// In the order of their regions (set in the Create) and of their bursts (in Alarm 0).
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 6),
    PartEmitter(0).region(-32, 32, -32, 32).burst(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .ownLayer()
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .startsAfter(1)
                                     .timer(180)
                                     .listCount(4);

}  // namespace obj_effect_foxFootsteps_detail

GAME_INHERITED_PRECREATE(obj_effect_foxFootsteps)

GAME_EVENT(obj_effect_foxFootsteps, Create, 0)
{
    EffectPresetCreate(obj_effect_foxFootsteps_detail::kPreset);
    // Until the walker writes its own.
    self["target_angle"_v] = 0;
}

// The footprint and the after-image it leaves both point at target_angle.
GAME_EVENT(obj_effect_foxFootsteps, Alarm, 0)
{
    const Value angle = self["target_angle"_v];
    part_type_orientation(self["pt_0"_v], angle, angle, 0, 0, false);
    part_type_orientation(self["pt_2"_v], angle, angle, 0, 0, false);
    EffectPresetEmit(obj_effect_foxFootsteps_detail::kPreset);
}

}  // namespace game
