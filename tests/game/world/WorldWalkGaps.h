// The rooms of the world walk that a player cannot pass yet by what they hold, each with what it
// lacks. The walk plays a listed room all the same: one that fails is skipped with its report,
// one that passes fails the walk until it is taken off this list.
#pragma once

#include <string_view>

namespace world_walk_test
{

struct WalkGap
{
    const char* room;
    const char* when;  // "by day", "at night" or "always"
    const char* lacks;
};

inline constexpr WalkGap kWalkGaps[] = {
    {"map_heartLake_7_2", "at night",
     "the player is killed by the fish monster and a cat guard on its way"},
    {"map_market_2", "at night", "the player is killed by a thorn flower's thorns on its way"},
    {"map_market_4", "at night", "the player is killed by a thorn flower's thorns on its way"},
    {"map_foxPolice_7_2", "at night", "the player is killed by a thorn flower's thorns on its way"},
    {"map_heartLake_4_1", "at night", "the player is killed by a thorn flower's thorns on its way"},
    {"map_heartLake_6", "at night", "the player is killed by a thorn flower's thorns on its way"},
    {"map_heartLake_9_1", "at night",
     "the player is killed by the fish monster and a cat biter on its way"},
};

// The gap listed for the room in that light, or null.
inline const WalkGap* GapOf(std::string_view room, std::string_view when)
{
    for (const WalkGap& gap : kWalkGaps)
    {
        if (room == gap.room && (when == gap.when || std::string_view(gap.when) == "always"))
        {
            return &gap;
        }
    }
    return nullptr;
}

}  // namespace world_walk_test
