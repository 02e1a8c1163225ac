/*
 * Builds small paths from points and settings, then checks the derived points, length and
 * interpolated positions that CPath computes from them. The edit and settings tests read the
 * length or the derived points straight after a change, so they need those values to be up to date
 * without a separate rebuild call. Positions are asked for as a fraction of the whole length, from
 * 0 to 1. Expected numbers come mostly from a single elbow of two legs of 100 units, which keeps
 * them easy to work out by hand.
 */
#include "Files/Path/CPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace c_path_test
{

using runner::CPath;
using runner::kPathSmooth;
using runner::kPathStraight;
using runner::PathPoint;

namespace
{

// Applies the settings before the points, so every AddPoint already runs under the final kind,
// closure and precision.
CPath MakePath(const std::vector<PathPoint>& points, int32_t kind, bool closed,
               int32_t precision = 4)
{
    CPath path;
    path.SetKind(kind);
    path.SetClosed(closed);
    path.SetPrecision(precision);
    for (const auto& p : points)
    {
        path.AddPoint(p.x, p.y, p.speed);
    }
    return path;
}

// Two legs of 100 units at a right angle: 200 long when open, with a closing diagonal of 100 *
// sqrt(2) when closed.
const std::vector<PathPoint> kElbow = {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}};

// Checks the place only; the speed is fetched because GetPosition fills all three outputs, and it
// is not compared.
void ExpectPosition(const CPath& path, float t, float x, float y)
{
    // A failure is reported at the lines of this helper, so the trace is what tells which fraction
    // failed.
    SCOPED_TRACE(testing::Message() << "t = " << t);
    float px = 0;
    float py = 0;
    float speed = 0;
    path.GetPosition(t, px, py, speed);
    EXPECT_NEAR(px, x, 1e-3);
    EXPECT_NEAR(py, y, 1e-3);
}

}  // namespace

TEST(CPath, StraightPathsLengthAndPositions)
{
    const CPath open = MakePath(kElbow, kPathStraight, false);
    EXPECT_EQ(open.Derived().size(), 3u);
    EXPECT_FLOAT_EQ(open.GetLength(), 200);
    // 0.75 of 200 is 150 units: the whole first leg and then 50 along the second.
    ExpectPosition(open, 0.75f, 100, 50);
    ExpectPosition(open, 0.5f, 100, 0);
    ExpectPosition(open, 0.25f, 50, 0);
    // Fractions below 0 and above 1 are held to the first and last point.
    ExpectPosition(open, -1, 0, 0);
    ExpectPosition(open, 2, 100, 100);

    const CPath closed = MakePath(kElbow, kPathStraight, true);
    // The three points and then the first one again, which ends the closing leg.
    ASSERT_EQ(closed.Derived().size(), 4u);
    EXPECT_NEAR(closed.GetLength(), 200 + 100 * std::sqrt(2.0f), 1e-3);
    ExpectPosition(closed, 1, 0, 0);
    // Halfway along the closing diagonal.
    const float t = (200 + 50 * std::sqrt(2.0f)) / closed.GetLength();
    ExpectPosition(closed, t, 50, 50);
}

TEST(CPath, PositionInterpolatesSpeedAndSkipsZeroLegs)
{
    // The first two points share a place, so the first leg has length 0 and must not cause a
    // division by zero.
    const CPath path = MakePath({{0, 0, 100}, {0, 0, 40}, {10, 0, 0}}, kPathStraight, false);
    EXPECT_FLOAT_EQ(path.GetLength(), 10);
    float x = 0;
    float y = 0;
    float speed = 0;
    path.GetPosition(0.25f, x, y, speed);
    EXPECT_FLOAT_EQ(x, 2.5f);
    // 2.5 of 10 units along the leg from speed 40 to speed 0: 40 - 0.25 * 40 = 30.
    EXPECT_FLOAT_EQ(speed, 30);  // from the second point's 40 towards 0
    // Two derived points lie at distance 0; the fraction 0 must pick the first of them, with 100
    // and not 40.
    EXPECT_FLOAT_EQ(path.GetSpeed(0), 100);
    EXPECT_FLOAT_EQ(path.GetX(1), 10);

    // A path whose points all coincide has no length: every fraction gives its first point.
    const CPath still = MakePath({{5, 6, 70}, {5, 6, 10}}, kPathStraight, false);
    EXPECT_EQ(still.GetLength(), 0);
    EXPECT_FLOAT_EQ(still.GetX(0.5f), 5);
    EXPECT_FLOAT_EQ(still.GetSpeed(0.5f), 70);
}

