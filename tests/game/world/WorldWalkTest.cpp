// The world walk: from room 83, where a new game begins, the player follows the exits that it
// walks through (room jumps, and night gates given the flowers they ask for through the game's
// own counter), each taken in a run of its own that starts in the exit's room with the game
// manager carried in; every exit taken enters its room with a player standing beside the way
// back. The README lists the rooms the walk reaches; no exit of it reaches the others.
#include "game/GameFixture.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace world_walk_test
{

using namespace game;
namespace fs = std::filesystem;

constexpr int32_t kFirstRoom = 83;

// The rooms the walk reaches, as the README lists them: the table's exits from room 83 make one
// chain, each room's one exit leading on (room 83's jump to 35, then night gates), that ends at
// the title; every other room of the table no exit of the walk reaches.
const std::set<std::string> kReached = {"map_humanHouse_myRoom_1", "map_foxPolice_8",
                                        "map_heartLake_9_1", "map_heartLake_7_2", "map_title"};

TEST(WorldWalk, FromRoomEightyThreeTheExitsLeadAlongTheirChainToTheTitle)
{
    // The walk's plan, breadth first over the rooms' exits: the first exit found into each room.
    // Each is taken in a process of its own, and the plan does not hang on the outcomes, so that
    // each run finds its place in it.
    struct Step
    {
        int32_t from;
        roomwalk::Exit exit;
    };
    std::vector<Step> plan;
    std::set<int32_t> planned = {kFirstRoom};
    for (std::deque<int32_t> next = {kFirstRoom}; !next.empty(); next.pop_front())
    {
        for (const roomwalk::Exit& exit :
             roomwalk::WalkableExits(RoomTable()[static_cast<size_t>(next.front())].name))
        {
            if (planned.insert(exit.target).second)
            {
                plan.push_back({next.front(), exit});
                next.push_back(exit.target);
            }
        }
    }
    std::set<int32_t> reached = {kFirstRoom};
    for (const Step& step : plan)
    {
        const RoomDecl& room = RoomTable()[static_cast<size_t>(step.from)];
        const std::string report = roomwalk::RunApart(
            "walk_" + std::string(room.name) + "_" + std::to_string(step.exit.id),
            [&](const fs::path& output) { return roomwalk::TakeExit(room, step.exit, output); });
        EXPECT_EQ(report, roomwalk::kClean) << room.name << " to room " << step.exit.target;
        // The plan is breadth first: a room's way in is taken after the way into that room.
        if (report == roomwalk::kClean && reached.count(step.from) != 0)
        {
            reached.insert(step.exit.target);
        }
    }
    std::set<std::string> names;
    std::string unreached;
    for (const RoomDecl& room : RoomTable())
    {
        if (reached.count(room.index) != 0)
        {
            names.insert(room.name);
        }
        else
        {
            unreached += std::string(room.name) + " ";
        }
    }
    EXPECT_EQ(names, kReached) << "the rooms no exit reaches: " << unreached;
}

}  // namespace world_walk_test
