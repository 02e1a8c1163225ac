// FrameMarkers: the timing markers of one device frame, and its counts of texture binds and batch
// flushes, which the debug overlay shows over the frame.
//
// The scene's start opens a frame (FrameMarkers_Open) whose first marker, "Total", runs to the
// frame's close at the end of the scene; the runner brackets the stages of its step with further
// markers, and the text layer each text it draws. Marker names are not copied: they must outlive
// the frame. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

constexpr int kFrameMaxMarkers = 1024;

struct FrameMarker
{
    int64_t start = 0;  // microseconds
    int64_t end = 0;
    uint32_t colour = 0;  // vertex colour word
    const char* name = nullptr;
};

struct FrameMarkerState
{
    FrameMarker markers[kFrameMaxMarkers];
    int stack[kFrameMaxMarkers] = {};  // the open markers, innermost last
    int markerCount = 0;
    int depth = 0;
    bool open = false;
    int64_t frameStart = 0;
    int textureBinds = 0;
    int batchFlushes = 0;
    int64_t (*clock)() = nullptr;
};
extern FrameMarkerState g_frameMarkers;

// Empties the markers; no frame is open afterwards (graphics start-up).
void FrameMarkers_Reset();
// Opens the frame: its start is now, no markers, the counts cleared, "Total" open.
void FrameMarkers_Open();
// Opens a marker (at most 1024 a frame; later pushes are ignored); a push outside a frame opens
// one first.
void FrameMarkers_Push(uint32_t colour, const char* name);
// Closes the innermost open marker; nothing when none is open.
void FrameMarkers_Pop();
// Closes the frame (opening one first when none is open): the innermost open marker ends now and
// no marker stays open. The markers stay readable until the next frame opens.
void FrameMarkers_Close();

inline void FrameMarkers_CountTextureBind()
{
    ++g_frameMarkers.textureBinds;
}
inline void FrameMarkers_CountBatchFlush()
{
    ++g_frameMarkers.batchFlushes;
}

// The clock of the markers (microseconds); null: the runner's clock. For tests.
void FrameMarkers_SetClock(int64_t (*now)());

}  // namespace runner
