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
inline constexpr std::array<WalkGap, 3> kWalkGaps = {{
    {"map_rabbitVill_5", "map_market_0",
     "a way past the rabbit monster that stands on the way to the night gate: the careful walker "
     "walks into its reach"},
    {"map_heartLake_9_1", "map_heartLake_9_2",
     "a way past the fish monster whose water trail crosses the way: it catches the careful "
     "walker between the spawn and the gate"},
    {"map_foxPolice_8_1", "map_foxPolice_8_2",
     "a way past the franken that the night gate's third flower wakes in the middle of the room: "
     "the gate stands at the far end, no cover stands on the way, the franken sees 700 pixels "
     "across a room 1080 high, and its landings catch a player who runs by it (the careful "
     "walker of the dangers, which times and hides, is still to come)"},
}};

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
