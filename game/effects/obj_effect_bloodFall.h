// The part types of obj_effect_bloodFall, the standing fall of blood; the small fall streams the
// same types with some of their numbers changed.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodFall_detail
{

// Colours are written blue first, so 0x000080 is dark red and 0x00FFFF is yellow. The small fall
// takes these rows by position and changes some of their numbers, so reordering them or editing a
// value it does not override changes that effect too. Row 0 leaves upwards at 5 to 20 pixels a
// step against a pull of 1 downwards: a piece starting at 20 climbs for about 20 of its 60 steps
// and falls for the rest.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(650, false, false, true)
        .size(4, 9, -0.05, 0)
        .scale(0.2, 0.2)
        .orientation(0, 360, 5, 0, false)
        .colour(0x00FFFF, 0x80FFFF, 0x80FFFF)
        .alpha(0, 1, 0.81)
        .additive(false)
        .life(60, 60)
        .speed(5, 20, -0.02, 0)
        .direction(90, 90, 0, 15)
        .gravity(1, 270),
    PartType(1)
        .shape(0)
        .sprite(373, true, false, false)
        .size(2, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 5, false)
        .colour(0x000080, 0x000080, 0x000080)
        .alpha(0, 1, 0.26)
        .additive(false)
        .life(15, 20)
        .speed(10, 20, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 2, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x0000B0, 0x000080, 0x0000FF)
        .alpha(0.48, 1, 0)
        .additive(false)
        .life(40, 40)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(1, 270),
    PartType(3)
        .shape(11)
        .sprite(591, true, false, false)
        .size(3, 5, 0, 1)
        .scale(1, 1)
        .orientation(0, 0, 0, 10, false)
        .colour(0x000040, 0x000080, 0x000080)
        .alpha(0, 1, 0)
        .additive(false)
        .life(20, 30)
        .speed(15, 5, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(8)
        .size(1.5, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0x8000FF, 0x0000FF)
        .alpha(1, 0.44, 0)
        .additive(true)
        .life(2, 5)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// The fields are the event, the parent type's id, the count and the child type's id. A negative
// count is a chance, so -2 gives one flare in two steps on average, about 30 over a piece's 60
// steps. No emitter streams type 4, so this link is its only source in both falls.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -2, 4},
};

}  // namespace obj_effect_bloodFall_detail

}  // namespace game
