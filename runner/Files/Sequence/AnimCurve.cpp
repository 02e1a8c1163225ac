#include "Files/Sequence/AnimCurve.h"

#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GCObjectContainer.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

struct CurveTable
{
    std::vector<CAnimCurve*> slots;  // size is the capacity
    int32_t count = 0;
};
CurveTable g_curves;

// The shared working buffer of the Catmull-Rom sampler; it only grows.
std::vector<CurveSample> g_catmullScratch;

// The newest stamp among the points of a channel (the channel's own when it has none newer).
int32_t NewestPointStamp(const CAnimCurveChannel& channel)
{
    int32_t newest = channel.changeStamp;
    for (const CCurvePoint* point : channel.points)
    {
        if (point != nullptr)
        {
            newest = std::max(newest, point->changeStamp);
        }
    }
    return newest;
}

void SampleLinear(CAnimCurveChannel& channel)
{
    for (const CCurvePoint* point : channel.points)
    {
        channel.samples.push_back({point->posx, point->value});
    }
}

// The knot step of the centripetal spline: the distance raised to 1/2 (the squared distance to
// 1/4), with a floor so that equal points still advance.
double KnotStep(const CurveSample& a, const CurveSample& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    double squared = static_cast<double>(dx * dx + dy * dy);
    if (squared == 0.0)
    {
        squared = 0.0001;
    }
    return std::pow(std::sqrt(squared), 0.5);
}

// The blend of a and b over the knots [u, v] at t.
CurveSample Blend(const CurveSample& a, const CurveSample& b, double u, double v, double t)
{
    const float wa = static_cast<float>((v - t) / (v - u));
    const float wb = static_cast<float>((t - u) / (v - u));
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y};
}

}  // namespace

// ---- Objects -----------------------------------------------------------------------------------

CCurvePoint::CCurvePoint()
{
    objectKind = kObjectKindCurvePoint;
    const std::span<const ClassPropertyRow> rows = CurvePointPropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(3), "CurvePoint", "CurvePointPrototype",
                       rows.data(), static_cast<int>(rows.size()));
}

CAnimCurveChannel::CAnimCurveChannel()
{
    objectKind = kObjectKindAnimCurveChannel;
    const std::span<const ClassPropertyRow> rows = AnimCurveChannelPropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(2), "AnimationCurveChannel",
                       "AnimationCurveChannelPrototype", rows.data(),
                       static_cast<int>(rows.size()));
}

bool CAnimCurveChannel::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (CCurvePoint* point : points)
    {
        if (point != nullptr)
        {
            point->PushMarkStack(false);
        }
    }
    return true;
}

void CAnimCurveChannel::UpdateChangeStamp(int32_t)
{
    for (CCurvePoint* point : points)
    {
        if (point != nullptr && point->ChangedSince(changeStamp))
        {
            samples.clear();
            AnimCurveChannel_Resample(*this);
            return;
        }
    }
}

CAnimCurve::CAnimCurve()
{
    objectKind = kObjectKindAnimCurve;
    const std::span<const ClassPropertyRow> rows = AnimCurvePropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(1), "AnimationCurve", "AnimationCurvePrototype",
                       rows.data(), static_cast<int>(rows.size()));
}

bool CAnimCurve::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (CAnimCurveChannel* channel : channels)
    {
        if (channel != nullptr)
        {
            channel->PushMarkStack(false);
        }
    }
    return true;
}

void CAnimCurve::UpdateChangeStamp(int32_t)
{
    const int32_t old = changeStamp;
    for (CAnimCurveChannel* channel : channels)
    {
        if (channel != nullptr && channel->ChangedSince(old))
        {
            changeStamp = std::max(changeStamp, channel->changeStamp);
        }
    }
}

void CAnimCurve::DetachWeakRefs()
{
    if (AnimCurveManager::Contains(this))
    {
        AnimCurveManager::FreeCurve(this);
    }
    VKObjectBase::DetachWeakRefs();
}

// ---- Sampling ----------------------------------------------------------------------------------

namespace
{

// Samples per piece are bounded: a channel's iterations come from the data file or a script, and
// 2 x 2^30 of them would overflow, while a few million would make a curve of a few points cost
// gigabytes. Past the bound a curve is already smooth to the pixel; below 0 a piece has none.
constexpr int32_t kMostCurveIterations = 1024;

int32_t SampleIterations(const CAnimCurveChannel& channel)
{
    return std::clamp(channel.iterations, 0, kMostCurveIterations);
}

}  // namespace

