// The runtime's entry point, called by main() with the process arguments.
#pragma once

namespace runner
{

// Runs the runner with the given arguments and returns the process exit code.
int RunnerMain(int argc, char** argv);

}  // namespace runner
