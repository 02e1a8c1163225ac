#include "Entry/RunnerServices.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Graphics/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/GameData.h"
#include "Files/Run/StartupServices.h"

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

    // The first room in room order with its start events, and the end of the game.
    s.StartGame = [] { runner::StartGame(GameData()); };
    s.FinishGame = [] { runner::FinishGame(); };
    s.FreeCarryList = [] { runner::FreeCarryList(); };

    s.GCCollectAll = [] { GCCollectAll(); };
    s.GCReset = [] { GCReset(); };
}

}  // namespace runner
