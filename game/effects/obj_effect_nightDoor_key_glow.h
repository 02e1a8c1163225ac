// The rows of obj_effect_nightDoor_key_glow, the blue glow of a filled key slot; the red glow of a
// key door is these rows in red, its drops from a taller band.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_nightDoor_key_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(0.5, 0.5, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF0000, 0xFF8000, 0xFFFF80)
        .alpha(1, 0.1, 0)
        .additive(true)
        .life(5, 50)
        .speed(2, 3, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(2)
        .size(0.05, 0.2, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFFFF80, 0xFF8000, 0xFF8000)
        .alpha(0.81, 1, 0)
        .additive(true)
        .life(40, 60)
        .speed(4, 4, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.8, 0.8, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF4075, 0x800080)
        .alpha(0.51, 0.13, 0)
        .additive(true)
        .life(2, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, -2, 2},
};
// In the order of their regions and streams; the line of em_1 has no height.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, 8, 8).stream(1, -3),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, -1),
};

}  // namespace obj_effect_nightDoor_key_glow_detail

}  // namespace game
