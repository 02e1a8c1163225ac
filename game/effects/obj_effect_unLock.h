// The rows of obj_effect_unLock, the flourish of an item-locked door whose lock opens; the
// flourish at the item the door takes in is its sparks, debris, flares and flashes, smaller.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_unLock_detail
{

// Describes the door's one-shot burst and lends four of its types to obj_effect_unLock_getItem.
// The rows are not in number order: type 1 stands last, so kTypes[1] is type 2 and kTypes[4] is
// type 5. Links and emitters go by the number, while the item flourish picks rows by index and
// renumbers them from 0, so moving a row here gives it the wrong particles. Types 0 and 1 are one
// sprite sent up and down, the second turned by 180; their speed of 5 loses 0.1 a step and is used
// up after 50 of their 60 steps.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(616, true, false, false)
        .size(1.5, 1.5, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x4080FF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(60, 60)
        .speed(5, 5, -0.1, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(467, true, false, false)
        .size(2, 3, -0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 12, false)
        .colour(0x4080FF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(6, 9)
        .speed(0, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(158, false, false, true)
        .size(1, 1, 0, 0.01)
        .scale(1, 1)
        .orientation(0, 360, 0.1, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(60, 80)
        .speed(5, 50, -0.1, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(0)
        .size(8, 12, -0.08, 2)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x00FFFF, 0x00FFFF, 0x4080FF)
        .alpha(1, 1, 1)
        .additive(false)
        .life(50, 80)
        .speed(6, 24, -0.1, 0)
        .direction(0, 360, 0, 12)
        .gravity(0, 0),
    PartType(5)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x4080FF, 0x40A0FF, 0x0000FF)
        .alpha(0.4, 0.3, 0)
        .additive(true)
        .life(3, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(616, true, false, false)
        .size(1.5, 1.5, -0.01, 0)
        .scale(1, 1)
        .orientation(180, 180, 0, 0, false)
        .colour(0x4080FF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(60, 60)
        .speed(5, 5, -0.1, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
};
// The numbers are type numbers, not indices: each type 4 spark sheds one type 5 flare a step. The
// 20 sparks shed 20 flares a step between them, and with flare lives of 3 to 6 steps some 60 to
// 120 are alive at once.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 4, 1, 5},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, 0, 0).burst(4, 20),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 15),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 2),
    PartEmitter(1).region(0, 0, 0, 0).burst(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};

}  // namespace obj_effect_unLock_detail

}  // namespace game
