// The collision tree: inserting many boxes, searching small query boxes, and moving entries
// (remove then insert, as a moved instance's tree entry is refreshed), against a linear scan of
// the same boxes. Compare the ratios within one run.
#include "Files/Motion/RTree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

// The trees hold pointers to these items, so a vector of them must outlive its tree and must not
// reallocate while the tree is in use.
struct Item
{
    runner::RTreeRect rect;
};

using Tree = runner::RTree<const Item*>;

// A room that grows with the number of instances, so the density stays the same.
float WorldFor(size_t count)
{
    // The area grows in step with the count, leaving 64 x 64 = 4096 square units per box: 100
    // boxes get a side of 640, 10,000 a side of 6400.
    return 64.0f * static_cast<float>(std::sqrt(static_cast<double>(count)));
}

// Instance-sized boxes spread over the room.
std::vector<Item> RandomItems(size_t count, uint32_t seed, float world)
{
    // A fixed seed repeats the same boxes, so the tree and the linear scan work on identical data.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(0, world);
    std::uniform_real_distribution<float> size(8, 48);
    std::vector<Item> items(count);
    for (auto& item : items)
    {
        const float x = pos(rng);
        const float y = pos(rng);
        // Braces evaluate left to right, so the width is drawn before the height. A box may reach
        // up to 48 past the room's far edges.
        item.rect = {{x, y}, {x + size(rng), y + size(rng)}};
    }
    return items;
}

void Fill(Tree& tree, const std::vector<Item>& items)
{
    for (const auto& item : items)
    {
        tree.InsertInstance({item.rect.min[0], item.rect.min[1]},
                            {item.rect.max[0], item.rect.max[1]}, &item);
    }
}

bool Count(const Item*, void* user)
{
    // The user pointer must point to an int64_t, as both searches pass.
    ++*static_cast<int64_t*>(user);
    return true;
}

void BM_RTreeInsert(benchmark::State& state)
{
    const auto items = RandomItems(static_cast<size_t>(state.range(0)), 1,
                                   WorldFor(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
    {
        // Built afresh in each iteration, so the time covers the tree's construction and
        // destruction as well as the inserts.
        Tree tree;
        Fill(tree, items);
        benchmark::DoNotOptimize(tree.RootLevel());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RTreeInsert)->Arg(100)->Arg(1000)->Arg(10000);

void BM_RTreeSearch(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const auto items = RandomItems(count, 1, WorldFor(count));
    // A second seed keeps the queries from being copies of the stored boxes.
    const auto queries = RandomItems(1024, 2, WorldFor(count));
    Tree tree;
    Fill(tree, items);
    int64_t hits = 0;
    size_t next = 0;
    for (auto _ : state)
    {
        // The mask wraps the index because there are 1024 queries, a power of two: 1023 is
        // followed by 0.
        const auto& q = queries[next++ & 1023].rect;
        tree.Search({q.min[0], q.min[1]}, {q.max[0], q.max[1]}, Count, &hits);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RTreeSearch)->Arg(100)->Arg(1000)->Arg(10000);

void BM_LinearSearch(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const auto items = RandomItems(count, 1, WorldFor(count));
    const auto queries = RandomItems(1024, 2, WorldFor(count));
    int64_t hits = 0;
    size_t next = 0;
    for (auto _ : state)
    {
        const auto& q = queries[next++ & 1023].rect;
        for (const auto& item : items)
        {
            const auto& r = item.rect;
            // Boxes that only touch count as overlapping: a box starting at x = 10 meets a query
            // ending at x = 10.
            if (!(r.min[0] > q.max[0] || q.min[0] > r.max[0] || r.min[1] > q.max[1] ||
                  q.min[1] > r.max[1]))
            {
                Count(&item, &hits);
            }
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinearSearch)->Arg(100)->Arg(1000)->Arg(10000);

void BM_RTreeMove(benchmark::State& state)
{
    auto items = RandomItems(static_cast<size_t>(state.range(0)), 1,
                             WorldFor(static_cast<size_t>(state.range(0))));
    Tree tree;
    Fill(tree, items);
    size_t next = 0;
    for (auto _ : state)
    {
        Item& item = items[next++ % items.size()];
        // Removed with the same rect it was inserted with, so this must come before the rect
        // changes.
        tree.Remove(item.rect, &item);
        // Both x edges shift by 2, which keeps the width; each full pass over the items moves
        // every box once.
        item.rect.min[0] += 2;
        item.rect.max[0] += 2;
        tree.InsertInstance({item.rect.min[0], item.rect.min[1]},
                            {item.rect.max[0], item.rect.max[1]}, &item);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RTreeMove)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
