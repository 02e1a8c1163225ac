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
inline constexpr std::array<WalkGap, 4> kWalkGaps = {{
    {"map_rabbitVill_5",
     "a way past the rabbit monster by the wood box the way needs broken: it notices a player "
     "within 620 pixels through walls and comes to running steps, the room holds no cover, and a "
     "careful walker that waits out of its reach is followed back across the room"},
    {"map_foxPolice_4",
     "the second key for the locked door before the gate, in some walks: the rabbit trader's "
     "syringe trade does not always come off for the player that this walk brings"},
    {"map_heartLake_9_1",
     "a way past the fish monsters whose water trails cross the way: arriving from the room "
     "before, the careful walker is caught between the spawn and the gate (from the spawn it "
     "waits out of their sight and passes); the grass crabs' cover stands by the spawn, not by "
     "them"},
    {"map_foxPolice_8_1",
     "a way past the franken that the night gate's third flower wakes in the middle of the room: "
     "the gate stands at the far end, no cover stands on the way, the franken sees 700 pixels "
     "across a room 1080 high, and its landings catch a player who runs by it (the careful "
     "walker of the dangers, which times and hides, is still to come)"},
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
