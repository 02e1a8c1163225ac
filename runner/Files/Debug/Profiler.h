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

#include "Files/Code/CodeGates.h"

#include <cstdint>
#include <string>

namespace runner
{

class IBuffer;

// Whether callers push and pop at all: set by a frame start of an enabled, unpaused profiler,
// cleared at once by disabling or pausing it. A plain flag, so that a bracket costs one
// predictable branch while the profiler is off.
inline constexpr bool& g_profilerActive = g_codeGates.profilerActive;

// Entry kinds.
constexpr int kProfilerBuiltin = 0;
constexpr int kProfilerCode = 1;
constexpr int kProfilerSection = 6;

// The runner sections (kind 6).
enum ProfilerSection : int
{
    kSectionHandleCollision = 0,
    kSectionCollisionInstance = 1,
    kSectionComputeBoundingBox = 2,
    kSectionPreciseCollision = 3,
    kSectionHandleStep = 4,
    kSectionHandleInstanceMovement = 5,
    kSectionPhysicsWorldUpdate = 6,
    kSectionUpdateActiveLists = 7,
    kSectionHandleAlarm = 8,
    kSectionHandleMouse = 9,
    kSectionHandleOther = 10,
    kSectionParticleSystemUpdateAll = 11,
    kSectionDrawRoom = 12,
    kSectionDrawTheRoom = 13,
    kSectionGraphicsFlush = 14,
    kSectionSpriteDraw = 15,
    kSectionSpriteDrawSimple = 16,
    kSectionSoundTick = 17,
    kSectionProcessMessages = 18,
    kSectionMainloopProcess = 19,
    kSectionRoomSpeedSync = 20,
    kSectionDoAStep = 21,
    kSectionRoundTrip = 22,
    kSectionProfileCode = 23,
    kSectionTickDebugger = 24,
    kSectionStartFrame = 25,
    kSectionEndFrame = 26,
    kProfilerSectionCount = 27,
};

class Profiler
{
public:
    // The microsecond clock (null: GetTimeMicroseconds); tests hand in a fake one.
    using Clock = int64_t (*)();
    static void SetClock(Clock clock);

    // Starts the profiler when the main loop is entered: with a dump file it is enabled at once
    // and writes its report every intervalSeconds (0: only at exit); without one only the
    // debugger link enables it, and per-frame samples are collected (older data files only).
    static void Init(const char* dumpFile, int intervalSeconds);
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

// Brackets timed work while profiling: pushes (kind, index) at construction, pops at the end of
// scope, also when a script error unwinds through it. Nothing happens while the profiler is off.
class ProfilerScope
{
public:
    ProfilerScope(int kind, int index) : pushed_(Profiler::Active())
    {
        if (pushed_) [[unlikely]]
        {
            Profiler::Push(kind, index);
        }
    }
    ~ProfilerScope()
    {
        // A pause in between stopped measuring; the next frame start drops the open marker.
        if (pushed_ && Profiler::Active()) [[unlikely]]
        {
            Profiler::Pop();
        }
    }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    bool pushed_;
};

// Brackets a runner section (kProfilerSection*) while profiling.
class ProfilerSectionScope : public ProfilerScope
{
public:
    explicit ProfilerSectionScope(int section) : ProfilerScope(kProfilerSection, section) {}
};

}  // namespace runner
