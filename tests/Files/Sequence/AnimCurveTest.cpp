/*
 * Checks how a curve channel turns its points into samples, reads values from them and notices
 * changes, then how curves sit in the manager's table and are edited through properties.
 * Evaluating a channel rebuilds its samples only when a point carries a newer stamp, while
 * AnimCurveChannel_Resample rebuilds them at once. A test that writes a point's field directly
 * therefore has to call MarkChanged or resample by hand before the new value shows. The curve
 * table is shared by the process: its test expects to start with no curves and clears the table at
 * the end.
 */
#include "Files/Sequence/AnimCurve.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <utility>
#include <vector>

namespace anim_curve_test
{

using namespace runner;

namespace
{

// Fills the points in the order given and leaves the samples unbuilt, so the first evaluation or
// resample makes them. The default of 16 iterations gives a one-piece bezier 2 x 16 + 1 = 33
// samples.
CAnimCurveChannel* MakeChannel(int32_t type, const std::vector<std::pair<float, float>>& points,
                               int32_t iterations = 16)
{
    auto* channel = new CAnimCurveChannel();
    channel->type = type;
    channel->iterations = iterations;
    for (const auto& [x, y] : points)
    {
        auto* point = new CCurvePoint();
        point->posx = x;
        point->value = y;
        channel->points.push_back(point);
    }
    return channel;
}

}  // namespace

TEST(AnimCurveChannel, LinearEvaluationInterpolatesAndClamps)
{
    CAnimCurveChannel* ramp = MakeChannel(kCurveLinear, {{0, 0}, {1, 10}});
    CAnimCurveChannel* peak = MakeChannel(kCurveLinear, {{0, 0}, {0.5f, 10}, {1, 0}});
    CAnimCurveChannel* shortRamp = MakeChannel(kCurveLinear, {{0, 0}, {0.5f, 10}});
    CAnimCurveChannel* lateRamp = MakeChannel(kCurveLinear, {{0.5f, 10}, {1, 20}});
    CAnimCurveChannel* unknownType = MakeChannel(7, {{0, 0}, {1, 10}});
    CAnimCurveChannel* empty = MakeChannel(kCurveLinear, {});
    CAnimCurveChannel* single = MakeChannel(kCurveLinear, {{0.3f, 7}});
    CAnimCurveChannel* bezierOnePoint = MakeChannel(kCurveBezier, {{0.3f, 7}});
    struct Case
    {
        const char* what;
        CAnimCurveChannel* channel;
        float position, value;
    };
    // The two half-width ramps climb 10 over 0.5, a slope of 20. Past its end shortRamp gives 0.8
    // x 20 = 16, and position 3 is first clamped to 1, giving 20. Before its start lateRamp gives
    // 10 - 0.25 x 20 = 5. A single linear point holds its value everywhere, but a single bezier
    // point makes no samples and reads as 0.
    const Case cases[] = {
        {"ramp", ramp, 0.25f, 2.5f},
        {"below 0 clamps", ramp, -3, 0},
        {"above 1 clamps", ramp, 7, 10},
        {"peak", peak, 0.5f, 10},
        {"after the peak", peak, 0.75f, 5},
        {"before the peak", peak, 0.1f, 2},
        {"past the last sample runs on along the last piece", shortRamp, 0.8f, 16},
        {"past the last sample up to 1", shortRamp, 3, 20},
        {"before the first sample runs back along the first piece", lateRamp, 0.25f, 5},
        {"an unknown type samples as linear", unknownType, 0.5f, 5},
        {"no points", empty, 0.5f, 0},
        {"one point", single, 0.9f, 7},
        {"too few points for a bezier", bezierOnePoint, 0.3f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*c.channel, c.position), c.value);
    }
    // Linear sampling takes one sample per point, so two points give two.
    EXPECT_EQ(unknownType->samples.size(), 2u);
}

