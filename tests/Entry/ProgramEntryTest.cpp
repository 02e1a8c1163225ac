/*
 * Runs the program entry's restart loop against hooks that only write down each call, so a test
 * can compare the order of steps with an expected trace without loading a game. The loop and the
 * hooks share one EntryGlobals: the fake start-up turns its running flag on, a tick turns it off,
 * and the tests read the exit code, game file and settings left behind. Hook settings must be
 * assigned before the loop is called, because one call goes through every game to the end. The
 * RunnerMain tests at the end pass real arguments instead and read the captured output.
 */
#include "Entry/ProgramEntry.h"
#include "Files/Code/VKObjectBase.h"

#include "Entry/CommandLine.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace program_entry_test
{

using namespace runner;
using entrytest::TempFolder;
using entrytest::WorkingFolderGuard;
using entrytest::WriteFile;
namespace fs = std::filesystem;

namespace
{

// Records each step the restart loop asks for; the game runs ticksPerGame ticks, and the pump
// reports the quit message at tick quitAtTick (0: never).
class FakeHooks final : public EntryHooks
{
public:
    explicit FakeHooks(EntryGlobals& globals) : globals(globals) {}

    void InstallCrashHandling(const CommandLineSettings&) override { Note("crash"); }
    bool InitRunner() override
    {
        Note("init");
        return initSucceeds;
    }
    void StartSchedulerResolution() override { Note("sched"); }
    std::optional<int> RunnerStartUp() override
    {
        Note("start " + globals.gameFile);
        gamesStarted.push_back(globals.gameFile);
        // The step is recorded before this return, so a start-up that ends the process still shows
        // in the trace; running is left as it was.
        if (startUpEnds)
        {
            return startUpEnds;
        }
        // The count restarts with each game. Without that, a second game would begin at 2, reach 3
        // on its first tick and end there.
        globals.running = true;
        ticks = 0;
        return std::nullopt;
    }
    void FrameTick() override
    {
        Note("tick");
        // Thrown after the step is noted, so the trace still holds the tick and the state of the
        // loop flag at that moment.
        if (tickThrows)
        {
            throw std::runtime_error("the process ends");
        }
        // With ticksPerGame at 2, the first tick counts to 1 and the game goes on; the second
        // counts to 2 and clears running.
        if (++ticks >= ticksPerGame)
        {
            globals.running = false;
        }
    }
    bool ProcessMessages() override
    {
        Note("pump");
        return quitAtTick == 0 || ticks != quitAtTick;
    }
    void FinishGame() override { Note("finish"); }
    void ShutdownRunner() override { Note("shutdown"); }
    void PrepareHandOver() override { Note("handover"); }
    void ResetRunnerGlobals() override { Note("reset"); }
    void EndSchedulerResolution() override { Note("unsched"); }

    // Each step with whether the main loop counted as running at it.
    void Note(const std::string& step)
    {
        // Both vectors grow together, so entry i of loopRunning belongs to entry i of trace.
        trace.push_back(step);
        loopRunning.push_back(g_mainLoopRunning);
    }

    // Held by reference: it must be the object the loop is given, or the loop would never see
    // running change, and it must outlive the hooks.
    EntryGlobals& globals;
    std::vector<std::string> trace;
    std::vector<bool> loopRunning;
    std::vector<std::string> gamesStarted;
    bool initSucceeds = true;
    // Empty lets the game start; a value is handed back to the loop as the result of start-up.
    std::optional<int> startUpEnds;
    int ticksPerGame = 2;
    int quitAtTick = 0;
    bool tickThrows = false;
    int ticks = 0;
};

// Each test starts from fresh globals and leaves the process's console settings as it found them.
class RestartLoop : public testing::Test
{
protected:
    void SetUp() override { savedConsole_ = GetConsoleSettings(); }
    void TearDown() override { GetConsoleSettings() = savedConsole_; }

    int Run(const std::string& line)
    {
        globals.commandLine = line;
        // Only the folder part of this path matters. It is empty unless a test writes a data.win
        // into it, so by default no game is found beside the executable.
        return RunRestartLoop(globals, hooks, executable.str() + "/runner");
    }

    TempFolder executable;  // the folder the fake executable lives in
    EntryGlobals globals;
    FakeHooks hooks{globals};

private:
    ConsoleSettings savedConsole_;
};

}  // namespace

TEST_F(RestartLoop, OnePassRunsStartUpTicksAndShutdownInOrder)
{
    EXPECT_EQ(Run("runner -game /g/a.win"), 0);
    // The last tick clears running, yet a pump still follows it before the game is finished. No
    // "crash" step appears, as the line asks for neither dumps nor headless.
    const std::vector<std::string> expected = {"init",     "sched", "start /g/a.win", "tick",
                                               "pump",     "tick",  "pump",           "finish",
                                               "shutdown", "reset", "unsched"};
    EXPECT_EQ(hooks.trace, expected);
    EXPECT_FALSE(globals.quitRequested);
    EXPECT_FALSE(globals.restart);
}

TEST_F(RestartLoop, QuitMessageEndsTheGame)
{
    hooks.ticksPerGame = 100;
    hooks.quitAtTick = 3;
    globals.exitCode = 7;  // as set by the game-end built-in
    EXPECT_EQ(Run("runner -game /g/a.win"), 7);
    EXPECT_TRUE(globals.quitRequested);
    // Three ticks out of 100 never make the fake clear running, so the loop itself did it on the
    // quit message.
    EXPECT_FALSE(globals.running);
    EXPECT_EQ(std::count(hooks.trace.begin(), hooks.trace.end(), "tick"), 3);
    EXPECT_EQ(std::count(hooks.trace.begin(), hooks.trace.end(), "finish"), 1);
}

TEST_F(RestartLoop, HeadlessGoesFromStartUpToShutdown)
{
    EXPECT_EQ(Run("runner -headless -game /g/a.win"), 0);
    // The fake start-up sets running here too, but headless skips ticks, pumps and the finish
    // step.
    const std::vector<std::string> expected = {"crash",    "init",  "sched",  "start /g/a.win",
                                               "shutdown", "reset", "unsched"};
    EXPECT_EQ(hooks.trace, expected);
}

TEST(MainLoop, TheFlagIsOnAtEveryTickAndPumpOfTheLoopAndOffEverywhereElse)
{
    struct Case
    {
        const char* name;
        const char* line;
        int quitAtTick;
        bool tickThrows;
    };
    const Case cases[] = {
        {"the game ends itself", "runner -game /g/a.win", 0, false},
        {"the window quits", "runner -game /g/a.win", 1, false},
        {"headless: no loop", "runner -headless -game /g/a.win", 0, false},
        {"a frame ends the process", "runner -game /g/a.win", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ConsoleSettings savedConsole = GetConsoleSettings();
        const TempFolder executable;
        EntryGlobals globals;
        FakeHooks hooks{globals};
        hooks.quitAtTick = c.quitAtTick;
        hooks.tickThrows = c.tickThrows;
        globals.commandLine = c.line;
        // The exception leaves the loop in the middle of a frame, so the flag has to be cleared
        // during unwinding as well.
        try
        {
            RunRestartLoop(globals, hooks, executable.str() + "/runner");
        }
        catch (const std::runtime_error&)
        {
            EXPECT_TRUE(c.tickThrows);
        }
        // Put back by hand, as this test has no fixture, and before the ASSERT, which would return
        // from the test early.
        GetConsoleSettings() = savedConsole;
        ASSERT_EQ(hooks.trace.size(), hooks.loopRunning.size());
        for (size_t i = 0; i < hooks.trace.size(); ++i)
        {
            const bool inLoop = hooks.trace[i] == "tick" || hooks.trace[i] == "pump";
            EXPECT_EQ(hooks.loopRunning[i], inLoop) << hooks.trace[i] << " (step " << i << ")";
        }
        EXPECT_FALSE(g_mainLoopRunning) << "after the loop";
    }
}

TEST_F(RestartLoop, CrashHandlingOnlyWithDumpsOrHeadless)
{
    struct Case
    {
        const char* line;
        bool installed;
    };
    const Case cases[] = {{"runner -game /a", false},
                          {"runner -minidump -game /a", true},
                          {"runner -fullminidump -game /a", true},
                          {"runner -headless -game /a", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EntryGlobals fresh;
        FakeHooks fake(fresh);
        fresh.commandLine = c.line;
        RunRestartLoop(fresh, fake, "/nowhere/runner");
        // Crash handling comes before initialisation, so looking at the first step is enough;
        // without it that step is "init".
        EXPECT_EQ(fake.trace.front() == "crash", c.installed);
    }
}

TEST_F(RestartLoop, FailedInitialisationEndsWithZero)
{
    hooks.initSucceeds = false;
    globals.exitCode = 5;
    EXPECT_EQ(Run("runner -game /g/a.win"), 0);
    // Nothing after "init" runs, not even the shutdown or reset steps, and the exit code of 5 set
    // beforehand is not returned.
    EXPECT_EQ(hooks.trace, (std::vector<std::string>{"init"}));
}

TEST_F(RestartLoop, StartUpMayEndTheProcessAtOnce)
{
    hooks.startUpEnds = 1;
    EXPECT_EQ(Run("runner -headless"), 1);
    // No game is named and none lies beside the executable, hence the empty name. Being the last
    // step, it also shows that no shutdown follows.
    EXPECT_EQ(hooks.trace.back(), "start ");
    EXPECT_EQ(globals.exitCode, 1);
}

TEST_F(RestartLoop, ExitHandsOverToTheNextGameOnce)
{
    EXPECT_EQ(Run("runner -game /g/first.win -exit \"/g/second game.win\""), 0);
    EXPECT_EQ(hooks.gamesStarted, (std::vector<std::string>{"/g/first.win", "/g/second game.win"}));
    EXPECT_EQ(std::count(hooks.trace.begin(), hooks.trace.end(), "handover"), 1);
    // Each game is shut down, but the scheduler resolution is ended once, after the last of them.
    EXPECT_EQ(std::count(hooks.trace.begin(), hooks.trace.end(), "shutdown"), 2);
    EXPECT_EQ(std::count(hooks.trace.begin(), hooks.trace.end(), "unsched"), 1);
    EXPECT_EQ(globals.commandLine, "-game \"/g/second game.win\"");
    EXPECT_EQ(globals.settings.exitGame, "");
    EXPECT_FALSE(globals.restart);
}

TEST_F(RestartLoop, HeadlessStaysOnForTheHandedOverGame)
{
    Run("runner -headless -game /g/a.win -exit /g/b.win");
    EXPECT_EQ(hooks.gamesStarted, (std::vector<std::string>{"/g/a.win", "/g/b.win"}));
    // A second game run with a window would have left two ticks in the trace.
    EXPECT_EQ(std::count(hooks.trace.begin(), hooks.trace.end(), "tick"), 0);
    EXPECT_TRUE(globals.settings.headless);
}

TEST_F(RestartLoop, GameFileBecomesAbsolute)
{
    TempFolder work;
    WorkingFolderGuard inWork(work.path());
    // Read back after the change of folder, so that the expected path is spelled as the system
    // reports it. Neither "sub" nor the game file exists; "sub/.." is dropped from the path all
    // the same.
    const std::string cwd = fs::current_path().string();
    Run("runner -game sub/../game.win");
    EXPECT_EQ(globals.gameFile, cwd + "/game.win");
}

TEST_F(RestartLoop, DataFileBesideTheExecutableIsTheDefault)
{
    WriteFile(executable.path() / "data.win", "FORM");
    Run("runner -debug");
    EXPECT_EQ(globals.gameFile, host::absolutePath(executable.str() + "/data.win"));
    // A game file was already set when "-debug" was read.
    EXPECT_FALSE(globals.settings.debugMode);

    // The data.win is still beside the executable, so this run shows that a named game wins over
    // the default.
    EntryGlobals other;
    FakeHooks otherHooks(other);
    other.commandLine = "runner -game /g/named.win";
    RunRestartLoop(other, otherHooks, executable.str() + "/runner");
    EXPECT_EQ(other.gameFile, "/g/named.win");
}

TEST_F(RestartLoop, NoDefaultWithoutAReadableDataFile)
{
    fs::create_directory(executable.path() / "data.win");  // a folder is no data file
    Run("runner -debug");
    EXPECT_EQ(globals.gameFile, "");
    // The same switch as in the test above, now with no game file set when it is read, so debug
    // mode does turn on.
    EXPECT_TRUE(globals.settings.debugMode);
    EXPECT_EQ(DefaultGameFile(""), "");
}

TEST_F(RestartLoop, ConsoleOptionsReachTheConsoles)
{
    Run("runner -game /a -output out.txt -debugoutput dbg.txt -outputdebugstring");
    // These are the settings of the whole process, not those in globals, which is why the fixture
    // restores them after each test.
    EXPECT_EQ(GetConsoleSettings().outputFile, "out.txt");
    EXPECT_EQ(GetConsoleSettings().debugOutputFile, "dbg.txt");
    EXPECT_TRUE(GetConsoleSettings().debugOutput);
    EXPECT_TRUE(GetConsoleSettings().outputDebugString);
}

TEST(RunnerMain, HelpPrintsTheOptionTableAndSucceeds)
{
    for (const char* spelling : {"-help", "--help"})
    {
        SCOPED_TRACE(spelling);
        // The arguments must be writable char pointers, so string literals cannot be passed
        // directly.
        char program[] = "runner";
        std::string help = spelling;
        char* argv[] = {program, help.data()};
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunnerMain(2, argv), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), CommandLineHelp());
    }
}

TEST(RunnerMain, HeadlessWithoutGameFileSaysSoAndEndsWithOne)
{
    // RunnerMain looks beside the real test program, where a data.win would be taken as the game
    // and the expected failure would not happen.
    if (!DefaultGameFile(host::executablePath()).empty())
    {
        GTEST_SKIP() << "a data.win lies beside the test program";
    }
    TempFolder work;
    WriteFile(work.path() / "maps@first.txt", "m");
    WorkingFolderGuard inWork(work.path());

    char program[] = "runner";
    char headless[] = "-headless";
    char* argv[] = {program, headless};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunnerMain(2, argv), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no game data file"), std::string::npos);
    // Without a game there is no game folder: the working folder's '@' files stay.
    EXPECT_TRUE(fs::exists(work.path() / "maps@first.txt"));
    EXPECT_FALSE(fs::exists(work.path() / "maps"));
}

}  // namespace program_entry_test
