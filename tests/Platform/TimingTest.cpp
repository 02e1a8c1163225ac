/*
 * Checks the microsecond clock and the waits built on it. A counting function installed as the
 * message pump shows whether a wait pumped messages, while clock readings around the call show how
 * long it lasted. Upper limits on duration are avoided because a busy machine can stretch a wait;
 * the last test measures processor time instead. Each test that reads the clock or waits first
 * calls the timing start-up, which may be repeated.
 */
#include "Platform/Timing.h"

#include <gtest/gtest.h>

#include <time.h>

#include <atomic>
#include <cstdint>

namespace timing_test
{

namespace
{

// Global because the pump is a plain function without arguments and has no other place to keep its
// count.
std::atomic<int> g_pumpCalls{0};

void CountingPump()
{
    g_pumpCalls.fetch_add(1);
}

// Installs the counting message pump for one test.
class CountingPumpInstalled
{
public:
    // Zeroes the count before installing, so calls from an earlier test are not included. The
    // destructor removes the pump even when an assertion ends the test early.
    CountingPumpInstalled()
    {
        g_pumpCalls = 0;
        runner::Timing_SetMessagePump(CountingPump);
    }
    ~CountingPumpInstalled() { runner::Timing_SetMessagePump(nullptr); }
};

}  // namespace

TEST(Timing, ClockNeverGoesBackAndIsNotReset)
{
    runner::Timing_Init();
    int64_t last = runner::GetTimeMicroseconds();
    EXPECT_GE(last, 0);
    runner::WaitMicroseconds(2000, false);
    // A second start must not restart the clock.
    runner::Timing_Init();
    for (int i = 0; i < 1000; ++i)
    {
        const int64_t now = runner::GetTimeMicroseconds();
        // Equal readings are allowed, since two calls can fall within the same microsecond.
        ASSERT_GE(now, last);
        last = now;
    }
    // The 2000 us wait came before the second start. A restarted clock would show little more than
    // the time the loop took.
    EXPECT_GE(last, 2000);
}

TEST(Timing, NothingToWaitForReturnsWithoutPumping)
{
    runner::Timing_Init();
    CountingPumpInstalled pump;
    for (int64_t t : {int64_t{0}, int64_t{-1}, int64_t{-5'000'000}})
    {
        SCOPED_TRACE(t);
        runner::PreciseWaitMicroseconds(t, true);
        runner::WaitMicroseconds(t, false);
    }
    EXPECT_EQ(g_pumpCalls.load(), 0);
}

TEST(Timing, WaitsLastAtLeastTheTimeAsked)
{
    runner::Timing_Init();
    CountingPumpInstalled pump;
    struct Case
    {
        int64_t microseconds;
        bool pump;
    };
    const Case cases[] = {{1, false}, {1500, false}, {25000, false},
                          {1, true},  {1500, true},  {25000, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.microseconds << (c.pump ? " pumped" : ""));
        // The count adds up across cases, so it is cleared before each one; otherwise the unpumped
        // checks would depend on the order of the table.
        g_pumpCalls = 0;
        const int64_t start = runner::GetTimeMicroseconds();
        runner::PreciseWaitMicroseconds(c.microseconds, c.pump);
        EXPECT_GE(runner::GetTimeMicroseconds() - start, c.microseconds);
        if (c.pump)
        {
            EXPECT_GE(g_pumpCalls.load(), 1);
        }
        else
        {
            EXPECT_EQ(g_pumpCalls.load(), 0);
        }
    }
}

TEST(Timing, PumpedWaitSleepsAllButTheMargin)
{
    struct Case
    {
        int64_t microseconds;
        int margin;
        int64_t sleep;  // at most 0: no sleep
    };
    // Whole milliseconds less the margin: 16667 us is 16 ms, and 16 - 10 = 6. The fraction is
    // dropped first, so 10999 gives 10 - 10 = 0.
    const Case cases[] = {
        {8000, 10, -2}, {16667, 10, 6}, {10000, 10, 0}, {10999, 10, 0},
        {11000, 10, 1}, {20000, 0, 20}, {999, 0, 0},    {3000000, 1, 2999},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.microseconds << " margin " << c.margin);
        const int64_t sleep = runner::PreciseWaitSleepMilliseconds(c.microseconds, c.margin);
        if (c.sleep <= 0)
        {
            // Any value at or below zero means no sleep, so the exact negative number is left
            // open.
            EXPECT_LE(sleep, 0);
        }
        else
        {
            EXPECT_EQ(sleep, c.sleep);
        }
    }
}

TEST(Timing, PumpedFrameWaitsLeaveTheProcessorMostlyIdle)
{
    // Thirty frame waits of a 60 frames-a-second game with the default margin of 10 ms: the wait
    // keeps pumping messages within the margin, but naps between polls instead of spinning, so
    // its thread uses a small part of the time it waits. Preemption on a busy machine only lowers
    // the figure.
    runner::Timing_Init();
    CountingPumpInstalled pump;
    runner::Timing_SetSleepMargin(10);
    const auto threadCpu = [] {
        timespec ts{};
        // Counts the processor time of the calling thread alone, so other threads and time spent
        // asleep do not enter the figure.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    };
    const int64_t wallStart = runner::GetTimeMicroseconds();
    const int64_t cpuStart = threadCpu();
    for (int i = 0; i < 30; ++i)
    {
        runner::PreciseWaitMicroseconds(16667, true);
    }
    const int64_t wall = runner::GetTimeMicroseconds() - wallStart;
    const int64_t cpu = threadCpu() - cpuStart;
    EXPECT_GE(wall, 30 * 16667);
    // Sleeping takes 6 ms of each 16.667 ms wait and leaves about 10.7 ms inside the margin.
    // Spinning through that would use some 64 percent of the time, well over the quarter allowed.
    EXPECT_LT(cpu, wall / 4) << "processor time " << cpu << " us of " << wall << " us waited";
    EXPECT_GE(g_pumpCalls.load(), 30) << "messages are still pumped within the margin";
}

}  // namespace timing_test
