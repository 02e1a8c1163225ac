// obj_effect_syringe_green_explode_2: a green burst without sound or flash: spinning pieces,
// growing sprites, fast streaks and rising particles that fall back.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_syringe_green_explode_2_detail
{

// The number in PartType is the type's identity, not its place in the table: 3 stands before 2,
// and the bursts refer to types by number. Type 1 shoots up at 15 to 60 and loses about 0.6 a step
// to drag and gravity together, so the slowest turn to fall after some 25 steps, while the fastest
// would need 100 and die at 90 or sooner, still rising. Type 3 turns its long side along its
// flight, over the upper half circle only. Types 2 and 4 stay where they appear and blend
// normally.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(112, true, false, false)
        .size(1, 6, -0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, -6, 0, false)
        .colour(0xB8FF68, 0xB8FF68, 0xB8FF68)
        .alpha(1, 0.23, 0)
        .additive(true)
        .life(15, 15)
        .speed(0, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .size(0.4, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xB8FF68, 0xB8FF68, 0xB8FF68)
        .alpha(1, 0.41, 0)
        .additive(true)
        .life(70, 90)
        .speed(15, 60, -0.1, 0)
        .direction(80, 100, 0, 15)
        .gravity(0.5, 270),
    PartType(3)
        .shape(1)
        .size(0.5, 1.2, 0.02, 0)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xB8FF68, 0xB8FF68, 0xB8FF68)
        .alpha(0.83, 0.18, 0)
        .additive(true)
        .life(19, 22)
        .speed(30, 90, -2, 0)
        .direction(0, 180, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(471, true, false, false)
        .size(1, 6, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xD8FF6F, 0xBBFF06)
        .alpha(1, 0.08, 0)
        .additive(false)
        .life(15, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(94, true, false, false)
        .size(4, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x404000, 0x404000, 0x000000)
        .alpha(1, 0.43, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Emitters are made in the order of the type table, which differs from the burst order 4, 2, 3, 1,
// 0 below. The entries are emitter numbers, not indices into kEmitters: the 2 here means
// PartEmitter(2), which is the second row there. Each of the five emitters is named once.
constexpr int kCreation[] = {0, 1, 3, 2, 4};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
    PartEmitter(2).region(-50, 50, -50, 50).burst(2, 5),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 40),
    PartEmitter(1).region(-150, 150, -249, 51).shape(1, 0).burst(1, 40),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 12),
};
// The timer of 90 is the longest life of type 1, the last particles to go; the single type 4
// sprite is over after 80. Nothing is linked, so the count stays at the 98 particles of the
// bursts.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(90)
                                     .listCount(5);

}  // namespace obj_effect_syringe_green_explode_2_detail

// No extras means no sound emitter, so the preset needs no Clean Up of its own.
GAME_EFFECT_PRESET(obj_effect_syringe_green_explode_2,
                   obj_effect_syringe_green_explode_2_detail::kPreset)

}  // namespace game
