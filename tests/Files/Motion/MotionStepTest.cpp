#include "Files/Motion/Motion_Step.h"

#include "Files/Path/CPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace motion_step_test
{

using namespace runner;

namespace
{

constexpr double kPi = 3.14159265358979323846;

const MotionFreeTest kAlwaysFree = [](float, float) { return true; };

// Free everywhere except inside the rectangle.
MotionFreeTest OutsideOf(float left, float top, float right, float bottom)
{
    return [=](float x, float y) { return !(x >= left && x <= right && y >= top && y <= bottom); };
}

}  // namespace

TEST(MotionPlanners, PointDirection)
{
    struct Case
    {
        double x2, y2, want;
    };
    const Case cases[] = {
        {1, 0, 0},   {0, -1, 90}, {-1, 0, 180}, {0, 1, 270},   {0, 0, 0},
        {1, -1, 45}, {1, 1, 315}, {-1, 1, 225}, {-1, -1, 135},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x2 << ',' << c.y2);
        EXPECT_NEAR(Motion_PointDirection(0, 0, c.x2, c.y2), c.want, 1e-9);
    }
}

TEST(MotionPlanners, LinearStep)
{
    MotionBody body{0, 0, 90};
    EXPECT_FALSE(MotionLinear_Step(body, 10, 0, 4, kAlwaysFree));
    EXPECT_FLOAT_EQ(body.x, 4);
    EXPECT_FLOAT_EQ(body.direction, 0);
    EXPECT_FALSE(MotionLinear_Step(body, 10, 0, 4, kAlwaysFree));
    EXPECT_TRUE(MotionLinear_Step(body, 10, 0, 4, kAlwaysFree));
    EXPECT_FLOAT_EQ(body.x, 10);
    EXPECT_TRUE(MotionLinear_Step(body, 10, 0, 4, kAlwaysFree));  // already there

    // Within one step of a blocked goal: reached, but no move.
    MotionBody near{8, 0, 45};
    EXPECT_TRUE(MotionLinear_Step(near, 10, 0, 4, OutsideOf(9, -1, 11, 1)));
    EXPECT_FLOAT_EQ(near.x, 8);
    EXPECT_FLOAT_EQ(near.direction, 45);

    MotionBody blocked{0, 0, 0};
    EXPECT_FALSE(MotionLinear_Step(blocked, 0, -10, 4, OutsideOf(-1, -5, 1, -3)));
    EXPECT_FLOAT_EQ(blocked.y, 0);
}

TEST(MotionPlanners, LinearPath)
{
    CPath path;
    path.SetKind(kPathSmooth);
    const MotionBody body{0, 0, 0};
    ASSERT_TRUE(MotionLinear_Path(body, &path, 10, 0, 4, kAlwaysFree));
    EXPECT_EQ(path.GetKind(), kPathStraight);
    EXPECT_FALSE(path.IsClosed());
    const float xs[] = {0, 4, 8, 10};
    ASSERT_EQ(path.GetPointCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(path.GetPoint(i).x, xs[i]);
        EXPECT_FLOAT_EQ(path.GetPoint(i).speed, 100);
    }

    // A wall across the way: the walk stops in front of it.
    ASSERT_FALSE(MotionLinear_Path(body, &path, 20, 0, 4, OutsideOf(10, -5, 12, 5)));
    EXPECT_EQ(path.GetPointCount(), 3);
    EXPECT_FLOAT_EQ(path.GetPoint(2).x, 8);

    // A blocked goal within the last step still ends the walk with the goal point.
    ASSERT_TRUE(MotionLinear_Path(body, &path, 10, 0, 4, OutsideOf(9, -1, 11, 1)));
    EXPECT_FLOAT_EQ(path.GetPoint(path.GetPointCount() - 1).x, 10);

    EXPECT_FALSE(MotionLinear_Path(body, &path, 10, 0, 0, kAlwaysFree));
    EXPECT_FALSE(MotionLinear_Path(body, nullptr, 10, 0, 4, kAlwaysFree));
    EXPECT_EQ(path.GetPointCount(), 4);  // the refused calls left the path alone
}

