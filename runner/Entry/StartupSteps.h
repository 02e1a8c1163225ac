// The steps of the start-up, the main loop and shutdown that call into the subsystems (graphics,
// input, instances and rooms, particles, audio, the debugger link, ...): plain functions, called
// in their order by StartUp.cpp, MainWindow.cpp and RunnerMain.cpp, each after the step's name
// has been told to the observer (StartupObserver). A step that is one call of a subsystem's
// function (Score_Init, GR_EndFrame, Sprite_Shutdown as "Sprite_FreeAll", ...) has no entry
// here: that function is called at the step's place, under the step's name.
//
// Main thread only.
#pragma once

#include "Host/Window/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace runner
{

// A seam: told the name of every step (these and the runner's own) just before it is made.
// For the steps that can fail (GR_D3D_Init and the preparations), an answer of false makes the
// step fail without being made, as a test of a failed start asks. Empty: nobody is told, and
// every step is made.
std::function<bool(std::string_view step)>& StartupObserver();
// Tells the observer about a step; false when the observer fails it.
bool NoteStep(std::string_view name);

namespace startup
{

// ---- InitRunner ----
void StoreBuiltinImages();        // the built-in image table
void ClearInstanceChangeLists();  // activation and depth changes

// ---- RunnerStartUp ----
// Starts the graphics device on the main window (null when there is none) with the header's
// window size and info flags; false skips the game.
bool GR_D3D_Init(host::Window* window, int width, int height, uint32_t infoFlags);
void IO_Init();  // input start-up
// Every window event that the message pump takes from the window, for input and display.
void HandleWindowEvent(const host::WindowEvent& event);
// The splash: texture interpolation on (returns the previous setting) and back.
bool SetTextureInterpolation(bool on);
void GR_Clear(uint32_t argb);
// Draws splash frame 0 to 4 of the image at path fitted into the window; -1 frees it.
void DrawSplash(int frame, const std::string& path);
void Debug_InitRemoteInterface();
void VM_Init();

// ---- PrepareGame (the script preparation itself is the runner's) ----
void Audio_Init();
bool Extension_Prepare();

// ---- Run_Start and the main loop ----
void StartProfiler(const std::string& file, int frames);
// One frame of the game.
void FrameTick();
void FinishGame();

// ---- ShutdownRunner, in its order ----
void Network_CloseSockets();
void PlatformShutdown();
void Room_FreeAll();  // the room table and the stored rooms
void Instances_FreeAll();
void Object_FreeAll();  // the object lists and the object types
void Texture_FreeAll();
void Font_FreeAll();  // and the text renderer
void Buffers_FreeAll();

}  // namespace startup

}  // namespace runner
