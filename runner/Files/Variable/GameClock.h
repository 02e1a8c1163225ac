// The game clock: the time of the game's frames, in microseconds. With a fixed frame rate
// (version-2 games, or game_set_speed) it steps by whole frames whatever the time; without one
// it measures the time between ticks. The frame tick advances it once a tick, on the time its own
// clock reads, which the caller passes in; sprites, skeletons, sequences and particles read its
// frame rate to play at the game's speed.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class CGameClock
{
public:
    // total 0; reference now when the rate is fixed, else 0; last delta 0; not paused.
    void Reset(int64_t now);
    // Sets the fixed rate (0 or less: measured), then Reset.
    void SetFPS(double fps, int64_t now);
    // Advances the reference by one fixed frame, or to now; total grows unless paused.
    void Tick(int64_t now);
    // The fixed rate when there is one; else 1000000 / last delta when positive; else 30.
    double GetFPS() const;

    int64_t total = 0;
    int64_t reference = 0;
    bool paused = false;
    double fixedFps = 0.0;
    int64_t lastDelta = 0;
};
extern CGameClock g_gameClock;

}  // namespace runner
