// Start-up and shutdown: the fixed order in which the runner comes up and goes down.
//
//   InitRunner        one-time initialisation before the game file is known
//   RunnerStartUp     loads the game file, the header pass, the window, graphics, input, the
//                     splash, the chunk pass, PrepareGame and Run_Start
//   (main loop)       the frame tick and the message pump, in the program entry
//   ShutdownRunner    frees every table in a fixed order
//   ResetRunnerGlobals
//
// Every step is a plain call: the runner's own, a subsystem's function that is the step itself
// (Score_Init, GR_BeginFrame, GCCollectAll, Sprite_Shutdown as "Sprite_FreeAll", ...), called
// at the step's place, and the steps into the subsystems that do more (graphics, input, audio,
// the shutdown's frees, ...), whose bodies are in StartupSteps.cpp; each step's name is told to
// the observer first (StartupObserver). The functions work on the runner's globals
// (GetEntryGlobals, GetRunnerGlobals of RunnerGlobals.h, GameData). A script exception that
// escapes a step goes to HandleUnhandledException.
//
// Main thread only.
#pragma once

#include "Entry/ProgramEntry.h"
#include "Entry/RunnerGlobals.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Variable/GameGlobals.h"

#include <cstdint>
#include <optional>
#include <string>

namespace runner
{

class StringRef;

// The game logic's filler of the game function table (GameFunctionTable_Init in the runner);
// without one the table is empty.
using GameFunctionTableInit = void (*)(GameFunctionTable& table);
void SetGameFunctionTableInit(GameFunctionTableInit init);

// The crash handler for "-minidump", "-fullminidump" and "-headless" (after the command line is
// read): reports go to the "-minidumpdir" folder, else to the save area, which start-up hands to
// the handler once the game's name is known. The crash notice lists the script call frames.
void InstallCrashHandling(const CommandLineSettings& settings);

void InitRunnerGlobals();
bool InitRunner();

// Finds and reads the game file, the options file and the debug information. An exit code when
// the process is to end at once: no game file (1, without a message), or a file that cannot be
// read ("Unable to find game!!: %s" shown, 1).
std::optional<int> RunnerLoadGame();

// Loads and starts the game. An exit code when the process is to end at once (a fatal load
// error, after its message); otherwise the running flag says whether the main loop runs.
std::optional<int> RunnerStartUp();

// The graphics start on the main window; false when the device could not start, or when there
// is no main window and the run is not headless.
bool StartGraphics();
bool PrepareGame();
void Run_Start();

// One pass of the main loop's frame: the frame tick service, or the stand-in that paces the
// loop at 60 frames a second.
void RunFrameTick();

void ShutdownRunner();
void ResetRunnerGlobals();

// Shows a message to the person (stderr when headless) with the game's display name as caption.
void ShowMessage(const std::string& text);

}  // namespace runner
