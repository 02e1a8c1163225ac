// RunnerGlobals: the state of the running program that start-up fills in and shuts down (the
// window, the options file, the binder, the error dialogs), with the console log the loader
// writes to. The main window, start-up and the services the entry wires read it.
//
// Main thread only.
#pragma once

#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/LoadBinder.h"
#include "Files/Option/OptionsIni.h"
#include "Files/Option/RunnerOptionsFile.h"
#include "Host/Dialogs/Dialogs.h"
#include "Host/Window/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace runner
{

class RuntimeBinder;

// Loader log lines to the consoles: progress to the debug console, problems to the error console.
class ConsoleLoadLog final : public LoadLog
{
public:
    void Debug(std::string_view line) override;
    void Error(std::string_view line) override;
};

// The runner globals: made by start-up, read by the main window and the services.
struct RunnerGlobals
{
    // The game state the built-in variables read (score, lives, captions, the working
    // directory, ...) is g_gameGlobals (GameGlobals.h); the game id is the loaded header's.
    bool debuggerPaused = false;
    int32_t requestedWindowWidth = -1;
    int32_t requestedWindowHeight = -1;
    bool applicationSurfaceDrawEnable = true;
    int32_t displayValues[4] = {-1, -1, -1, -1};
    bool displayFlags[2] = {false, false};

    // What the keys of the runner options file decided (the file itself: LoadedRunnerOptionsFile).
    RunnerOptionSettings runnerOptions;

    std::unique_ptr<host::Window> window;  // from CreateMainWindow to ShutdownRunner
    GameFunctionTable functionTable{};
    std::unique_ptr<RuntimeBinder> binder;
    ConsoleLoadLog loadLog;
    // The crash handler is installed; its reports wait for the save area to be known.
    bool crashHandling = false;
    bool crashReportsWaitForSaveArea = false;
    // Where the error display shows its dialog; made with the error form at start-up.
    std::unique_ptr<host::Dialogs> errorDialogs;
    bool errorFormCreated = false;
    int64_t nextFrameTime = 0;  // the stand-in frame tick's pacing
};

RunnerGlobals& GetRunnerGlobals();

}  // namespace runner
