// The frame profiler: where each frame's time goes, as a call tree of timed entries.
//
// Code that wants to be measured brackets its work with Profiler::Push (kind, index) and
// Profiler::Pop while Profiler::Active(): kind 0 a built-in (its index), 1 script or event code
// (its code index), 6 a runner section (kProfilerSection*). Pushes nest; each entry keeps a call
// count, a microsecond total and its time this frame, and the time the profiler spends in its
// own bookkeeping is subtracted from every measurement. The results leave as a text report
// ("-profiledump": periodically and at exit) and as typed values for the debugger link, with a
// per-frame sample stream.
//
// Main thread only; another thread may only pause it.
#pragma once

#include "Files/Code/ProfilerScope.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace runner
{

class IBuffer;

class Profiler
{
public:
    // The microsecond clock (null: GetTimeMicroseconds); tests hand in a fake one.
    using Clock = int64_t (*)();
    static void SetClock(Clock clock);

    // Starts the profiler when the main loop is entered: with a dump file it is enabled at once
    // and writes its report every intervalSeconds (0: only at exit); without one only the
    // debugger link enables it, and per-frame samples are collected (older data files only).
    // The report names the game by the path of its data file.
    static void Init(const char* dumpFile, int intervalSeconds, std::string_view gamePath);
    // Returns the previous active flag when switching on, else false.
    static bool Enable(bool on);
    static void Pause(bool on);
    // Whether callers push and pop at all.
    static bool Active() { return g_profilerActive; }

    static void StartFrame();
    static void EndFrame();
    static void BeginStep();
    static void EndStep();
    static void Push(int kind, int index);
    static void Pop();

    // The debugger link's request: totals, the entry tree and the samples, then a reset.
    static void WriteToBuffer(IBuffer* buffer);
    // Writes the text report to the dump file.
    static void Dump();
    static void DumpAtExit();
    static void Free();

    // The profiler's own time of the previous frame, published at each frame start; the frame
    // tick subtracts it from its frame-time measurement while profiling.
    static int64_t PublishedOwnTime();
    // "HandleCollision" ... "End_Frame"; null outside the table.
    static const char* SectionName(int section);
    // The platform name of an OS type code, "?" beyond the table.
    static const char* PlatformName(int osType);
};

}  // namespace runner
