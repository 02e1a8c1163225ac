// The brackets that measured code puts around its work for the frame profiler, and what they
// need: the profiler's active flag, the entry kinds and the runner sections. The profiler itself
// (Files/Debug/Profiler.h) fills the probe before it raises the flag, so that a bracket reaches
// it only while it runs; code below it measures itself without depending on it.
//
// Main thread only.
#pragma once

#include "Files/Code/CodeGates.h"

namespace runner
{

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

// Where a bracket sends its push and pop: the profiler's own Push and Pop, set by the profiler
// whenever it raises g_profilerActive, so both are set while the flag is.
struct ProfilerProbe
{
    void (*push)(int kind, int index) = nullptr;
    void (*pop)() = nullptr;
};
inline ProfilerProbe g_profilerProbe;

// Brackets timed work while profiling: pushes (kind, index) at construction, pops at the end of
// scope, also when a script error unwinds through it. Nothing happens while the profiler is off.
class ProfilerScope
{
public:
    ProfilerScope(int kind, int index) : pushed_(g_profilerActive)
    {
        if (pushed_) [[unlikely]]
        {
            g_profilerProbe.push(kind, index);
        }
    }
    ~ProfilerScope()
    {
        // A pause in between stopped measuring; the next frame start drops the open marker.
        if (pushed_ && g_profilerActive) [[unlikely]]
        {
            g_profilerProbe.pop();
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
