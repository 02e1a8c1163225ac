// Every room of the game's data file starts under the real runner and runs 300 frames with no
// script error. A room is entered from the test room, where the persistent game manager starts as
// it does in the game. Each room runs in a process of its own, since an unhandled script error
// ends the runner's process; the runner's output, which names the room entry that failed, is
// written to a file and shown with the failure. The rooms' Draw events run in their first and last
// frames; in the frames between, drawing is off, which a software renderer would otherwise make
// take minutes per room.
#include "game/GameFixture.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLayout.h"
#include "game/core/Table.h"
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
constexpr const char* kClean = "clean";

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

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `run` in a process of its own, which it ends; the verdict file gets what `run` returns:
// "clean", or what went wrong. Returns the verdict and the runner's output.
std::string RunApart(const std::string& name, const std::function<std::string(const fs::path&)>& run)
{
    const fs::path base = fs::path(testing::TempDir()) / name;
    const fs::path output = base.string() + ".out";
    const fs::path verdict = base.string() + ".verdict";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!testing::internal::InDeathTestChild())
    {
        fs::remove(output);
        fs::remove(verdict);
    }
    EXPECT_EXIT(
        {
            const std::string said = run(output);
            std::ofstream out(verdict, std::ios::binary);
            out << said;
            out.close();
            std::fflush(nullptr);
            std::_Exit(0);
        },
        [](int) { return true; }, "");
    const std::string said = ReadText(verdict);
    const std::string report = said == kClean ? said : said + "\n" + ReadText(output);
    fs::remove(output);
    fs::remove(verdict);
    return report;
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
    run.place(obj_game_manager, 960, 540).frames(kFrames + 1);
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

class EveryRoom : public testing::TestWithParam<RoomDecl>
{};

TEST_P(EveryRoom, RunsThreeHundredFramesWithNoScriptError)
{
    const RoomDecl room = GetParam();
    const std::string report =
        RunApart("every_room_" + std::string(room.name),
                 [&](const fs::path& output) { return RunRoom(room, output); });
    const bool clean = report == kClean;
    if (const char* pending = PendingReason(room.name))
    {
        EXPECT_FALSE(clean) << room.name << " runs clean: it waits for " << pending << " no longer";
        GTEST_SKIP() << room.name << " waits for " << pending << ":\n" << report;
    }
    EXPECT_TRUE(clean) << room.name << ":\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoom,
                         testing::ValuesIn(RoomTable().begin(), RoomTable().end()),
                         [](const testing::TestParamInfo<RoomDecl>& info) {
                             return std::string(info.param.name);
                         });

// The playing rooms that the data file lays out by its one rule: every room with entries and no
// layout of its own.
std::vector<RoomDecl> SpreadRooms()
{
    std::vector<RoomDecl> rooms;
    for (const RoomDecl& room : RoomTable())
    {
        const auto& placements = RoomPlacements();
        const bool placed = std::any_of(placements.begin(), placements.end(), [&](const auto& p) {
            return std::strcmp(p.room, room.name) == 0;
        });
        if (placed && FindRoomLayout(room.name) == nullptr)
        {
            rooms.push_back(room);
        }
    }
    return rooms;
}

// False for the rooms whose own layout gives no player (the title, the loader, scenes).
bool HasPlayer(int room)
{
    const RoomLayout* layout = FindRoomLayout(RoomTable()[static_cast<size_t>(room)].name);
    return layout == nullptr || (layout->pieces & kRoomPlayer) != 0;
}

constexpr int kDayFrames = 120;
constexpr int kNightFrames = 120;
constexpr int kExitFrames = 90;  // to walk into the exit and arrive
constexpr double kApproach = 150;  // the player starts this far left of the exit

// The room as the shipped data file lays it out, started as the game's first room: where the
// player spawns, then 120 frames by day and 120 at full night (every light manager's darkness at
// 1), then the walk right into its first night door, opened by as many night flowers as it asks
// for. Drawing is off between the first and the last frames, as above. "clean" when the player spawned on free ground, no script error came and the door entered
// its target room with a player in it (a room of the start path with no player: left for it).
std::string PlayRoom(const RoomDecl& room, const fs::path& output)
{
    std::string fault;
    bool spawned = false;
    double target = -1;
    int arrived = -1;
    int left = -1;  // the frame in which the game went to another room on its own
    const int exitFrame = kDayFrames + kNightFrames + 1;
    GameRun run;
    run.tableRoom(room.name, {{room.name, "obj_game_manager"}}).smallWindow();
    run.frames(exitFrame + kExitFrames).option("-output").option(output.string());
    run.at(1, [&](Frame&) {
        for (Inst p : with(obj_player))
        {
            spawned = true;
            if (place_meeting(p["x"_v], p["y"_v], obj_wall).truthy())
            {
                fault += "the player spawns inside a wall\n";
            }
        }
    });
    run.at(kDayFrames + 1, [&](Frame&) {
        for (Inst manager : with(obj_light_manager))
        {
            manager["shadow_alpha"_v] = 1;
            manager["target_shadow_alpha"_v] = 1;
        }
    });
    run.at(exitFrame, [&](Frame&) {
        if (left > 0 || !instance_exists(obj_player).truthy())
        {
            return;
        }
        for (Inst door : with(obj_nightDoor))
        {
            target = door["target_room"_v].get().real();
            global["nightFlower"_v] = door["key_numb"_v].get();
            of(obj_player)["x"_v] = door["x"_v].get().real() - kApproach;
            of(obj_player)["y"_v] = door["y"_v].get();
            break;
        }
    });
    run.key('D', exitFrame + 1);
    run.every([&](Frame& f) {
        if (f.number() == kDrawnFrames || f.number() == exitFrame + kExitFrames - kDrawnFrames)
        {
            call(BuiltinFn<"draw_enable_drawevent">(), f.number() != kDrawnFrames);
        }
        const double now = global["room"_v].get().real();
        if (left < 0 && f.number() < exitFrame && now != room.index)
        {
            left = f.number();
        }
        // A room of the start path with no player may go on at once (the loader, the title
        // under a held key): leaving for it is enough.
        const bool there = HasPlayer(static_cast<int>(target))
                               ? now == target && instance_exists(obj_player).truthy()
                               : now != room.index;
        if (target >= 0 && arrived < 0 && f.number() > exitFrame && there)
        {
            arrived = f.number();
            f.end();
        }
    });
    const GameResult result = run.start();
    if (!spawned)
    {
        fault += "no player in the room\n";
    }
    if (target >= 0 && arrived < 0)
    {
        fault += "its night door did not enter room " + std::to_string(target) + "\n";
    }
    if (!result.ranClean())
    {
        fault += "a script error" + Fault(result);
    }
    return fault.empty() ? kClean : fault;
}

class PlayingRoom : public testing::TestWithParam<RoomDecl>
{};

TEST_P(PlayingRoom, SpawnsOnFreeGroundRunsByDayAndNightAndItsDoorLeadsOn)
{
    const RoomDecl room = GetParam();
    const std::string report =
        RunApart("playing_room_" + std::string(room.name),
                 [&](const fs::path& output) { return PlayRoom(room, output); });
    EXPECT_EQ(report, kClean) << room.name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlayingRoom, testing::ValuesIn(SpreadRooms()),
                         [](const testing::TestParamInfo<RoomDecl>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace every_room_test
