// The rows of obj_effect_in_water, the splash round a character wading by day; the blood splash
// at full night, the drops of a step in blood and the washing machine's bubbles are these rows
// with other numbers.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_in_water_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(373, true, false, false)
        .size(0.4, 0.8, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFF8000)
        .alpha(0.41, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(9, 12, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0.7, 270),
    PartType(1)
        .shape(7)
        .sprite(591, true, false, false)
        .size(0.2, 1, 0.04, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(4, 9, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0.3, 270),
    PartType(2)
        .shape(7)
        .size(0.2, 0.5, 0.1, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFFFFFF, 0xFF8000)
        .alpha(0, 0.38, 0)
        .additive(false)
        .life(15, 20)
        .speed(1, 2, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-60, 60, 0, 20).shape(1, 0).stream(2, 1),
    PartEmitter(1).region(-80, 80, -20, 40).shape(1, 0).stream(1, 1),
    PartEmitter(0).region(-80, 80, -20, 40).shape(1, 0).stream(0, 1),
};

}  // namespace obj_effect_in_water_detail

}  // namespace game
