// Variable access by id on a struct: the path compiled code takes for `s.name` reads and writes,
// against the named-property path that looks the name up first. Ratios within one run matter,
// not the absolute times.
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace runner;

namespace
{

RValue Real(double d)
{
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

// A struct with count properties; returns the id of the last one.
int32_t FillStruct(VKObjectBase* s, int count)
{
    int32_t id = -1;
    for (int i = 0; i < count; ++i)
    {
        id = FindOrAddVariableId(("benchVariable" + std::to_string(i)).c_str());
        const RValue value = Real(i);
        SetObjectVariable(s, id, kNoArrayIndex, &value);
    }
    return id;
}

void BM_GetObjectVariable(benchmark::State& state)
{
    VKObjectBase* s = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    const int32_t id = FillStruct(s, static_cast<int>(state.range(0)));
    RValue out{};
    SetUndefined(&out);
    for (auto _ : state)
    {
        GetObjectVariable(s, id, kNoArrayIndex, &out, false, false);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GetObjectVariable)->Arg(4)->Arg(64);

void BM_SetObjectVariable(benchmark::State& state)
{
    VKObjectBase* s = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    const int32_t id = FillStruct(s, static_cast<int>(state.range(0)));
    double n = 0;
    for (auto _ : state)
    {
        const RValue value = Real(n);
        SetObjectVariable(s, id, kNoArrayIndex, &value);
        n += 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetObjectVariable)->Arg(4)->Arg(64);

void BM_ReadElementById(benchmark::State& state)
{
    VKObjectBase* s = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    const int32_t id = FindOrAddVariableId("benchList");
    for (int i = 0; i < 16; ++i)
    {
        const RValue value = Real(i);
        SetObjectVariable(s, id, i, &value);
    }
    RValue out{};
    SetUndefined(&out);
    for (auto _ : state)
    {
        GetObjectVariable(s, id, 7, &out, false, false);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ReadElementById);

// The same read through the name: the name map lookup comes first.
void BM_GetByName(benchmark::State& state)
{
    VKObjectBase* s = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    FillStruct(s, 4);
    RValue out{};
    SetUndefined(&out);
    for (auto _ : state)
    {
        GetObjectVariable(s, LookupVariableId("benchVariable3"), kNoArrayIndex, &out, false, false);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GetByName);

}  // namespace

BENCHMARK_MAIN();
