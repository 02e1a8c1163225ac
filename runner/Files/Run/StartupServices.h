// StartupServices: the calls that start-up, the main loop and shutdown make into subsystems that
// are wired in separately (graphics, input, instances and rooms, particles, audio, the collector,
// the debugger link, ...).
//
// Each member is named after the call it stands for and starts as a do-nothing version that
// gives an honest answer (a start that "succeeds" with nothing to start, a preparation with
// nothing to prepare). Every member is wiring: the program entry fills it
// (FillStartupServices) and refuses to start a game while one still holds its default
// (StartupServices_Missing). Tests replace members to watch the order. The one seam is
// `observe`: when set, it is told the name of every call just before it is made; empty, nobody
// is told.
//
// Main thread only; members are replaced before start-up begins, never while it runs.
#pragma once

#include "Host/Window/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace runner
{

struct StartupServices
{
    std::function<void(std::string_view name)> observe;

    // ---- InitRunner -------------------------------------------------------------------------
    std::function<void()> StoreBuiltinImages = [] {};        // the built-in image table
    std::function<void()> InitCircleTable = [] {};           // the 24-segment circle table
    std::function<void()> ResetViews = [] {};                // the 32 view records
    std::function<void()> ParticleStartUp = [] {};           // particle start-up
    std::function<void()> BuiltinVariables_Init = [] {};     // rows of the built-in variables
    std::function<void()> Path_FreeAll = [] {};              // empties the path table
    std::function<void()> Score_Init = [] {};                // the default high-score table
    std::function<void()> ClearInstanceChangeLists = [] {};  // activation and depth changes

    // ---- RunnerStartUp ----------------------------------------------------------------------
    // A call of "PreGraphicsInitialisation" in a native library named by the options file.
    std::function<void(const std::string& library, const std::string& argument)>
        CallPreGraphicsLibrary = [](const std::string&, const std::string&) {};
    // Starts the graphics device on the main window (null when there is none) with the header's
    // window size and info flags; false skips the game.
    std::function<bool(host::Window* window, int width, int height, uint32_t infoFlags)>
        GR_D3D_Init = [](host::Window*, int, int, uint32_t) { return true; };
    std::function<void()> Background_InitTextures = [] {};
    std::function<void()> Sprite_InitTextures = [] {};
    std::function<void()> IO_Init = [] {};  // input start-up
    // Every window event that the message pump takes from the window, for input and display.
    std::function<void(const host::WindowEvent& event)> HandleWindowEvent =
        [](const host::WindowEvent&) {};
    // The splash: texture interpolation on (returns the previous setting) and back.
    std::function<bool(bool on)> SetTextureInterpolation = [](bool) { return false; };
    std::function<void()> GR_BeginFrame = [] {};
    std::function<void(uint32_t argb)> GR_Clear = [](uint32_t) {};
    // Draws splash frame 0 to 4 of the image at path fitted into the window; -1 frees it.
    std::function<void(int frame, const std::string& path)> DrawSplash = [](int,
                                                                            const std::string&) {};
    std::function<void()> GR_EndFrame = [] {};  // presents the frame
    std::function<void()> FlushVertexBatch = [] {};
    std::function<void()> Part_CreateTextures = [] {};
    std::function<void()> Debug_InitRemoteInterface = [] {};
    std::function<void()> VM_Init = [] {};

    // ---- PrepareGame (the script preparation itself is the runner's) ------------------------
    std::function<void()> Audio_Init = [] {};
    std::function<bool()> Extension_Prepare = [] { return true; };
    std::function<bool()> TimeLine_Prepare = [] { return true; };
    std::function<bool()> Object_Prepare = [] { return true; };
    std::function<bool()> Sequence_Prepare = [] { return true; };
    std::function<void()> AudioGroups_Prepare = [] {};
    std::function<void()> InitGraphics = [] {};  // pushes the initial render state

    // ---- Run_Start and the main loop --------------------------------------------------------
    // Object lists and the first room in room order with its start events.
    std::function<void()> StartGame = [] {};
    // The last-step time, the counted second, the frame count and rate, and the start of the
    // previous step become now / 0.
    std::function<void()> ResetFrameTiming = [] {};
    std::function<void(const std::string& file, int frames)> StartProfiler = [](const std::string&,
                                                                                int) {};
    std::function<void()> Audio_SystemStatus = [] {};
    // One frame of the game. Empty: the runner's stand-in, which paces at 60 frames a second.
    std::function<void()> FrameTick;
    std::function<void()> FinishGame = [] {};

    // ---- ShutdownRunner, in its order -------------------------------------------------------
    std::function<void()> StopInputRecording = [] {};  // and the gamepads
    std::function<void()> FinishProfilerOutput = [] {};
    std::function<void()> Gestures_Free = [] {};
    std::function<void()> Network_CloseSockets = [] {};
    std::function<void()> AnimCurves_Free = [] {};
    std::function<void()> Score_Save = [] {};
    std::function<void()> PlatformShutdown = [] {};
    std::function<void()> MotionGrids_Free = [] {};
    std::function<void()> Room_FreeAll = [] {};  // the room table and the stored rooms
    std::function<void()> Instances_FreeAll = [] {};
    std::function<void()> FreeCarryList = [] {};
    std::function<void()> Object_FreeAll = [] {};  // the object lists and the object types
    std::function<void()> Particles_FreeAll = [] {};
    std::function<void()> Sprite_FreeAll = [] {};
    std::function<void()> VertexFormats_FreeAll = [] {};
    std::function<void()> Background_FreeAll = [] {};
    std::function<void()> Texture_FreeAll = [] {};
    std::function<void()> Font_FreeAll = [] {};    // and the text renderer
    std::function<void()> Files_CloseAll = [] {};  // writes back the files still open
    std::function<void()> TimeLine_FreeAll = [] {};
    std::function<void()> Profiler_Free = [] {};
    std::function<void()> GR_D3D_Finish = [] {};  // the graphics device
    std::function<void()> Buffers_FreeAll = [] {};
    std::function<void()> VM_Free = [] {};  // the script runtime
    std::function<void()> DataStructures_FreeAll = [] {};
    std::function<void()> GCCollectAll = [] {};
    std::function<void()> GCReset = [] {};  // waits for the collector's current batch
};

// The runner's services.
StartupServices& GetStartupServices();

// "the start-up's services lack: StartGame, FrameTick" for the members that still hold their
// defaults (FrameTick: while it is empty); empty when every one is filled.
std::string StartupServices_Missing();

// Makes the named call through the runner's services, telling the observer first.
template <typename Seam, typename... Args>
decltype(auto) CallService(std::string_view name, const Seam& seam, Args&&... args)
{
    const StartupServices& services = GetStartupServices();
    if (services.observe)
    {
        services.observe(name);
    }
    return seam(std::forward<Args>(args)...);
}

}  // namespace runner
