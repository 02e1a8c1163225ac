// The capture of console output: while a hook is set, every formatted line of the error and
// output consoles is handed to it (the debugger link sends what it captured to the debugger).
//
// Thread: set on the main thread; called by whichever thread logs.
#pragma once

namespace runner
{

using ConsoleCaptureHook = void (*)(const char* text);
// Null: nothing is captured.
void SetConsoleCaptureHook(ConsoleCaptureHook hook);

}  // namespace runner
