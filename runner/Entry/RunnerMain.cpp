#include "Entry/RunnerMain.h"

#include "Entry/AtFiles.h"
#include "Entry/ProgramEntry.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"

#include <cstdio>
#include <cstring>

namespace runner
{

namespace
{

void PrintUsage()
{
    std::printf(
        "usage: runner [-game FILE] [options]\n"
        "  -game FILE   the game data file to run (default: data.win beside the runner)\n"
        "  -headless    run without a window, graphics or sound output\n"
        "  -help        show this text\n");
}

// The pass of the restart loop as far as the runtime has it: every start-up step that is not
// there yet does nothing, and start-up ends the process once it knows which game it would run.
// TODO: InitRunner, RunnerStartUp (with the file dialog of ChooseGameFile), the frame tick,
// the message pump, FinishGame, ShutdownRunner, the crash filter and the scheduler resolution
// replace these bodies as their subsystems arrive; until then no game runs.
class PendingStartUp final : public EntryHooks
{
public:
    explicit PendingStartUp(EntryGlobals& globals) : globals_(globals) {}

    void InstallCrashHandling(const CommandLineSettings&) override {}
    bool InitRunner() override { return true; }
    void StartSchedulerResolution() override {}
    std::optional<int> RunnerStartUp() override
    {
        if (globals_.gameFile.empty())
        {
            GetErrorConsole().Output(
                "runner: no game data file: put \"data.win\" beside the runner or name one with "
                "-game FILE\n");
            return 1;
        }
        GetErrorConsole().Output("runner: cannot run \"%s\": the start-up sequence is not built\n",
                                 globals_.gameFile.c_str());
        return 1;
    }
    void FrameTick() override { globals_.running = false; }
    bool ProcessMessages() override { return true; }
    void FinishGame() override {}
    void ShutdownRunner() override {}
    void PrepareHandOver() override {}
    void ResetRunnerGlobals() override {}
    void EndSchedulerResolution() override {}

private:
    EntryGlobals& globals_;
};

}  // namespace

int RunnerMain(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-help") == 0 || std::strcmp(argv[i], "--help") == 0)
        {
            PrintUsage();
            return 0;
        }
    }

    EntryGlobals& globals = GetEntryGlobals();
    globals.exitCode = 0;
    globals.commandLine = BuildCommandLine(argc, argv);

    const AtFileReport renamed = RenameAtFiles(".");
    for (const AtFileRefusal& refusal : renamed.refused)
    {
        GetErrorConsole().Output("Not moving \"%s\": %s\n", refusal.name.c_str(),
                                 refusal.reason.c_str());
    }

    PendingStartUp hooks(globals);
    return RunRestartLoop(globals, hooks, host::executablePath());
}

}  // namespace runner
