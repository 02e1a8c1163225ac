// An object type of the game's table as a constant of game code: its index. It needs nothing else
// of the game's core, so that a tool can read the game's tables of constants (game/core/Objects.h,
// game/core/Creatures.h) without linking the game; as a value (game/core/Access.h) it is its
// index.
#pragma once

#include <cstdint>

namespace game
{

class Value;

struct Obj
{
    int32_t index;
    inline operator Value() const;  // defined in game/core/Access.h
};

}  // namespace game
