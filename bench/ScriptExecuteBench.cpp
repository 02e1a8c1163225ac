// script_execute of a built-in against the same built-in called by its id directly: the cost of
// choosing the function at run time. Both calls go through the call by id that compiled code makes
// and add the same two numbers; each checks its result once before timing.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Resource.h"

#include <benchmark/benchmark.h>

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

struct Ids
{
    int add = -1;
    int execute = -1;
};

Ids RegisterTable()
{
    FreeBuiltinFunctions();
    InitResourceFunctions();
    RegisterBuiltinFunction("bench_add", Add, 2, 0);
    return Ids{FindBuiltinIndex("bench_add"), FindBuiltinIndex("script_execute")};
}

void BM_CallBuiltinDirectly(benchmark::State& state)
{
    const Ids ids = RegisterTable();
    RValue a = Real(1.5);
    RValue b = Real(2.5);
    RValue* args[] = {&a, &b};
    RValue result = Real(0.0);
    CallBuiltinByIndex(nullptr, nullptr, &result, 2, ids.add, args);
    if (result.kind != kKindReal || result.real != 4.0)
    {
        state.SkipWithError("the direct call did not add");
    }
    for (auto _ : state)
    {
        CallBuiltinByIndex(nullptr, nullptr, &result, 2, ids.add, args);
        benchmark::DoNotOptimize(result);
    }
    FreeBuiltinFunctions();
}
BENCHMARK(BM_CallBuiltinDirectly);

void BM_ScriptExecuteOfABuiltin(benchmark::State& state)
{
    const Ids ids = RegisterTable();
    RValue id = Real(ids.add);
    RValue a = Real(1.5);
    RValue b = Real(2.5);
    RValue* args[] = {&id, &a, &b};
    RValue result = Real(0.0);
    CallBuiltinByIndex(nullptr, nullptr, &result, 3, ids.execute, args);
    if (result.kind != kKindReal || result.real != 4.0)
    {
        state.SkipWithError("script_execute did not run the built-in");
    }
    for (auto _ : state)
    {
        CallBuiltinByIndex(nullptr, nullptr, &result, 3, ids.execute, args);
        benchmark::DoNotOptimize(result);
    }
    FreeBuiltinFunctions();
}
BENCHMARK(BM_ScriptExecuteOfABuiltin);

}  // namespace

BENCHMARK_MAIN();
