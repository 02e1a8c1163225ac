// Hot path of calls: a built-in called by its id, with the argument values moved into the callee's
// array; the name lookup used while binding names at start, for comparison.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"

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

void Add(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    result->real = GetArgReal(args, 0) + GetArgReal(args, 1);
    result->kind = kKindReal;
}

int RegisterTable()
{
    FreeBuiltinFunctions();
    // A table of realistic size, the called built-in near its end.
    for (int i = 0; i < 2400; ++i)
    {
        RegisterBuiltinFunction(("builtin_" + std::to_string(i)).c_str(), Add, 2, 0);
    }
    int id = -1;
    FindFunctionId("builtin_2399", &id);
    return id;
}

void BM_CallBuiltinById(benchmark::State& state)
{
    const int id = RegisterTable();
    RValue a = Real(1.5);
    RValue b = Real(2.5);
    RValue* args[] = {&a, &b};
    RValue result = Real(0.0);
    for (auto _ : state)
    {
        CallBuiltinByIndex(nullptr, nullptr, &result, 2, id, args);
        benchmark::DoNotOptimize(result);
    }
    FreeBuiltinFunctions();
}
BENCHMARK(BM_CallBuiltinById);

// The name lookup that binding does once per name at start, for comparison.
void BM_FindFunctionIdByName(benchmark::State& state)
{
    RegisterTable();
    int id = -1;
    for (auto _ : state)
    {
        FindFunctionId("builtin_1200", &id);
        benchmark::DoNotOptimize(id);
    }
    FreeBuiltinFunctions();
}
BENCHMARK(BM_FindFunctionIdByName);

}  // namespace

BENCHMARK_MAIN();
