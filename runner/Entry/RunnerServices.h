// Fills the runner's service structs with the subsystems that are built: each subsystem's part
// of the wiring is installed by its own function, and InstallRunnerServices calls them all, once,
// from the program entry before the restart loop.
//
// Every member of a service struct is either wiring, which the runner always fills, or a seam,
// which a test or a headless run may leave empty (its header says what an empty one does).
// MissingRunnerServices checks the wiring once the installation is done: the program entry
// refuses to start a game with any of it missing.
#pragma once

#include <string>
#include <vector>

namespace runner
{

void InstallRunnerServices();

// One line for each service struct that lacks wiring entries, naming every missing entry:
// "the frame step's services lack: roomDraw, frozen". Empty when the wiring is whole.
std::vector<std::string> MissingRunnerServices();

}  // namespace runner