TEST(MotionPlanners, PotentialSettingsStoreAtLeastOne)
{
    MotionPotential_Settings(0, -5, 0.5, false);
    const PotentialSettings& s = MotionPotential_CurrentSettings();
    EXPECT_EQ(s.maxRotation, 1);
    EXPECT_EQ(s.rotationStep, 1);
    EXPECT_EQ(s.ahead, 1);
    EXPECT_FALSE(s.onTheSpot);
    MotionPotential_Settings(30, 10, 3, true);
    EXPECT_EQ(MotionPotential_CurrentSettings().maxRotation, 30);
}

TEST(MotionPlanners, PotentialStepTriesDirectionsAroundTheGoal)
{
    const PotentialSettings settings;
    // Record the direction of every place asked about; refuse them all.
    std::vector<double> asked;
    MotionBody body{0, 0, 0};
    const MotionFreeTest refuse = [&](float x, float y) {
        asked.push_back(Motion_PointDirection(0, 0, x, y));
        return false;
    };
    EXPECT_FALSE(MotionPotential_Step(body, 100, 0, 5, settings, refuse));
    // The goal direction (twice, as -0 and +0), then 10 to the right and left, and so on while
    // the turn stays within 30 degrees; each time only the place ahead is asked about.
    const double want[] = {0, 0, 350, 10, 340, 20, 330, 30};
    ASSERT_EQ(asked.size(), std::size(want));
    for (size_t i = 0; i < asked.size(); ++i)
    {
        EXPECT_NEAR(asked[i], want[i], 1e-3) << i;
    }
    // Nothing worked: it turned on the spot by the maximum rotation.
    EXPECT_FLOAT_EQ(body.direction, 30);
    EXPECT_EQ(body.x, 0);

    // Blocked straight ahead: the first free direction is 10 degrees to the right.
    MotionBody walker{0, 0, 0};
    EXPECT_FALSE(MotionPotential_Step(walker, 100, 0, 5, settings, OutsideOf(10, -1, 20, 1)));
    EXPECT_FLOAT_EQ(walker.direction, -10);
    EXPECT_NEAR(walker.x, 5 * std::cos(10 * kPi / 180), 1e-4);
    EXPECT_NEAR(walker.y, 5 * std::sin(10 * kPi / 180), 1e-4);

    // Within one step: onto the goal when it is free.
    MotionBody close{97, 0, 0};
    EXPECT_TRUE(MotionPotential_Step(close, 100, 0, 5, settings, kAlwaysFree));
    EXPECT_FLOAT_EQ(close.x, 100);
}

TEST(MotionPlanners, PotentialPathGoesAroundAnObstacle)
{
    const PotentialSettings settings;
    const MotionFreeTest freeTest = OutsideOf(40, -15, 60, 15);
    CPath path;
    const MotionBody body{0, 0, 0};
    ASSERT_TRUE(MotionPotential_Path(body, &path, 100, 0, 2, 4, settings, freeTest));
    const int32_t n = path.GetPointCount();
    ASSERT_GE(n, 50);
    EXPECT_EQ(path.GetPoint(0).x, 0);
    EXPECT_EQ(path.GetPoint(n - 1).x, 100);
    EXPECT_EQ(path.GetPoint(n - 1).y, 0);
    for (int32_t i = 0; i < n; ++i)
    {
        EXPECT_TRUE(freeTest(path.GetPoint(i).x, path.GetPoint(i).y)) << i;
    }
    EXPECT_LE(path.GetLength(), 400);

    // A goal walled in cannot be reached: the walk gives up once it is too long or stalls.
    const MotionFreeTest walledIn = [](float x, float y) {
        return std::fabs(x - 100) > 20 || std::fabs(y) > 20 ||
               (std::fabs(x - 100) < 10 && std::fabs(y) < 10);
    };
    EXPECT_FALSE(MotionPotential_Path(body, &path, 100, 0, 2, 3, settings, walledIn));
    EXPECT_FALSE(MotionPotential_Path(body, &path, 100, 0, 2, 0.5f, settings, kAlwaysFree));
}

}  // namespace motion_step_test
