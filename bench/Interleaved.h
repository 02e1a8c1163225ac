// Two sides of a comparison timed in alternating short slices within one loop, so that drift of
// the machine (frequency, other processes, caches) lands on both alike. Each side's figure is the
// fastest of its slices (the time per call of the slice); the ratio is the first side's fastest
// over the second's. One benchmark iteration is one slice of each side. The median slice of each
// side is kept too, for comparisons with figures taken as medians elsewhere; Median gives the same
// figure for any list of times.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bench
{

// The median of the values (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

class Interleaved
{
public:
    using Clock = std::chrono::steady_clock;

    // Times calls of each side per slice.
    explicit Interleaved(int64_t callsPerSlice) : calls_(callsPerSlice) {}

    // One slice of each side, the order swapped every iteration.
    template <typename First, typename Second>
    void Slice(First&& first, Second&& second)
    {
        if ((slices_++ & 1) == 0)
        {
            Time(first, &first_, &firstSlices_);
            Time(second, &second_, &secondSlices_);
        }
        else
        {
            Time(second, &second_, &secondSlices_);
            Time(first, &first_, &firstSlices_);
        }
    }

    // Seconds per call of each side, at its fastest slice.
    double First() const { return first_; }
    double Second() const { return second_; }
    double Ratio() const { return second_ > 0 ? first_ / second_ : 0.0; }
    double FirstMedian() const { return bench::Median(firstSlices_); }
    double SecondMedian() const { return bench::Median(secondSlices_); }

    // Counters "<first>_ns", "<second>_ns" and the ratio under its own name.
    void Report(benchmark::State& state, const std::string& first, const std::string& second,
                const std::string& ratio, double scale = 1e9, const std::string& unit = "_ns") const
    {
        state.counters[first + unit] = first_ * scale;
        state.counters[second + unit] = second_ * scale;
        state.counters[ratio] = Ratio();
    }

    // Counters "<first>_median<unit>" and "<second>_median<unit>".
    void ReportMedians(benchmark::State& state, const std::string& first, const std::string& second,
                       double scale = 1e9, const std::string& unit = "_ns") const
    {
        state.counters[first + "_median" + unit] = FirstMedian() * scale;
        state.counters[second + "_median" + unit] = SecondMedian() * scale;
    }

private:
    // Starts on a cache line of its own, so that where the linker happens to place the timed loop
    // (which moves with any change elsewhere in the program) does not move its figure.
    template <typename Side>
    [[gnu::noinline, gnu::aligned(64)]] void Time(Side& side, double* best,
                                                  std::vector<double>* slices)
    {
        const auto start = Clock::now();
        for (int64_t i = 0; i < calls_; ++i)
        {
            side();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        *best = std::min(*best, seconds / static_cast<double>(calls_));
        slices->push_back(seconds / static_cast<double>(calls_));
    }

    int64_t calls_;
    int64_t slices_ = 0;
    double first_ = std::numeric_limits<double>::infinity();
    double second_ = std::numeric_limits<double>::infinity();
    std::vector<double> firstSlices_;
    std::vector<double> secondSlices_;
};

}  // namespace bench
