// obj_effect_heartProtect_break: a heart's shield breaking, in pink and red: one bright flash at
// the centre, fourteen fast splinters that curl as they slow and leave a lingering glow where
// they die, and twenty shards thrown up from a wide ellipse that fall back.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_heartProtect_break_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(332, true, false, false)
        .size(2, 2, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.51, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(616, true, false, false)
        .size(0.4, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0xFF80FF, 0x8000FF, 0x0000FF)
        .alpha(1, 0.17, 0)
        .additive(true)
        .life(30, 40)
        .speed(5, 15, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1.5, 270),
    PartType(2)
        .shape(0)
        .sprite(616, true, false, false)
        .size(0.3, 0.6, 0, 0.05)
        .scale(0.5, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF80FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(45, 60)
        .speed(50, 50, -2, 0)
        .direction(0, 360, 6, 20)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(616, true, false, false)
        .size(0.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF80FF, 0x0000FF, 0x0000FF)
        .alpha(0.68, 0.42, 0)
        .additive(true)
        .life(80, 80)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 2, 1, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 14),
    PartEmitter(1).region(-300, 300, -300, 300).shape(1, 0).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(140)
                                     .listCount(4);

}  // namespace obj_effect_heartProtect_break_detail

GAME_EFFECT_PRESET(obj_effect_heartProtect_break, obj_effect_heartProtect_break_detail::kPreset)

}  // namespace game
