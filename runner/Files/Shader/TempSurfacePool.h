// The effects manager's pool of temporary surfaces: the surfaces that filters draw a layer or a
// copy of the target into for the length of one filter pass. Surfaces of equal size are reused;
// one left unused for two frame steps is freed. The effects manager's frame counter, which its
// per-frame step advances, dates the releases. Main thread only.
#pragma once

#include <cstdint>
#include <span>

namespace runner
{

struct TempSurface
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t surface = -1;
    int32_t releasedFrame = -1;  // the frame counter when last released
    bool inUse = false;
};

// A surface of the size that is not in use: a pooled one that still exists, else a new surface
// (with a new id). -1 when no surface could be made.
int32_t EffectsManager_AcquireTempSurface(int32_t width, int32_t height);
// Gives the surface back to the pool; releasing one that is not in use only writes a warning.
void EffectsManager_ReleaseTempSurface(int32_t surface);
// Frees the surfaces that have been unused for more than one frame step or have gone, and drops
// their records (the last record takes a dropped one's place).
void EffectsManager_AgeTempSurfaces();
// Frees every pooled surface and empties the pool.
void EffectsManager_FreeTempSurfaces();
std::span<const TempSurface> EffectsManager_TempSurfaces();

// The frame counter of the effects manager: 0 at start, one more per frame step.
int32_t EffectsManager_GetFrame();
void EffectsManager_AdvanceFrame();

}  // namespace runner
