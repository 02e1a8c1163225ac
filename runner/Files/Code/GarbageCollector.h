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

#include "Files/Code/GCState.h"
#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"

#include <cstdint>
#include <vector>

namespace runner
{

// The object table, the generation records, the barrier owner stack and the deferred-release
// list are GCState.h; registration, pushes on the mark stack and the write barrier are the object
// base's (VKObjectBase.h). This is the collection cycle on top of them.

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

// The hook that reports them (GCServiceRootsHook).
void GCSetServiceRootsHook(GCServiceRootsHook hook);

// ---- The gc_* built-ins ------------------------------------------------------------------------

// Registers gc_collect, gc_enable, gc_is_enabled, gc_get_stats, gc_target_frame_time and
// gc_get_target_frame_time.
void InitGCFunctions();

// ---- The collector's own files: the cycle and the thread's hand-off -------------------------

namespace gc
{
// Waits until the thread finished every batch handed to it.
void WaitForThread(CollectorState& s);
// Takes back what the thread left: frees the objects of the batch it could not free for want of
// memory, then moves recycled objects into the free lists, does the deferred releases of values
// and arrays, and splices the released value slots. Only while no batch is pending.
void ProcessThreadResults(CollectorState& s);
// Hands the batch to the thread (posted + 1); an empty batch sets the thread's time to 0.
void HandOffBatch(CollectorState& s);
// The thread's work on the handed batch: frees the contents of each object not yet freed and
// puts recycled kinds on their recycle lists. Runs on the thread, or on the main thread when the
// thread is gone or stopped short. std::bad_alloc leaves the object it met whole and unfreed.
void FreeBatch(CollectorState& s);
// True while the collector's thread is running.
bool ThreadRunning(const CollectorState& s);
}  // namespace gc

}  // namespace runner
