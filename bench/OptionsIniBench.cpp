// Reading a runner options file ("options.ini") of 1,000 to 100,000 keys in one section, the
// last key repeating the first (the first one counts). The time per key must stay flat as the
// file grows (compare the per-key figures within one run).
#include "Files/Option/OptionsIni.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

std::string OptionsText(int keys)
{
    std::string text = "[Windows]\n";
    for (int i = 0; i < keys; ++i)
    {
        text += "k" + std::to_string(i) + "=" + std::to_string(i % 10) + "\n";
    }
    return text + "k0=repeated\n";
}

void BM_OptionsIniParse(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const std::string text = OptionsText(keys);
    const runner::OptionsIni check = runner::OptionsIni::Parse(text);
    if (check.get("Windows", "k0") != "0" ||
        check.get("Windows", "k" + std::to_string(keys - 1)) != std::to_string((keys - 1) % 10))
    {
        state.SkipWithError("the file did not read back");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(runner::OptionsIni::Parse(text));
    }
    state.counters["seconds_per_key"] = benchmark::Counter(
        static_cast<double>(keys),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OptionsIniParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
