// Fills the start-up services with the subsystems that are built: graphics, room start and
// game end, and the collector. Called once by the program entry before the restart loop.
#pragma once

namespace runner
{

void InstallRunnerServices();

}  // namespace runner
