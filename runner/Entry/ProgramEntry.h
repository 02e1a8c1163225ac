// The program entry: turns the command line into runner settings, decides which game data file
// to run, and runs the restart loop (start-up, main loop, shutdown, and again from the top when
// the game hands over to another data file with "-exit").
//
// The steps of start-up, the frame tick, the message pump and shutdown belong to other
// subsystems and reach the loop through EntryHooks, so the loop's order lives in one function that
// tests can drive with fakes. Main thread only.
#pragma once

#include "Entry/CommandLine.h"
#include "Platform/ProcessExit.h"

#include <optional>
#include <string>

namespace runner
{

struct ConsoleSettings;

// The runner globals that the program entry owns.
struct EntryGlobals
{
    std::string commandLine;  // UTF-8; replaced by the hand-over line of "-exit"
    std::string gameFile;     // UTF-8; absolute once the entry has resolved it; empty when none
    int exitCode = 0;         // may be set by the game-end built-in and the unhandled exception
    bool restart = false;     // another pass of the restart loop follows
    bool running = false;     // set by start-up while the game runs; the tick clears it at the end
    bool quitRequested = false;  // the quit message arrived
    CommandLineSettings settings;
    CommandLineTokens tokens;
};

// The process's entry globals.
EntryGlobals& GetEntryGlobals();

// What one pass of the restart loop asks of the rest of the runtime, in the order it is asked.
class EntryHooks
{
public:
    virtual ~EntryHooks() = default;

    // After the parse, when a crash-dump option or "-headless" is set: the crash filter and the
    // handler for fatal run-time library errors.
    virtual void InstallCrashHandling(const CommandLineSettings& settings) = 0;
    // One-time initialisation before the game file is read; false ends the process with 0.
    virtual bool InitRunner() = 0;
    // The finest scheduler resolution the system offers.
    virtual void StartSchedulerResolution() = 0;
    // Loads and starts the game and gives the window the focus. An exit code means the process
    // ends at once (for example no game file when headless), without a main loop or shutdown.
    virtual std::optional<int> RunnerStartUp() = 0;
    // One pass of the main loop: copies the raw input block and runs the frame tick.
    virtual void FrameTick() = 0;
    // Empties the message queue; false when the quit message arrived.
    virtual bool ProcessMessages() = 0;
    // Room End and Game End events, rooms freed, a full collection.
    virtual void FinishGame() = 0;
    // Stops input recording and the gamepads, finishes the profiler output, posts the quit
    // message and frees everything.
    virtual void ShutdownRunner() = 0;
    // The game hands over to another data file: clear the error display's aborting flag, the
    // cached save-area prefix and the game name.
    virtual void PrepareHandOver() = 0;
    virtual void ResetRunnerGlobals() = 0;
    // After the last pass: ends the scheduler resolution in force, if any.
    virtual void EndSchedulerResolution() = 0;
};

// "data.win" in the executable's folder when it opens for reading, else the empty text.
std::string DefaultGameFile(const std::string& executablePath);

// Copies the console options of the settings into the console settings.
void ApplyConsoleSettings(const CommandLineSettings& settings, ConsoleSettings& console);

// Runs passes of the restart loop until no hand-over is asked for and returns the exit code.
// The command line must already be in globals.commandLine.
int RunRestartLoop(EntryGlobals& globals, EntryHooks& hooks, const std::string& executablePath);

}  // namespace runner
