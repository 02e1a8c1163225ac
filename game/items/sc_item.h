// sc_item: the item scripts. For now the damage flash that hits, heals and effects raise.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (scale): a damage flash light (obj_light_damageFlash) at the caller's x and y on the layer
// "Instances_light", both image scales set to scale; a scale that is undefined or not given is
// 3. Returns undefined.
GAME_SCRIPT_DECL(damage_flash)

}  // namespace game
