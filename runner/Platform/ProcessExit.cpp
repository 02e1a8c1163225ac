#include "Platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace runner
{

namespace
{

ProcessExitHook s_processExitHook = nullptr;

}  // namespace

void EndProcessWithExitCode(int code)
{
    if (s_processExitHook != nullptr)
    {
        s_processExitHook(code);
    }
    // The process ends from inside the game (an event, a frame, start-up), where the window, the
    // graphics context and the collector's thread are still live: running the static destructors
    // now would tear them down in no useful order (a graphics device released after its context
    // is gone aborts the process). What matters is written out; the system reclaims the rest.
    std::fflush(nullptr);
    std::_Exit(code);
}

void SetProcessExitHook(ProcessExitHook hook)
{
    s_processExitHook = hook;
}

}  // namespace runner
