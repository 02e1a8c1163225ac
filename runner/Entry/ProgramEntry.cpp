/*
 * Runs the program as repeated passes of parse, start-up, frames and shutdown, all sharing one
 * EntryGlobals. The loop holds the order and leaves the work to the hooks, which steer it through
 * their return values and through the running flag. A hand-over rewrites commandLine, which the
 * next pass parses like the first.
 */
#include "Entry/ProgramEntry.h"

#include "Files/Code/VKObjectBase.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"

#include <cstdio>
#include <cstdlib>

namespace runner
{

EntryGlobals& GetEntryGlobals()
{
    static EntryGlobals globals;
    return globals;
}

std::string DefaultGameFile(const std::string& executablePath)
{
    // The slash stays in the folder: "/opt/game/run" gives "/opt/game/data.win". A path without a
    // slash gives plain "data.win", looked up in the working directory.
    const size_t slash = executablePath.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
    const std::string path = folder + "data.win";
    return host::fileExists(path) ? path : std::string();
}

void ApplyConsoleSettings(const CommandLineSettings& settings, ConsoleSettings& console)
{
    console.outputDebugString = settings.outputDebugString;
    console.debugOutput = settings.debugOutput;
    console.outputFile = settings.outputFile;
    console.debugOutputFile = settings.debugOutputFile;
}

namespace
{

// Marks the main loop as running for its lifetime, however it is left (a frame may end the
// process by throwing, as the tests' exit hook does).
class MainLoopScope
{
public:
    MainLoopScope() { g_mainLoopRunning = true; }
    ~MainLoopScope() { g_mainLoopRunning = false; }
    // A copy's destructor would clear the flag while the loop still runs.
    MainLoopScope(const MainLoopScope&) = delete;
    MainLoopScope& operator=(const MainLoopScope&) = delete;
};

}  // namespace

int RunRestartLoop(EntryGlobals& globals, EntryHooks& hooks, const std::string& executablePath)
{
    do
    {
        globals.restart = false;

        const std::string defaultGame = DefaultGameFile(executablePath);
        // Set before the parse, which gets gameFile next and may replace it. Without a default,
        // the name from the previous pass stays.
        if (!defaultGame.empty())
        {
            globals.gameFile = defaultGame;
        }
        ParseCommandLine(globals.commandLine,
                         CommandLineTarget{globals.settings, globals.gameFile, globals.tokens});
        ApplyConsoleSettings(globals.settings, GetConsoleSettings());

        if (globals.settings.crashDumps != CrashDumps::None || globals.settings.headless)
        {
            hooks.InstallCrashHandling(globals.settings);
        }
        // An empty name is left alone, so it goes on meaning that there is no game.
        if (!globals.gameFile.empty())
        {
            globals.gameFile = host::absolutePath(globals.gameFile);
        }
        if (!hooks.InitRunner())
        {
            return 0;
        }
        hooks.StartSchedulerResolution();
        if (const std::optional<int> endNow = hooks.RunnerStartUp())
        {
            globals.exitCode = *endNow;
            return globals.exitCode;
        }

        if (!globals.settings.headless)
        {
            const MainLoopScope loop;
            while (globals.running)
            {
                // A tick that clears running is still followed by one pump before the loop ends.
                hooks.FrameTick();
                if (!hooks.ProcessMessages())
                {
                    // The window quits: the main loop is over from here on.
                    g_mainLoopRunning = false;
                    globals.running = false;
                    globals.quitRequested = true;
                }
            }
        }
        // Running is still true here only when a headless run skipped the loop; FinishGame is then
        // left out.
        if (!globals.running)
        {
            hooks.FinishGame();
        }

        hooks.ShutdownRunner();
        // True means commandLine now holds the line for the next pass.
        if (BuildRestartCommandLine(globals.settings, globals.commandLine))
        {
            globals.restart = true;
            hooks.PrepareHandOver();
        }
        hooks.ResetRunnerGlobals();
    } while (globals.restart);

    hooks.EndSchedulerResolution();
    return globals.exitCode;
}

}  // namespace runner
