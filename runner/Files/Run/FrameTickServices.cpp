#include "Files/Code/BuiltinArgs.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/IO/Gamepad_Devices.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Sound/Audio_Main.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

namespace
{

// The display-reset countdown: the pending window size while it runs, the display rebuild at
// its end. Nothing without a device.
void DisplayResetStep(bool final)
{
    if (GR_GetDevice() == nullptr)
    {
        return;
    }
    if (final)
    {
        GR_ResetDisplay(GameData().header.version2);
    }
    else
    {
        GR_ApplyPendingWindowSize();
    }
}

}  // namespace

void FrameTick_FillServices()
{
    FrameTickHooks& hooks = g_frameTickHooks;
    // The texts built-ins make of non-string arguments live until the next frame: native game
    // code calls built-ins without the interpreter's reset after each call.
    hooks.resetScratchText = &ResetScratchText;
    // One profiler frame per frame tick.
    hooks.profilerBeginFrame = &Profiler::StartFrame;
    hooks.profilerEndFrame = &Profiler::EndFrame;
    if (hooks.audioTick == nullptr)
    {
        hooks.audioTick = &Audio_Tick;
    }
    hooks.drawVirtualKeys = &IO_DrawVirtualKeys;
    // An open asynchronous dialog form is drawn over the whole frame.
    hooks.drawWindowForms = &DialogForms_DrawOverlay;
    // Every tick ends with the debugger link's poll; a restart it asked for puts the break
    // words back.
    hooks.debugPoll = &Debug_Poll;
    hooks.displayResetStep = &DisplayResetStep;
    // A restart announces the connected pads again.
    hooks.postGamepadDiscovered = &Gamepad_PostDiscoveredEvents;
    hooks.noteRestart = &Debug_AfterRestart;
}

std::string FrameTick_MissingServices()
{
    const FrameTickHooks& hooks = g_frameTickHooks;
    ServiceCheck check("the frame tick's");
    SERVICE_NEED_LIST(check, FRAME_TICK_HOOKS_ENTRIES, hooks);
    return check.Line();
}

}  // namespace runner