TEST(AnimCurveChannel, IterationsPastWhatACurveNeedsCostABoundedNumberOfSamples)
{
    struct Case
    {
        const char* what;
        int32_t type;
        int32_t iterations;
    };
    // Doubling 2^30 gives 2^31, one more than an int32_t can hold, so the bezier count has to be
    // limited before it is doubled.
    const Case cases[] = {
        {"bezier, 2^30 (twice that overflows)", kCurveBezier, 1 << 30},
        {"bezier, the largest int", kCurveBezier, INT32_MAX},
        {"smooth, 2^30", kCurveSmooth, 1 << 30},
        {"smooth, a million", kCurveSmooth, 1000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAnimCurveChannel* line = MakeChannel(c.type, {{0, 0}, {1, 1}}, c.iterations);
        AnimCurveChannel_Resample(*line);
        // 33 is the bezier count at 16 iterations; one smooth piece would have 17, so the bound
        // shows for both types that a large request still refines the curve.
        EXPECT_GT(line->samples.size(), 33u) << "more than the default's samples";
        EXPECT_LE(line->samples.size(), 100000u);
        // The points lie on y = x, so the middle stays near 0.5 however many samples the limit
        // leaves.
        EXPECT_NEAR(AnimCurveChannel_Evaluate(*line, 0.5f), 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*line, 1), 1);
    }
    // A negative count adds no samples for the piece, but the closing last point is still
    // appended.
    CAnimCurveChannel* none = MakeChannel(kCurveBezier, {{0, 0}, {1, 1}}, -4);
    AnimCurveChannel_Resample(*none);
    EXPECT_EQ(none->samples.size(), 1u) << "only the last point";
}

TEST(AnimCurveChannel, BezierAndSmoothSampleCounts)
{
    // Bezier: 2 x iterations samples per piece and the last point; with no handles the middle
    // sample of a straight piece is its midpoint.
    CAnimCurveChannel* bezier = MakeChannel(kCurveBezier, {{0, 0}, {1, 1}});
    AnimCurveChannel_Resample(*bezier);
    ASSERT_EQ(bezier->samples.size(), 33u);
    EXPECT_FLOAT_EQ(bezier->samples[16].x, 0.5f);
    EXPECT_FLOAT_EQ(bezier->samples[16].y, 0.5f);
    EXPECT_FLOAT_EQ(bezier->samples[32].x, 1);

    // The handles pull the piece: an out-handle of +3 lifts the first quarter.
    bezier->points[0]->outHandleY = 3;
    // The handle was written without a new stamp, so the samples are rebuilt explicitly here.
    AnimCurveChannel_Resample(*bezier);
    const float t = 8.0f / 32.0f;
    const float u = 1 - t;
    // The cubic's control values are 0, 0 + 3, 1 and 1. At t = 0.25 the terms are 1.265625 +
    // 0.140625 + 0.015625 = 1.421875, well above the 0.25 of the straight line.
    EXPECT_FLOAT_EQ(bezier->samples[8].y, 3 * u * u * t * 3 + 3 * u * t * t + t * t * t);

    // Smooth: iterations samples per piece and the last point.
    CAnimCurveChannel* smooth = MakeChannel(kCurveSmooth, {{0, 4}, {0.5f, 4}, {1, 4}});
    AnimCurveChannel_Resample(*smooth);
    // Two pieces of 16 samples and the last point make 33, which puts the middle point at sample
    // 16.
    ASSERT_EQ(smooth->samples.size(), 33u);
    float previousX = 0;
    for (const CurveSample& s : smooth->samples)
    {
        // Equal values give a flat line at that value; x never goes back.
        EXPECT_FLOAT_EQ(s.y, 4);
        EXPECT_GE(s.x, previousX);
        previousX = s.x;
    }
    EXPECT_FLOAT_EQ(smooth->samples[0].x, 0);
    EXPECT_FLOAT_EQ(smooth->samples[16].x, 0.5f);

    // Negative values normalise from their minimum and come back in their own range.
    CAnimCurveChannel* negative = MakeChannel(kCurveSmooth, {{0, -5}, {1, -3}}, 4);
    AnimCurveChannel_Resample(*negative);
    ASSERT_EQ(negative->samples.size(), 5u);
    EXPECT_FLOAT_EQ(negative->samples[0].y, -5);
    // Sample 2 of 0 to 4 is halfway along the piece, and by symmetry its value is the mean of -5
    // and -3.
    EXPECT_NEAR(negative->samples[2].y, -4, 1e-5);
    EXPECT_FLOAT_EQ(negative->samples[4].y, -3);
    for (const CurveSample& s : negative->samples)
    {
        // The smooth curve must not overshoot the range of its points.
        EXPECT_GE(s.y, -5);
        EXPECT_LE(s.y, -3);
    }

    // Fewer than 2 points give no samples.
    CAnimCurveChannel* lone = MakeChannel(kCurveSmooth, {{0, 1}});
    AnimCurveChannel_Resample(*lone);
    EXPECT_TRUE(lone->samples.empty());
}