void AnimCurve_SampleBezier(CAnimCurveChannel& channel)
{
    const size_t n = channel.points.size();
    if (n < 2)
    {
        GetDebugConsole().Output(
            "Cannot evaluate bezier animation curve, a minimum of 2 points is required");
        return;
    }
    const int32_t steps = 2 * SampleIterations(channel);
    for (size_t k = 0; k + 1 < n; ++k)
    {
        const CCurvePoint& p0 = *channel.points[k];
        const CCurvePoint& p1 = *channel.points[k + 1];
        const float c1x = p0.posx + p0.outHandleX;
        const float c1y = p0.value + p0.outHandleY;
        const float c2x = p1.posx + p1.inHandleX;
        const float c2y = p1.value + p1.inHandleY;
        for (int32_t j = 0; j < steps; ++j)
        {
            const float t = static_cast<float>(j) / static_cast<float>(steps);
            const float u = 1.0f - t;
            const float b0 = u * u * u;
            const float b1 = 3.0f * u * u * t;
            const float b2 = 3.0f * u * t * t;
            const float b3 = t * t * t;
            channel.samples.push_back({b0 * p0.posx + b1 * c1x + b2 * c2x + b3 * p1.posx,
                                       b0 * p0.value + b1 * c1y + b2 * c2y + b3 * p1.value});
        }
    }
    channel.samples.push_back({channel.points[n - 1]->posx, channel.points[n - 1]->value});
}

void AnimCurve_SampleCatmullRom(CAnimCurveChannel& channel)
{
    const size_t n = channel.points.size();
    if (n < 2)
    {
        GetDebugConsole().Output(
            "Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required");
        return;
    }
    // The values are normalised so that the knot spacing does not depend on their scale.
    float low = channel.points[0]->value;
    float high = low;
    for (const CCurvePoint* point : channel.points)
    {
        low = std::min(low, point->value);
        high = std::max(high, point->value);
    }
    const float range = high - low > 1.0f ? high - low : 1.0f;
    if (g_catmullScratch.size() < n + 2)
    {
        g_catmullScratch.resize(n + 2);
    }
    std::vector<CurveSample>& q = g_catmullScratch;
    for (size_t k = 0; k < n; ++k)
    {
        q[k + 1] = {channel.points[k]->posx, (channel.points[k]->value - low) / range};
    }
    // The end points are doubled so that every piece has four control points.
    q[0] = q[1];
    q[n + 1] = q[n];
    for (size_t s = 0; s + 1 < n; ++s)
    {
        const CurveSample& q0 = q[s];
        const CurveSample& q1 = q[s + 1];
        const CurveSample& q2 = q[s + 2];
        const CurveSample& q3 = q[s + 3];
        const double t0 = 0.0;
        const double t1 = KnotStep(q0, q1);
        const double t2 = t1 + KnotStep(q1, q2);
        const double t3 = t2 + KnotStep(q2, q3);
        float previousX = q1.x;
        const int32_t iterations = SampleIterations(channel);
        for (int32_t j = 0; j < iterations; ++j)
        {
            const double t = t1 + j * (t2 - t1) / iterations;
            const CurveSample a1 = Blend(q0, q1, t0, t1, t);
            const CurveSample a2 = Blend(q1, q2, t1, t2, t);
            const CurveSample a3 = Blend(q2, q3, t2, t3, t);
            const CurveSample b1 = Blend(a1, a2, t0, t2, t);
            const CurveSample b2 = Blend(a2, a3, t1, t3, t);
            const CurveSample c = Blend(b1, b2, t1, t2, t);
            // x never decreases inside a piece and never leaves it.
            const float x = std::min(std::max(c.x, previousX), q2.x);
            previousX = x;
            channel.samples.push_back({x, c.y * range + low});
        }
    }
    channel.samples.push_back({channel.points[n - 1]->posx, channel.points[n - 1]->value});
}

void AnimCurveChannel_Resample(CAnimCurveChannel& channel)
{
    channel.samples.clear();
    switch (channel.type)
    {
        case kCurveSmooth:
            AnimCurve_SampleCatmullRom(channel);
            break;
        case kCurveBezier:
            AnimCurve_SampleBezier(channel);
            break;
        default:
            SampleLinear(channel);
            break;
    }
    channel.changeStamp = NewestPointStamp(channel);
}

