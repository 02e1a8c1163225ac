// FrameTick: one pass of the main loop. The tick paces the game to its speed (spending the wait
// first on deleting dead script objects), updates audio, runs one game step between the
// graphics frame's begin and end, presents, and then acts on a pending room change: a room
// index switches rooms, -100 ends the game, -200 restarts it, -400 quits. A saved game that
// game_load queued is applied at the start of the next step, not here.
//
// The tick advances the game clock (Variable/GameClock.h) on its own clock. The frame timing
// values are kept here; the frame rate and delta time are published in g_gameGlobals for the
// built-ins.
//
// Thread: main thread. The step runs under the frame lock "g_pBufferMutex" (FrameLock, kept with
// the buffer table), which the buffer callbacks of native extensions take as well, so they never
// run in the middle of a step.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

struct LoaderState;

struct FrameTiming
{
    int64_t lastStepTime = 0;  // microseconds
    int32_t targetFps = 60;    // the frames per second of the current tick
    int32_t framesThisSecond = 0;
    int64_t secondStart = 0;
    int32_t measuredFps = 0;  // frames counted in the last whole second
    int32_t swapInterval = 0;
    bool vsyncPacing = true;  // the debugger link may switch it off
};
extern FrameTiming g_frameTiming;

// What the tick needs of the program around it.
struct FrameTickContext
{
    const LoaderState* game = nullptr;     // for room switches and restarts
    bool* running = nullptr;               // the running flag: cleared when the game ends
    const bool* debuggerPaused = nullptr;  // the debugger paused the game (null: never)
    int* exitCode = nullptr;  // game_end's code when the game ends; 1 when it has no room to run
};

// FrameTick_FillServices fills every member at start-up, and FrameTick_MissingServices checks
// them before a game starts, except the seams now, wait, vblankPacing and timingOverride, whose
// null stands for the platform's own (written beside each).
#define FRAME_TICK_HOOKS_ENTRIES(WIRING, SEAM)                                                  \
    /* The clock and the wait; null: the runner's microsecond clock and WaitMicroseconds. */    \
    SEAM(now, int64_t (*)())                                                                    \
    SEAM(wait, void (*)(int64_t microseconds, bool pumpMessages))                               \
    /* Whether the display can pace frames by its vertical blank; null: a graphics device is */ \
    /* presenting and has not fallen back to sleep-based timing. */                             \
    SEAM(vblankPacing, bool (*)())                                                              \
    /* The timing method or a display timing override is in force; null: the sleep timing */    \
    /* setting of the display. */                                                               \
    SEAM(timingOverride, bool (*)())                                                            \
    WIRING(resetScratchText, void (*)())                                                        \
    WIRING(profilerBeginFrame, void (*)())                                                      \
    WIRING(profilerEndFrame, void (*)())                                                        \
    WIRING(audioTick, void (*)())                                                               \
    /* Draws the on-screen virtual keys over the step's frame, before it is presented. */       \
    WIRING(drawVirtualKeys, void (*)())                                                         \
    /* Draws a dialog form that stays open over the game, after the virtual keys; true when */  \
    /* it drew one: the frame is then presented even while the draw events are off. */          \
    WIRING(drawWindowForms, bool (*)())                                                         \
    WIRING(debugPoll, void (*)())                                                               \
    /* One step of a display reset; final for the last one. */                                  \
    WIRING(displayResetStep, void (*)(bool final))                                              \
    /* at a restart */                                                                          \
    WIRING(postGamepadDiscovered, void (*)())                                                   \
    /* for the debugger link */                                                                 \
    WIRING(noteRestart, void (*)())
struct FrameTickHooks
{
    FRAME_TICK_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern FrameTickHooks g_frameTickHooks;

// Fills every wiring member (FrameTickServices.cpp). An audio tick put in place before (a test
// counting ticks) is kept.
void FrameTick_FillServices();
// "the frame tick's services lack: ..." for the empty wiring members; empty when none is.
std::string FrameTick_MissingServices();

// The clock of the tick and the step (the hook's, else the runner's microsecond clock).
int64_t FrameTick_Now();

// The last-step time and the start of the counted second become now; the frame count and the
// measured rate become 0; the start of the previous step becomes now (Run_Start).
void ResetFrameTiming();

// One pass of the main loop; returns the frames per second it paced to.
int FrameTick(const FrameTickContext& context);

// Deletes objects of the collector's recycled lists while the budget (microseconds) lasts,
// checking the time after every eighth deletion; returns what is left of the budget.
int64_t FreeDeadObjectsFor(int64_t budget);

}  // namespace runner
