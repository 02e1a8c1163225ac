// Sequence lookups: the keyframe at a position in a store of 10,000 keyframes, and a curve
// channel's value at a position over 10,000 points, each against a plain binary search over a
// sorted vector of the same frames (std::upper_bound). Compare the ratios within one run.
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/KeyframeStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

constexpr int kKeys = 10000;

using Store = runner::CKeyFrameStore<runner::CGraphicTrackKey>;

// Keyframes at 0, 2, 4, ... each lasting 1 frame, so half the positions fall in a gap.
Store& KeyStore()
{
    static Store* store = [] {
        auto* s = new Store();
        for (int i = 0; i < kKeys; ++i)
        {
            Store::KeyframeType::ChannelMap channels(1);
            s->AddKeyframe(static_cast<float>(2 * i), 1, false, false, channels);
        }
        return s;
    }();
    return *store;
}

const std::vector<float>& Frames()
{
    static const std::vector<float> frames = [] {
        std::vector<float> f;
        for (int i = 0; i < kKeys; ++i)
        {
            f.push_back(static_cast<float>(2 * i));
        }
        return f;
    }();
    return frames;
}

std::vector<float> Positions(float range)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, range);
    std::vector<float> out(1024);
    for (float& p : out)
    {
        p = pos(rng);
    }
    return out;
}

// The same answer as FindKeyAt: the last frame at or below p, when p lies within its length.
int32_t PlainFindKeyAt(const std::vector<float>& frames, float p)
{
    const auto it = std::upper_bound(frames.begin(), frames.end(), p);
    if (it == frames.begin())
    {
        return -1;
    }
    const auto i = static_cast<int32_t>(it - frames.begin()) - 1;
    return p < frames[static_cast<size_t>(i)] + 1 ? i : -1;
}

void BM_KeyframeStoreFindKeyAt(benchmark::State& state)
{
    Store& store = KeyStore();
    const std::vector<float> positions = Positions(2.0f * kKeys);
    // One frame's answer matches the plain search before timing.
    if (store.FindKeyAt(positions[0], -1) != PlainFindKeyAt(Frames(), positions[0]))
    {
        state.SkipWithError("the two searches disagree");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store.FindKeyAt(positions[i++ & 1023], -1));
    }
}
BENCHMARK(BM_KeyframeStoreFindKeyAt);

void BM_PlainBinarySearchFindKeyAt(benchmark::State& state)
{
    const std::vector<float>& frames = Frames();
    const std::vector<float> positions = Positions(2.0f * kKeys);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlainFindKeyAt(frames, positions[i++ & 1023]));
    }
}
BENCHMARK(BM_PlainBinarySearchFindKeyAt);

runner::CAnimCurveChannel& Channel()
{
    static runner::CAnimCurveChannel* channel = [] {
        auto* c = new runner::CAnimCurveChannel();
        for (int i = 0; i < kKeys; ++i)
        {
            auto* point = new runner::CCurvePoint();
            point->posx = static_cast<float>(i) / (kKeys - 1);
            point->value = static_cast<float>(i % 7);
            c->points.push_back(point);
        }
        return c;
    }();
    return *channel;
}

// Linear interpolation between the samples around x, found with std::upper_bound.
float PlainEvaluate(const std::vector<runner::CurveSample>& s, float x)
{
    const auto it = std::upper_bound(s.begin(), s.end(), x,
                                     [](float v, const runner::CurveSample& a) { return v < a.x; });
    if (it == s.end())
    {
        return s.back().y;
    }
    const auto& b = *it;
    const auto& a = *(it - 1);
    return (x - a.x) / (b.x - a.x) * (b.y - a.y) + a.y;
}

void BM_CurveChannelEvaluate(benchmark::State& state)
{
    runner::CAnimCurveChannel& channel = Channel();
    const std::vector<float> positions = Positions(1.0f);
    const float first = runner::AnimCurveChannel_Evaluate(channel, positions[0]);
    if (std::abs(first - PlainEvaluate(channel.samples, positions[0])) > 1e-4f)
    {
        state.SkipWithError("the two evaluations disagree");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(runner::AnimCurveChannel_Evaluate(channel, positions[i++ & 1023]));
    }
}
BENCHMARK(BM_CurveChannelEvaluate);

void BM_PlainBinarySearchEvaluate(benchmark::State& state)
{
    runner::CAnimCurveChannel& channel = Channel();
    runner::AnimCurveChannel_Evaluate(channel, 0.5f);
    const std::vector<runner::CurveSample> samples = channel.samples;
    const std::vector<float> positions = Positions(1.0f);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlainEvaluate(samples, positions[i++ & 1023]));
    }
}
BENCHMARK(BM_PlainBinarySearchEvaluate);

}  // namespace

BENCHMARK_MAIN();
