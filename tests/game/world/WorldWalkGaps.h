// The rooms of the world walk that a player cannot pass yet by what they hold, each with what it
// lacks. The walk plays a listed room all the same: one that fails is skipped with its report,
// one that passes fails the walk until it is taken off this list.
#pragma once

#include <array>
#include <string_view>

namespace world_walk_test
{

struct WalkGap
{
    const char* room;
    const char* lacks;
};

// None now: a room that a player cannot pass is added here with what it lacks.
inline constexpr std::array<WalkGap, 0> kWalkGaps = {};

// The gap listed for the room, or null.
inline const WalkGap* GapOf(std::string_view room)
{
    for (const WalkGap& gap : kWalkGaps)
    {
        if (room == gap.room)
        {
            return &gap;
        }
    }
    return nullptr;
}

}  // namespace world_walk_test
