// A game whose code is bytecode, through the real program entry as `runner -game FILE` starts it:
// the loader gives the code entries the CODE chunk's bodies, the interpreter runs the events, the
// script and the global script frame after frame, and the game ends itself with its exit code.
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/CCode.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bytecode_game_test
{

using namespace runner;

namespace
{

int g_ticks = 0;
int g_endAtTick = -1;

void ResetFrameState()
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
    g_codeSwitchOn = true;
    g_ticks = 0;
    g_endAtTick = -1;
}

struct GameRun
{
    int exitCode = -1;
    std::string printed;  // standard output and error
    std::string debug;    // what went to the debug console
};

// Writes the data file and runs the runner on it with the extra options, the debug console
// going to a file of the folder.
GameRun RunGame(const wadgen::Bytes& bytes, std::vector<std::string> options = {})
{
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "game.win").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const std::string debugPath = (folder.path() / "debug.txt").string();
    std::vector<std::string> words = {"runner", "-game", path, "-debugoutput", debugPath};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    GameRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.exitCode = RunnerMain(static_cast<int>(argv.size()), argv.data());
    run.printed = testing::internal::GetCapturedStdout();
    run.printed += testing::internal::GetCapturedStderr();
    std::ifstream debug(debugPath);
    run.debug.assign(std::istreambuf_iterator<char>(debug), std::istreambuf_iterator<char>());
    return run;
}

// Ends the game at the given tick whatever its code does (the audio update runs once a tick).
void EndAtTick(int tick)
{
    g_endAtTick = tick;
    g_frameTickHooks.audioTick = [] {
        if (++g_ticks == g_endAtTick)
        {
            g_pendingRoom = -100;
        }
    };
}

class BytecodeGame : public testing::Test
{
protected:
    void SetUp() override { ResetFrameState(); }
    void TearDown() override { ResetFrameState(); }
};

}  // namespace

TEST_F(BytecodeGame, EventsScriptsAndGlobalScriptsRunAndTheGameEndsItself)
{
    const wadgen::Recipe* recipe = wadgen::findRecipe("bytecode");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built built = recipe->build();
    ASSERT_TRUE(built.ok()) << built.error;
    EndAtTick(100);  // a safety net: the game's own code ends it at its third step

    const GameRun run = RunGame(built.bytes);
    EXPECT_EQ(g_ticks, 3) << "three steps, the third ending the game";
    // game_end(40 + global.total): the global script set the total to 0 and each step's call of
    // the script added 1. The code is the process's exit code.
    EXPECT_EQ(run.exitCode, 43) << run.printed;
    EXPECT_NE(run.debug.find("###game_end###43\n"), std::string::npos) << run.debug;
    // The runs took their stacks from the pool; the runner's end gave its chunks back.
    EXPECT_EQ(VMStackPool::ChunkCount(), 0);
}

TEST_F(BytecodeGame, WithTheCodeSwitchOffNoCodeRuns)
{
    const wadgen::Built built = wadgen::findRecipe("bytecode")->build();
    ASSERT_TRUE(built.ok()) << built.error;
    EndAtTick(5);
    const GameRun run = RunGame(built.bytes, {"-oldexec"});
    EXPECT_EQ(run.exitCode, 0) << run.printed;
    EXPECT_EQ(g_ticks, 5) << "only the test's end stops the game";
    EXPECT_EQ(run.debug.find("###game_end###"), std::string::npos) << run.debug;
}

TEST_F(BytecodeGame, TheProfilerTimesTheInterpretersBuiltinCallsAndTheEventCodeRuns)
{
    wadgen::Built built = wadgen::findRecipe("bytecode")->build();
    ASSERT_TRUE(built.ok()) << built.error;
    // The header chunk comes first; its first byte is the quiet flag, which keeps the profiler
    // from starting. Clear it.
    ASSERT_GT(built.bytes.size(), 16u);
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(built.bytes.data()) + 8, 4), "GEN8");
    built.bytes[16] = std::byte{0};
    EndAtTick(100);

    entrytest::TempFolder folder;
    const std::string report = (folder.path() / "profile.txt").string();
    const GameRun run = RunGame(built.bytes, {"-profiledump", report, "0"});
    EXPECT_EQ(run.exitCode, 43) << run.printed;

    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Three frames; the Step code ran in each, game_end was called by it in the last one.
    const auto row = [&](const std::string& name) {
        const size_t at = text.find("\n" + name + std::string(50 - name.size(), ' ') + " ");
        if (at == std::string::npos)
        {
            return std::string();
        }
        const size_t end = text.find('\n', at + 1);
        return text.substr(end - 5, 5);  // the calls per frame, "%.3f"
    };
    EXPECT_NE(text.find("Frame Count:" + std::string(18, ' ') + " 3\n"), std::string::npos) << text;
    EXPECT_EQ(row("gml_Object_obj_counter_Step_0"), "1.000") << text;
    EXPECT_EQ(row("game_end"), "0.333") << text;
}

TEST_F(BytecodeGame, VmtraceListsEachBodyBeforeItRuns)
{
    const wadgen::Built built = wadgen::findRecipe("bytecode")->build();
    ASSERT_TRUE(built.ok()) << built.error;
    for (const bool listed : {false, true})
    {
        SCOPED_TRACE(listed ? "-vmtrace" : "no switch");
        ResetFrameState();
        EndAtTick(100);
        const GameRun run = RunGame(built.bytes, listed ? std::vector<std::string>{"-vmtrace"}
                                                        : std::vector<std::string>{});
        EXPECT_EQ(run.exitCode, 43) << run.printed;
        // The line of a body's first instruction.
        EXPECT_EQ(run.debug.find("[00000000] ") != std::string::npos, listed) << run.debug;
    }
}

}  // namespace bytecode_game_test
