// Host clock over CLOCK_MONOTONIC, sleeps over clock_nanosleep with an absolute deadline.
#include "Host/Clock.h"

#include <time.h>

#include <cerrno>
#include <cstdint>

namespace runner::host
{

namespace
{

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

int64_t toNanoseconds(const timespec& ts)
{
    return static_cast<int64_t>(ts.tv_sec) * kNanosecondsPerSecond + ts.tv_nsec;
}

}  // namespace

int64_t counterFrequency()
{
    timespec ts{};
    return clock_gettime(CLOCK_MONOTONIC, &ts) == 0 ? kNanosecondsPerSecond : 0;
}

int64_t counterNow()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return toNanoseconds(ts);
}

uint64_t tickCountMilliseconds()
{
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0)
    {
        clock_gettime(CLOCK_REALTIME, &ts);
    }
    return static_cast<uint64_t>(toNanoseconds(ts) / 1'000'000);
}

void sleepMicroseconds(int64_t microseconds)
{
    if (microseconds <= 0)
    {
        return;
    }
    // About 290 years; keeps the deadline arithmetic inside 64 bits.
    constexpr int64_t kLongestSleep = INT64_MAX / 4000;
    if (microseconds > kLongestSleep)
    {
        microseconds = kLongestSleep;
    }
    // An absolute deadline lets an interrupted sleep resume without drifting.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const int64_t target = toNanoseconds(deadline) + microseconds * 1000;
    deadline.tv_sec = static_cast<time_t>(target / kNanosecondsPerSecond);
    deadline.tv_nsec = static_cast<long>(target % kNanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR)
    {}
}

}  // namespace runner::host
