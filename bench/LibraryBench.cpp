// The library built-ins on large inputs against plain C++ doing the same work: string_pos and
// string_replace_all over 1 MB of UTF-8 text against std::string_view::find and a byte loop, and
// array_sort of 100,000 reals against std::sort on doubles. Each pair's outputs are compared
// once before timing.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_Math.h"
#include "Platform/Utf8.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace runner;

namespace
{

constexpr size_t kTextBytes = 1 << 20;
constexpr int kSortCount = 100000;
// The e and d after é are written as \x65\x64 because a hex escape takes in every hex digit that
// follows it, so \xA9ed would be read as one oversized escape.
const char kNeedle[] = "n\xC3\xA9\x65\x64le\xE2\x82\xAC";  // "néedle€", only at the end

// 1 MB of mixed one-, two- and three-byte characters, the needle last.
const std::string& Text()
{
    static const std::string text = [] {
        const std::string piece = "h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC 42, ";
        std::string t;
        // The loop stops before the pieces would reach 1 MB: a piece is 22 bytes, so 47,662 of
        // them give 1,048,564 bytes, and the 10-byte needle brings the text to 1,048,574.
        while (t.size() + piece.size() < kTextBytes)
        {
            t += piece;
        }
        t += kNeedle;
        return t;
    }();
    return text;
}

// Finds a built-in's function by name through its index. The static flag keeps InitMathFunctions
// to one run per process, ahead of the first lookup, however many benchmarks ask.
BuiltinFunction Builtin(const char* name)
{
    static bool registered = false;
    if (!registered)
    {
        InitMathFunctions();
        registered = true;
    }
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(FindBuiltinIndex(name), &record, &function, &argc);
    return function;
}

// The caller releases the value with FreeValue. The text is passed as a C string, so it would end
// at its first zero byte; the strings used here hold none.
RValue StringValue(const std::string& text)
{
    RValue v{};
    MakeStringValue(&v, text.c_str());
    return v;
}

RValue Call(BuiltinFunction function, std::vector<RValue>& args)
{
    RValue result{};
    // The result starts as undefined, so a built-in that writes nothing still leaves a value of a
    // known kind. The caller must free a string result.
    SetUndefined(&result);
    function(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    return result;
}

// Ends the whole process with status 1, so after a mismatch neither this benchmark's timing nor
// any later benchmark runs.
void Fail(const char* what)
{
    std::fprintf(stderr, "LibraryBench: %s\n", what);
    std::exit(1);
}

// ---- string_pos ----------------------------------------------------------------------------

void BM_StringPos(benchmark::State& state)
{
    const BuiltinFunction stringPos = Builtin("string_pos");
    std::vector<RValue> args = {StringValue(kNeedle), StringValue(Text())};
    // The position in characters must be where find puts it in bytes.
    const size_t at = std::string_view(Text()).find(kNeedle);
    // string_pos counts characters from 1 and find counts bytes from 0, so the prefix is measured
    // in characters and 1 is added. Here 47,662 pieces of 18 characters come first: byte offset
    // 1,048,564 becomes position 857,917.
    const int expected = UTF8_Length(Text().substr(0, at).c_str()) + 1;
    if (Call(stringPos, args).real != expected)
    {
        Fail("string_pos and find disagree");
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Call(stringPos, args).real);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
    FreeValue(&args[0]);
    FreeValue(&args[1]);
}
BENCHMARK(BM_StringPos)->Unit(benchmark::kMillisecond);

void BM_StringViewFind(benchmark::State& state)
{
    const std::string_view text = Text();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(text.find(kNeedle));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_StringViewFind)->Unit(benchmark::kMillisecond);

// ---- string_replace_all --------------------------------------------------------------------

const char kSearch[] = "w\xC3\xB6rld";
// Six bytes, like the search word with its two-byte ö, so replacing keeps the length in bytes
// although each match grows from five characters to six.
const char kReplacement[] = "world!";

// Every occurrence replaced by a loop over the bytes.
std::string ReplaceByBytes(std::string_view text)
{
    const std::string_view search = kSearch;
    std::string out;
    // With equal lengths the result fits this reservation, so appending never reallocates.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        // compare cuts the range short at the end of the text, so a tail shorter than the search
        // word is simply unequal.
        if (text.compare(i, search.size(), search) == 0)
        {
            out += kReplacement;
            // Skipping the whole match keeps matches from overlapping.
            i += search.size();
        }
        else
        {
            out += text[i++];
        }
    }
    return out;
}

void BM_StringReplaceAll(benchmark::State& state)
{
    const BuiltinFunction replaceAll = Builtin("string_replace_all");
    std::vector<RValue> args = {StringValue(Text()), StringValue(kSearch),
                                StringValue(kReplacement)};
    RValue first = Call(replaceAll, args);
    if (ReplaceByBytes(Text()) != GetValueString(&first))
    {
        Fail("string_replace_all and the byte loop disagree");
    }
    FreeValue(&first);
    for (auto _ : state)
    {
        RValue result = Call(replaceAll, args);
        benchmark::DoNotOptimize(result.str);
        // Freed inside the loop, or every pass would leave another string of about 1 MB behind.
        // The time therefore includes the release, as the byte loop's includes its string's
        // destructor.
        FreeValue(&result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
    for (RValue& v : args)
    {
        FreeValue(&v);
    }
}
BENCHMARK(BM_StringReplaceAll)->Unit(benchmark::kMillisecond);

void BM_ReplaceByteLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string result = ReplaceByBytes(Text());
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_ReplaceByteLoop)->Unit(benchmark::kMillisecond);

// ---- array_sort ----------------------------------------------------------------------------

const std::vector<double>& Unsorted()
{
    static const std::vector<double> values = [] {
        // The fixed seed gives both sort benchmarks the same numbers.
        std::mt19937_64 generator(12345);
        std::uniform_real_distribution<double> distribution(-1e6, 1e6);
        std::vector<double> v(kSortCount);
        for (double& d : v)
        {
            d = distribution(generator);
        }
        return v;
    }();
    return values;
}

// Refills the array's elements with the unsorted reals.
void Refill(RefDynamicArrayOfRValue* array)
{
    const std::vector<double>& values = Unsorted();
    for (int i = 0; i < kSortCount; ++i)
    {
        // The array must already have kSortCount elements. Value, flags and kind are all written,
        // so the element is a plain real whatever it was before; nothing is freed first, which
        // relies on the array holding only reals.
        RValue* e = array->ElementAt(i);
        e->real = values[static_cast<size_t>(i)];
        e->flags = 0;
        e->kind = kKindReal;
    }
}

void BM_ArraySort(benchmark::State& state)
{
    const BuiltinFunction arraySort = Builtin("array_sort");
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(kSortCount);
    RValue arrayValue{};
    arrayValue.arr = array;
    arrayValue.kind = kKindArray;
    RValue ascending{};
    ascending.real = 1;
    ascending.kind = kKindBool;
    std::vector<RValue> args = {arrayValue, ascending};

    Refill(array);
    Call(arraySort, args);
    // A copy, since std::sort works in place and Unsorted must keep its order for later refills.
    std::vector<double> reference = Unsorted();
    std::sort(reference.begin(), reference.end());
    // Reals within the comparison epsilon are equal to array_sort and may come in either order.
    for (int i = 0; i < kSortCount; ++i)
    {
        if (std::fabs(array->ElementAt(i)->real - reference[static_cast<size_t>(i)]) >
            g_mathEpsilon)
        {
            Fail("array_sort and std::sort disagree");
        }
    }
    for (auto _ : state)
    {
        // Without the refill, passes after the first would sort an already sorted array. Its cost
        // is part of the measured time, as the copy is in BM_StdSortDoubles.
        Refill(array);
        Call(arraySort, args);
        benchmark::DoNotOptimize(array->items);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSortCount));
}
BENCHMARK(BM_ArraySort)->Unit(benchmark::kMillisecond);

void BM_StdSortDoubles(benchmark::State& state)
{
    std::vector<double> values(kSortCount);
    for (auto _ : state)
    {
        // The sizes match, so the assignment reuses the vector's storage instead of allocating.
        values = Unsorted();
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSortCount));
}
BENCHMARK(BM_StdSortDoubles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
