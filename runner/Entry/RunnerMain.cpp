#include "Entry/RunnerMain.h"

#include "Entry/AtFiles.h"
#include "Entry/MainWindow.h"
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerServices.h"
#include "Entry/StartUp.h"
#include "Entry/StartupSteps.h"
#include "Files/Debug/Profiler.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Support/SaveArea.h"
#include "Host/Fs/Fs.h"
#include "Host/Signals.h"
#include "Platform/Console.h"
#include "Platform/Random.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace runner
{

namespace
{

void PrintUsage()
{
    std::fputs(CommandLineHelp().c_str(), stdout);
}

// The pass of the restart loop: the runner's start-up, main loop and shutdown. The frame tick is
// the start-up services' (a stand-in that paces the loop until the game step is wired).
// There is no scheduler resolution to set on this system: waits are as fine as the clock.
class RunnerHooks final : public EntryHooks
{
public:
    void InstallCrashHandling(const CommandLineSettings& settings) override
    {
        runner::InstallCrashHandling(settings);
    }
    bool InitRunner() override { return runner::InitRunner(); }
    void StartSchedulerResolution() override {}
    std::optional<int> RunnerStartUp() override { return runner::RunnerStartUp(); }
    void FrameTick() override { RunFrameTick(); }
    bool ProcessMessages() override { return runner::ProcessMessages(); }
    void FinishGame() override
    {
        NoteStep("FinishGame");
        startup::FinishGame();
    }
    void ShutdownRunner() override
    {
        // The input recording and the gamepads stop, and the profiler writes its last report.
        NoteStep("StopInputRecording");
        IO_Shutdown();
        NoteStep("FinishProfilerOutput");
        Profiler::DumpAtExit();
        runner::ShutdownRunner();
    }
    void PrepareHandOver() override
    {
        GetErrorDisplay().ClearAborting();
        ClearSavePrePend();
    }
    void ResetRunnerGlobals() override { runner::ResetRunnerGlobals(); }
    void EndSchedulerResolution() override {}
};

// The folder of the game data file the first pass will run, or the empty text when none is
// named and none lies beside the runner. The "@" files belong to the game, so only its folder
// takes part: the folder the runner was started from holds the user's own files.
std::string GameFolder(const std::string& commandLine, const std::string& executablePath)
{
    std::string game = DefaultGameFile(executablePath);
    CommandLineSettings settings;
    CommandLineTokens tokens;
    ParseCommandLine(commandLine, CommandLineTarget{settings, game, tokens});
    if (game.empty())
    {
        return {};
    }
    game = host::absolutePath(game);
    const size_t slash = game.rfind('/');
    return slash == std::string::npos ? std::string() : game.substr(0, slash + 1);
}

}  // namespace

int RunnerMain(int argc, char** argv, void (*fillGameFunctionTable)(GameFunctionTable&),
               void (*afterServices)())
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-help") == 0 || std::strcmp(argv[i], "--help") == 0)
        {
            PrintUsage();
            return 0;
        }
    }

    // A save past the file-size limit fails as on a full disk and is told; the game plays on.
    host::ignoreFileSizeSignal();
    // A start of the runner begins from the entry's first state: no game file, settings or
    // exit code are kept from an earlier start in the same process.
    EntryGlobals& globals = GetEntryGlobals();
    globals = EntryGlobals{};
    globals.commandLine = BuildCommandLine(argc, argv);

    const std::string gameFolder = GameFolder(globals.commandLine, host::executablePath());
    const AtFileReport renamed = gameFolder.empty() ? AtFileReport{} : RenameAtFiles(gameFolder);
    for (const AtFileRefusal& refusal : renamed.refused)
    {
        GetErrorConsole().Output("Not moving \"%s\": %s\n", refusal.name.c_str(),
                                 refusal.reason.c_str());
    }

    // Every start of the program draws the same numbers until the game seeds the generator,
    // also when one process starts the runner again (game restarts keep the sequence going).
    Random_SetSeed(0);
    // Nor are keys held or the pointer where an earlier start left them.
    IO_ResetForStart();
    // The save area is the one of the game this start runs, not one an earlier start of the
    // runner in this process found for its own game.
    ClearSavePrePend();
    SetGameFunctionTableInit(fillGameFunctionTable);
    InstallRunnerServices();
    if (afterServices != nullptr)
    {
        afterServices();
    }
    if (const std::vector<std::string> missing = MissingRunnerServices(); !missing.empty())
    {
        for (const std::string& line : missing)
        {
            GetErrorConsole().Output("%s\n", line.c_str());
        }
        return 1;
    }
    RunnerHooks hooks;
    const int code = RunRestartLoop(globals, hooks, host::executablePath());
    host::quitFinished();
    return code;
}

}  // namespace runner
