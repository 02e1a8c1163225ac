// The world walk: from room 83, where a new game begins, the player follows the exits that it
// walks through (room jumps, and night gates given the flowers they ask for through the game's
// own counter). The walk's plan is breadth first over the table's exits; each step is a test of
// its own, which takes its exit in a run of its own that starts in the exit's room with the game
// manager carried in: a night gate at full night, a room jump by day and again at full night.
// Every step enters its room with a player standing beside the way back. The README lists the
// rooms that no exit of the walk reaches.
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
constexpr int32_t kTitle = 109;

// The rooms that no exit of the walk reaches, as the README lists them: the lobby and the loader
// with the station room between them, the two rooms that lead into the walk from outside it, the
// rooms of the start path and the game-over room, and the rooms without an exit the player walks
// through (the endings, the scenes and a few dead ends).
const std::set<std::string> kUnreached = {
    "map_humanHouse_loby_1",
    "map_foxPolice_3",
    "map_loader",
    "map_foxPolice_5_4",
    "map_foxPolice_4_1",
    "map_demoLanguageSelect",
    "map_endingCredits",
    "map_gameOver",
    "map_endingCredits_LisaRoom",
    "map_endingPart_1",
    "map_humanHouse_4_loby_firstKill",
    "map_demoTitle",
    "map_stage2_end",
    "map_callOfFriends",
    "map_meetFriend_1_eatFriend",
    "map_foxPolice_132",
    "map_foxPolice_9",
    "map_humanHouse_loby_meat",
    "map_market_hospital_4",
    "map_rabbitVill_4_1",
};

struct Step
{
    int32_t from;
    roomwalk::Exit exit;
};

// The first exit found into each room, breadth first from room 83.
std::vector<Step> Plan()
{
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
    return plan;
}

// The exits from room 83 reach every room of the table but those the README lists, one room
// after another down one chain that ends at the title.
TEST(WorldWalk, FromRoomEightyThreeTheExitsReachEveryRoomButTheListedOnes)
{
    const std::vector<Step> plan = Plan();
    std::set<std::string> unreached;
    for (const RoomDecl& room : RoomTable())
    {
        unreached.insert(room.name);
    }
    unreached.erase(RoomTable()[kFirstRoom].name);
    int32_t at = kFirstRoom;
    for (const Step& step : plan)
    {
        EXPECT_EQ(step.from, at) << "the walk forks at room " << step.from;
        at = step.exit.target;
        unreached.erase(RoomTable()[static_cast<size_t>(at)].name);
    }
    EXPECT_EQ(at, kTitle);
    EXPECT_EQ(unreached, kUnreached);
}

class WorldStep : public testing::TestWithParam<Step>
{};

// The step's exit, taken in its room, enters the next room with the player standing beside the
// way back (or at the layout's spawn).
TEST_P(WorldStep, ItsExitEntersTheNextRoom)
{
    const Step& step = GetParam();
    const RoomDecl& room = RoomTable()[static_cast<size_t>(step.from)];
    std::vector<roomwalk::Light> lights = {roomwalk::Light::Night};
    if (!step.exit.nightGate)
    {
        lights.insert(lights.begin(), roomwalk::Light::Day);
    }
    for (const roomwalk::Light light : lights)
    {
        const char* when = light == roomwalk::Light::Night ? "at night" : "by day";
        const std::string report = roomwalk::RunApart(
            "walk_" + std::string(room.name) + "_" + std::to_string(step.exit.id) + "_" +
                (light == roomwalk::Light::Night ? "night" : "day"),
            [&](const fs::path& output) {
                return roomwalk::TakeExit(room, step.exit, output, light);
            });
        EXPECT_EQ(report, roomwalk::kClean)
            << room.name << " to room " << step.exit.target << " " << when;
    }
}

INSTANTIATE_TEST_SUITE_P(FromRoomEightyThree, WorldStep, testing::ValuesIn(Plan()),
                         [](const testing::TestParamInfo<Step>& info) {
                             return std::to_string(info.index) + "_" +
                                    RoomTable()[static_cast<size_t>(info.param.from)].name;
                         });

}  // namespace world_walk_test
