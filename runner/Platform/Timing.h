// The runner's microsecond clock and its timed waits. GetTimeMicroseconds is the only time base
// of the runner: the frame tick, the game clock, the collector's pacing, audio and networking all
// read it.
//
// Thread safety: the clock and the waits may be used from any thread. Timing_Init runs once on
// the main thread before any other thread starts.
#pragma once

#include <cstdint>

namespace runner
{

// Starts the clock. Later calls do nothing: the clock is never reset.
void Timing_Init();
// Microseconds since Timing_Init.
int64_t GetTimeMicroseconds();
// The clock's start count (counter ticks, or microseconds without a counter), for seeding.
int64_t Timing_GetStartCount();

// Waits for the given time; 0 or less returns at once, more than 3 seconds is cut to 3 seconds.
// Without pumping it sleeps the whole time. With pumping it sleeps all but the sleep margin, then
// runs the message pump and polls the clock until the time is up (or the clock went back),
// napping up to a millisecond between polls and spinning only the last few hundred microseconds,
// so that a paced frame costs little processor time.
void PreciseWaitMicroseconds(int64_t microseconds, bool pumpMessages);
// The same wait; the form the frame tick and the collector's thread call.
void WaitMicroseconds(int64_t microseconds, bool pumpMessages);
// Whole milliseconds a pumped wait of the given time sleeps before it starts polling (0 or less:
// no sleep).
int64_t PreciseWaitSleepMilliseconds(int64_t microseconds, int marginMilliseconds);

// How much earlier than the target a pumped wait stops sleeping, in milliseconds (default 10).
void Timing_SetSleepMargin(int milliseconds);
int Timing_GetSleepMargin();

// Empties the window-message queue; set by the program entry once it has a window.
using MessagePump = void (*)();
void Timing_SetMessagePump(MessagePump pump);
// The pump the program entry set, null before.
MessagePump Timing_GetMessagePump();

}  // namespace runner