TEST(CPath, EmptyPathAndOutOfRangePoints)
{
    CPath path;
    float x = 1;
    float y = 1;
    float speed = 0;
    // x and y start at 1, so the zeros expected below prove that the call wrote them.
    path.GetPosition(0.5f, x, y, speed);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // An empty path reports speed 100 here, while GetPoint below gives speed 1 for an index
    // without a point.
    EXPECT_EQ(speed, 100);
    EXPECT_EQ(path.GetLength(), 0);
    // With no points, index 0 is out of range just like -1 and 1.
    for (const int32_t index : {-1, 0, 1})
    {
        SCOPED_TRACE(index);
        const PathPoint p = path.GetPoint(index);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.speed, 1);
    }
    // Transformations of an empty path do nothing.
    path.Rotate(45);
    path.Mirror();
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(CPath, SmoothPathsFollowTheMidpointCurve)
{
    // Two points: the straight line between them.
    const CPath two = MakePath({{0, 0, 100}, {100, 0, 100}}, kPathSmooth, false);
    // There is no inner point to curve around, so precision 4 adds nothing between the two ends.
    ASSERT_EQ(two.Derived().size(), 2u);
    EXPECT_FLOAT_EQ(two.GetLength(), 100);

    const CPath elbow = MakePath({{0, 0, 100}, {100, 0, 0}, {100, 100, 100}}, kPathSmooth, false);
    const auto& d = elbow.Derived();
    // Every control leg of this curve is long enough to be split at each of the 4 levels.
    ASSERT_EQ(d.size(), 2u + 15u);
    EXPECT_EQ(d.front().x, 0);
    EXPECT_EQ(d.front().y, 0);
    EXPECT_EQ(d.back().x, 100);
    EXPECT_EQ(d.back().y, 100);
    // Index 0 is the first path point and the curve's points follow at 1 to 15, so the eighth of
    // them is at 1 + 7.
    const auto& mid = d[1 + 7];  // the curve's midpoint sits in the middle of its 15 points
    // The curve runs from (50, 0), the middle of the first leg, to (100, 50), pulled towards (100,
    // 0). Its middle is (50 + 2 * 100 + 100) / 4 = 87.5 and (0 + 0 + 50) / 4 = 12.5.
    EXPECT_FLOAT_EQ(mid.x, 87.5f);
    EXPECT_FLOAT_EQ(mid.y, 12.5f);
    // The same weights on speeds 50, 0 and 50 give 25.
    EXPECT_FLOAT_EQ(mid.speed, 25);  // speeds are smoothed like positions
    // The elbow only goes right and down the y axis, so a point out of order would show as a step
    // back. The strict check on distance also rules out doubled points.
    for (size_t i = 1; i < d.size(); ++i)
    {
        EXPECT_GE(d[i].x, d[i - 1].x);
        EXPECT_GE(d[i].y, d[i - 1].y);
        EXPECT_GT(d[i].distance, d[i - 1].distance);
    }

    // Control legs of 4 units or less are not split further.
    const CPath small = MakePath({{0, 0, 100}, {4, 0, 100}, {4, 4, 100}}, kPathSmooth, false);
    // The control points are (2, 0), (4, 0) and (4, 2), with legs of 2 units, so the curve gives
    // one point between the two ends despite precision 4.
    EXPECT_EQ(small.Derived().size(), 3u);
}

