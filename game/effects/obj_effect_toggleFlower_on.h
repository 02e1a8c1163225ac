// The rows of obj_effect_toggleFlower_on, the burst at a toggle flower when it turns on; the off
// burst is these rows turned downwards.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_toggleFlower_on_detail
{

// Describes the five particle types, the link and the emitter bursts that two presets share. The
// on preset takes the rows as they stand; the off preset picks types by array index, turns 0, 1
// and 3 to direction 270 and pulls type 2 towards 270, so reordering the rows here breaks its
// overrides. Type 2 leaves at 16 to 22 pixels a step anywhere in the upper half circle and gains 1
// upwards each step, about 50 more after 50 steps, which bends even sideways throws upwards. The
// longest life, 80, equals the timer of both presets.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(1, 2, 0.01, 0)
        .scale(1, 1.2)
        .orientation(0, 0, 0, 0, false)
        .colour(0x6600FF, 0x000080, 0x000080)
        .alpha(0, 1, 0)
        .additive(true)
        .life(20, 60)
        .speed(4, 9, 0, 0)
        .direction(90, 90, 0, 2)
        .gravity(0, 0),
    PartType(1)
        .shape(2)
        .size(0.1, 1, 0, 0.1)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFFFFFF, 0x6600FF, 0x000080)
        .alpha(1, 0.22, 0)
        .additive(true)
        .life(60, 80)
        .speed(5, 12, 0.01, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(650, false, false, true)
        .size(0.6, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 8, 0, false)
        .colour(0xFFFFFF, 0xCA95FF, 0x8000FF)
        .alpha(1, 1, 0.16)
        .additive(false)
        .life(50, 60)
        .speed(16, 22, 0, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 90),
    PartType(3)
        .shape(0)
        .sprite(610, true, false, false)
        .size(0.6, 0.6, 0, 0.01)
        .scale(4, 0.3)
        .orientation(0, 0, 0, 0, true)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0, 0.28, 0)
        .additive(true)
        .life(80, 80)
        .speed(6, 6, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(1)
        .size(0.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x8000FF, 0x0000FF, 0x0000FF)
        .alpha(0.23, 0.17, 0)
        .additive(true)
        .life(2, 4)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Each type 2 sprite sheds one type 4 flare a step. Three sprites living 50 to 60 steps leave
// roughly 150 to 180 flares, but as a flare lives 2 to 4 steps, only a short tail shows.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, 1, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 1),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 3),
    PartEmitter(1).region(-100, 100, -200, 200).burst(1, 6),
    PartEmitter(0).region(-100, 100, -200, 200).shape(1, 0).burst(0, 10),
};

}  // namespace obj_effect_toggleFlower_on_detail

}  // namespace game
