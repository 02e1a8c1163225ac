/*
 * Records timed, coloured spans in the fixed array of g_frameMarkers, with a stack of array
 * indices for their nesting. A push appends a span and a pop stamps the end of the innermost one;
 * opening a frame rewinds the counts and leaves old entries to be overwritten.
 */
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"

#include "Platform/Timing.h"

namespace runner
{

FrameMarkerState g_frameMarkers;

namespace
{

constexpr uint32_t kTotalColour = 0xFF000080;

int64_t Now()
{
    return g_frameMarkers.clock != nullptr ? g_frameMarkers.clock() : GetTimeMicroseconds();
}

}  // namespace

void FrameMarkers_Reset()
{
    FrameMarkerState& f = g_frameMarkers;
    f.markerCount = 0;
    f.depth = 0;
    f.open = false;
}

void FrameMarkers_Open()
{
    FrameMarkerState& f = g_frameMarkers;
    // Set before "Total" is pushed below: FrameMarkers_Push opens a frame when none is open, so
    // the two would otherwise call each other without end.
    f.open = true;
    f.depth = 0;
    f.frameStart = Now();
    f.markerCount = 0;
    f.textureBinds = 0;
    f.batchFlushes = 0;
    FrameMarkers_Push(kTotalColour, "Total");
}

void FrameMarkers_Push(uint32_t colour, const char* name)
{
    FrameMarkerState& f = g_frameMarkers;
    if (!f.open)
    {
        FrameMarkers_Open();
    }
    if (f.markerCount >= kFrameMaxMarkers)
    {
        return;
    }
    FrameMarker& m = f.markers[f.markerCount];
    m.start = Now();
    // Until it is popped, a marker reads as zero long.
    m.end = m.start;
    m.colour = colour;
    m.name = name;
    f.stack[f.depth++] = f.markerCount++;
}

void FrameMarkers_Pop()
{
    FrameMarkerState& f = g_frameMarkers;
    if (f.depth > 0)
    {
        f.markers[f.stack[--f.depth]].end = Now();
    }
}

void FrameMarkers_Close()
{
    FrameMarkerState& f = g_frameMarkers;
    if (!f.open)
    {
        FrameMarkers_Open();
    }
    FrameMarkers_Pop();
    f.depth = 0;
    f.open = false;
}

void FrameMarkers_SetClock(int64_t (*now)())
{
    g_frameMarkers.clock = now;
}

}  // namespace runner
