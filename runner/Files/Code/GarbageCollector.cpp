// The collector's cycle: collection slices (mark, dispose, sweep, promote and compact), the choice
// of the next generation, and the collector's switches. The object table it works on is
// GCState.cpp, the thread and the hand-off are GCThread.cpp, the gc_* built-ins GCBuiltins.cpp.
#include "Files/Code/GarbageCollector.h"

#include "Files/Code/CodeServices.h"
#include "Files/Code/GCState.h"
#include "Files/Code/VKObjectBase.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace runner
{
namespace gc
{

namespace
{

constexpr int kClockCheckInterval = 32;
constexpr float kQuotaGrowthWeight = 3.0f;
constexpr float kQuotaSmoothing = 0.01f;
constexpr float kGrowthLimit = 2.0f;
constexpr int kSmallCollectionObjects = 200;
constexpr int64_t kSmallCollectionMicroseconds = 500;
constexpr float kFreedRatioLimit = 4.0f;
constexpr float kFreedRatioDropLimit = 0.5f;
constexpr float kRatioGrowth = 1.1f;
constexpr float kTimeRatioLimit = 2.0f;
constexpr int kHighestAutomaticGeneration = 3;
constexpr int kMaxServiceRoots = 8;

bool IsMarked(const CollectorState& s, int index)
{
    const size_t word = static_cast<size_t>(index) >> 5;
    return word < s.bitmap.size() && (s.bitmap[word] & (1u << (index & 31))) != 0;
}

// Clears the on-stack flag of every entry not yet processed and empties the stack.
void ClearMarkStack(CollectorState& s)
{
    for (size_t i = s.markProcessed; i < s.markStack.size(); ++i)
    {
        if (VKObjectBase* object = s.markStack[i].object)
        {
            object->flags &= ~kObjectFlagOnMarkStack;
        }
    }
    s.markStack.clear();
    s.markProcessed = 0;
}

// Ends the collection without sweeping: not in progress, an empty sweep range.
void EndCollection(CollectorState& s)
{
    ClearMarkStack(s);
    s.inProgress = false;
    s.sweepStart = 0;
    s.sweepEnd = 0;
    g_gcObjectState.markingGeneration = kGCNotMarking;
    g_gcObjectState.forceMark = false;
}

// Rebuilds a sparse set (capacity above 16, count x 16 below it) at the smallest power of two
// that holds count x 1.6666666 entries, when that is not larger.
void ShrinkWhenSparse(RememberedSet& set)
{
    if (set.Capacity() <= kRememberedSetCapacity || set.Count() * 16 >= set.Capacity())
    {
        return;
    }
    int capacity = kRememberedSetCapacity;
    while (capacity < set.Count() * 1.6666666)
    {
        capacity *= 2;
    }
    if (capacity < set.Capacity())
    {
        set.Rebuild(capacity);
    }
}

void LogWrongSlot(int stored, int entry)
{
    char text[96] = {};
    std::snprintf(text, sizeof(text), "Entry in wrong slot - entry = %d, actual = %d\n", stored,
                  entry);
    WriteDebugConsole(text);
}

// True when the object's slot array holds a string or an array: their counts are shared with
// live values, so the object is freed on the main thread rather than handed to the thread.
bool SlotsHoldCountedValues(const VKObjectBase* object)
{
    if (object->slots == nullptr)
    {
        return false;
    }
    for (uint32_t i = 0; i < object->slotCount; ++i)
    {
        const uint32_t kind = GetValueKind(&object->slots[i]);
        if (kind == kKindString || kind == kKindArray)
        {
            return true;
        }
    }
    return false;
}

// Takes an object out of the table for good: weak references cleared, entry released.
void Unregister(VKObjectBase* object)
{
    object->DetachWeakRefs();
    ReleaseGCObjectEntry(object);
    object->objectTableIndex = -1;
}

// ---- The slice ---------------------------------------------------------------------------------

// Starts a collection of generation c: new collection number, sweep range over generations 0..c,
// an empty mark stack, and the remembered set of c pushed with force.
void StartCollection(CollectorState& s, int c)
{
    GCObjectState& state = g_gcObjectState;
    ++state.collectionNumber;
    s.generations[c].time = 0;
    int lowest = INT_MAX;
    int highest = -1;
    for (int g = 0; g <= c; ++g)
    {
        lowest = std::min(lowest, s.generations[g].lowestIndex);
        highest = std::max(highest, s.generations[g].highestIndex);
    }
    s.sweepStart = highest >= 0 ? lowest : 0;
    s.sweepEnd = highest >= 0 ? highest + 1 : 0;
    ClearMarkStack(s);
    s.inProgress = true;
    s.collecting = c;
    state.touched = 0;
    state.markingGeneration = c;
    for (const auto& entry : s.generations[c].remembered)
    {
        entry.key->PushMarkStack(true);
    }
}

// Processes the mark stack. False when the slice budget ran out first (the next step resumes).
bool Mark(CollectorState& s, bool forced, int64_t sliceStart)
{
    const int quotaItems = static_cast<int>(s.markQuota);
    uint32_t* bits = s.bitmap.data();
    const int bitCount = static_cast<int>(s.bitmap.size() * 32);
    int processed = 0;
    while (s.markProcessed < s.markStack.size())
    {
        const MarkEntry entry = s.markStack[s.markProcessed++];
        if (entry.object != nullptr)
        {
            g_gcObjectState.forceMark = entry.force != 0;
            entry.object->MarkDeep(bits, bitCount);
            entry.object->flags &= ~kObjectFlagOnMarkStack;
            // Marking may have grown the stack; the bitmap stays put during marking.
        }
        ++processed;
        if (!forced && processed >= quotaItems && processed % kClockCheckInterval == 0 &&
            GetTimeMicroseconds() > sliceStart + s.sliceBudget)
        {
            return false;
        }
    }
    g_gcObjectState.forceMark = false;
    s.markStack.clear();
    s.markProcessed = 0;
    return true;
}

// Calls "@@Dispose@@" once for every unreachable object of the collection that has one. True
// when any was called.
bool DisposePass(CollectorState& s, int c)
{
    bool anyCalled = false;
    for (int i = s.sweepStart; i < s.sweepEnd; ++i)
    {
        // Dispose methods may register objects (outside the range) and grow the table.
        VKObjectBase* object = s.table[static_cast<size_t>(i)];
        if (object == nullptr || IsMarked(s, i) || object->generation > c ||
            (object->flags & kObjectFlagDisposed) != 0)
        {
            continue;
        }
        RValue method{};
        object->GetDisposeMethod(&method);
        // Without the object protocol's call (a test of the runtime alone) none is called.
        if (SERVICE_FILLED(g_codeServices, callMethod) && GetValueKind(&method) == kKindObject &&
            method.obj != nullptr && method.obj->IsMethod())
        {
            // Flagged first: the method runs once even when it raises an error.
            object->flags |= kObjectFlagDisposed;
            anyCalled = true;
            RValue result{};
            SetUndefined(&result);
            g_codeServices.callMethod(object, &result, &method, 0, nullptr);
            FreeValue(&result);
        }
        FreeValue(&method);
    }
    return anyCalled;
}

// Frees the dead objects the main thread keeps, in an order that leaves every object a struct's
// "dispose" method could reach still allocated, and every dead array allocated until the counts
// held by the other dead objects are dropped.
void FreeOnMainThread(CollectorState& s, std::vector<VKObjectBase*>& dead)
{
    // Sorted by kind first: most kinds are deleted by their release, so no kind is read after.
    std::vector<VKObjectBase*> order[4];
    for (VKObjectBase* object : dead)
    {
        const int32_t kind = object->objectKind;
        const int pass = kind == kObjectKindStruct   ? 0
                         : kind == kObjectKindArray  ? 1
                         : kind == kObjectKindMethod ? 3
                                                     : 2;
        order[pass].push_back(object);
    }
    dead.clear();
    for (VKObjectBase* object : order[0])
    {
        FreeObjectNow(object, true);
    }
    for (VKObjectBase* object : order[1])
    {
        Unregister(object);
        object->FreeContentsOnGCThread(&s.deferred);
    }
    for (VKObjectBase* object : order[2])
    {
        FreeObjectNow(object, true);
    }
    for (VKObjectBase* object : order[3])
    {
        FreeObjectNow(object, true);
    }
}

// Sweeps the range: every unmarked object of generation c or below is freed (on the main thread)
// or handed to the collector's thread. Returns the number freed.
int Sweep(CollectorState& s, int c, int liveAtStart)
{
    std::vector<VKObjectBase*> mainThreadFrees;
    int seen = 0;
    int freed = 0;
    const int firstWord = s.sweepStart >> 5;
    const int lastWord = (s.sweepEnd - 1) >> 5;
    for (int w = firstWord; w <= lastWord && seen < liveAtStart; ++w)
    {
        const uint32_t bits = s.bitmap[static_cast<size_t>(w)];
        if (bits == 0xFFFFFFFFu)
        {
            seen += 32;
            continue;
        }
        const int from = std::max(w * 32, s.sweepStart);
        const int to = std::min(w * 32 + 32, s.sweepEnd);
        for (int i = from; i < to; ++i)
        {
            VKObjectBase* object = s.table[static_cast<size_t>(i)];
            if (object == nullptr)
            {
                continue;
            }
            ++seen;
            if ((bits & (1u << (i & 31))) != 0 || object->generation > c)
            {
                continue;
            }
            if (object->objectTableIndex != i)
            {
                LogWrongSlot(object->objectTableIndex, i);
                continue;
            }
            RemoveFromRememberedSets(s, object, c);
            if (object->objectKind == kObjectKindMethod || !s.threadInUse ||
                SlotsHoldCountedValues(object))
            {
                mainThreadFrees.push_back(object);
            }
            else
            {
                Unregister(object);
                s.batch.push_back(object);
            }
            ++freed;
        }
    }
    FreeOnMainThread(s, mainThreadFrees);
    if (!s.threadInUse)
    {
        ProcessThreadResults(s);
    }
    return freed;
}

// Moves each remembered set of generations c - 2 .. 0 up into the next generation's, as their
// objects are promoted.
void AdvanceRememberedSets(CollectorState& s, int c)
{
    for (int g = c - 2; g >= 0; --g)
    {
        RememberedSet& from = s.generations[g].remembered;
        RememberedSet& to = s.generations[g + 1].remembered;
        for (const auto& entry : from)
        {
            to.Insert(entry.key, entry.value);
        }
        from = RememberedSet(from.Capacity());
    }
}

// Promotes the survivors of generations below c - 1 and moves every object of the generations'
// index ranges down into the lowest free entries, rebuilding the ranges.
void PromoteAndCompact(CollectorState& s, int c)
{
    int lowest = INT_MAX;
    int highest = -1;
    for (int g = 0; g <= c; ++g)
    {
        lowest = std::min(lowest, s.generations[g].lowestIndex);
        highest = std::max(highest, s.generations[g].highestIndex);
        s.generations[g].ClearIndexRange();
    }
    if (highest < 0)
    {
        return;
    }
    int next = lowest;
    for (int i = lowest; i <= highest; ++i)
    {
        VKObjectBase* object = s.table[static_cast<size_t>(i)];
        if (object == nullptr)
        {
            continue;
        }
        if (object->generation < c - 1)
        {
            ++object->generation;
        }
        int index = i;
        if (next < i)
        {
            s.table[static_cast<size_t>(next)] = object;
            s.table[static_cast<size_t>(i)] = nullptr;
            object->objectTableIndex = next;
            index = next;
        }
        next = index + 1;
        s.generations[object->generation].ExtendIndexRange(index);
    }
    s.freeIndices.clear();
    s.scanHint = std::min(s.scanHint, next);
}

void UpdateStatistics(CollectorState& s, int c, int stepNumber, int freed)
{
    GCGeneration& gen = s.generations[c];
    const int touched = g_gcObjectState.touched;
    gen.freed = freed;
    if (gen.lastStep < 0)
    {
        gen.baselineTouched = touched;
        gen.baselineFreed = freed;
    }
    else if (stepNumber - gen.lastStep >= 2)
    {
        bool olderSince = false;
        for (int g = c + 1; g < kGCGenerationCount; ++g)
        {
            olderSince = olderSince || s.generations[g].lastStep > gen.lastStep;
        }
        if (olderSince)
        {
            gen.baselineTouched = touched;
            gen.freedRatio = touched < 1 ? kInitialFreedRatio : static_cast<float>(freed) / touched;
        }
    }
    gen.lastStep = stepNumber;
    gen.touched = touched;
}

// One slice of the collection of generation c.
void RunSlice(CollectorState& s, int c, int stepNumber, bool forced)
{
    const int64_t sliceStart = GetTimeMicroseconds();
    const int liveAtStart = s.liveCount;
    const size_t words = (s.table.size() + 31) / 32;
    if (!s.inProgress)
    {
        s.bitmap.assign(words, 0);
        StartCollection(s, c);
    }
    else if (s.bitmap.size() < words)
    {
        s.bitmap.resize(words, 0);
    }
    GCGeneration& gen = s.generations[c];
    auto spendTime = [&] { gen.time += GetTimeMicroseconds() - sliceStart; };

    // Roots of the generation, every slice.
    gen.roots.clear();
    if (s.serviceRoots != nullptr)
    {
        VKObjectBase* roots[kMaxServiceRoots] = {};
        const int count = std::min(s.serviceRoots(roots, kMaxServiceRoots), kMaxServiceRoots);
        for (int i = 0; i < count; ++i)
        {
            if (roots[i] != nullptr)
            {
                gen.roots.push_back(roots[i]);
            }
        }
    }
    for (VKObjectBase* root : gen.roots)
    {
        root->PushMarkStack(true);
    }

    // The mark quota follows the growth of the live count between slices.
    const int live = s.liveCount;
    if (s.previousLiveCount >= 0)
    {
        s.markQuota = static_cast<float>(std::max(0, live - s.previousLiveCount)) *
                          kQuotaGrowthWeight * kQuotaSmoothing +
                      (1.0f - kQuotaSmoothing) * s.markQuota;
    }
    s.previousLiveCount = live;

    if (!Mark(s, forced, sliceStart))
    {
        spendTime();
        return;
    }

    if (s.threadInUse && BatchPending(s))
    {
        if (!forced)
        {
            spendTime();
            return;
        }
        WaitForThread(s);
    }
    ProcessThreadResults(s);

    s.threadInUse = s.threadWanted.load(std::memory_order_relaxed) && ThreadRunning(s);
    g_gcObjectState.markingGeneration = kGCNotMarking;
    if (DisposePass(s, c))
    {
        // Objects revived by a Dispose method must survive: the next collection starts over.
        EndCollection(s);
        return;
    }

    const int freed = Sweep(s, c, liveAtStart);
    if (s.threadInUse)
    {
        HandOffBatch(s);
    }
    AdvanceRememberedSets(s, c);
    if (c >= 2)
    {
        PromoteAndCompact(s, c);
    }
    UpdateStatistics(s, c, stepNumber, freed);
    gen.time += GetTimeMicroseconds() - sliceStart;
    s.collectedThisStep = true;
    EndCollection(s);
}

// Chooses the generation of the next automatic collection after collecting c.
void ChooseNextGeneration(CollectorState& s, int c)
{
    GCGeneration& gen = s.generations[c];
    const int baseline = gen.baselineTouched;
    const int touched = gen.touched;
    const int freed = gen.freed;
    bool escalate = false;
    if (baseline == 0 ||
        (touched <= kSmallCollectionObjects && gen.time <= kSmallCollectionMicroseconds))
    {
        s.nextGeneration = 0;
        return;
    }
    const int baselineLive = baseline - gen.baselineFreed;
    const float growth =
        baselineLive <= 0 ? 0.0f : static_cast<float>(touched - freed) / baselineLive;
    if (growth > kGrowthLimit)
    {
        escalate = true;
    }
    else if (c < kHighestAutomaticGeneration && touched > 0)
    {
        if (gen.freedRatio == 0.0f)
        {
            escalate = true;
        }
        else
        {
            const float previousRatio = gen.freedRatio;
            gen.freedRatio *= kRatioGrowth;
            const float ratio = static_cast<float>(freed) / touched;
            escalate = ratio < kFreedRatioLimit && ratio / previousRatio < kFreedRatioDropLimit;
        }
    }
    if (!escalate && (c == 1 || c == 2) && s.generations[c - 1].time > 0 &&
        static_cast<double>(gen.time) / s.generations[c - 1].time > kTimeRatioLimit)
    {
        escalate = true;
    }
    if (!escalate)
    {
        s.nextGeneration = 0;
        return;
    }
    s.nextGeneration = c + 1;
    if (s.nextGeneration > kHighestAutomaticGeneration)
    {
        s.nextGeneration = kHighestAutomaticGeneration;
        s.generations[kHighestAutomaticGeneration].baselineTouched =
            s.generations[kHighestAutomaticGeneration].touched;
    }
}

}  // namespace

}  // namespace gc

// ------------------------------------------------------------------------------------------------
// Collections
// ------------------------------------------------------------------------------------------------

void GCCollect(int generation)
{
    gc::CollectorState& s = gc::State();
    s.collectedThisStep = false;
    if (!s.automatic && !s.requested && generation < 0)
    {
        return;
    }
    const bool forced = s.requested || generation >= 0;
    if (forced && s.inProgress)
    {
        gc::EndCollection(s);
    }
    s.requested = false;
    if (!s.inProgress)
    {
        const int chosen = generation >= 0 ? generation : s.nextGeneration;
        if (chosen >= kGCGenerationCount)
        {
            return;
        }
        s.collecting = chosen;
        for (int g = 0; g < chosen; ++g)
        {
            gc::ShrinkWhenSparse(s.generations[g].remembered);
        }
    }
    Timing_Init();
    gc::RunSlice(s, s.collecting, s.step, forced);
    if (s.inProgress)
    {
        return;
    }
    s.lastCollected = s.collecting;
    gc::ChooseNextGeneration(s, s.collecting);
    ++s.step;
}

void GCCollectAll()
{
    gc::CollectorState& s = gc::State();
    if (s.headless)
    {
        return;
    }
    const bool saved = s.automatic;
    s.automatic = true;
    GCCollect(kGCGenerationCount - 1);
    gc::WaitForThread(s);
    gc::ProcessThreadResults(s);
    s.automatic = saved;
}

void GCReset()
{
    gc::CollectorState& s = gc::State();
    gc::WaitForThread(s);
    gc::ProcessThreadResults(s);
    if (s.inProgress)
    {
        gc::EndCollection(s);
    }
    s.nextGeneration = 0;
    s.step = 0;
    // The remembered sets and index ranges stay: they describe the objects that are still alive
    // (the global object among them), and emptying them would let a later collection free live
    // objects or never see the survivors again.
    for (gc::GCGeneration& gen : s.generations)
    {
        gen.roots.clear();
        gen.baselineTouched = 0;
        gen.touched = 0;
        gen.freedRatio = gc::kInitialFreedRatio;
    }
}

void GCForgetObject(VKObjectBase* object)
{
    if (object != nullptr)
    {
        gc::RemoveFromRememberedSets(gc::State(), object, object->generation);
    }
}

void GCAddToRememberedSet(int generation, VKObjectBase* object)
{
    if (object != nullptr && generation >= 0 && generation < kGCGenerationCount)
    {
        gc::State().generations[generation].remembered.Insert(object, object);
    }
}

// ------------------------------------------------------------------------------------------------
// Switches and statistics
// ------------------------------------------------------------------------------------------------

void GCEnable(bool enabled)
{
    gc::State().automatic = enabled;
}

bool GCIsEnabled()
{
    return gc::State().automatic;
}

void GCRequestCollection()
{
    gc::CollectorState& s = gc::State();
    s.requested = true;
    s.nextGeneration = 3;
}

void GCSetTargetFrameTime(int64_t microseconds)
{
    gc::State().sliceBudget = std::max<int64_t>(0, microseconds);
}

int64_t GCGetTargetFrameTime()
{
    return gc::State().sliceBudget;
}

void GCSetHeadless(bool headless)
{
    gc::State().headless = headless;
}

void GCSetServiceRootsHook(GCServiceRootsHook hook)
{
    gc::State().serviceRoots = hook;
}

GCStats GCGetStats()
{
    const gc::CollectorState& s = gc::State();
    GCStats stats;
    if (s.collectedThisStep)
    {
        const gc::GCGeneration& gen = s.generations[s.lastCollected];
        stats.objectsTouched = gen.touched;
        stats.objectsCollected = gen.freed;
        stats.traversalTime = static_cast<double>(gen.time);
    }
    stats.collectionTime = static_cast<double>(s.collectionTime.load(std::memory_order_relaxed));
    stats.frame = s.step;
    stats.generationCollected = s.lastCollected;
    for (const VKObjectBase* object : s.table)
    {
        if (object != nullptr && object->generation >= 0 && object->generation < kGCGenerationCount)
        {
            ++stats.objectsInGeneration[object->generation];
        }
    }
    return stats;
}

bool GCIsCollecting()
{
    return gc::State().inProgress;
}

int GCGetLiveCount()
{
    return gc::State().liveCount;
}

int GCGetTableCapacity()
{
    return static_cast<int>(gc::State().table.size());
}

VKObjectBase* GCGetTableObject(int index)
{
    const gc::CollectorState& s = gc::State();
    return index >= 0 && index < static_cast<int>(s.table.size())
               ? s.table[static_cast<size_t>(index)]
               : nullptr;
}

}  // namespace runner