TEST(CPath, SmoothPrecisionAndClosure)
{
    struct Case
    {
        bool closed;
        int32_t precision;
        // Expected size of Derived(). With long legs a curve gives 2^precision - 1 points, so
        // precision 2 gives 3 for each of the three curves, plus the repeated first one.
        size_t derived;
    };
    const Case cases[] = {
        {false, 0, 2},      // straight from the first to the last point
        {true, 0, 0},       // no curve makes a point: nothing at all
        {false, 1, 2 + 1},  // one curve over the inner point, one point per curve
        {true, 1, 3 + 1},   // a curve per point, then the first derived point again
        {true, 2, 3 * 3 + 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.closed << ' ' << c.precision);
        const CPath path = MakePath(kElbow, kPathSmooth, c.closed, c.precision);
        EXPECT_EQ(path.Derived().size(), c.derived);
        if (c.derived == 0)
        {
            EXPECT_EQ(path.GetLength(), 0);
        }
        // front() and back() may not be called on an empty vector, which is what the closed case
        // of precision 0 yields.
        if (c.closed && c.derived > 0)
        {
            EXPECT_EQ(path.Derived().front().x, path.Derived().back().x);
            EXPECT_EQ(path.Derived().front().y, path.Derived().back().y);
        }
    }
    const CPath line = MakePath(kElbow, kPathSmooth, false, 0);
    // The inner point is left out, so the length is the diagonal from (0, 0) to (100, 100).
    EXPECT_NEAR(line.GetLength(), 100 * std::sqrt(2.0f), 1e-3);
}

TEST(CPath, SettingsAreNormalised)
{
    CPath path = MakePath(kElbow, kPathSmooth, false);
    // 5 is no known kind and falls back to straight.
    path.SetKind(5);
    EXPECT_EQ(path.GetKind(), kPathStraight);
    EXPECT_FLOAT_EQ(path.GetLength(), 200);  // rebuilt straight
    // Precision is clamped to 0..8 at both ends.
    path.SetPrecision(12);
    EXPECT_EQ(path.GetPrecision(), 8);
    path.SetPrecision(-3);
    EXPECT_EQ(path.GetPrecision(), 0);
    path.SetClosed(true);
    EXPECT_EQ(path.Derived().size(), 4u);
}

TEST(CPath, EditingPointsChecksIndices)
{
    CPath path = MakePath(kElbow, kPathStraight, false);
    // InsertPoint accepts 0 up to the count, here 3, while ChangePoint and DeletePoint accept only
    // existing points, 0 to 2.
    path.InsertPoint(4, 1, 1, 1);  // past the end: nothing
    path.InsertPoint(-1, 1, 1, 1);
    path.ChangePoint(3, 1, 1, 1);
    path.DeletePoint(-1);
    EXPECT_EQ(path.GetPointCount(), 3);
    EXPECT_FLOAT_EQ(path.GetLength(), 200);

    path.InsertPoint(3, 100, 200, 50);  // at the end
    EXPECT_FLOAT_EQ(path.GetLength(), 300);
    path.InsertPoint(0, -100, 0, 100);
    EXPECT_EQ(path.GetPoint(0).x, -100);
    EXPECT_FLOAT_EQ(path.GetLength(), 400);
    // The first point now coincides with the second, which takes its leg of 100 out of the length.
    path.ChangePoint(0, 0, 0, 100);
    EXPECT_FLOAT_EQ(path.GetLength(), 300);
    // The order matters: once the doubled first point is gone, index 3 is the point at (100, 200),
    // and deleting it leaves the elbow.
    path.DeletePoint(0);
    path.DeletePoint(3);
    EXPECT_EQ(path.GetPointCount(), 3);
    EXPECT_FLOAT_EQ(path.GetLength(), 200);
    // AddPoint returns the index of the new point.
    EXPECT_EQ(path.AddPoint(0, 100, 100), 3);

    path.SetKind(kPathSmooth);
    path.Clear();
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.GetLength(), 0);
    // Clear drops the points but keeps the settings.
    EXPECT_EQ(path.GetKind(), kPathSmooth);
}

