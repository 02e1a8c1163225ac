// Hot paths of the value model: copying, converting and comparing script values, and making and
// releasing strings.
#include "Files/Code/GCState.h"
#include "Files/Code/ObjectKind.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueHash.h"

#include <benchmark/benchmark.h>

using namespace runner;

namespace
{

RValue Real(double d)
{
    // Zeroing first leaves no member of the value indeterminate. The numbers made here are never
    // passed to FreeValue in these benchmarks.
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

void BM_AssignNumber(benchmark::State& state)
{
    const RValue src = Real(3.5);
    RValue dest = Real(0);
    for (auto _ : state)
    {
        // After the first pass dest already equals src, so this times a number written over a
        // number. DoNotOptimize keeps the otherwise unused result alive.
        AssignValue(&dest, &src);
        benchmark::DoNotOptimize(dest);
    }
}
BENCHMARK(BM_AssignNumber);

void BM_AssignString(benchmark::State& state)
{
    RValue src{};
    MakeStringValue(&src, "a shared text");
    RValue dest = Real(0);
    for (auto _ : state)
    {
        // Only the first pass replaces the number 0. From the second pass on, dest still holds the
        // string of the pass before, so the time covers replacing a string value.
        AssignValue(&dest, &src);
        benchmark::DoNotOptimize(dest);
    }
    FreeValue(&dest);
    FreeValue(&src);
}
BENCHMARK(BM_AssignString);

void BM_CopyAndFreeString(benchmark::State& state)
{
    RValue src{};
    MakeStringValue(&src, "a shared text");
    for (auto _ : state)
    {
        // A fresh destination on each pass: unlike the assignment above, there is no earlier value
        // to replace.
        RValue copy{};
        InitValueCopy(&copy, &src);
        benchmark::DoNotOptimize(copy);
        FreeValue(&copy);
    }
    FreeValue(&src);
}
BENCHMARK(BM_CopyAndFreeString);

// A copy of an array or object value goes into an object (the barrier's owner): the array is
// counted and claimed, and the barrier sees the reference in both cases.
void CopyAndFreeReference(benchmark::State& state, const RValue& src)
{
    // Made before the loop so that its allocation is not timed. The scope needs a name: an unnamed
    // temporary would end at this statement, before the first copy.
    BarrierOwnerScope owner(AllocateObject(0, kKindUnset, kObjectKindStruct, false));
    for (auto _ : state)
    {
        RValue copy{};
        InitValueCopy(&copy, &src);
        benchmark::DoNotOptimize(copy);
        FreeValue(&copy);
    }
}

void BM_CopyAndFreeArray(benchmark::State& state)
{
    RValue src{};
    src.arr = CreateArrayObject();
    src.kind = kKindArray;
    CopyAndFreeReference(state, src);
}
BENCHMARK(BM_CopyAndFreeArray);

void BM_CopyAndFreeObject(benchmark::State& state)
{
    RValue src{};
    src.obj = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    src.kind = kKindObject;
    CopyAndFreeReference(state, src);
}
BENCHMARK(BM_CopyAndFreeObject);

void BM_ValueToInt32Number(benchmark::State& state)
{
    const RValue v = Real(12345.75);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ValueToInt32(&v));
    }
}
BENCHMARK(BM_ValueToInt32Number);

void BM_ValueToRealString(benchmark::State& state)
{
    RValue v{};
    MakeStringValue(&v, "12345.75");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ValueToReal(&v));
    }
    FreeValue(&v);
}
BENCHMARK(BM_ValueToRealString);

void BM_CompareNumbers(benchmark::State& state)
{
    // In doubles the sum is 0.30000000000000004, so it differs from 0.3 by about 5.6e-17. An exact
    // test would call them unequal, which leaves the outcome to the epsilon passed in.
    const RValue a = Real(0.1 + 0.2);
    const RValue b = Real(0.3);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CompareValues(&a, &b, g_mathEpsilon, false));
    }
}
BENCHMARK(BM_CompareNumbers);

void BM_CompareStrings(benchmark::State& state)
{
    RValue a{};
    RValue b{};
    // Both texts have 17 characters and share the first 15, so neither the length nor an early
    // character tells them apart; they part at 'a' against 'i'.
    MakeStringValue(&a, "player_health_max");
    MakeStringValue(&b, "player_health_min");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CompareValues(&a, &b, g_mathEpsilon, false));
    }
    FreeValue(&a);
    FreeValue(&b);
}
BENCHMARK(BM_CompareStrings);

void BM_HashString(benchmark::State& state)
{
    RValue v{};
    MakeStringValue(&v, "player_health_max");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(HashValue(&v));
    }
    FreeValue(&v);
}
BENCHMARK(BM_HashString);

void BM_CreateAndReleaseString(benchmark::State& state)
{
    for (auto _ : state)
    {
        RValue v{};
        MakeStringValue(&v, "a new text of some length");
        benchmark::DoNotOptimize(v);
        FreeValue(&v);
    }
}
BENCHMARK(BM_CreateAndReleaseString);

void BM_ConcatStrings(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The result is a bare buffer, not an RValue, so each pass gives it back with Code_Free
        // instead of FreeValue.
        char* joined = ConcatStrings("left half ", "right half");
        benchmark::DoNotOptimize(joined);
        Code_Free(joined);
    }
}
BENCHMARK(BM_ConcatStrings);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
