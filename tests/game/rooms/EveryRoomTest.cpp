// Every room of the game's data file starts under the real runner and runs 300 frames with no
// script error. A room is entered from the test room, where the persistent game manager starts as
// it does in the game. Each room runs in a game of its own, started afresh; the rooms of an area
// run in turn in a child process, since an unhandled script error ends the runner's process (the
// next child goes on after that room); the runner's output, which names the room entry that
// failed, is written to a file and shown with the failure. The rooms' Draw events run in their
// first and last frames, writing no pixel (nothing here reads one); in the frames between, drawing
// is off.
#include "game/GameFixture.h"
#include "game/GameSweep.h"
#include "game/RoomWalk.h"
#include "game/core/RoomEntry.h"
#include "game/core/Table.h"
#include "game/rooms/RoomChainModel.h"
#include "game/rooms/RoomGroups.h"
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace game
{

void PrintTo(const RoomDecl& room, std::ostream* out)
{
    *out << room.name;
}

}  // namespace game

namespace every_room_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
namespace fs = std::filesystem;

constexpr int kFrames = 300;
constexpr int kDrawnFrames = 5;  // at each end of the room's run
using roomwalk::kClean;

// Rooms that wait for reader object types whose code has not landed yet, with what they wait for.
// A pending room that runs clean fails: take it off the list.
struct Pending
{
    const char* room;
    const char* waitsFor;
};
const Pending kPending[] = {
    {nullptr, nullptr},
};

const char* PendingReason(const char* room)
{
    for (const Pending& p : kPending)
    {
        if (p.room != nullptr && std::strcmp(p.room, room) == 0)
        {
            return p.waitsFor;
        }
    }
    return nullptr;
}

std::string Fault(const GameResult& result)
{
    return " after " + std::to_string(result.frames) + " frames, exit code " +
           std::to_string(result.exitCode) + "\n" + result.buildError + result.printed +
           result.errors;
}

// Runs the room from the test room; "clean" when it started and ran every frame with no script
// error.
std::string RunRoom(const RoomDecl& room, const fs::path& output)
{
    int inRoom = -1;
    GameRun run;
    run.place(obj_game_manager, 960, 540).frames(kFrames + 1).noPixels();
    run.option("-output").option(output.string());
    run.at(1, [&](Frame&) { room_goto(room.index); });
    run.every([&](Frame& f) {
        if (f.number() == 2)
        {
            inRoom = global["room"_v].get().toInt();
        }
        const int frame = f.number() - 1;  // the frame's number in the room
        if (frame == kDrawnFrames || frame == kFrames - kDrawnFrames)
        {
            call(BuiltinFn<"draw_enable_drawevent">(), frame != kDrawnFrames);
        }
    });
    const GameResult result = run.start();
    if (result.ranClean() && result.frames == kFrames + 1 &&
        inRoom == roomtest::RoomOnceStarted(room.name, room.index))
    {
        return kClean;
    }
    return "in room " + std::to_string(inRoom) + Fault(result);
}

std::vector<RoomDecl> AllRooms()
{
    return {RoomTable().begin(), RoomTable().end()};
}

// A test per area of the game.
class EveryRoom : public testing::TestWithParam<std::string>
{};

