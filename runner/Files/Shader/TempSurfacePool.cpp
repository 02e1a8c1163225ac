/*
 * Lends out surfaces by exact size and takes them back for reuse. A release stamps the current
 * frame, and the ageing pass compares that stamp with the counter to decide what to free. Records
 * of surfaces destroyed elsewhere are skipped when lending and dropped at the next ageing.
 */
#include "Files/Shader/TempSurfacePool.h"

#include "Files/Graphics/Surface.h"
#include "Platform/Console.h"

#include <vector>

namespace runner
{

namespace
{

struct Pool
{
    std::vector<TempSurface> surfaces;
    int32_t frame = 0;
};

Pool& P()
{
    static Pool pool;
    return pool;
}

}  // namespace

int32_t EffectsManager_AcquireTempSurface(int32_t width, int32_t height)
{
    for (TempSurface& t : P().surfaces)
    {
        if (!t.inUse && t.width == width && t.height == height && Surface_Exists(t.surface))
        {
            t.inUse = true;
            return t.surface;
        }
    }
    // A new surface takes a free id: an id that names no surface would give none.
    const int32_t surface = Surface_Create(width, height, -1);
    if (surface < 0)
    {
        return -1;
    }
    P().surfaces.push_back({width, height, surface, -1, true});
    return surface;
}

void EffectsManager_ReleaseTempSurface(int32_t surface)
{
    for (TempSurface& t : P().surfaces)
    {
        if (t.surface != surface)
        {
            continue;
        }
        if (t.inUse)
        {
            t.inUse = false;
            t.releasedFrame = P().frame;
        }
        else
        {
            GetErrorConsole().Output(
                "Warning: temporary surface %d released but it was not in use\n", surface);
        }
    }
}

void EffectsManager_AgeTempSurfaces()
{
    auto& list = P().surfaces;
    for (size_t i = 0; i < list.size();)
    {
        const TempSurface& t = list[i];
        // A surface released in frame 10 is kept at frames 10 and 11 and freed at 12.
        const bool fresh = t.inUse || P().frame - t.releasedFrame <= 1;
        // A record whose surface no longer exists is dropped even while marked in use.
        if (fresh && Surface_Exists(t.surface))
        {
            ++i;
            continue;
        }
        Surface_Free(t.surface, false);
        // The last record fills the gap, so i stays put and that record is checked next.
        list[i] = list.back();
        list.pop_back();
    }
}

void EffectsManager_FreeTempSurfaces()
{
    for (const TempSurface& t : P().surfaces)
    {
        Surface_Free(t.surface, false);
    }
    P().surfaces.clear();
}

std::span<const TempSurface> EffectsManager_TempSurfaces()
{
    // The span is valid until the pool next gains or loses a record.
    return P().surfaces;
}

int32_t EffectsManager_GetFrame()
{
    return P().frame;
}

void EffectsManager_AdvanceFrame()
{
    ++P().frame;
}

}  // namespace runner
