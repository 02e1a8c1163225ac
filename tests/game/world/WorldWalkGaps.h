// The steps of the world walk that a player cannot pass yet by what their rooms hold, each with
// what it lacks. A step is a room left by one exit, named by the room it leads to: a room of the
// chain that has a way in besides is played twice, each time with what its own step carries in.
// The walk plays a listed step all the same: one that fails is told with its report and the walk
// goes on in a game started in the next room; one that passes is told, to be taken off this list.
#pragma once

#include <array>
#include <string_view>

namespace world_walk_test
{

struct WalkGap
{
    const char* room;
    const char* to;  // the room that the step's exit leads to
    const char* lacks;
};

// A step that a player cannot pass is added here with what it lacks.
inline constexpr std::array<WalkGap, 0> kWalkGaps = {};

// The gap listed for the step from `room` into `to`, or null.
inline const WalkGap* GapOf(std::string_view room, std::string_view to)
{
    for (const WalkGap& gap : kWalkGaps)
    {
        if (room == gap.room && to == gap.to)
        {
            return &gap;
        }
    }
    return nullptr;
}

}  // namespace world_walk_test
