#include "Entry/RunnerServices.h"

#include "Entry/ProgramEntry.h"
#include "Entry/StartUp.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Graphics/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/IO/IO.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/CollisionPass.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Run/StartupServices.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Host/Signals.h"

namespace runner
{

void InstallRunnerServices()
{
    StartupServices& s = GetStartupServices();

    // The instance code's collision calls go to the collision tree.
    InstallCollisionHooks();

    // A headless run has no window and draws nothing: it starts without a device.
    s.GR_D3D_Init = [](host::Window* window, int width, int height, uint32_t flags) {
        return window == nullptr || GR_D3D_Init(window, width, height, flags);
    };
    s.GR_BeginFrame = [] { GR_BeginFrame(); };
    s.GR_EndFrame = [] { GR_EndFrame(true); };
    s.FlushVertexBatch = [] { VertexBatch_Flush(); };
    s.SetTextureInterpolation = [](bool on) {
        const bool previous = GR_GetTextureInterpolation();
        GR_SetTextureInterpolation(on);
        return previous;
    };
    s.GR_D3D_Finish = [] { GR_D3D_Shutdown(); };

    // The runner globals (InitRunnerGlobals) have just reset the game state.
    s.BuiltinVariables_Init = [] { BuiltinVariables_Init(); };

    // The first room in room order with its start events, and the end of the game.
    s.StartGame = [] { runner::StartGame(GameData()); };
    s.FinishGame = [] { runner::FinishGame(); };
    s.FreeCarryList = [] { runner::FreeCarryList(); };

    // Input: the window's events feed the keyboard and mouse state of the step.
    s.IO_Init = [] { IO_Init(); };
    s.HandleWindowEvent = [](const host::WindowEvent& event) { IO_HandleWindowEvent(event); };

    // The main loop: the frame tick, until the game ends, the window is closed or the process
    // is asked to stop (SIGINT, SIGTERM), each of which ends the game cleanly.
    host::installQuitSignalHandlers();
    s.ResetFrameTiming = [] { runner::ResetFrameTiming(); };
    s.FrameTick = [] {
        EntryGlobals& entry = GetEntryGlobals();
        if (host::quitSignalled())
        {
            entry.running = false;
            entry.quitRequested = true;
            return;
        }
        const FrameTickContext context{&GameData(), &entry.running,
                                       &GetRunnerGlobals().debuggerPaused, &entry.exitCode};
        runner::FrameTick(context);
    };
    g_frameStepHooks.frozen = [] {
        const RunnerGlobals& globals = GetRunnerGlobals();
        return GameData().options.freezeWhileInactive && globals.window != nullptr &&
               !globals.windowFocus;
    };
    g_frameStepHooks.processCollisionEvents = [] { ProcessCollisionEvents(); };
    g_eventPassHooks.collisionPoint = [](CInstance* instance, float x, float y) {
        return instance->CollisionPoint(x, y, true);
    };
    g_eventPassHooks.windowVisible = [] {
        const RunnerGlobals& globals = GetRunnerGlobals();
        return globals.window == nullptr || globals.window->visible();
    };

    // The asynchronous pass reads and frees its event maps under the data-structure lock; the
    // end of the run frees every structure after the window and before the last collection.
    g_eventPassHooks.lockDataStructures = [] { DsMutex_Lock(); };
    g_eventPassHooks.unlockDataStructures = [] { DsMutex_Unlock(); };
    g_eventPassHooks.createProgressMap = [](const HTTP_REQ_CONTEXT& request) {
        const DSMapPair pairs[] = {{"id", static_cast<double>(request.id), nullptr},
                                   {"status", 1.0, nullptr},
                                   {"url", 0.0, request.url.c_str()},
                                   {"contentLength", request.contentLength, nullptr},
                                   {"sizeDownloaded", request.sizeDownloaded, nullptr}};
        return DS_MapCreateFromPairs(pairs);
    };
    g_eventPassHooks.destroyMap = [](int32_t map) { DS_MapDestroy(map); };
    s.DataStructures_FreeAll = [] { DS_FreeAll(); };

    s.GCCollectAll = [] { GCCollectAll(); };
    s.GCReset = [] { GCReset(); };
}

}  // namespace runner
