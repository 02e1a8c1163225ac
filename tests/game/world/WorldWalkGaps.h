// The rooms of the world walk that a player cannot pass yet by what they hold, each with what it
// lacks. The walk plays a listed room all the same: one that fails is told with its report and
// the walk goes on in a game started in the next room; one that passes is told, to be taken off
// this list once it passes in every walk.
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

// A room that a player cannot pass is added here with what it lacks.
inline constexpr std::array<WalkGap, 3> kWalkGaps = {{
    {"map_rabbitVill_5",
     "a way past the rabbit monster that stands on the way to the night gate: the careful walker "
     "walks into its reach"},
    {"map_foxPolice_4",
     "the second key for the locked door before the gate, in some walks: the rabbit trader's "
     "syringe trade does not always come off for the player that this walk brings"},
    {"map_heartLake_9_1",
     "a way past the fish monster whose water trail crosses the way: it catches the careful "
     "walker between the spawn and the gate"},
}};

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
