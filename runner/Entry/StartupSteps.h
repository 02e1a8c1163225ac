// The steps of the start-up, the main loop and shutdown that call into the subsystems (graphics,
// input, instances and rooms, particles, audio, the debugger link, ...): plain functions, called
// in their order by StartUp.cpp, MainWindow.cpp and RunnerMain.cpp, each after the step's name
// has been told to the observer (StartupObserver). A step that is a subsystem's own function of
// the same name (Score_Init, GR_EndFrame, GCReset, ...) has no entry here: it is called as it is.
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
void InitCircleTable();           // the 24-segment circle table
void ResetViews();                // the 32 view records
void ParticleStartUp();           // particle start-up
void ClearInstanceChangeLists();  // activation and depth changes

// ---- RunnerStartUp ----
// A call of "PreGraphicsInitialisation" in a native library named by the options file.
void CallPreGraphicsLibrary(const std::string& library, const std::string& argument);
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
void FlushVertexBatch();
void Part_CreateTextures();
void Debug_InitRemoteInterface();
void VM_Init();

// ---- PrepareGame (the script preparation itself is the runner's) ----
void Audio_Init();
bool Extension_Prepare();
bool Sequence_Prepare();
void AudioGroups_Prepare();
void InitGraphics();  // pushes the initial render state

// ---- Run_Start and the main loop ----
void StartProfiler(const std::string& file, int frames);
void Audio_SystemStatus();
// One frame of the game.
void FrameTick();
void FinishGame();

// ---- ShutdownRunner, in its order ----
void StopInputRecording();  // and the gamepads
void FinishProfilerOutput();
void Gestures_Free();
void Network_CloseSockets();
void AnimCurves_Free();
void PlatformShutdown();
void MotionGrids_Free();
void Room_FreeAll();  // the room table and the stored rooms
void Instances_FreeAll();
void Object_FreeAll();  // the object lists and the object types
void Particles_FreeAll();
void Sprite_FreeAll();
void VertexFormats_FreeAll();
void Background_FreeAll();
void Texture_FreeAll();
void Font_FreeAll();    // and the text renderer
void Files_CloseAll();  // writes back the files still open
void TimeLine_FreeAll();
void Profiler_Free();
void GR_D3D_Finish();  // the graphics device
void Buffers_FreeAll();
void VM_Free();  // the script runtime
void DataStructures_FreeAll();

}  // namespace startup

}  // namespace runner
