// The microsecond clock over the host's monotonic counter, and the precise waits.
#include "Platform/Timing.h"

#include "Host/Clock.h"

#include <algorithm>
#include <atomic>

namespace runner
{

namespace
{

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr int64_t kLongestWait = 3'000'000;
constexpr int kDefaultSleepMargin = 10;
// Within the margin a pumped wait keeps pumping messages, napping between looks at the clock
// for at most the poll interval; only the last stretch before the target is spent spinning,
// since a sleep may end that much after its deadline.
constexpr int64_t kPollInterval = 1000;
constexpr int64_t kSpinStretch = 300;

// Written once by Timing_Init before other threads start; atomics so that any thread may read.
std::atomic<int64_t> g_frequency{0};
std::atomic<int64_t> g_startCount{0};
std::atomic<int64_t> g_startCountCopy{0};
std::atomic<bool> g_timingStarted{false};

std::atomic<int> g_sleepMargin{kDefaultSleepMargin};
std::atomic<MessagePump> g_messagePump{nullptr};

}  // namespace

void Timing_Init()
{
    bool expected = false;
    if (!g_timingStarted.compare_exchange_strong(expected, true))
    {
        return;
    }
    const int64_t frequency = host::counterFrequency();
    const int64_t start = frequency != 0
                              ? host::counterNow()
                              : static_cast<int64_t>(host::tickCountMilliseconds()) * 1000;
    g_frequency.store(frequency, std::memory_order_relaxed);
    g_startCount.store(start, std::memory_order_relaxed);
    g_startCountCopy.store(start, std::memory_order_relaxed);
}

int64_t GetTimeMicroseconds()
{
    const int64_t frequency = g_frequency.load(std::memory_order_relaxed);
    const int64_t start = g_startCount.load(std::memory_order_relaxed);
    if (frequency == 0)
    {
        return static_cast<int64_t>(host::tickCountMilliseconds()) * 1000 - start;
    }
    // Split so that a long run cannot overflow the multiply: whole seconds, then the remainder.
    const int64_t ticks = host::counterNow() - start;
    return ticks / frequency * kMicrosecondsPerSecond +
           ticks % frequency * kMicrosecondsPerSecond / frequency;
}

int64_t Timing_GetStartCount()
{
    return g_startCountCopy.load(std::memory_order_relaxed);
}

int64_t PreciseWaitSleepMilliseconds(int64_t microseconds, int marginMilliseconds)
{
    return (microseconds - int64_t{marginMilliseconds} * 1000) / 1000;
}

void PreciseWaitMicroseconds(int64_t microseconds, bool pumpMessages)
{
    if (microseconds <= 0)
    {
        return;
    }
    if (microseconds > kLongestWait)
    {
        microseconds = kLongestWait;
    }
    if (!pumpMessages)
    {
        host::sleepMicroseconds(microseconds);
        return;
    }
    const int64_t start = GetTimeMicroseconds();
    const int64_t target = start + microseconds;
    const int64_t sleep =
        PreciseWaitSleepMilliseconds(microseconds, g_sleepMargin.load(std::memory_order_relaxed));
    if (sleep > 0)
    {
        host::sleepMicroseconds(sleep * 1000);
    }
    for (;;)
    {
        if (MessagePump pump = g_messagePump.load(std::memory_order_acquire))
        {
            pump();
        }
        const int64_t now = GetTimeMicroseconds();
        if (now >= target || now < start)
        {
            return;
        }
        const int64_t left = target - now;
        if (left > kSpinStretch)
        {
            host::sleepMicroseconds(std::min(left - kSpinStretch, kPollInterval));
        }
    }
}

void WaitMicroseconds(int64_t microseconds, bool pumpMessages)
{
    PreciseWaitMicroseconds(microseconds, pumpMessages);
}

void Timing_SetSleepMargin(int milliseconds)
{
    g_sleepMargin.store(milliseconds, std::memory_order_relaxed);
}

int Timing_GetSleepMargin()
{
    return g_sleepMargin.load(std::memory_order_relaxed);
}

void Timing_SetMessagePump(MessagePump pump)
{
    g_messagePump.store(pump, std::memory_order_release);
}

MessagePump Timing_GetMessagePump()
{
    return g_messagePump.load(std::memory_order_acquire);
}

}  // namespace runner
