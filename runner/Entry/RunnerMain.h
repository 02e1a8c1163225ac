// The runtime's entry point, called by main() with the process arguments.
#pragma once

#include "Files/Run/GameFunctionTable.h"

namespace runner
{

// Runs the runner with the given arguments and returns the process exit code. The game logic's
// table filler binds the compiled game functions; without one the game has none.
int RunnerMain(int argc, char** argv, void (*fillGameFunctionTable)(GameFunctionTable&) = nullptr);

}  // namespace runner
