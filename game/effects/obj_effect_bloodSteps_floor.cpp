// obj_effect_bloodSteps_floor: a splash spreading on the floor at a step in blood, drawn on the
// instance's own layer: a sprite that swells and fades, a short violet-to-red glow, a dark cloud
// growing from nothing and a few dark spheres drifting slowly.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodSteps_floor_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(471, true, false, false)
        .size(0.2, 0, 0.03, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000040, 0x0000A8, 0x000040)
        .alpha(1, 0.36, 0)
        .additive(false)
        .life(50, 70)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(1, 1, 0.04, 0)
        .scale(1.3, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF0080, 0x0000FF, 0xFF0080)
        .alpha(1, 1, 0)
        .additive(true)
        .life(15, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(11)
        .size(0, 0, 0.07, 0)
        .scale(1.3, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000040, 0x0000AA, 0x000040)
        .alpha(1, 0.56, 0)
        .additive(true)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .size(0.2, 1, 0, 0)
        .scale(1.3, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000000, 0x000040, 0x000000)
        .alpha(0, 1, 0)
        .additive(false)
        .life(40, 50)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 5),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectPreset kPreset =
    EffectPreset().ownLayer().types(kTypes).emitters(kEmitters).timer(80).listCount(4);

}  // namespace obj_effect_bloodSteps_floor_detail

GAME_EFFECT_PRESET(obj_effect_bloodSteps_floor, obj_effect_bloodSteps_floor_detail::kPreset)

}  // namespace game
