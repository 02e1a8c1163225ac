// The collector's thread, "GC Thread", and the hand-off of dead objects between it and the main
// thread.
//
// The main thread fills the batch and then raises the posted counter; the thread frees the
// contents of the batch's objects, then raises the done counter. A batch is pending while
// done < posted; the main thread touches the batch, the deferred-release list and the recycle
// lists only when nothing is pending. The counters are atomics: the raise publishes everything
// written before it (release), and the reader of a counter sees it (acquire).
#include "Files/Code/GCState.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Thread.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <thread>

namespace runner
{
namespace gc
{

namespace
{

constexpr double kSleepShrinkFactor = 0.7;
constexpr double kSleepGrowthFactor = 0.02;
constexpr int64_t kSleepCap = 40000;
constexpr int kThreadPriorityNormal = 1;

bool IsRecycledKind(int32_t kind)
{
    return kind == kObjectKindStruct || kind == kObjectKindAccessor || kind == kObjectKindMethod ||
           kind == kObjectKindProperty;
}

int64_t ThreadMain(Thread* thread)
{
    CollectorState& s = State();
    bool firstPass = true;
    int64_t previousNow = 0;
    double sleep = 0.0;
    while (!thread->StopRequested())
    {
        const int64_t now = GetTimeMicroseconds();
        const bool pending = BatchPending(s);
        int64_t deadline = -1;
        if (!firstPass)
        {
            double fps = s.gameSpeed.load(std::memory_order_relaxed);
            if (fps < 2.0)
            {
                fps = 1.0;
            }
            const auto frameTime = static_cast<int64_t>(1000000.0 / fps);
            const int64_t wait = pending ? std::min(now - previousNow, frameTime) : frameTime;
            deadline = now + std::min(wait, kSleepCap);
        }
        if (pending)
        {
            // Memory this thread cannot have stops it at an object it has not touched: the main
            // thread frees the rest of the batch as it takes the batch back, and this thread goes
            // on with the next one.
            try
            {
                FreeBatch(s);
            }
            catch (const std::bad_alloc&)
            {
                std::fprintf(stderr,
                             "GC Thread: Memory allocation failed: Attempting to allocate %llu "
                             "bytes\n",
                             static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
                std::fflush(stderr);
            }
            s.done.fetch_add(1, std::memory_order_release);
        }
        if (deadline >= 0)
        {
            const int64_t after = GetTimeMicroseconds();
            s.collectionTime.store(after - now, std::memory_order_relaxed);
            const auto remaining = static_cast<double>(deadline - after);
            sleep = kSleepShrinkFactor * remaining < sleep
                        ? kSleepShrinkFactor * remaining
                        : sleep + (remaining - sleep) * kSleepGrowthFactor;
            sleep = std::max(sleep, 0.0);
            WaitMicroseconds(static_cast<int64_t>(sleep), false);
        }
        previousNow = now;
        firstPass = false;
    }
    return 0;
}

}  // namespace

bool ThreadRunning(const CollectorState& s)
{
    return s.thread != nullptr && s.thread->IsRunning() && !s.thread->StopRequested();
}

void FreeBatch(CollectorState& s)
{
    for (; s.batchFreed < s.handed; ++s.batchFreed)
    {
        VKObjectBase* object = s.batch[s.batchFreed];
        // Kinds that are not recycled delete themselves here: read the kind first.
        const int32_t kind = object->objectKind;
        object->FreeContentsOnGCThread(&s.deferred);
        if (IsRecycledKind(kind))
        {
            RecycleList& list = s.recycled[kind];
            object->next = nullptr;
            object->previous = list.tail;
            if (list.tail != nullptr)
            {
                list.tail->next = object;
            }
            else
            {
                list.head = object;
            }
            list.tail = object;
        }
    }
}

void HandOffBatch(CollectorState& s)
{
    if (s.batch.empty())
    {
        s.collectionTime.store(0, std::memory_order_relaxed);
        return;
    }
    s.handed = s.batch.size();
    s.posted.fetch_add(1, std::memory_order_release);
}

void WaitForThread(CollectorState& s)
{
    while (BatchPending(s))
    {
        if (s.thread == nullptr || !s.thread->IsRunning())
        {
            // No thread to finish the batch (it was stopped): free it here.
            FreeBatch(s);
            s.done.store(s.posted.load(std::memory_order_acquire), std::memory_order_release);
            break;
        }
        std::this_thread::yield();
    }
}

void ProcessThreadResults(CollectorState& s)
{
    // What the thread could not free for want of memory is freed here.
    FreeBatch(s);
    for (int kind = 0; kind < kObjectKindCount; ++kind)
    {
        RecycleList& list = s.recycled[kind];
        if (list.head == nullptr)
        {
            continue;
        }
        VKObjectBase*& freeList = g_objectFreeLists[kind];
        list.tail->next = freeList;
        if (freeList != nullptr)
        {
            freeList->previous = list.tail;
        }
        list.head->previous = nullptr;
        freeList = list.head;
        list = RecycleList{};
    }

    auto& values = s.deferred.values;
    for (size_t i = values.size(); i-- > 0;)
    {
        RValue* value = values[i].value;
        switch (GetValueKind(value))
        {
            case kKindArray:
                if (value->arr != nullptr)
                {
                    value->arr->DecRef();
                }
                break;
            case kKindString:
                FreeValue(value);
                break;
            default:
                WriteDebugConsole("Invalid rval found in decref list\n");
                break;
        }
        value->i64 = 0;
        value->flags = 0;
        value->kind = kKindUnset;
        if (values[i].returnSlot == 1)
        {
            ReleaseValueSlot(value);
        }
    }

    auto& arrays = s.deferred.arrays;
    for (size_t i = arrays.size(); i-- > 0;)
    {
        if (arrays[i] == nullptr)
        {
            WriteDebugConsole("NULL array found in free list\n");
            continue;
        }
        delete arrays[i];
    }

    SpliceReleasedValueSlots(s.deferred.slots);
    s.batch.clear();
    s.handed = 0;
    s.batchFreed = 0;
    values.clear();
    arrays.clear();
}

}  // namespace gc

void GCStartThread()
{
    gc::CollectorState& s = gc::State();
    if (s.thread != nullptr && s.thread->IsRunning())
    {
        return;
    }
    Timing_Init();
    s.thread = std::make_unique<Thread>();
    if (!Thread::Start(s.thread.get(), gc::ThreadMain, nullptr, "GC Thread",
                       gc::kThreadPriorityNormal))
    {
        s.thread.reset();
    }
}

void GCStopThread()
{
    gc::CollectorState& s = gc::State();
    if (s.thread == nullptr)
    {
        return;
    }
    gc::WaitForThread(s);
    s.thread->RequestStop();
    s.thread->Join();
    s.thread.reset();
    gc::WaitForThread(s);
    gc::ProcessThreadResults(s);
    s.threadInUse = false;
}

bool GCThreadRunning()
{
    return gc::ThreadRunning(gc::State());
}

void GCSetThreadWanted(bool wanted)
{
    gc::State().threadWanted.store(wanted, std::memory_order_relaxed);
}

void GCSetGameSpeed(double framesPerSecond)
{
    gc::State().gameSpeed.store(framesPerSecond, std::memory_order_relaxed);
}

}  // namespace runner
