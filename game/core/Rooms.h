// The rooms of the game as constants of game code (map_title, map_gameOver, ...): each is its
// index in the table of the game (game/table/Rooms.def).
#pragma once

#include "game/core/Value.h"

#include <cstdint>

namespace game
{

struct RoomId
{
    int32_t index;
    operator Value() const { return Value(static_cast<double>(index)); }
};

#define GAME_ROOM(index, name) inline constexpr RoomId name{index};
#include "game/table/Rooms.def"
#undef GAME_ROOM

}  // namespace game
