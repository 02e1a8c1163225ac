// Fills the start-up services with the subsystems that are built: graphics, the collector and
// the error display. Called once by the program entry before the restart loop.
#pragma once

namespace runner
{

void InstallRunnerServices();

}  // namespace runner
