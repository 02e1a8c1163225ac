// obj_effect_item_rabbitFootJump: the burst at each end of the player's dash: spinning sprites, a
// slow fading glow and stretched flares that curl as they fly.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_rabbitFootJump_detail
{

// Type 1 sets off straight left and turns 9 degrees clockwise a step, so its path curves upwards
// and closes a circle in 40 steps, with a radius of about 57 pixels at speed 9 and 76 at 12. Its
// emitter lies 40 to 140 pixels below the centre, so the curl carries the flares up around the
// effect. Type 0 shrinks by at most 0.8 in 20 steps, so even the smallest, starting at 1, is still
// visible at the end.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(112, true, false, false)
        .size(1, 1.5, -0.04, 0)
        .scale(1, 1)
        .orientation(0, 360, -9, 0, false)
        .colour(0xFFFFFF, 0xFF80FF, 0x0000FF)
        .alpha(1, 1, 0.42)
        .additive(true)
        .life(15, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(0.1, 0.6, 0, 0.2)
        .scale(2, 0.5)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(0, 1, 0)
        .additive(true)
        .life(20, 50)
        .speed(9, 12, 0, 0)
        .direction(180, 180, -9, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(386, true, false, false)
        .size(1.5, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, -5, 0, false)
        .colour(0xFF0080, 0xFF0080, 0xFF0080)
        .alpha(0.26, 0.13, 0)
        .additive(false)
        .life(60, 60)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
    PartEmitter(1).region(-54, 46, 40, 140).shape(2, 0).burst(1, 12),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 3),
};
// One burst of 1 + 12 + 3 = 16 particles. The timer equals the 60 steps of type 2, the glow that
// outlasts the rest.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(3);

}  // namespace obj_effect_item_rabbitFootJump_detail

// Creation is enough here: the preset has no stream, no extras and no type held in a variable.
GAME_EFFECT_PRESET(obj_effect_item_rabbitFootJump, obj_effect_item_rabbitFootJump_detail::kPreset)

}  // namespace game
