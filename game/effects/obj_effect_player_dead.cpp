// obj_effect_player_dead: the player's death: a growing diamond over a fountain of particles that
// fall back and pieces flung out that stop and stay.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_player_dead_detail
{

// PartType 2 is a square turned by 45 degrees that gains 1 in size on each of its 20 steps.
// PartTypes 0 and 1 are thrown straight up against a pull of 1 a step, so the launch speed is also
// the number of steps to the peak: at 20 a particle is back at its starting height after 40 steps,
// while at 50 it has at most 10 steps of falling before its life ends. PartType 3 brakes by 4 a
// step from 70 to 90, stopping after roughly 18 to 23 steps, and lies still for the rest of its 60
// to 160.
constexpr PartType kTypes[] = {
    PartType(2)
        .shape(2)
        .size(1, 1, 1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x000080, 0xFF0080, 0x800040)
        .alpha(1, 0.79, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(7)
        .sprite(591, true, false, false)
        .size(1, 4, 0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.5, 0, false)
        .colour(0x000040, 0x000080, 0x000000)
        .alpha(0.63, 1, 0)
        .additive(false)
        .life(40, 60)
        .speed(20, 50, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 270),
    PartType(1)
        .shape(1)
        .sprite(373, true, false, false)
        .size(1, 2, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x0000FF, 0x000080)
        .alpha(1, 0.84, 0.63)
        .additive(false)
        .life(40, 60)
        .speed(30, 40, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 270),
    PartType(3)
        .shape(0)
        .sprite(537, false, false, true)
        .size(4, 5, 0, 0)
        .scale(1, 0.5)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000080, 0x0000FF, 0x000080)
        .alpha(1, 1, 0.1)
        .additive(false)
        .life(60, 160)
        .speed(70, 90, -4, 2)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// The diamond's type is made first but its single particle bursts last, after the hundred others,
// so this order and that of kEmitters are not interchangeable.
constexpr int kCreation[] = {2, 0, 1, 3};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 30),
    PartEmitter(1).region(-200, 200, -8, 8).burst(1, 20),
    PartEmitter(0).region(-150, 150, -20, 20).shape(1, 0).burst(0, 50),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
};
// The timer matches the upper life of PartType 3, the pieces that stay; the other types are gone
// after 60 steps at the latest.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(160)
                                     .listCount(4);

}  // namespace obj_effect_player_dead_detail

// Only the basic macro is needed, as the burst stays where the death happened and follows neither
// camera nor target.
GAME_EFFECT_PRESET(obj_effect_player_dead, obj_effect_player_dead_detail::kPreset)

}  // namespace game