TEST(CPath, AssignAndAppendCopyPoints)
{
    const CPath source = MakePath(kElbow, kPathSmooth, false, 2);
    CPath copy;
    // Assign replaces settings as well as points, while Append below takes points only and keeps
    // the receiver's kind.
    copy.Assign(source);
    EXPECT_EQ(copy.GetKind(), kPathSmooth);
    EXPECT_FALSE(copy.IsClosed());
    EXPECT_EQ(copy.GetPrecision(), 2);
    EXPECT_EQ(copy.GetPointCount(), 3);
    EXPECT_FLOAT_EQ(copy.GetLength(), source.GetLength());

    CPath straight = MakePath({{0, 0, 100}}, kPathStraight, false);
    straight.Append(&source);
    EXPECT_EQ(straight.GetPointCount(), 4);
    EXPECT_EQ(straight.GetKind(), kPathStraight);
    EXPECT_FLOAT_EQ(straight.GetLength(), 200);
    straight.Append(nullptr);
    // The points being read sit in the list that grows, so the copy must survive a reallocation
    // and stop after the original 4. The null append before it adds nothing.
    straight.Append(&straight);  // appending a path to itself doubles its points
    EXPECT_EQ(straight.GetPointCount(), 8);
}

TEST(CPath, TransformationsWorkAboutTheCentre)
{
    // Extent x 10..30, y 0..10: centre (20, 5).
    const std::vector<PathPoint> cross = {{10, 5, 100}, {30, 5, 100}, {20, 0, 100}, {20, 10, 100}};
    struct Case
    {
        const char* name;
        // Lambdas without captures convert to this plain function pointer.
        void (*apply)(CPath&);
        float x1, y1;  // where (30, 5) goes
        float x2, y2;  // where (20, 0) goes
    };
    // With y pointing down, rotating by 90 turns counter-clockwise: (30, 5) is 10 right of the
    // centre and goes 10 above it, to (20, -5). Scaling also works from the centre: 20 + 10 * 2 =
    // 40 and 5 - 5 * 0.5 = 2.5.
    const Case cases[] = {
        {"rotate 90", [](CPath& p) { p.Rotate(90); }, 20, -5, 15, 5},
        {"flip", [](CPath& p) { p.Flip(); }, 30, 5, 20, 10},
        {"mirror", [](CPath& p) { p.Mirror(); }, 10, 5, 20, 0},
        {"scale", [](CPath& p) { p.Scale(2, 0.5f); }, 40, 5, 20, 2.5f},
        {"shift", [](CPath& p) { p.Shift(3, -4); }, 33, 1, 23, -4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPath path = MakePath(cross, kPathStraight, false);
        c.apply(path);
        EXPECT_NEAR(path.GetPoint(1).x, c.x1, 1e-4);
        EXPECT_NEAR(path.GetPoint(1).y, c.y1, 1e-4);
        EXPECT_NEAR(path.GetPoint(2).x, c.x2, 1e-4);
        EXPECT_NEAR(path.GetPoint(2).y, c.y2, 1e-4);
        EXPECT_EQ(path.GetPoint(1).speed, 100);
    }

    CPath reversed = MakePath(kElbow, kPathStraight, false);
    reversed.Reverse();
    EXPECT_EQ(reversed.GetPoint(0).y, 100);
    // The path now starts at (100, 100), so a quarter of its 200 units leads back to (100, 50).
    ExpectPosition(reversed, 0.25f, 100, 50);
}

TEST(CPath, CentreIsTrueFarFromTheOrigin)
{
    // Mirroring two points about their true centre swaps them. A search for the extent that
    // started from a fixed bound below 3e8 would keep that bound as its minimum and move the
    // centre. Floats near 3e8 are 32 apart, so both values and the offset of 1024 are exact.
    CPath path = MakePath({{3e8f, 0, 100}, {3e8f + 1024, 0, 100}}, kPathStraight, false);
    path.Mirror();
    EXPECT_EQ(path.GetPoint(0).x, 3e8f + 1024);
    EXPECT_EQ(path.GetPoint(1).x, 3e8f);
}

}  // namespace c_path_test
