// The collector's lower half: what an object needs of the collector when it is made, written to
// or freed. The object table and its free-index stack, the mark stack, the five generation
// records with their remembered sets, the collection state that marking and the write barrier
// read, the barrier owner stack, the deferred-release list, and the hand-off fields that the
// collector's thread shares. None of it reads an object's fields: the object base does that
// (registration, the write barrier, pushes on the mark stack) and hands the collector pointers and
// indices. The collection cycle built on it is GarbageCollector.h.
//
// Thread: main thread, except the fields marked as shared with the collector's thread.
#pragma once

#include "Files/Code/ObjectKind.h"
#include "Files/Code/RValue.h"
#include "Platform/MemoryManager.h"
#include "Platform/OpenHashMap.h"
#include "Platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

class VKObjectBase;

// Number of collector generations and of the marking generation meaning "not marking".
constexpr int kGCGenerationCount = 5;
constexpr int kGCNotMarking = 5;

// The collector state that marking reads (collection number, marking generation, force flag,
// touched counter) and the birth generation of new objects.
struct GCObjectState
{
    uint32_t collectionNumber = 1;          // + 1 at the start of every collection
    int allocGeneration = 0;                // generation of new objects (4 while loading)
    int markingGeneration = kGCNotMarking;  // generation being marked
    bool forceMark = false;                 // mark the next object whatever its generation
    int touched = 0;                        // objects marked in this collection
};
extern GCObjectState g_gcObjectState;

int GetGCAllocGeneration();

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

    // Room for that many more queued values and arrays, made before an object's contents are
    // touched: an object whose queue cannot grow (std::bad_alloc) is left whole. The lists grow
    // at least twofold, so the room made object by object costs what growing one at a time does.
    void MakeRoom(size_t moreValues, size_t moreArrays)
    {
        Grow(values, moreValues);
        Grow(arrays, moreArrays);
    }

private:
    template <typename T>
    static void Grow(std::vector<T>& list, size_t more)
    {
        if (list.size() + more > list.capacity())
        {
            list.reserve(std::max(list.size() + more, list.capacity() * 2));
        }
    }
};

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

// Writes up to capacity objects that must survive every collection while a room is current (the
// detached instances that run layer scripts, camera scripts and debugger evaluations) and
// returns their count; 0 when no room is current.
using GCServiceRootsHook = int (*)(VKObjectBase** roots, int capacity);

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
    size_t batchFreed = 0;             // of those, the ones whose contents are freed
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

inline bool InSweepRange(const CollectorState& s, int index)
{
    return index >= s.sweepStart && index < s.sweepEnd;
}
// True when the entry at index holds object.
inline bool InTable(const CollectorState& s, const VKObjectBase* object, int index)
{
    return index >= 0 && index < static_cast<int>(s.table.size()) &&
           s.table[static_cast<size_t>(index)] == object;
}

// ---- The object table ----
// Gives the object an entry and returns its index.
int RegisterObject(VKObjectBase* object);
// Empties the object's entry at index (its index back on the free-index stack); an object that
// was on the mark stack (onMarkStack) leaves it, and it leaves every remembered set.
void ReleaseEntry(VKObjectBase* object, int index, bool onMarkStack);
// Pushes the object on the mark stack; the object base has made its tests and set its flag.
void PushMarkEntry(VKObjectBase* object, bool force);
// Widens the index range of a generation to hold index.
void ExtendIndexRange(int generation, int index);
// Removes object from the remembered sets of generations 0 to highestGeneration.
void RemoveFromRememberedSets(CollectorState& s, VKObjectBase* object, int highestGeneration);

}  // namespace gc
}  // namespace runner
