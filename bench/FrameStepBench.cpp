// One frame step over a room of 1,000 and 10,000 instances whose object type has a Step event
// (and no other): the 25 stages, the event passes that find nothing to do, the motion stage and
// the flushes. The collector's slice is left out so that the figure is the step's own. Compare
// the two sizes within one run: the step should grow linearly with the instance count.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"

#include "BoundHandlers.h"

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

// One object type with a Step handler; a current room holding count instances of it.
class World
{
public:
    explicit World(int count)
    {
        g_frameStepHooks = FrameStepHooks{};
        g_frameStepHooks.gcCollect = [](int) {};
        // The handler record is made once the code hooks are in place, so that it has code.
        event_.owner = 0;
        event_.Load(0);
        Object_Init();
        Object_Create(0)->SetEvent(kEventStep, 0, &event_);
        ObjectLists_Build();
        g_runningRoom = &room_;
        for (int i = 0; i < count; ++i)
        {
            g_runningRoom->CreateInstance(static_cast<float>(i % 640), static_cast<float>(i / 640),
                                          0, 0);
        }
    }
    ~World()
    {
        DeleteAllInstances();
        ObjectLists_Free();
        Object_Free();
        g_runningRoom = nullptr;
        g_frameStepHooks = FrameStepHooks{};
    }

private:
    // Code index 0 is the Step handler, bound as the loader binds it.
    bench::BoundHandlers handlers_{&Handler};
    CGameRoom room_;
    CObjectEvent event_;
};

void BM_FrameStep(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    // Every instance's Step handler runs in a step.
    const int64_t before = g_calls;
    FrameStep(FrameTick_Now());
    if (g_calls != before + state.range(0))
    {
        state.SkipWithError("the step did not run every instance's handler");
        return;
    }
    for (auto _ : state)
    {
        FrameStep(FrameTick_Now());
    }
    benchmark::DoNotOptimize(g_calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