bool AnimCurveChannel_SamplesStale(CAnimCurveChannel& channel)
{
    if (channel.samples.empty())
    {
        return true;
    }
    if (channel.stampCheckedAt == SequenceChangeCounter)
    {
        return false;
    }
    channel.stampCheckedAt = SequenceChangeCounter;
    for (CCurvePoint* point : channel.points)
    {
        if (point != nullptr && point->ChangedSince(channel.changeStamp))
        {
            return true;
        }
    }
    return false;
}

float AnimCurveChannel_Evaluate(CAnimCurveChannel& channel, float position)
{
    if (AnimCurveChannel_SamplesStale(channel))
    {
        // The samples are rebuilt from the points as they are: no change for the caches above.
        // The channel keeps the stamp of its newest point, so that a point changed after this
        // evaluation, even under the same counter value, is newer and is not missed.
        AnimCurveChannel_Resample(channel);
    }
    const std::vector<CurveSample>& s = channel.samples;
    // A channel without samples (no points, or too few for its type) evaluates to 0, one with
    // a single sample to that sample's value.
    if (s.empty())
    {
        return 0.0f;
    }
    if (s.size() == 1)
    {
        return s[0].y;
    }
    // Outside its first and last samples the curve runs on along its end pieces.
    const float x = std::clamp(position, 0.0f, 1.0f);
    size_t high = s.size() - 1;
    size_t middle = high / 2;
    size_t low = 0;
    while (low != middle)
    {
        if (!(x < s[middle].x))
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
        middle = (low + high) / 2;
    }
    const CurveSample& a = s[middle];
    const CurveSample& b = s[middle + 1];
    if (a.x != b.x)
    {
        return (x - a.x) / (b.x - a.x) * (b.y - a.y) + a.y;
    }
    return a.y;
}

// ---- The curve table ---------------------------------------------------------------------------

CAnimCurve* AnimCurveManager::CreateCurve()
{
    if (g_curves.count == static_cast<int32_t>(g_curves.slots.size()))
    {
        g_curves.slots.resize(g_curves.slots.empty() ? 1 : g_curves.slots.size() * 2, nullptr);
    }
    const auto slot = std::find(g_curves.slots.begin(), g_curves.slots.end(), nullptr);
    auto* curve = new CAnimCurve();
    *slot = curve;
    curve->index = static_cast<int32_t>(slot - g_curves.slots.begin());
    ++g_curves.count;
    AddGCRoot(curve);
    return curve;
}

CAnimCurve* AnimCurveManager::GetCurve(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(g_curves.slots.size()))
    {
        return nullptr;
    }
    return g_curves.slots[static_cast<size_t>(index)];
}

bool AnimCurveManager::Contains(const CAnimCurve* curve)
{
    return curve != nullptr &&
           std::find(g_curves.slots.begin(), g_curves.slots.end(), curve) != g_curves.slots.end();
}

bool AnimCurveManager::Remove(const CAnimCurve* curve)
{
    const auto slot = std::find(g_curves.slots.begin(), g_curves.slots.end(), curve);
    if (curve == nullptr || slot == g_curves.slots.end())
    {
        return false;
    }
    *slot = nullptr;
    --g_curves.count;
    return true;
}

void AnimCurveManager::FreeCurve(CAnimCurve* curve)
{
    if (Remove(curve))
    {
        RemoveGCRoot(curve);
    }
}

int32_t AnimCurveManager::FindByName(const char* text)
{
    if (text == nullptr)
    {
        return -1;
    }
    for (const CAnimCurve* curve : g_curves.slots)
    {
        if (curve != nullptr && curve->hasName && curve->name == text)
        {
            return curve->index;
        }
    }
    return -1;
}

const char* AnimCurveManager::GetName(int32_t index)
{
    const CAnimCurve* curve = GetCurve(index);
    return curve != nullptr && curve->hasName ? curve->name.c_str() : nullptr;
}

bool AnimCurveManager::Exists(int32_t index)
{
    return GetCurve(index) != nullptr;
}

int32_t AnimCurveManager::Count()
{
    return g_curves.count;
}

int32_t AnimCurveManager::Capacity()
{
    return static_cast<int32_t>(g_curves.slots.size());
}

void AnimCurveManager::Clear()
{
    std::vector<CAnimCurve*> slots;
    slots.swap(g_curves.slots);
    g_curves.count = 0;
    for (CAnimCurve* curve : slots)
    {
        if (curve != nullptr)
        {
            RemoveGCRoot(curve);
        }
    }
}

void AnimCurveManager::Forget()
{
    g_curves = CurveTable{};
}

}  // namespace runner
