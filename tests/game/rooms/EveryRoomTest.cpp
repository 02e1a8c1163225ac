// Every room of the game's data file starts under the real runner and runs 300 frames with no
// script error. A room is entered from the test room, where the persistent game manager starts as
// it does in the game. Each room runs in a process of its own, since an unhandled script error
// ends the runner's process; the runner's output, which names the room entry that failed, is
// written to a file and shown with the failure. The rooms' Draw events run in their first and last
// frames; in the frames between, drawing is off, which a software renderer would otherwise make
// take minutes per room.
#include "game/GameFixture.h"
#include "game/core/Table.h"
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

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

// Runs the room and ends the process; the verdict file says "clean" when the room started and ran
// every frame with no script error.
[[noreturn]] void RunRoomAndEnd(const RoomDecl& room, const fs::path& output,
                                const fs::path& verdict)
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
    std::ofstream out(verdict, std::ios::binary);
    if (result.ranClean() && result.frames == kFrames + 1 &&
        inRoom == roomtest::RoomOnceStarted(room.name, room.index))
    {
        out << kClean;
    }
    else
    {
        out << "in room " << inRoom << " after " << result.frames << " frames, exit code "
            << result.exitCode << "\n"
            << result.buildError << result.printed << result.errors;
    }
    out.close();
    std::fflush(nullptr);
    std::_Exit(0);
}

class EveryRoom : public testing::TestWithParam<RoomDecl>
{};

TEST_P(EveryRoom, RunsThreeHundredFramesWithNoScriptError)
{
    const RoomDecl room = GetParam();
    const fs::path base = fs::path(testing::TempDir()) / ("every_room_" + std::string(room.name));
    const fs::path output = base.string() + ".out";
    const fs::path verdict = base.string() + ".verdict";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!testing::internal::InDeathTestChild())
    {
        fs::remove(output);
        fs::remove(verdict);
    }
    EXPECT_EXIT(
        RunRoomAndEnd(room, output, verdict), [](int) { return true; }, "");
    const std::string said = ReadText(verdict);
    const bool clean = said == kClean;
    const std::string report = said + "\n" + ReadText(output);
    fs::remove(output);
    fs::remove(verdict);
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

}  // namespace every_room_test
