#include "Files/Run/FrameTick.h"

#include "Files/Debug/Profiler.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinCall.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameHeader.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Mutex.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

namespace runner
{

FrameTiming g_frameTiming;
FrameTickHooks g_frameTickHooks;

namespace
{

constexpr int32_t kDefaultFps = 60;
constexpr int64_t kMicroseconds = 1000000;
constexpr uint32_t kMarkerTimingWait = 0xFF804040;
// How many frames late a timer-paced frame may be and still be made up by the next ones.
constexpr int64_t kCatchUpFrames = 5;
// Deletions between two looks at the clock while the idle work runs.
constexpr int kDeletionsPerTimeCheck = 8;

void Wait(int64_t microseconds)
{
    const ProfilerSectionScope section(kSectionRoomSpeedSync);
    if (g_frameTickHooks.wait != nullptr)
    {
        g_frameTickHooks.wait(microseconds, true);
        return;
    }
    WaitMicroseconds(microseconds, true);
}

bool VBlankPacing()
{
    if (g_frameTickHooks.vblankPacing != nullptr)
    {
        return g_frameTickHooks.vblankPacing();
    }
    // Only a device that presents, and whose present has not fallen back to sleeping, paces by
    // the vertical blank; without one the timer must pace the frame.
    return GR_GetDevice() != nullptr && !GR_D3D_GetVBlankFallback();
}

bool TimingOverride()
{
    return g_frameTickHooks.timingOverride != nullptr ? g_frameTickHooks.timingOverride()
                                                      : GR_D3D_GetSleepTiming();
}

// The room speed, raised to 1 when 0 or less; 60 without a room.
int32_t RoomSpeed()
{
    const CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return kDefaultFps;
    }
    return room->speed > 0 ? room->speed : 1;
}

int32_t ReturnedFps()
{
    return g_version2 ? static_cast<int32_t>(g_gameClock.GetFPS()) : RoomSpeed();
}

bool RoomExists(const LoaderState&, int32_t index)
{
    return Room_Exists(index);
}

// What the pacing decided for one tick.
struct Pacing
{
    // The timer paces the frame: it is due one period after the last step.
    bool timed = false;
    int64_t period = 0;  // microseconds
};

// Picks the frame rate, sets the swap interval and waits out the rest of the frame.
Pacing PaceFrame(int64_t now)
{
    FrameTiming& t = g_frameTiming;
    int32_t fps = kDefaultFps;
    bool target = true;
    if (g_version2)
    {
        g_gameClock.Tick(FrameTick_Now());
        if (g_gameClock.fixedFps > 0.0)
        {
            fps = static_cast<int32_t>(g_gameClock.GetFPS());
        }
        else
        {
            target = false;
        }
    }
    else
    {
        fps = RoomSpeed();
    }
    fps = std::max(fps, 1);
    t.targetFps = fps;
    GR_D3D_SetGameSpeed(fps);

    Pacing pacing;
    // The time since the last step, without what the profiler spent on its own bookkeeping in
    // that frame.
    const int64_t elapsed =
        now - t.lastStepTime - (Profiler::Active() ? Profiler::PublishedOwnTime() : 0);
    float wait = 0.0f;
    if (target)
    {
        const float period = 1000000.0f / static_cast<float>(fps);
        wait = std::clamp(period - static_cast<float>(elapsed), 0.0f, 1000000.0f);
        pacing.timed = true;
        pacing.period = static_cast<int64_t>(period);
    }

    if (!t.vsyncPacing)
    {
        return Pacing{};
    }
    if (!TimingOverride())
    {
        const bool vsync = GR_D3D_GetVsync();
        t.swapInterval = vsync ? 1 : 0;
        if (target && VBlankPacing())
        {
            const float ratio = GR_D3D_GetRefreshRate() / static_cast<float>(fps);
            const float floor = std::floor(ratio);
            const float n = ratio - floor > 0.5f ? floor + 1.0f : floor;
            const float d = std::fabs(ratio - n);
            if (d < 0.1f && n < 5.0f)
            {
                t.swapInterval = std::max(vsync ? 1 : 0, static_cast<int>(n));
                wait = 0.0f;
                pacing.timed = false;
            }
        }
        GR_D3D_SetVBlankIntervalCount(t.swapInterval);
    }
    FrameMarkers_Push(kMarkerTimingWait, "TimingWait");
    auto remaining = static_cast<int64_t>(wait);
    if (remaining > 0)
    {
        remaining = FreeDeadObjectsFor(remaining);
    }
    Wait(remaining);
    FrameMarkers_Pop();
    return pacing;
}

// The time this step counts from, read after the wait. A frame the timer paces counts from the
// moment it was due, so that lateness (the wake-up, a slow frame or present now and then, a busy
// machine) does not add up from frame to frame: the next waits are shorter by as much, and the
// frames keep the room's rate on average. A frame more than a few periods late starts the measure
// anew from now, so that a long stall, or a game slower than its speed, is not followed by a
// burst of frames.
int64_t StepTime(const Pacing& pacing)
{
    const int64_t now = FrameTick_Now();
    if (!pacing.timed)
    {
        return now;
    }
    const int64_t due = g_frameTiming.lastStepTime + pacing.period;
    return now >= due && now - due < kCatchUpFrames * pacing.period ? due : now;
}

void CountFrame(int64_t now)
{
    FrameTiming& t = g_frameTiming;
    t.lastStepTime = now;
    t.secondStart = std::min(t.secondStart, now);
    if (now / kMicroseconds > t.secondStart / kMicroseconds)
    {
        t.measuredFps = t.framesThisSecond;
        t.secondStart = now;
        t.framesThisSecond = 0;
    }
    ++t.framesThisSecond;
    g_gameGlobals.fps = t.measuredFps;
}

void DisplayResetCountdown()
{
    const int countdown = GR_D3D_GetDisplayResetCountdown();
    if (countdown > 1)
    {
        SERVICE_CALL(g_frameTickHooks, displayResetStep, false);
        GR_D3D_SetDisplayResetCountdown(countdown - 1);
    }
    else if (countdown == 1)
    {
        SERVICE_CALL(g_frameTickHooks, displayResetStep, true);
        GR_D3D_SetDisplayResetCountdown(0);
    }
}

// Step 12: the pending room code. False when the game ended.
bool ActOnPendingRoom(const FrameTickContext& context)
{
    const int32_t code = g_pendingRoom;
    switch (code)
    {
        case -1:
            return true;
        case kPendingGameEnd:
            // The code game_end was given becomes the process's exit code.
            if (context.exitCode != nullptr)
            {
                *context.exitCode = g_gameEndReturnCode;
            }
            *context.running = false;
            return false;
        case kPendingQuit:
            *context.running = false;
            return false;
        case kPendingRestart:
            Debug_NoteEvent(2, "Game restarted");
            FinishGame();
            SERVICE_CALL(g_frameTickHooks, postGamepadDiscovered);
            SERVICE_CALL(g_frameTickHooks, noteRestart);
            StartGame(context.game->header.roomOrder);
            return true;
        default:
            break;
    }
    // A room that does not exist is refused: the game stays in its room.
    if (!RoomExists(*context.game, code))
    {
        GetErrorConsole().Output("Room change refused: room %d does not exist\n", code);
        g_pendingRoom = -1;
        return true;
    }
    {
        const CGameRoom* to = Room_Get(code);
        Debug_NoteEvent(2, "Room switch from %s to %s",
                        g_runningRoom != nullptr ? g_runningRoom->name.c_str() : "<none>",
                        to != nullptr ? to->name.c_str() : "<none>");
    }
    SwitchRoom(code);
    return true;
}

}  // namespace

