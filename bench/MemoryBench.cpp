// Pooled allocation and free of small blocks against the C library's malloc and free.
#include "Platform/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{

constexpr int kBatch = 256;

// Takes a whole batch before freeing any of it, so 256 blocks are live at once, then frees them in
// the order they were taken.
void PooledAllocateFree(benchmark::State& state)
{
    // Comes before the first RUNNER_ALLOC so that the timed blocks can use the pools; the label at
    // the end reports whether they are active.
    runner::MemoryManager::EnablePools();
    const auto size = static_cast<uint64_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& p : blocks)
        {
            p = RUNNER_ALLOC(size);
        }
        benchmark::DoNotOptimize(blocks.data());
        for (void* p : blocks)
        {
            RUNNER_FREE(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetLabel(runner::MemoryManager::PoolsActive() ? "pooled" : "pools off");
}

void MallocFree(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& p : blocks)
        {
            p = std::malloc(size);
        }
        // The pointers escape here, so the compiler cannot drop the malloc calls together with
        // their frees.
        benchmark::DoNotOptimize(blocks.data());
        for (void* p : blocks)
        {
            std::free(p);
        }
    }
    // One iteration is 256 pairs, so the item rate counts single pairs of allocation and free.
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Operator new with its zero fill, for comparison with the pooled path it runs on.
void NewDelete(benchmark::State& state)
{
    runner::MemoryManager::EnablePools();
    const auto size = static_cast<size_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& p : blocks)
        {
            // A direct call to the function, not a new expression, whose allocation the compiler
            // may leave out.
            p = ::operator new(size);
        }
        benchmark::DoNotOptimize(blocks.data());
        for (void* p : blocks)
        {
            ::operator delete(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

}  // namespace

BENCHMARK(PooledAllocateFree)->Arg(8)->Arg(16)->Arg(48)->Arg(128)->Arg(512)->Arg(16384);
BENCHMARK(MallocFree)->Arg(8)->Arg(16)->Arg(48)->Arg(128)->Arg(512)->Arg(16384);
// Both sizes also appear in the two lists above, so all three can be compared at 16 and 128 bytes.
BENCHMARK(NewDelete)->Arg(16)->Arg(128);

BENCHMARK_MAIN();
