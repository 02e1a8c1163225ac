// The collector's own state, shared by its files (GarbageCollector.cpp, GCThread.cpp): the object
// table and mark bitmap, the mark stack, the five generation records, the collection state and
// the hand-off to the collector's thread. Not for use outside the collector.
//
// Thread: main thread, except the fields marked as shared with the collector's thread.
#pragma once

#include "Files/Code/GarbageCollector.h"
#include "Files/Code/VKObjectBase.h"
#include "Platform/OpenHashMap.h"
#include "Platform/Thread.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

class VKObjectBase;

namespace gc
{

using RememberedSet = OpenHashMap<VKObjectBase*, VKObjectBase*>;

constexpr int kInitialTableCapacity = 128;
constexpr int kRememberedSetCapacity = 16;
constexpr float kInitialFreedRatio = 4096.0f;

// One generation's record.
struct GCGeneration
{
    RememberedSet remembered{kRememberedSetCapacity};
    std::vector<VKObjectBase*> roots;  // extra roots of one collection
    int number = 0;
    int lowestIndex = INT_MAX;  // lowest object-table index of its objects
    int highestIndex = -1;      // highest index
    int lastStep = -1;          // step number of its last collection
    int baselineTouched = 0;
    int baselineFreed = 0;
    int touched = 0;  // objects marked by its last collection
    int freed = 0;    // objects freed by its last collection
    float freedRatio = kInitialFreedRatio;
    int64_t time = 0;  // microseconds spent in its last collection

    void ExtendIndexRange(int index)
    {
        if (index < lowestIndex)
        {
            lowestIndex = index;
        }
        if (index > highestIndex)
        {
            highestIndex = index;
        }
    }
    void ClearIndexRange()
    {
        lowestIndex = INT_MAX;
        highestIndex = -1;
    }
};

struct MarkEntry
{
    VKObjectBase* object;  // null when the object left the table while on the stack
    uint8_t force;
};

// The per-kind recycle lists the thread fills (linked through next and previous).
struct RecycleList
{
    VKObjectBase* head = nullptr;
    VKObjectBase* tail = nullptr;
};

struct CollectorState
{
    // An empty table of 128 entries whose free-index stack gives index 0 first.
    CollectorState();

    // ---- Object table ----
    std::vector<VKObjectBase*> table;  // capacity entries, empty ones null
    std::vector<int> freeIndices;      // the free-index stack; top at the back
    int liveCount = 0;
    int scanHint = 0;
    std::vector<uint32_t> bitmap;  // one bit per entry

    // ---- Mark stack ----
    std::vector<MarkEntry> markStack;
    size_t markProcessed = 0;

    // ---- Generations and the collection ----
    GCGeneration generations[kGCGenerationCount];
    bool automatic = true;
    int64_t sliceBudget = 100;
    bool inProgress = false;
    int collecting = 0;  // the generation being collected
    int sweepStart = 0;  // the sweep range [sweepStart, sweepEnd); empty when equal
    int sweepEnd = 0;
    int nextGeneration = 0;
    int step = 0;  // "gc_frame"
    int lastCollected = 0;
    bool collectedThisStep = false;
    bool requested = false;
    bool headless = false;
    float markQuota = 0.0f;
    int previousLiveCount = -1;
    GCServiceRootsHook serviceRoots = nullptr;

    // ---- Hand-off to the collector's thread ----
    std::vector<VKObjectBase*> batch;  // dead objects for the thread; main thread while idle
    size_t handed = 0;                 // objects of the batch the thread frees
    // Shared with the thread: a batch is pending while done < posted.
    std::atomic<uint32_t> posted{0};
    std::atomic<uint32_t> done{0};
    // Filled by the thread while a batch is pending, emptied by the main thread afterwards.
    GCDeferredRelease deferred;
    RecycleList recycled[kObjectKindCount];
    std::atomic<int64_t> collectionTime{0};  // the thread's last working time
    std::atomic<bool> threadWanted{true};
    bool threadInUse = false;  // copied at each sweep from wanted and running
    std::atomic<double> gameSpeed{30.0};
    // The collector's thread; null before GCStartThread and after GCStopThread.
    std::unique_ptr<Thread> thread;
};

// The one collector, made on first use and kept until the process ends.
CollectorState& State();

// True while a batch handed to the thread is not finished.
inline bool BatchPending(const CollectorState& s)
{
    return s.done.load(std::memory_order_acquire) < s.posted.load(std::memory_order_acquire);
}
// Waits until the thread finished every batch handed to it.
void WaitForThread(CollectorState& s);
// Takes back what the thread left: recycled objects into the free lists, deferred releases of
// values and arrays, released value slots. Only while no batch is pending.
void ProcessThreadResults(CollectorState& s);
// Hands the batch to the thread (posted + 1); an empty batch sets the thread's time to 0.
void HandOffBatch(CollectorState& s);
// The thread's work on the handed batch: frees the contents of each object and puts recycled
// kinds on their recycle lists. Runs on the thread, or on the main thread when the thread is
// gone.
void FreeBatch(CollectorState& s);
// True while the collector's thread is running.
bool ThreadRunning(const CollectorState& s);

}  // namespace gc
}  // namespace runner
