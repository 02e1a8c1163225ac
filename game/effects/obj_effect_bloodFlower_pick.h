// The rows of obj_effect_bloodFlower_pick, the flash of a picked blood flower; the night flower's
// flash is these rows in its own colours, with one burst of shards and a longer square.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodFlower_pick_detail
{

constexpr PartType kTypes[] = {
    PartType(4)
        .shape(8)
        .size(1.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x8000FF, 0x0000FF, 0x0000FF)
        .alpha(0.36, 0.12, 0)
        .additive(true)
        .life(8, 12)
        .speed(5, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(155, true, false, false)
        .size(1, 2, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 20, 5, false)
        .colour(0xFFFFFF, 0xFF80FF, 0xFF00FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 60)
        .speed(25, 30, -0.6, 0)
        .direction(0, 360, 2, 20)
        .gravity(0, 90),
    PartType(0)
        .shape(2)
        .size(1, 1, 0.2, 0.5)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xC080FF, 0xC080FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(4, 6, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF0080, 0xFF8000)
        .alpha(1, 0.39, 0)
        .additive(true)
        .life(10, 10)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(9, 9, 1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xC080FF, 0x0000FF, 0x000040)
        .alpha(0.47, 0.36, 0)
        .additive(false)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 3, -2, 4},
};
// The emitters in the order they are made.
constexpr int kCreation[] = {3, 0, 2, 1};
// In the order of their regions and bursts; em_3 bursts twice, forty shards in all.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
    PartEmitter(3).region(-50, 50, -50, 50).shape(1, 0).burst(3, 20),
    PartEmitter(3).region(-50, 50, -50, 50).shape(1, 0).burst(3, 20),
};

}  // namespace obj_effect_bloodFlower_pick_detail

}  // namespace game
