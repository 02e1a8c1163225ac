// The garbage collector of script objects: generational, incremental mark and sweep.
//
// Every registered object has an entry in one object table and a bit in the mark bitmap. Objects
// are born in a generation (0 while the game runs, 4 while the data file loads); the five
// generations each keep a remembered set that the write barrier fills, so that a collection of
// the young generations needs neither a scan of the old objects nor of the whole table.
// Collections run in time-boxed slices: the frame step calls GCCollect(-1) once at its end and
// the collector marks until its slice budget is spent, then resumes at the next step. Once
// marking is complete, unreachable objects with a "@@Dispose@@" method have it called (once);
// the rest are swept, and survivors of the larger collections are promoted and compacted.
//
// The contents of dead objects are freed by the collector's thread, "GC Thread", in batches
// handed over through two counters (batches posted, batches done); what the thread may not
// release itself (strings and arrays shared with live objects) comes back to the main thread.
//
// Roots: the remembered set and the root list of the collected generation. The global object is
// entered in generation 4's remembered set when the data file loads; through its property
// "ObjectContainer" the root container holds every pinned object (AddGCRoot). Subsystems that
// keep detached service instances (layer scripts, camera scripts, the debugger) report them
// through the service-roots hook.
//
// Thread: main thread, except where a function says otherwise.
#pragma once

#include "Files/Code/RValue.h"
#include "Platform/MemoryManager.h"

#include <cstdint>
#include <vector>