TEST_P(EveryRoom, RunsThreeHundredFramesWithNoScriptError)
{
    const std::vector<RoomDecl> rooms = gametest::RoomsOf(AllRooms(), GetParam());
    const std::vector<std::string> reports = gametest::RunEachApart(
        "every_room_" + GetParam(), rooms.size(),
        [&](size_t i, const fs::path& output) { return RunRoom(rooms[i], output); });
    std::string pendingRooms;
    for (size_t i = 0; i < rooms.size(); ++i)
    {
        const RoomDecl& room = rooms[i];
        const std::string& report = reports[i];
        const bool clean = report == kClean;
        if (const char* pending = PendingReason(room.name))
        {
            EXPECT_FALSE(clean) << room.name << " runs clean: it waits for " << pending
                                << " no longer";
            pendingRooms += std::string(room.name) + " waits for " + pending + ":\n" + report;
            continue;
        }
        EXPECT_TRUE(clean) << room.name << ":\n" << report;
    }
    if (!pendingRooms.empty() && !HasFailure())
    {
        GTEST_SKIP() << pendingRooms;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoom, testing::ValuesIn(gametest::AreasOf(AllRooms())),
                         gametest::AreaName);

using roomtest::PlayingRooms;

constexpr int kDayFrames = 600;
constexpr int kNightFrames = 600;
// Of each half, before its instance count is taken: what a room makes and ends in turn (the fish
// monsters' water traces, one each 40 frames that lasts 260) has come to its level by then.
constexpr int kSettleFrames = 300;
// The count at the end of a half may stand above the settled count by what the walking player
// stirs up (noise traces, creatures' hit boxes and effects): a quarter of it, at least 8; an
// instance left behind in every frame or two shows far above that.
constexpr int kCountSlack = 8;
constexpr int kLegFrames = 100;  // the player walks each way this long, into the walls
constexpr int kInvincible = 20;  // steps of invincibility, renewed every frame

// The room as the shipped data file lays it out, started as the game's first room (its game
// manager carried in): the player spawns on free ground, the walking grid of the room's grid
// manager is blocked all along the room's edges and leads from the player to each exit once the
// room's pieces (the levers, flowers and items that open its gates) are used in turn, and then
// the player walks left, up and down into the walls for 600 frames by day and 600 at full
// night (every light manager's darkness at 1) without leaving the room, no script error comes and
// the instance count of each half ends where it stood after its first frames. Drawing is off
// between the first and the last frames, and writes no pixel, as above.
std::string PlayRoom(const RoomDecl& room, const std::vector<roomwalk::Exit>& exits,
                     const fs::path& output)
{
    std::string fault;
    bool spawned = false;
    bool left = false;  // the room or the player left: the run ends
    double width = 0;
    double height = 0;
    int counts[4] = {};
    const int last = kDayFrames + kNightFrames + 1;
    GameRun run;
    roomwalk::StartIn(room, &run);
    run.noPixels().frames(last).option("-output").option(output.string());
    run.at(1, [&](Frame&) {
        width = global["room_width"_v].get().real();
        height = global["room_height"_v].get().real();
        for (Inst p : with(obj_player))
        {
            spawned = true;
            if (place_meeting(p["x"_v], p["y"_v], obj_wall).truthy())
            {
                fault += "the player spawns inside a wall\n";
            }
        }
        if (!global["nomal_grid"_v].exists())
        {
            fault += "no walking grid\n";
            return;
        }
        const Value grid = global["nomal_grid"_v].get();
        const int across = static_cast<int>(width) / 64;
        const int down = static_cast<int>(height) / 64;
        for (int i = 0; i < across; ++i)
        {
            for (int j = 0; j < down; ++j)
            {
                const bool edge = i == 0 || j == 0 || i == across - 1 || j == down - 1;
                if (edge && call(BuiltinFn<"mp_grid_get_cell">(), grid, i, j) != Value(-1))
                {
                    fault += "no wall on the room's edge at cell " + std::to_string(i) + ", " +
                             std::to_string(j) + "\n";
                    return;
                }
            }
        }
        // The exits stand behind the room's gates: the walking grid leads to each once the
        // room's pieces are used in turn (RoomChainModel.h).
        const roomchain::Outcome played = roomchain::Chain::Read().Played();
        for (const roomwalk::Exit& exit : exits)
        {
            if (spawned && played.exitsReached.count(exit.id) == 0)
            {
                fault += "no way on the walking grid to the exit to room " +
                         std::to_string(exit.target) + ", the room's pieces used\n";
            }
        }
    });
    // Left, up, down, left, down, up: into the left, top and bottom walls, and along them.
    const int legs[] = {'A', 'W', 'S', 'A', 'S', 'W'};
    for (int at = 2, leg = 0; at < last; at += kLegFrames, ++leg)
    {
        run.key(legs[leg % 6], at, std::min(at + kLegFrames, last));
    }
    run.at(kDayFrames + 1, [&](Frame&) {
        for (Inst manager : with(obj_light_manager))
        {
            manager["shadow_alpha"_v] = 1;
            manager["target_shadow_alpha"_v] = 1;
        }
    });
    run.every([&](Frame& f) {
        const int n = f.number();
        if (left)
        {
            return;
        }
        if (n == kDrawnFrames || n == last - kDrawnFrames)
        {
            call(BuiltinFn<"draw_enable_drawevent">(), n != kDrawnFrames);
        }
        for (int half = 0; half < 2; ++half)
        {
            const int start = half * kDayFrames + 1;
            if (n == start + kSettleFrames || n == start + kDayFrames - 1)
            {
                counts[half * 2 + (n == start + kSettleFrames ? 0 : 1)] =
                    instance_number(-3).toInt();
            }
        }
        if (global["room"_v].get() != Value(room.index))
        {
            fault += "the room went on to room " + global["room"_v].get().text() + " at frame " +
                     std::to_string(n) + "\n";
            left = true;
            f.end();
            return;
        }
        for (Inst p : with(obj_player))
        {
            // The room's creatures do not end the walk: the player stays invincible.
            p["hp_invin_timer"_v] = kInvincible;
            const double x = p["x"_v].get().real();
            const double y = p["y"_v].get().real();
            if (!left && (x < 0 || y < 0 || x > width || y > height))
            {
                fault += "the player walks out of the room at frame " + std::to_string(n) + "\n";
                left = true;
                f.end();
            }
        }
    });
    const GameResult result = run.start();
    if (!spawned)
    {
        fault += "no player in the room\n";
    }
    for (int half = 0; half < 2; ++half)
    {
        if (counts[half * 2 + 1] > counts[half * 2] + std::max(kCountSlack, counts[half * 2] / 4))
        {
            fault += std::string(half == 0 ? "by day" : "at night") + " the instances grow from " +
                     std::to_string(counts[half * 2]) + " to " +
                     std::to_string(counts[half * 2 + 1]) + "\n";
        }
    }
    if (!result.ranClean())
    {
        fault += "a script error" + Fault(result);
    }
    return fault.empty() ? kClean : fault;
}

// A test per area of the game.
class PlayingRoom : public testing::TestWithParam<std::string>
{};

TEST_P(PlayingRoom, SpawnsOnFreeGroundIsWalledAndRunsByDayAndNight)
{
    const std::vector<RoomDecl> rooms = gametest::RoomsOf(PlayingRooms(), GetParam());
    const std::vector<std::string> reports = gametest::RunEachApart(
        "playing_room_" + GetParam(), rooms.size(), [&](size_t i, const fs::path& output) {
            return PlayRoom(rooms[i], roomwalk::WalkableExits(rooms[i].name), output);
        });
    for (size_t i = 0; i < rooms.size(); ++i)
    {
        EXPECT_EQ(reports[i], kClean) << rooms[i].name;
    }
}

// Each exit the player walks through (a room jump, a night gate with its flowers) enters its
// target room, where the player stands beside the exit leading back, or at the layout's spawn.
// This isolates the arrival (TakeExit puts the player beside the exit with the gate's flowers,
// invincible); the world walk takes the exits as a player.
TEST_P(PlayingRoom, EachExitEntersItsRoomBesideTheWayBack)
{
    struct Taken
    {
        RoomDecl room;
        roomwalk::Exit exit;
    };
    std::vector<Taken> exits;
    for (const RoomDecl& room : gametest::RoomsOf(PlayingRooms(), GetParam()))
    {
        for (const roomwalk::Exit& exit : roomwalk::WalkableExits(room.name))
        {
            exits.push_back({room, exit});
        }
    }
    const std::vector<std::string> reports = gametest::RunEachApart(
        "exit_" + GetParam(), exits.size(), [&](size_t i, const fs::path& output) {
            return roomwalk::TakeExit(exits[i].room, exits[i].exit, output);
        });
    for (size_t i = 0; i < exits.size(); ++i)
    {
        EXPECT_EQ(reports[i], kClean) << exits[i].room.name << " to room " << exits[i].exit.target;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlayingRoom, testing::ValuesIn(gametest::AreasOf(PlayingRooms())),
                         gametest::AreaName);

}  // namespace every_room_test
