// The rooms that are their puzzles: in every table room that holds a piece which opens a door or
// drives one (a lever, a switch, an AND gate, a toggle door, a key door, a house door), as the
// shipped data file lays it out, on the room's own walking grid: from the spawn, with its doors as
// the room starts them and no lever pulled, the exit (with the night flowers its gate asks for) is
// out of reach; with the pieces used in turn as a player uses them (RoomChainModel.h) it is
// reached; and each lever stands within half a screen of the doors it drives. The rooms are
// entered in turn in one run, each looked at in its third frame, once its toggle doors stand and
// the grids hold them; nothing is drawn.
#include "game/GameFixture.h"
#include "game/GameSweep.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"
#include "game/rooms/RoomChainModel.h"
#include "game/rooms/RoomGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace room_chains_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr int kFramesPerRoom = 3;

// The rooms whose pieces open no way, so that no gate stands in it, each with what its pieces do.
struct Ungated
{
    const char* room;
    const char* why;
};
const Ungated kUngated[] = {
    {"map_heartLake_7_1", "its lever turns two signs that start on, which nothing reads"},
    {"map_market_hospital_2_1", "its lever works an item spawner"},
    {"map_market_hospital_2_2", "its levers work item spawners"},
    {"map_foxPolice_7_1", "its AND gate reads signs of another room"},
    {"map_foxPolice_7_2", "its AND gate reads signs of another room"},
};

// The rooms whose layout places a player (roomtest::PlayerRooms) and that have an exit a player
// walks through: those whose pieces can stand between the player and a way on.
std::vector<RoomDecl> PlayerRoomsWithExits()
{
    std::vector<RoomDecl> rooms;
    for (const RoomDecl& room : roomtest::PlayerRooms())
    {
        if (!roomwalk::WalkableExits(room.name).empty())
        {
            rooms.push_back(room);
        }
    }
    return rooms;
}

const Ungated* UngatedOf(std::string_view room)
{
    const auto found = std::find_if(std::begin(kUngated), std::end(kUngated),
                                    [&](const Ungated& u) { return room == u.room; });
    return found == std::end(kUngated) ? nullptr : found;
}

std::string Said(const roomchain::Outcome& outcome)
{
    std::string used;
    for (const std::string& u : outcome.used)
    {
        used += " " + u;
    }
    return std::to_string(outcome.nightFlowers) + " night and " +
           std::to_string(outcome.bloodFlowers) + " blood flowers taken;" +
           (used.empty() ? " nothing opened" : used);
}

TEST(RoomChains, ExitsStandBehindWhatThePiecesOpenAndAreReachedOnceTheyAreUsed)
{
    const std::vector<RoomDecl> rooms = PlayerRoomsWithExits();
    ASSERT_GE(rooms.size(), 60u);
    std::vector<std::string> faults;
    int gated = 0;
    GameRun run;
    run.place(obj_game_manager, 960, 540).smallWindow();
    run.at(1, [](Frame&) { call(BuiltinFn<"draw_enable_drawevent">(), false); });
    gametest::EnterInTurn(run, rooms, kFramesPerRoom, [&](size_t at) {
        const RoomDecl& room = rooms[at];
        const roomchain::Chain chain = roomchain::Chain::Read();
        if (!chain.HoldsPieces())
        {
            return;
        }
        const std::string name = room.name;
        const roomchain::Outcome unused = chain.LeftUnused();
        const roomchain::Outcome played = chain.Played();
        const Ungated* ungated = UngatedOf(name);
        if (ungated == nullptr && unused.exitReached)
        {
            faults.push_back(name + ": the exit is reached with nothing used (" + Said(unused) +
                             ")");
        }
        if (ungated != nullptr && !unused.exitReached)
        {
            faults.push_back(name + " is gated now: take it off the list (" + ungated->why + ")");
        }
        if (!played.exitReached)
        {
            faults.push_back(name + ": the exit is not reached with the pieces used (" +
                             Said(played) + ")");
        }
        for (const std::string& lever : chain.LeversOutOfSight())
        {
            faults.push_back(name + ": " + lever);
        }
        gated += ungated == nullptr ? 1 : 0;
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_GE(gated, 40);
    std::string list;
    for (const std::string& fault : faults)
    {
        list += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << list;
}

// Every playing room is reached from room 83 by the exits a player walks through (its own, or the
// ways in that the data file stands among the exits of a room of its area), but for the rooms
// that only a scene enters.
TEST(RoomChains, EveryPlayingRoomIsReachedFromRoomEightyThree)
{
    const char* const kScenesOnly[] = {"map_callOfFriends", "map_endingCredits_LisaRoom",
                                       "map_endingPart_1", "map_meetFriend_1_eatFriend",
                                       "map_stage2_end"};
    const auto table = RoomTable();
    std::vector<bool> reached(table.size(), false);
    std::vector<int32_t> next{map_humanHouse_myRoom_1.index};
    reached[static_cast<size_t>(map_humanHouse_myRoom_1.index)] = true;
    while (!next.empty())
    {
        const int32_t room = next.back();
        next.pop_back();
        for (const roomwalk::Exit& exit :
             roomwalk::WalkableExits(table[static_cast<size_t>(room)].name))
        {
            if (exit.target >= 0 && !reached[static_cast<size_t>(exit.target)])
            {
                reached[static_cast<size_t>(exit.target)] = true;
                next.push_back(exit.target);
            }
        }
    }
    std::string unreached;
    for (const RoomDecl& room : table)
    {
        const bool scene =
            std::any_of(std::begin(kScenesOnly), std::end(kScenesOnly),
                        [&](const char* name) { return std::string_view(name) == room.name; });
        if (roomwalk::PlacesPlayer(room.name) && !reached[static_cast<size_t>(room.index)] != scene)
        {
            unreached +=
                std::string(room.name) + (scene ? " is reached now: take it off the list\n" : "\n");
        }
    }
    EXPECT_EQ(unreached, "");
}

}  // namespace room_chains_test
