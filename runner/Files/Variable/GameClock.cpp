/*
 * Steps the frame time by a fixed frame or by the measured gap between ticks.
 */
#include "Files/Variable/GameClock.h"

namespace runner
{

CGameClock g_gameClock;

void CGameClock::Reset(int64_t now)
{
    total = 0;
    reference = fixedFps > 0.0 ? now : 0;
    lastDelta = 0;
    paused = false;
}

void CGameClock::SetFPS(double fps, int64_t now)
{
    fixedFps = fps;
    Reset(now);
}

void CGameClock::Tick(int64_t now)
{
    // A fixed rate of 60 steps 16666 microseconds, the fraction dropped.
    const int64_t next =
        fixedFps > 0.0 ? reference + static_cast<int64_t>(1000000.0 / fixedFps) : now;
    lastDelta = next - reference;
    reference = next;
    // The reference has already moved on, so resuming adds no paused time.
    if (!paused)
    {
        total += lastDelta;
    }
}

double CGameClock::GetFPS() const
{
    if (fixedFps > 0.0)
    {
        return fixedFps;
    }
    if (lastDelta > 0)
    {
        return 1000000.0 / static_cast<double>(lastDelta);
    }
    return 30.0;
}

}  // namespace runner
