// The rows of obj_effect_fleshMonster_small_attack, the ground burst where a small flesh monster
// or a thorn snail lands; the big flesh monster's burst is these rows wider and denser.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_fleshMonster_small_attack_detail
{

// The big burst copies these rows by index and overrides only some fields, so reordering them
// changes that effect too, and a value it does not override carries over. Row 4 is taken whole,
// while row 0 keeps all but its size. The emitter rows below run the other way: index 0 there
// emits type 4. Both presets run a timer of 40, exactly the longest life here (type 4), so a
// longer life needs both timers raised. Type 3 slows by 0.5 a step: at speed 12 and life 12 it
// still moves at about 6 when it dies, so it never reverses.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(94, true, false, false)
        .size(1, 1, -0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.09, 1)
        .additive(true)
        .life(6, 6)
        .speed(5, 9, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 1.5, 0, 0.1)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x00009B, 0x0000DB, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(15, 20)
        .speed(15, 20, 0, 0)
        .direction(80, 100, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(0)
        .sprite(471, true, false, false)
        .size(1, 1, 0.1, 0)
        .scale(1, 0.6)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x5900FF, 0x0000FF)
        .alpha(1, 0.71, 0)
        .additive(false)
        .life(10, 10)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .sprite(537, true, true, true)
        .size(1, 2, -0.04, 0)
        .scale(0.5, 1.5)
        .orientation(0, 0, 0, 0, true)
        .colour(0xC080FF, 0xC080FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(6, 12)
        .speed(12, 30, -0.5, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(570, true, false, false)
        .size(0.2, 0.4, -0.01, 0.1)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x0000FF)
        .alpha(1, 1, 0.61)
        .additive(false)
        .life(20, 40)
        .speed(15, 30, 0, 0)
        .direction(90, 90, 0, 5)
        .gravity(1, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-100, 100, -193, 7).shape(1, 0).burst(4, 15),
    PartEmitter(3).region(-50, 50, -203, -3).burst(3, 6),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(-100, 100, -50, 50).shape(1, 0).burst(1, 6),
    PartEmitter(0).region(-8, 8, -69, -53).burst(0, 1),
};

}  // namespace obj_effect_fleshMonster_small_attack_detail

}  // namespace game
