// ds_map add and find against std::unordered_map with the same 100,000 string and number keys,
// and the grid cell read of compiled game code (DS_GridGet, checked and unchecked) against a
// plain array holding the same numbers. Compare the ratios within one run.
//
// A ds_map keeps its 256 buckets however many keys it holds, so its cost per key grows with the
// key count; the sized map (65,536 buckets) shows what the chains cost.
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/Support_DS_Handles.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

using namespace runner;

namespace
{

// The map benchmarks make their keys once, outside the timing, and each iteration then builds a
// fresh map, adds the keys, finds them again and destroys the map. The grid benchmarks fill a grid
// and a plain array from the same CellValue and time a sum over the cells. The sums keep the
// lookups from being optimised away, and the grid's is also compared with the array's before
// timing.
constexpr int kKeyCount = 100000;

std::vector<std::string> Names()
{
    std::vector<std::string> names(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i)
    {
        // Multiples of one step are distinct, and the largest, 99,999 * 7919 = 791,892,081, still
        // fits an int.
        names[static_cast<size_t>(i)] = "key_" + std::to_string(i * 7919);
    }
    return names;
}

// The string key values of the names (held for the whole benchmark).
std::vector<RValue> TextKeys(const std::vector<std::string>& names)
{
    std::vector<RValue> keys(names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        keys[i] = RValue{};
        // Makes a counted string for each key; Release gives them back once the timed loop is done
        // with them.
        MakeStringValue(&keys[i], names[i].c_str());
    }
    return keys;
}

std::vector<RValue> NumberKeys()
{
    std::vector<RValue> keys(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i)
    {
        keys[static_cast<size_t>(i)] = RValue{};
        // Halves are exact in a double, so the keys 0, 0.5, 1 up to 49,999.5 are distinct and
        // compare equal when looked up again.
        keys[static_cast<size_t>(i)].real = i * 0.5;
    }
    return keys;
}

void Release(std::vector<RValue>& values)
{
    for (RValue& v : values)
    {
        FreeValue(&v);
    }
}

// Adds every key (value = its position), then finds every key; the sum of what was found.
double MapAddFind(CDS_Map& map, const std::vector<RValue>& keys)
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        RValue value{};
        value.real = static_cast<double>(i);
        map.Add(&keys[i], &value);
    }
    double sum = 0;
    for (const RValue& key : keys)
    {
        // The result is used without a null test, which holds because the loop above has just
        // added this same key.
        sum += map.Find(&key)->value.real;
    }
    return sum;
}

template <typename Key>
double UnorderedAddFind(const std::vector<Key>& keys)
{
    std::unordered_map<Key, double> map;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // Copies the key into the map. A duplicate would keep its first value, but the key sets
        // used here have none.
        map.emplace(keys[i], static_cast<double>(i));
    }
    double sum = 0;
    for (const Key& key : keys)
    {
        sum += map.find(key)->second;
    }
    return sum;
}

void DsMapTextKeys(benchmark::State& state)
{
    const auto names = Names();
    auto keys = TextKeys(names);
    // The bucket count comes from the benchmark's argument: 256 buckets hold about 390 keys each
    // on average, 65,536 about 1.5.
    const int buckets = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        // Made inside the loop, so that building and destroying the map is timed here as it is for
        // the unordered map.
        CDS_Map map(buckets);
        benchmark::DoNotOptimize(MapAddFind(map, keys));
    }
    Release(keys);
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}

void UnorderedMapTextKeys(benchmark::State& state)
{
    const auto names = Names();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(UnorderedAddFind(names));
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}

void DsMapNumberKeys(benchmark::State& state)
{
    auto keys = NumberKeys();
    const int buckets = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CDS_Map map(buckets);
        benchmark::DoNotOptimize(MapAddFind(map, keys));
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}

void UnorderedMapNumberKeys(benchmark::State& state)
{
    std::vector<double> keys(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i)
    {
        // The same numbers as NumberKeys, as bare doubles.
        keys[static_cast<size_t>(i)] = i * 0.5;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(UnorderedAddFind(keys));
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}

// ---- Grid cells ------------------------------------------------------------------------------

constexpr int kGridSide = 256;

double CellValue(int x, int y)
{
    // Whole numbers up to 255 * 3 + 255 = 1020, so the sums over 65,536 cells are exact and can be
    // compared with ==.
    return x * 3 + y;
}

int32_t FilledGrid()
{
    const int32_t grid = DS_GridCreate(kGridSide, kGridSide);
    for (int y = 0; y < kGridSide; ++y)
    {
        for (int x = 0; x < kGridSide; ++x)
        {
            RValue v{};
            v.real = CellValue(x, y);
            DS_GridSet(grid, x, y, &v);
        }
    }
    return grid;
}

double SumGrid(int32_t grid)
{
    double sum = 0;
    RValue cell{};
    for (int y = 0; y < kGridSide; ++y)
    {
        for (int x = 0; x < kGridSide; ++x)
        {
            // The value is read through the returned pointer; cell is just the result slot handed
            // to the call.
            sum += DS_GridGet(&cell, grid, x, y)->real;
        }
    }
    return sum;
}

double SumArray(const std::vector<double>& cells)
{
    double sum = 0;
    for (int y = 0; y < kGridSide; ++y)
    {
        for (int x = 0; x < kGridSide; ++x)
        {
            // Rows lie one after another: cell (3, 2) is at 2 * 256 + 3 = 515.
            sum += cells[static_cast<size_t>(y) * kGridSide + x];
        }
    }
    return sum;
}

std::vector<double> PlainCells()
{
    std::vector<double> cells(size_t{kGridSide} * kGridSide);
    for (int y = 0; y < kGridSide; ++y)
    {
        for (int x = 0; x < kGridSide; ++x)
        {
            cells[static_cast<size_t>(y) * kGridSide + x] = CellValue(x, y);
        }
    }
    return cells;
}

void GridGet(benchmark::State& state, bool checked)
{
    const int32_t grid = FilledGrid();
    // A global switch, set before the comparison so that the check runs in the same mode as the
    // timing.
    g_indexChecking = checked;
    if (SumGrid(grid) != SumArray(PlainCells()))
    {
        // The timed loop then runs no iteration, and control still reaches the cleanup below it.
        state.SkipWithError("the grid and the array hold different cells");
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(SumGrid(grid));
    }
    // Put back for whatever runs next in this process, since the switch is not tied to this grid.
    g_indexChecking = true;
    // The benchmark function may be called several times, each making its own grid, so the handle
    // is given back here.
    DS_GridTable().Destroy(grid);
    state.SetItemsProcessed(state.iterations() * kGridSide * kGridSide);
}

void DsGridGetChecked(benchmark::State& state)
{
    GridGet(state, true);
}

void DsGridGetUnchecked(benchmark::State& state)
{
    GridGet(state, false);
}

void PlainArrayGet(benchmark::State& state)
{
    const std::vector<double> cells = PlainCells();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(SumArray(cells));
    }
    state.SetItemsProcessed(state.iterations() * kGridSide * kGridSide);
}

}  // namespace

BENCHMARK(DsMapTextKeys)->Arg(256)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedMapTextKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(DsMapNumberKeys)->Arg(256)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedMapNumberKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(DsGridGetChecked);
BENCHMARK(DsGridGetUnchecked);
BENCHMARK(PlainArrayGet);

BENCHMARK_MAIN();