// ---- The tick ----------------------------------------------------------------------------------

int64_t FrameTick_Now()
{
    return g_frameTickHooks.now != nullptr ? g_frameTickHooks.now() : GetTimeMicroseconds();
}

void ResetFrameTiming()
{
    const int64_t now = FrameTick_Now();
    g_frameTiming.lastStepTime = now;
    g_frameTiming.secondStart = now;
    g_frameTiming.framesThisSecond = 0;
    g_frameTiming.measuredFps = 0;
    g_previousStepStart = now;
    g_gameGlobals.fps = 0;
}

int64_t FreeDeadObjectsFor(int64_t budget)
{
    const int64_t start = FrameTick_Now();
    int deletions = 0;
    for (VKObjectBase*& head : g_objectFreeLists)
    {
        while (head != nullptr)
        {
            VKObjectBase* object = head;
            head = object->next;
            if (head != nullptr)
            {
                head->previous = nullptr;
            }
            delete object;
            if (++deletions % kDeletionsPerTimeCheck == 0 && FrameTick_Now() - start > budget)
            {
                return 0;
            }
        }
    }
    return std::max<int64_t>(0, budget - (FrameTick_Now() - start));
}

int FrameTick(const FrameTickContext& context)
{
    const FrameTickHooks& hooks = g_frameTickHooks;
    FrameTiming& t = g_frameTiming;
    // The profiler frame ends once per tick, also on its early exits.
    bool frameEnded = false;
    const auto endFrame = [&] {
        if (!frameEnded)
        {
            frameEnded = true;
            SERVICE_CALL(hooks, profilerEndFrame);
        }
    };
    try
    {
        SERVICE_CALL(hooks, resetScratchText);
        SERVICE_CALL(hooks, profilerBeginFrame);

        const int64_t now = FrameTick_Now();
        t.lastStepTime = std::min(t.lastStepTime, now);
        const Pacing pacing = PaceFrame(now);

        if (!*context.running)
        {
            endFrame();
            return kDefaultFps;
        }
        // A game with no room to run has nothing to step: it ends rather than spin.
        if (g_runningRoom == nullptr)
        {
            GetErrorConsole().Output("No room to run: the game ends\n");
            *context.running = false;
            if (context.exitCode != nullptr)
            {
                *context.exitCode = 1;
            }
            endFrame();
            return kDefaultFps;
        }
        CountFrame(StepTime(pacing));

        MutexGuard frame(FrameLock());
        SERVICE_CALL(hooks, audioTick);
        if (context.debuggerPaused != nullptr && *context.debuggerPaused)
        {
            endFrame();
            SERVICE_CALL(hooks, debugPoll);
            return ReturnedFps();
        }
        DisplayResetCountdown();
        GR_BeginFrame();
        const bool profilingStep = Profiler::Active();
        if (profilingStep)
        {
            Profiler::BeginStep();
        }
        FrameStep(FrameTick_Now());
        if (profilingStep && Profiler::Active())
        {
            Profiler::EndStep();
        }
        SERVICE_CALL(hooks, drawVirtualKeys);
        const bool formShown = SERVICE_CALL(hooks, drawWindowForms);
        GR_EndFrame(g_pendingRoom < 0 && (g_drawEventsEnabled || formShown));

        if (!ActOnPendingRoom(context))
        {
            endFrame();
            return kDefaultFps;
        }
        endFrame();
        SERVICE_CALL(hooks, debugPoll);
    }
    catch (const VKKFLException& exception)
    {
        HandleUnhandledException(exception);
        // The step was cut short; its frame still ends.
        endFrame();
    }
    catch (const std::bad_alloc&)
    {
        // An allocation outside any built-in failed: its error is told as a runtime error's,
        // and the frame ends as one cut short by it.
        try
        {
            RaiseAllocationFailure();
        }
        catch (const VKKFLException& exception)
        {
            HandleUnhandledException(exception);
        }
        endFrame();
    }
    MemoryManager::RenewReportReserve();
    return ReturnedFps();
}

}  // namespace runner
