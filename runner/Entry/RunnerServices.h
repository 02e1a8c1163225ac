// Fills the runner's service structs: each struct has a fill function beside its owner (the frame
// step's, the frame tick's, the event passes', the room layers', the built-in variables', the
// collision tree's for the instances, the physics' for the instance variables, the code table's for
// the event handlers, the extensions', the debug symbols' and the with statement's for the script
// runtime, the object protocol's for the object base, the game data's for the save area and the
// debug overlay), and the program entry fills the debugger link's and the dialog forms', whose
// entries are its own (the start-up's own steps are plain calls, StartupSteps.h). The collector's
// object hooks, the frame pacing's platform hooks and the debugger server's hooks are seams alone
// and need no filling. InstallRunnerServices calls them all, once, from the program entry before
// the restart loop.
//
// Every member of a service struct is either wiring, which the runner always fills, or a seam,
// which a test or a headless run may leave empty (its header says what an empty one does).
// MissingRunnerServices asks each struct's own check once the installation is done: the program
// entry refuses to start a game with any wiring missing.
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