namespace runner
{

class VKObjectBase;

// ---- What script objects need of the collector -------------------------------------------------
//
// - the collector state that marking reads (collection number, marking generation, force flag,
//   touched counter) and the birth generation of new objects;
// - the object table, reached through GCObjectHooks, which start out as the collector's own
//   functions (registering an object, releasing its entry, pushing on the mark stack, widening a
//   generation's index range). Object tests swap in stand-ins. With a null hook an object is
//   simply not registered (object-table index -1) and pushes go nowhere;
// - the deferred-release list that the collector's thread fills while it frees the contents of
//   dead objects, and the per-kind free lists that recycled objects go back to;
// - the write barrier and the barrier owner stack of the value operations.

// Number of collector generations and of the marking generation meaning "not marking".
constexpr int kGCGenerationCount = 5;
constexpr int kGCNotMarking = 5;

struct GCObjectState
{
    uint32_t collectionNumber = 1;          // + 1 at the start of every collection
    int allocGeneration = 0;                // generation of new objects (4 while loading)
    int markingGeneration = kGCNotMarking;  // generation being marked
    bool forceMark = false;                 // mark the next object whatever its generation
    int touched = 0;                        // objects marked in this collection
};
extern GCObjectState g_gcObjectState;

// The collector's functions behind the hooks.
namespace gc
{
int RegisterObject(VKObjectBase* object);
void ReleaseEntry(VKObjectBase* object);
void PushMarkStack(VKObjectBase* object, bool force);
void ExtendIndexRange(int generation, int index);
}  // namespace gc

// Entry points of the collector's object table and mark stack. Every member is a seam that
// starts as the collector's own function (constant-initialised, so that objects made during
// static initialisation are registered too); a test of objects without the collector replaces
// them, and a null member does nothing.
struct GCObjectHooks
{
    // Gives the object an entry and returns its index (stored by the caller).
    int (*registerObject)(VKObjectBase* object) = &gc::RegisterObject;
    // Empties the object's entry (its index back on the free-index stack).
    void (*releaseEntry)(VKObjectBase* object) = &gc::ReleaseEntry;
    // Pushes the object on the mark stack (the collector's own tests of generation and marks).
    void (*pushMarkStack)(VKObjectBase* object, bool force) = &gc::PushMarkStack;
    // Widens the index range of a generation to hold index.
    void (*extendIndexRange)(int generation, int index) = &gc::ExtendIndexRange;
};
extern GCObjectHooks g_gcObjectHooks;

// Gives object an entry in the object table: -1 when there is no table.
int RegisterGCObject(VKObjectBase* object);
// Removes object from the object table (entry emptied, index back to the free stack).
void ReleaseGCObjectEntry(VKObjectBase* object);
int GetGCAllocGeneration();
void GCExtendIndexRange(int generation, int index);

// Values and arrays whose release the collector's thread leaves to the main thread, and the
// property slots it returned; the main thread empties it after each hand-off. The main thread
// fills it too when it frees dead arrays itself, so that every count held by a dead object is
// dropped before any dead array is deleted.
struct GCDeferredRelease
{
    struct QueuedValue
    {
        RValue* value;
        uint8_t returnSlot;  // 1: value is a property slot to return after the release
    };
    ValueSlotChain slots;
    std::vector<QueuedValue> values;
    std::vector<RefDynamicArrayOfRValue*> arrays;
};

// Tells the collector that owner now refers to child; nothing when either is null.
void WriteBarrier(VKObjectBase* owner, VKObjectBase* child);
// The object into which values are being copied, or null when the owner stack is empty.
VKObjectBase* BarrierTopOwner();
// Pushes the object into which values are about to be copied.
void BarrierPushOwner(VKObjectBase* owner);
// Pops count owners; returns the count left.
int BarrierPopOwners(int count);
// Keeps owner pushed as barrier owner for a scope (popped on every path out).
class BarrierOwnerScope
{
public:
    explicit BarrierOwnerScope(VKObjectBase* owner) { BarrierPushOwner(owner); }
    ~BarrierOwnerScope() { BarrierPopOwners(1); }
    BarrierOwnerScope(const BarrierOwnerScope&) = delete;
    BarrierOwnerScope& operator=(const BarrierOwnerScope&) = delete;
};

// ---- Collections -------------------------------------------------------------------------------

// Runs one slice of a collection: generation 0-4, or -1 for the collector's own choice (the frame
// step). A request (gc_collect) or an explicit generation makes the collection forced: a
// collection in progress is abandoned and the new one runs in one go. With automatic collection
// off, GCCollect(-1) does nothing unless a collection was requested.
void GCCollect(int generation);
// A whole collection of every generation, forced, then the collector's thread is awaited and its
// results taken back. Nothing when the runner is headless.
void GCCollectAll();
// Back to the start state of a new game: the thread's results taken back, step number 0, next
// generation 0, every generation's statistics and remembered set cleared.
void GCReset();
// Removes an object that its owner frees itself from the remembered sets of generations 0 to its
// own.
void GCForgetObject(VKObjectBase* object);
// Enters an object into a generation's remembered set: the data file's load enters the global
// object into generation 4's, which makes it the root of the full collections.
void GCAddToRememberedSet(int generation, VKObjectBase* object);

// ---- The collector's thread ----------------------------------------------------------------

// Starts "GC Thread" once; later calls do nothing. Timing_Init runs first.
void GCStartThread();
// Stops and joins the thread after its current batch, and takes its results back. The runner
// itself never stops the thread (it ends with the process); tests and an orderly shutdown do.
// GCStartThread may start it again afterwards.
void GCStopThread();
bool GCThreadRunning();
// The thread's wanted switch ("MultithreadGCOn"/"MultithreadGCOff" of debug_event). The thread is
// used from the next sweep on while it is wanted and running.
void GCSetThreadWanted(bool wanted);
// The game's frames per second, which paces the thread's waits (any thread may call it).
void GCSetGameSpeed(double framesPerSecond);

// ---- Switches and statistics -----------------------------------------------------------------

// Automatic collection (gc_enable, gc_is_enabled; "-headless" switches it off).
void GCEnable(bool enabled);
bool GCIsEnabled();
// gc_collect: a forced collection of generation 3 at the end of the next frame step.
void GCRequestCollection();
// The slice budget in microseconds; negative values become 0.
void GCSetTargetFrameTime(int64_t microseconds);
int64_t GCGetTargetFrameTime();
// A headless runner skips GCCollectAll.
void GCSetHeadless(bool headless);

struct GCStats
{
    // The last collected generation's counts when a collection finished in the current step,
    // else 0.
    double objectsTouched = 0;
    double objectsCollected = 0;
    double traversalTime = 0;
    double collectionTime = 0;  // the thread's last working time, microseconds
    double frame = 0;           // the collector's step number
    double generationCollected = 0;
    int objectsInGeneration[kGCGenerationCount] = {};
};
GCStats GCGetStats();

// True from the first slice of a collection to its end.
bool GCIsCollecting();
// The number of objects in the object table.
int GCGetLiveCount();
// The table's capacity, and the object at an index (null for an empty entry or a bad index).
int GCGetTableCapacity();
VKObjectBase* GCGetTableObject(int index);

// ---- Roots of later subsystems ---------------------------------------------------------------

// Writes up to capacity objects that must survive every collection while a room is current (the
// detached instances that run layer scripts, camera scripts and debugger evaluations) and
// returns their count; 0 when no room is current.
using GCServiceRootsHook = int (*)(VKObjectBase** roots, int capacity);
void GCSetServiceRootsHook(GCServiceRootsHook hook);

// ---- The gc_* built-ins ------------------------------------------------------------------------

// Registers gc_collect, gc_enable, gc_is_enabled, gc_get_stats, gc_target_frame_time and
// gc_get_target_frame_time.
void InitGCFunctions();

}  // namespace runner
