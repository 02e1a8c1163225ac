// The main window: its creation from the game header's size and flags, the message pump that
// empties its event queue, and the splash image shown before the game loads.
//
// Main thread only; the window lives in RunnerGlobals from CreateMainWindow to ShutdownRunner.
#pragma once

#include <cstdint>
#include <string>

namespace runner
{

// Opens the main window with the header's size, style and caption. A window that cannot be made
// logs "Failed to create mainwindow\n" on the output console and why on the error console;
// start-up then ends at StartGraphics, which needs the window unless the run is headless.
void CreateMainWindow(int width, int height);

// Empties the window's event queue, handing each event to the input services. The quit and close
// events, and a posted quit message, clear the running flag, set quit-requested and return false.
// Does nothing (true) on any thread but the main thread, and without a window or posted quit.
bool ProcessMessages();
// Posts the quit message: the next ProcessMessages on the main thread acts on it as on a closed
// window, with or without a window.
void RequestQuit();
// Drops a quit message that no pump took (a new pass of the restart loop starts without one).
void ForgetQuitRequest();
// Records the calling thread as the main thread.
void SetMainThread();

// True when the game folder holds "splash.png".
bool SplashWanted();
// Draws splash frame 0 to 4; every call after the first waits 500 ms after drawing. -1 frees it.
void ShowSplash(int frame);
// The five splash frames, each begun, cleared to opaque black, drawn, presented and pumped.
void RunSplash();

}  // namespace runner
