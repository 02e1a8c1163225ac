#include "Entry/RunnerMain.h"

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
    std::fprintf(stderr, "runner: no game could be started: the start-up sequence is not built yet\n");
    PrintUsage();
    return 0;
}

}  // namespace runner
