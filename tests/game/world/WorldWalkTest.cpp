// The world walk: from room 83, where a new game begins, a player follows the exits that it
// walks through (room jumps, and night gates once the room's own flowers are picked). The walk's
// plan is breadth first over the table's exits; each step is a test of its own, which plays its
// room in a run of its own: the game starts there with the game manager carried in and the player
// arriving from the room before, which picks what the room holds with the keys a player presses
// and walks into the exit. Every step enters its room with a player standing beside the way back.
// The room table's note (game/table/Rooms.def) names the chain and the rooms that no exit of the
// walk reaches; WorldWalkGaps.h lists those that a player cannot pass yet.
//
// Day and night are the room's own, as a player meets them: no world clock darkens the rooms, and
// the light manager's level starts in each room where its entries put it (room 83 and most of the
// fox police station at full night, the middle of the heart lake by day) and deepens only by what
// is done there: a trigger walked through, each blood flower picked (0.2), a heart broken (1), the
// buds opening once full night is asked for. So each step is played once, in that light, and its
// creatures take their night forms where the room's entries or the walker's own acts bring the
// night. A night that only the killing of villagers would bring is not walked.
#include "game/GameFixture.h"
#include "game/PlayerWalk.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"
#include "game/world/WorldWalkGaps.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace world_walk_test
{

using namespace game;
namespace fs = std::filesystem;

constexpr int32_t kFirstRoom = 83;
constexpr int32_t kTitle = 109;

// The rooms that no exit of the walk reaches, as the room table's note names them: the lobby and
// the loader with the station room between them, the two rooms that lead into the walk from
// outside it, the rooms of the start path and the game-over room, and the rooms without an exit
// the player walks through (the endings, the scenes and a few dead ends).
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
    int32_t arrivedFrom = -1;  // the room whose exit led into `from` (-1: the game starts there)
};

// The first exit found into each room, breadth first from room 83.
std::vector<Step> Plan()
{
    std::vector<Step> plan;
    std::set<int32_t> planned = {kFirstRoom};
    std::map<int32_t, int32_t> enteredFrom;
    for (std::deque<int32_t> next = {kFirstRoom}; !next.empty(); next.pop_front())
    {
        for (const roomwalk::Exit& exit :
             roomwalk::WalkableExits(RoomTable()[static_cast<size_t>(next.front())].name))
        {
            if (planned.insert(exit.target).second)
            {
                const auto entered = enteredFrom.find(next.front());
                plan.push_back(
                    {next.front(), exit, entered == enteredFrom.end() ? -1 : entered->second});
                enteredFrom[exit.target] = next.front();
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

// The step's room, played as a player arriving from the room before, is left by its exit into
// the next room, with the player standing beside the way back (or at the layout's spawn).
TEST_P(WorldStep, APlayerTakesItsExitIntoTheNextRoom)
{
    const Step& step = GetParam();
    const RoomDecl& room = RoomTable()[static_cast<size_t>(step.from)];
    const std::string report =
        roomwalk::RunApart("walk_" + std::string(room.name) + "_" + std::to_string(step.exit.id),
                           [&](const fs::path& output) {
                               return roomwalk::PlayExit(room, step.arrivedFrom, step.exit, output);
                           });
    const WalkGap* gap = GapOf(room.name);
    if (gap == nullptr)
    {
        EXPECT_EQ(report, roomwalk::kClean) << room.name << " to room " << step.exit.target;
    }
    else if (report == roomwalk::kClean)
    {
        ADD_FAILURE() << room.name << " is passed now: take it off the list of gaps";
    }
    else
    {
        GTEST_SKIP() << room.name << " is a listed gap: " << gap->lacks << "\n" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(FromRoomEightyThree, WorldStep, testing::ValuesIn(Plan()),
                         [](const testing::TestParamInfo<Step>& info) {
                             return std::to_string(info.index) + "_" +
                                    RoomTable()[static_cast<size_t>(info.param.from)].name;
                         });

}  // namespace world_walk_test
