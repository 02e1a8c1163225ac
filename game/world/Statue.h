// Statue: the two statues that change with the darkness level. Each shows its placed sprite, a
// first-stage sprite from `low` up to `high`, a second-stage sprite from `high` on, and at full
// night it is replaced by its successor at its place; the grids are rebuilt then, since a statue
// stands in them as a wall. Without a light manager a statue never changes.
#pragma once

#include "game/core/Game.h"

namespace game::statue
{

struct Stages
{
    double low, high;
    double firstSprite, secondSprite;
    Obj successor;
};

void Step(Inst self, const Stages& stages);
void Destroy(Inst self, const Stages& stages);

}  // namespace game::statue
