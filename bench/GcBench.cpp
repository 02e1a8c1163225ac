// The collector's hot paths over a heap of 100k live structs in generation 0: one time-boxed
// slice of the frame step's automatic collection (budget 100 us), a whole young collection in one
// go for comparison, and the write barrier's old-to-young store.
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/VKObjectBase.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace runner;

namespace
{

constexpr int kLiveObjects = 100000;

VKObjectBase* NewStruct()
{
    return AllocateObject(0, kKindUnset, kObjectKindStruct, false);
}

// A global object and root container as the data file's load leaves them, and a pinned tree of
// kLiveObjects structs (each refers to two children), made once.
std::vector<VKObjectBase*>& LiveHeap()
{
    static std::vector<VKObjectBase*> objects;
    if (!objects.empty())
    {
        return objects;
    }
    g_gcObjectState.allocGeneration = 4;
    VKObjectBase* global = NewStruct();
    CreateRootContainer(global);
    g_gcObjectState.allocGeneration = 0;
    GCAddToRememberedSet(4, global);
    objects.reserve(kLiveObjects);
    objects.push_back(NewStruct());
    AddGCRoot(objects[0]);
    for (int i = 1; i < kLiveObjects; ++i)
    {
        objects.push_back(NewStruct());
        objects[static_cast<size_t>((i - 1) / 2)]->AddPropertyObject(
            i % 2 != 0 ? "benchLeft" : "benchRight", objects.back(), 7);
    }
    return objects;
}

void BM_CollectionSlice(benchmark::State& state)
{
    LiveHeap();
    GCSetTargetFrameTime(100);
    int64_t finished = 0;
    for (auto _ : state)
    {
        GCCollect(-1);
        if (!GCIsCollecting())
        {
            // Keep the next automatic collection young, so that nothing is promoted and every
            // collection has the whole heap to mark.
            state.PauseTiming();
            GCReset();
            state.ResumeTiming();
            ++finished;
        }
    }
    state.counters["collections"] = static_cast<double>(finished);
}
BENCHMARK(BM_CollectionSlice)->Unit(benchmark::kMicrosecond);

void BM_WholeYoungCollection(benchmark::State& state)
{
    LiveHeap();
    for (auto _ : state)
    {
        GCCollect(0);
    }
}
BENCHMARK(BM_WholeYoungCollection)->Unit(benchmark::kMillisecond);

void BM_OldToYoungStore(benchmark::State& state)
{
    g_gcObjectState.allocGeneration = 3;
    VKObjectBase* old = NewStruct();
    g_gcObjectState.allocGeneration = 0;
    VKObjectBase* young = NewStruct();
    for (auto _ : state)
    {
        WriteBarrier(old, young);
        benchmark::DoNotOptimize(old);
    }
}
BENCHMARK(BM_OldToYoungStore);

}  // namespace

BENCHMARK_MAIN();
