// Building the per-event object lists and the collision pairs (ObjectLists_Build, run when the
// game starts) for games of 1,000 to 100,000 object types, each with a Create, a Step, an Alarm,
// a Draw and one Collision event. The time per object type must stay flat as the count grows
// (compare the per-type figures within one run).
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/CObjectEvent.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

using namespace runner;

class Types
{
public:
    explicit Types(int32_t count)
    {
        g_eventCodeHooks.createCode = [](int32_t) { return static_cast<CCode*>(nullptr); };
        Object_Init();
        for (int32_t i = 0; i < count; ++i)
        {
            CGameObject* object = Object_Create(i);
            Add(object, i, kEventCreate, 0);
            Add(object, i, kEventStep, 0);
            Add(object, i, kEventAlarm, i % 12);
            Add(object, i, kEventDraw, 0);
            Add(object, i, kEventCollision, (i * 7 + 3) % count);
        }
    }
    ~Types()
    {
        ObjectLists_Free();
        Object_Free();
        g_eventCodeHooks = EventCodeHooks{};
    }

private:
    void Add(CGameObject* object, int32_t index, int32_t type, int32_t number)
    {
        events_.push_back(std::make_unique<CObjectEvent>(index, 0));
        object->SetEvent(type, number, events_.back().get());
    }

    std::vector<std::unique_ptr<CObjectEvent>> events_;
};

void BM_ObjectListsBuild(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    Types types(count);
    ObjectLists_Build();
    if (ObjectLists_Get(kEventStep, 0).size() != static_cast<size_t>(count) ||
        ObjectLists_Get(kEventDraw, 0).size() != static_cast<size_t>(count))
    {
        state.SkipWithError("the lists do not name every object type");
        return;
    }
    for (auto _ : state)
    {
        ObjectLists_Build();
        benchmark::ClobberMemory();
    }
    state.counters["seconds_per_type"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObjectListsBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
