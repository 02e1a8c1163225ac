// OpenHashMap insert and lookup against std::unordered_map, for int keys (object property maps)
// and name keys (the variable name maps). Compare the ratios within one run.
#include "Platform/OpenHashMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using runner::OpenHashMap;

namespace
{

// The same count and seed give the same ids on every call, so both maps are timed on identical
// keys.
std::vector<int32_t> RandomIds(size_t count, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<int32_t> ids(count);
    for (auto& id : ids)
    {
        // Ids fall in 100000 to 1099999. Repeats are possible: 65536 draws from a million values
        // give roughly 2100, so a map can end up with fewer entries than ids.
        id = static_cast<int32_t>(100000 + rng() % 1000000);
    }
    return ids;
}

std::vector<std::string> Names(size_t count)
{
    std::vector<std::string> names(count);
    for (size_t i = 0; i < count; ++i)
    {
        // The factor spreads the digits while keeping the names distinct: i = 0, 1, 2 end in 0,
        // 7919, 15838. All share a 14-character prefix, which a comparison must get past.
        names[i] = "variable_name_" + std::to_string(i * 7919);
    }
    return names;
}

void OpenHashMapInsertInt(benchmark::State& state)
{
    const auto ids = RandomIds(static_cast<size_t>(state.range(0)), 1);
    for (auto _ : state)
    {
        // Built inside the timed loop, so constructing, filling and destroying the map all count.
        OpenHashMap<int32_t, int32_t> map(8);
        for (int32_t id : ids)
        {
            map.Insert(id, id);
        }
        benchmark::DoNotOptimize(map.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void UnorderedMapInsertInt(benchmark::State& state)
{
    const auto ids = RandomIds(static_cast<size_t>(state.range(0)), 1);
    for (auto _ : state)
    {
        // No reserve, so the rehashing on the way up is part of the figure.
        std::unordered_map<int32_t, int32_t> map;
        for (int32_t id : ids)
        {
            map[id] = id;
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OpenHashMapFindInt(benchmark::State& state)
{
    const auto ids = RandomIds(static_cast<size_t>(state.range(0)), 1);
    // A second seed gives mostly absent ids, but the ranges are the same: with 65536 ids, about 6
    // in 100 of these are found after all.
    const auto misses = RandomIds(static_cast<size_t>(state.range(0)), 2);
    OpenHashMap<int32_t, int32_t> map(8);
    for (int32_t id : ids)
    {
        map.Insert(id, id);
    }
    for (auto _ : state)
    {
        // 64 bits are needed: 65536 ids of up to 1099999 can add up to about 7.2e10.
        int64_t sum = 0;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const auto* hit = map.Find(ids[i]);
            sum += hit != nullptr ? hit->value : 0;
            sum += map.Find(misses[i]) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Two lookups per index, so Arg(1024) counts 2048 items per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void UnorderedMapFindInt(benchmark::State& state)
{
    const auto ids = RandomIds(static_cast<size_t>(state.range(0)), 1);
    const auto misses = RandomIds(static_cast<size_t>(state.range(0)), 2);
    std::unordered_map<int32_t, int32_t> map;
    for (int32_t id : ids)
    {
        map[id] = id;
    }
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const auto hit = map.find(ids[i]);
            sum += hit != map.end() ? hit->second : 0;
            sum += map.count(misses[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void OpenHashMapFindName(benchmark::State& state)
{
    const auto names = Names(static_cast<size_t>(state.range(0)));
    // The keys are bare pointers into the strings of names, which is declared first and so
    // outlives the map; it must not change while the map is in use.
    OpenHashMap<const char*, int> map(128);
    for (size_t i = 0; i < names.size(); ++i)
    {
        map.Insert(names[i].c_str(), static_cast<int>(i));
    }
    // Look up through separate copies, as the runtime looks names up from other texts.
    const std::vector<std::string> queries = names;
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const auto& name : queries)
        {
            // The result is dereferenced unchecked, which holds only because every query's text
            // was inserted above and is matched by content, not by address.
            sum += map.Find(name.c_str())->value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void UnorderedMapFindName(benchmark::State& state)
{
    const auto names = Names(static_cast<size_t>(state.range(0)));
    std::unordered_map<std::string, int> map;
    for (size_t i = 0; i < names.size(); ++i)
    {
        map[names[i]] = static_cast<int>(i);
    }
    const std::vector<std::string> queries = names;
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const auto& name : queries)
        {
            // The key is already a std::string, so no temporary is built per lookup.
            sum += map.find(name)->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each pair takes the same sizes, so that rows can be compared one to one.
BENCHMARK(OpenHashMapInsertInt)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(UnorderedMapInsertInt)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(OpenHashMapFindInt)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(UnorderedMapFindInt)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(OpenHashMapFindName)->Arg(1024);
BENCHMARK(UnorderedMapFindName)->Arg(1024);

BENCHMARK_MAIN();
