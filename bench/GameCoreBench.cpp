// Game code through game/core against the same work written on the runtime's own calls: an
// event handler that reads ten variables of its instance, adds one to each and writes it back,
// then clamps the last through the clamp built-in. The game/core handler is a real row
// (GAME_EVENT: its context frame, variables by slot, the built-in by slot); the reference sets
// the same self and other, links the same call frame, reads (raising on a variable never set)
// and writes by id with GetObjectVariable / SetObjectVariable and calls the built-in with
// CallBuiltinByIndex. Both are
// called through a function pointer, as the dispatcher calls a row, the two timed in alternating
// slices. The target: game/core within 1.15 times the reference.
#include "game/core/Game.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CallForms.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Function_Math.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"

#include "Interleaved.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace game
{

// The benchmark's object type: outside the game's table, so its row is never part of a game.
inline constexpr Obj bench_game_core{1000000};

// Ten variables up by one, the last one clamped.
GAME_EVENT(bench_game_core, Step, 0)
{
    self["bench_v0"_v] = self["bench_v0"_v] + Value(1);
    self["bench_v1"_v] = self["bench_v1"_v] + Value(1);
    self["bench_v2"_v] = self["bench_v2"_v] + Value(1);
    self["bench_v3"_v] = self["bench_v3"_v] + Value(1);
    self["bench_v4"_v] = self["bench_v4"_v] + Value(1);
    self["bench_v5"_v] = self["bench_v5"_v] + Value(1);
    self["bench_v6"_v] = self["bench_v6"_v] + Value(1);
    self["bench_v7"_v] = self["bench_v7"_v] + Value(1);
    self["bench_v8"_v] = self["bench_v8"_v] + Value(1);
    self["bench_v9"_v] = self["bench_v9"_v] + Value(1);
    self["bench_v9"_v] = clamp(self["bench_v9"_v], 0, 1e12);
}

}  // namespace game

namespace
{

using namespace runner;

constexpr const char* kNames[] = {"bench_v0", "bench_v1", "bench_v2", "bench_v3", "bench_v4",
                                  "bench_v5", "bench_v6", "bench_v7", "bench_v8", "bench_v9"};
constexpr int kVariables = 10;

std::array<int32_t, kVariables> g_ids{};
int g_clamp = -1;

RValue Real(double d)
{
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

// The same handler on the runtime's calls.
void DirectHandler(VKObjectBase* self, VKObjectBase* other)
{
    ScopedStackTraceFrame frame("kfl_Object_bench_game_core_Step_0", -1);
    VKObjectBase* const savedSelf = g_currentSelf;
    VKObjectBase* const savedOther = game::g_other;
    g_currentSelf = self;
    game::g_other = other;
    RValue value{};
    // A read of a variable the instance never set raises, as compiled code's reads do.
    const auto read = [&](int32_t id) {
        if (!GetObjectVariable(self, id, kNoArrayIndex, &value, false, false) ||
            GetValueKind(&value) == kKindUnset)
        {
            ReportRuntimeError("Variable Get %d (%d, %d)", -1, id, kNoArrayIndex);
        }
    };
    for (int i = 0; i < kVariables; ++i)
    {
        read(g_ids[i]);
        const RValue next = Real(ValueToReal(&value) + 1);
        SetObjectVariable(self, g_ids[i], kNoArrayIndex, &next);
    }
    read(g_ids[kVariables - 1]);
    RValue low = Real(0);
    RValue high = Real(1e12);
    RValue* args[] = {&value, &low, &high};
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(self, other, &result, 3, g_clamp, args);
    SetObjectVariable(self, g_ids[kVariables - 1], kNoArrayIndex, &result);
    g_currentSelf = savedSelf;
    game::g_other = savedOther;
}

// One object type, a running room with one instance holding the ten variables (all 0), the
// math built-ins registered, and the slots of game/core bound as the loader binds them.
class World
{
public:
    World()
    {
        Object_Init();
        Object_Create(0);
        Object_LinkParents();
        g_runningRoom = &room_;
        instance_ = room_.CreateInstance(0.0f, 0.0f, 0, 0);
        FreeBuiltinFunctions();
        InitMathFunctions();
        FindFunctionId("clamp", &g_clamp);
        game::g_builtinSlot<"clamp">.slot.id = g_clamp;
        const std::array<game::NameRecord*, kVariables> slots = {
            &game::g_variableSlot<"bench_v0">.slot, &game::g_variableSlot<"bench_v1">.slot,
            &game::g_variableSlot<"bench_v2">.slot, &game::g_variableSlot<"bench_v3">.slot,
            &game::g_variableSlot<"bench_v4">.slot, &game::g_variableSlot<"bench_v5">.slot,
            &game::g_variableSlot<"bench_v6">.slot, &game::g_variableSlot<"bench_v7">.slot,
            &game::g_variableSlot<"bench_v8">.slot, &game::g_variableSlot<"bench_v9">.slot,
        };
        for (int i = 0; i < kVariables; ++i)
        {
            g_ids[i] = FindOrAddVariableId(kNames[i]);
            slots[i]->id = g_ids[i];
            const RValue zero = Real(0);
            SetObjectVariable(instance_, g_ids[i], kNoArrayIndex, &zero);
        }
    }
    ~World()
    {
        FreeBuiltinFunctions();
        DeleteAllInstances();
        Object_Free();
        g_runningRoom = nullptr;
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    CInstance* Instance() const { return instance_; }

    // The sum of the ten variables.
    double Sum() const
    {
        double sum = 0;
        for (int i = 0; i < kVariables; ++i)
        {
            RValue value{};
            GetObjectVariable(instance_, g_ids[i], kNoArrayIndex, &value, false, false);
            sum += ValueToReal(&value);
        }
        return sum;
    }

private:
    CGameRoom room_;
    CInstance* instance_ = nullptr;
};

using Handler = void (*)(VKObjectBase*, VKObjectBase*);

// The game/core row, found among the registered rows by its name.
Handler GameCoreRow()
{
    for (const game::RowDecl& row : game::GameRows())
    {
        if (std::string_view(row.name) == "kfl_Object_bench_game_core_Step_0")
        {
            return reinterpret_cast<Handler>(row.function);
        }
    }
    return nullptr;
}

// The two in alternating slices of 200 calls; each side's figure is its fastest slice, and
// core_over_runtime the ratio of the two.
void BM_GameCoreOverRuntimeCalls(benchmark::State& state)
{
    const Handler row = GameCoreRow();
    if (row == nullptr)
    {
        state.SkipWithError("the game/core row is not registered");
        return;
    }
    World world;
    CInstance* instance = world.Instance();
    Handler volatile core = row;
    Handler volatile direct = &DirectHandler;
    // One call of each first: the ten variables must each have gone up by one, then by two.
    core(instance, instance);
    const bool coreAdds = world.Sum() == kVariables;
    direct(instance, instance);
    if (!coreAdds || world.Sum() != 2 * kVariables)
    {
        state.SkipWithError("one call did not add one to each of the ten variables");
        return;
    }
    bench::Interleaved timing(200);
    for (auto _ : state)
    {
        timing.Slice([&] { core(instance, instance); }, [&] { direct(instance, instance); });
    }
    benchmark::DoNotOptimize(world.Sum());
    timing.Report(state, "core", "runtime", "core_over_runtime");
}
BENCHMARK(BM_GameCoreOverRuntimeCalls)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
