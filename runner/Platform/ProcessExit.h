// Ending the process from inside the game: a fatal script error, an uncaught exception or a
// stack overflow ends it with an exit code, wherever the code that meets it runs.
#pragma once

namespace runner
{

// Stores the program's exit code and ends the process with it. The hook must not return; it may
// throw (tests do).
[[noreturn]] void EndProcessWithExitCode(int code);
using ProcessExitHook = void (*)(int code);
void SetProcessExitHook(ProcessExitHook hook);

}  // namespace runner