TEST(AnimCurveChannel, ResamplesOnlyWhenAPointChanged)
{
    CAnimCurveChannel* channel = MakeChannel(kCurveLinear, {{0, 0}, {1, 10}});
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*channel, 0.5f), 5);

    // Samples planted by hand survive an evaluation while nothing changed.
    channel->samples[1].y = 20;
    // The planted end sample makes the midpoint (0 + 20) / 2 = 10; a rebuild from the points would
    // have given 5 again.
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*channel, 0.5f), 10);
    // The counter moving on is not a change in itself; what counts is the stamp a point took.
    SequenceChangeCounter++;
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*channel, 0.5f), 10);

    // A point that takes a new stamp makes the next evaluation resample.
    channel->points[1]->value = 30;
    // The plain field write above leaves the stamp alone, so without this call the evaluation
    // would go on using the planted samples. Rebuilt, the middle is (0 + 30) / 2 = 15.
    channel->points[1]->MarkChanged();
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*channel, 0.5f), 15);

    // A curve is newer than a stamp once one of its channels changed.
    auto* curve = new CAnimCurve();
    curve->channels.push_back(channel);
    // Taken after the evaluation above, so the earlier edits already count as seen. The counter
    // then moves on, which lets the next marked point take a later stamp than this one.
    const int32_t seen = SequenceChangeCounter;
    SequenceChangeCounter++;
    EXPECT_FALSE(curve->ChangedSince(seen));
    channel->points[0]->MarkChanged();
    EXPECT_TRUE(curve->ChangedSince(seen));
}

TEST(AnimCurveManager, SlotsNamesAndReuse)
{
    CAnimCurve* a = AnimCurveManager::CreateCurve();
    CAnimCurve* b = AnimCurveManager::CreateCurve();
    CAnimCurve* c = AnimCurveManager::CreateCurve();
    EXPECT_EQ((std::vector<int32_t>{a->index, b->index, c->index}),
              (std::vector<int32_t>{0, 1, 2}));
    // Capacity counts slots, not curves: three curves sit in a table of four.
    EXPECT_EQ(AnimCurveManager::Capacity(), 4);
    a->name = "fade";
    a->hasName = true;
    b->name = "Fade";
    b->hasName = true;
    c->name = "Fade";
    c->hasName = true;
    // Slots 1 and 2 share this name and the lower one is found. Case matters, so neither the
    // "fade" of slot 0 nor the query "FADE" matches.
    EXPECT_EQ(AnimCurveManager::FindByName("Fade"), 1);
    EXPECT_EQ(AnimCurveManager::FindByName("FADE"), -1);
    EXPECT_STREQ(AnimCurveManager::GetName(0), "fade");

    AnimCurveManager::FreeCurve(b);
    EXPECT_FALSE(AnimCurveManager::Exists(1));
    EXPECT_EQ(AnimCurveManager::GetName(1), nullptr);
    EXPECT_EQ(AnimCurveManager::GetName(9), nullptr);
    // With slot 1 empty, the search passes over it to the other curve of that name.
    EXPECT_EQ(AnimCurveManager::FindByName("Fade"), 2);
    EXPECT_EQ(AnimCurveManager::Count(), 2);
    // The lowest empty slot is reused.
    EXPECT_EQ(AnimCurveManager::CreateCurve()->index, 1);

    // A curve that dies leaves the table.
    c->DetachWeakRefs();
    EXPECT_FALSE(AnimCurveManager::Contains(c));
    // The reused slot 1 had brought the count back to 3; losing the dying curve makes it 2.
    EXPECT_EQ(AnimCurveManager::Count(), 2);
    AnimCurveManager::Clear();
    EXPECT_EQ(AnimCurveManager::Count(), 0);
    EXPECT_EQ(AnimCurveManager::GetCurve(0), nullptr);
}

namespace
{

// Reads and writes a property through its accessor, as compiled code does; the error raised.
struct Access
{
    VKObjectBase* object;
    std::string error;

