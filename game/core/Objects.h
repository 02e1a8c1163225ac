// The object types of the game as constants of game code (obj_player, obj_game_manager, ...):
// each is its index in the table of the game (game/table/Objects.def).
#pragma once

#include "game/core/Obj.h"

namespace game
{

inline constexpr Obj no_parent{-1};

#define GAME_OBJECT(index, name, ...) inline constexpr Obj name{index};
#include "game/table/Objects.def"
#undef GAME_OBJECT

}  // namespace game
