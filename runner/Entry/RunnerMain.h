// The runtime's entry point, called by main() with the process arguments.
#pragma once

#include "Files/Code/GameFunctionTable.h"

namespace runner
{

// Runs the runner with the given arguments and returns the process exit code. The game logic's
// table filler binds the compiled game functions; without one the game has none. With wiring
// of the runner's services missing, no game starts: the error console names every missing
// entry and the exit code is 1. afterServices, when given, runs once the services are installed
// and before they are checked (a test takes an entry out with it).
int RunnerMain(int argc, char** argv, void (*fillGameFunctionTable)(GameFunctionTable&) = nullptr,
               void (*afterServices)() = nullptr);

}  // namespace runner