    // Yields the property's accessor from the prototype, not its value; the assignment or read
    // then runs it on the object.
    RValue* Slot(const char* name) { return object->prototype->FindPropertyByName(name); }
    void Write(const char* name, const RValue& value, int32_t index = kNoArrayIndex)
    {
        // Each access overwrites the error, so it tells about the latest one only and is empty
        // after a success.
        error = test::ErrorOf([&] { AssignToSlot(Slot(name), &value, object, index); });
    }
    RValue Read(const char* name, int32_t index = kNoArrayIndex)
    {
        // Starts zeroed, so a read that raises an error still returns an initialised value.
        RValue out{};
        error =
            test::ErrorOf([&] { GetValueAtIndex(&out, Slot(name), object, index, false, false); });
        return out;
    }
};

RValue Number(double v)
{
    RValue r{};
    r.real = v;
    r.kind = kKindReal;
    return r;
}

// Builds a script array of the objects. A null item becomes the real number 5, an entry of the
// wrong kind for the properties that accept only objects.
RValue ObjectArray(const std::vector<VKObjectBase*>& items)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // Sized up front so that ElementAt has a slot to return for every index of the loop.
    array->Grow(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
    {
        RValue* e = array->ElementAt(static_cast<int>(i));
        if (items[i] != nullptr)
        {
            e->obj = items[i];
            e->kind = kKindObject;
        }
        else
        {
            e->real = 5;
            e->kind = kKindReal;
        }
    }
    RValue v{};
    v.arr = array;
    v.kind = kKindArray;
    return v;
}

}  // namespace

TEST(AnimCurveProperties, EditsThroughPropertiesResampleTheChannel)
{
    CAnimCurveChannel* channel = MakeChannel(kCurveBezier, {{0, 0}, {1, 10}});
    Access c{channel, {}};
    EXPECT_STREQ(channel->className, "AnimationCurveChannel");
    EXPECT_EQ(c.Read("iterations").real, 16);

    // A type no sampler knows samples as linear.
    c.Write("type", Number(7));
    EXPECT_EQ(c.Read("type").real, 7);
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*channel, 0.5f), 5);
    // The value 5 alone would not tell the types apart, since the straight bezier passes through
    // it too; two samples instead of 33 do.
    EXPECT_EQ(channel->samples.size(), 2u);

    // A point written through its property makes the next evaluation resample.
    Access p{channel->points[1], {}};
    p.Write("value", Number(20));
    EXPECT_EQ(p.Read("value").real, 20);
    // No MarkChanged is needed here: writing through the property stamps the point, and the middle
    // becomes (0 + 20) / 2.
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*channel, 0.5f), 10);
    p.Read("posx", 0);
    EXPECT_EQ(p.error, "trying to index a property which is not an array");

    // Points: the same point twice is kept twice; a wrong entry changes nothing.
    CCurvePoint* first = channel->points[0];
    c.Write("points", ObjectArray({first, first}));
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(channel->points, (std::vector<CCurvePoint*>{first, first}));
    // Replacing the points drops the old samples at once instead of leaving them for the next
    // evaluation.
    EXPECT_TRUE(channel->samples.empty());
    c.Write("points", ObjectArray({first, nullptr}));
    EXPECT_EQ(c.error, "Entry 1 in array passed to points property is not a point");
    // Entry 0 was valid, yet the list still has both old points: a bad entry rejects the whole
    // array, not just itself.
    EXPECT_EQ(channel->points.size(), 2u);
    c.Write("points", ObjectArray({first}), 0);
    EXPECT_EQ(c.error, "Can't currently set an individual element of the points property");
    // Index 2 is the first past the end of the two points.
    c.Read("points", 2);
    EXPECT_EQ(c.error, "Trying to access entry 2 in an array with 2 elements");
    EXPECT_EQ(c.Read("points", 1).obj, first);

    // A curve takes channels only.
    auto* curve = new CAnimCurve();
    Access k{curve, {}};
    k.Write("channels", ObjectArray({channel}));
    EXPECT_EQ(curve->channels, (std::vector<CAnimCurveChannel*>{channel}));
    k.Write("channels", ObjectArray({first}));
    EXPECT_EQ(k.error,
              "Entry 0 in array passed to channels property is not an animation curve channel");
    // The refused array leaves the channel set before it in place.
    EXPECT_EQ(curve->channels.size(), 1u);
    k.Write("name", Number(3));
    // A number written to the name is stored as its text.
    EXPECT_EQ(curve->name, "3");
}

}  // namespace anim_curve_test
