// Event dispatch: one event on an instance whose handler sits three generations up (the handler
// looked up, the current event and the depth set for it and the depth put back, the handler's
// code entry run through the code table's hook as the loaded game runs it), against calling the
// handler's native function directly, the two timed in alternating slices; and a Step pass over a
// room of instances.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"

#include "BoundHandlers.h"
#include "Interleaved.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

using namespace runner;

int64_t g_calls = 0;

void Handler(VKObjectBase*, VKObjectBase*)
{
    ++g_calls;
}

// Object types 0 <- 1 <- 2, the Step handler defined on 0; a running room with count instances
// of type 2.
class World
{
public:
    explicit World(int count)
    {
        // The handler record is made once the code hooks are in place, so that it has code.
        event_.owner = 0;
        event_.Load(0);
        Object_Init();
        for (int32_t i = 0; i < 3; ++i)
        {
            Object_Create(i)->parentIndex = i - 1;
        }
        FindGameObject(0)->SetEvent(kEventStep, 0, &event_);
        Object_LinkParents();
        for (int32_t i = 0; i < 3; ++i)
        {
            FindGameObject(i)->InheritEvents();
        }
        g_runningRoom = &room_;
        for (int i = 0; i < count; ++i)
        {
            g_runningRoom->CreateInstance(0.0f, 0.0f, 0, 2);
        }
    }
    ~World()
    {
        DeleteAllInstances();
        Object_Free();
        g_runningRoom = nullptr;
    }
    CInstance* First() const { return room_.active.first; }

private:
    // Code index 0 is the Step handler, bound as the loader binds it.
    bench::BoundHandlers handlers_{&Handler};
    CGameRoom room_;
    CObjectEvent event_;
};

// The two in alternating slices of 1000 calls; each side's figure is its fastest slice, and
// inherited_over_direct the ratio of the two.
void BM_InheritedEventOverDirect(benchmark::State& state)
{
    World world(1);
    CInstance* instance = world.First();
    // The dispatch must reach the handler, as the direct call does.
    const int64_t before = g_calls;
    PerformEvent(instance, instance, 2, kEventStep, 0);
    if (g_calls != before + 1)
    {
        state.SkipWithError("the event did not run its handler");
        return;
    }
    void (*volatile handler)(VKObjectBase*, VKObjectBase*) = Handler;
    bench::Interleaved timing(1000);
    for (auto _ : state)
    {
        timing.Slice([&] { PerformEvent(instance, instance, 2, kEventStep, 0); },
                     [&] { handler(instance, instance); });
    }
    benchmark::DoNotOptimize(g_calls);
    timing.Report(state, "inherited", "direct", "inherited_over_direct");
}
BENCHMARK(BM_InheritedEventOverDirect)->Iterations(20000);

void BM_PerformEventAll(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        PerformEventAll(kEventStep, 0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PerformEventAll)->Arg(100)->Arg(1000);

}  // namespace
BENCHMARK_MAIN();
