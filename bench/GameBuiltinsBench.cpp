// The game built-ins' direct entries against the work they stand for: event_inherited climbing a
// chain of three parent handlers (each handler calls it again) against calling the three
// handlers' native functions directly; and Game_InstanceExists against instance_exists called
// through its built-in id as compiled code calls it. Compare the ratios within one run.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/CObjectEvent.h"
#include "Files/Room/CGameRoom.h"

#include "BoundHandlers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{

using namespace runner;

int64_t g_calls = 0;

// The Step handler of each type: counted, then the parent's handler through event_inherited.
void Handler(VKObjectBase* self, VKObjectBase* other)
{
    ++g_calls;
    Misc_EventInherited(self, other);
}

void Counted(VKObjectBase*, VKObjectBase*)
{
    ++g_calls;
}

// Object types 0 <- 1 <- 2 <- 3, a Step handler on each of 0, 1 and 2; a running room with one
// instance of type 3.
class World
{
public:
    World()
    {
        Object_Init();
        for (int32_t i = 0; i < 4; ++i)
        {
            Object_Create(i)->parentIndex = i - 1;
        }
        for (int32_t i = 0; i < 3; ++i)
        {
            events_[i] = std::make_unique<CObjectEvent>(i, 0);
            FindGameObject(i)->SetEvent(kEventStep, 0, events_[i].get());
        }
        Object_LinkParents();
        for (int32_t i = 0; i < 4; ++i)
        {
            FindGameObject(i)->InheritEvents();
        }
        g_runningRoom = &room_;
        instance_ = room_.CreateInstance(0.0f, 0.0f, 0, 3);
        FreeBuiltinFunctions();
        InitGameFunctions();
    }
    ~World()
    {
        FreeBuiltinFunctions();
        DeleteAllInstances();
        Object_Free();
        g_runningRoom = nullptr;
    }
    CInstance* Instance() const { return instance_; }

private:
    // Code index 0, the code of all three handlers, is Handler, bound as the loader binds it.
    bench::BoundHandlers handlers_{&Handler};
    CGameRoom room_;
    std::unique_ptr<CObjectEvent> events_[3];
    CInstance* instance_ = nullptr;
};

// The running event is type 3's Step, so event_inherited starts at type 2.
void EnterStepOfType3()
{
    SetCurrentEvent({3, kEventStep, 0});
}

void BM_EventInheritedChain(benchmark::State& state)
{
    World world;
    CInstance* instance = world.Instance();
    EnterStepOfType3();
    const int64_t before = g_calls;
    Misc_EventInherited(instance, instance);
    if (g_calls != before + 3)
    {
        state.SkipWithError("event_inherited did not run the three handlers");
        return;
    }
    for (auto _ : state)
    {
        EnterStepOfType3();
        Misc_EventInherited(instance, instance);
    }
    benchmark::DoNotOptimize(g_calls);
}
BENCHMARK(BM_EventInheritedChain);

void BM_ThreeHandlersDirectly(benchmark::State& state)
{
    World world;
    CInstance* instance = world.Instance();
    void (*volatile handler)(VKObjectBase*, VKObjectBase*) = Counted;
    for (auto _ : state)
    {
        handler(instance, instance);
        handler(instance, instance);
        handler(instance, instance);
    }
    benchmark::DoNotOptimize(g_calls);
}
BENCHMARK(BM_ThreeHandlersDirectly);

void BM_GameInstanceExists(benchmark::State& state)
{
    World world;
    CInstance* instance = world.Instance();
    if (!Game_InstanceExists(instance, instance, 0))
    {
        state.SkipWithError("the instance of a descendant type was not found");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Game_InstanceExists(instance, instance, 0));
    }
}
BENCHMARK(BM_GameInstanceExists);

void BM_InstanceExistsBuiltin(benchmark::State& state)
{
    World world;
    CInstance* instance = world.Instance();
    const int index = FindBuiltinIndex("instance_exists");
    RValue target{};
    target.real = 0;
    target.kind = kKindReal;
    RValue* args[] = {&target};
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(instance, instance, &result, 1, index, args);
    if (index < 0 || GetValueKind(&result) != kKindReal || result.real != 1.0)
    {
        state.SkipWithError("instance_exists did not find the instance");
        return;
    }
    for (auto _ : state)
    {
        CallBuiltinByIndex(instance, instance, &result, 1, index, args);
        benchmark::DoNotOptimize(result.real);
    }
}
BENCHMARK(BM_InstanceExistsBuiltin);

}  // namespace
BENCHMARK_MAIN();
