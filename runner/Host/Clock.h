// Host clock and timed sleeps: a monotonic counter with its frequency, a millisecond tick count,
// and a sleep that lasts at least the time asked. The runtime's microsecond clock and its waits
// are built on these.
//
// Thread safety: every function may be called from any thread.
#pragma once

#include <cstdint>

namespace runner::host
{

// Ticks per second of counterNow(), or 0 when the system has no monotonic counter.
int64_t counterFrequency();
// The monotonic counter, in ticks of counterFrequency().
int64_t counterNow();
// Milliseconds of a coarse monotonic clock, for machines without a counter.
uint64_t tickCountMilliseconds();
// Suspends the calling thread for at least the given time; returns at once for 0 or less.
// Signals do not cut the sleep short.
void sleepMicroseconds(int64_t microseconds);

}  // namespace runner::host
