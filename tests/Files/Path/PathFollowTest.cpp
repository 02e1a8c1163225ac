/*
 * Moves a PathFollowState along a path of 100 units, one PathFollowStep per check. The step
 * updates the state in place (position, and at an end also speed or origin) and returns the
 * resulting place with flags for moving, reaching an end and stopping. Path position is a fraction
 * from 0 to 1, while speed is in units per step. With the origin at (200, 300) and scale 1, a
 * fraction p should land at x = 200 + 100 * p.
 */
#include "Files/Path/PathFollow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace path_follow_test
{

using runner::CPath;
using runner::PathFollowState;
using runner::PathFollowStep;
using runner::PathStepResult;

namespace
{

// An open straight path 100 units long along +x.
CPath Line()
{
    CPath path;
    // A new path is closed, which would make this one 200 units long, there and back, and halve
    // every step.
    path.SetClosed(false);
    path.AddPoint(0, 0, 100);
    path.AddPoint(100, 0, 100);
    return path;
}

// Leaves the orientation at its default; the one test that turns the path sets it afterwards.
PathFollowState Running(float position, float speed, int32_t endAction)
{
    PathFollowState state;
    state.position = position;
    state.speed = speed;
    state.scale = 1;
    state.endAction = endAction;
    state.originX = 200;
    state.originY = 300;
    return state;
}

}  // namespace

TEST(PathFollow, ScaleOfZeroOrLessMovesNothing)
{
    const CPath path = Line();
    // The scale divides the step, so 0 must be caught first. -0.0f equals 0 and has to be caught
    // with it.
    for (const float scale : {0.0f, -1.0f, -0.0f})
    {
        SCOPED_TRACE(scale);
        PathFollowState state = Running(0.5f, 10, runner::kPathActionStop);
        state.scale = scale;
        const PathStepResult r = PathFollowStep(path, state);
        EXPECT_FALSE(r.moved);
        EXPECT_FALSE(r.reachedEnd);
        EXPECT_EQ(state.position, 0.5f);
        // Even without a move the returned place must be usable numbers.
        EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y));
    }
    PathFollowState state = Running(0, 10, runner::kPathActionStop);
    // The length divides the step too, and an empty path has length 0.
    EXPECT_FALSE(PathFollowStep(CPath{}, state).moved);  // a path without length
}

TEST(PathFollow, StepsByPathSpeedPointSpeedAndScale)
{
    CPath path = Line();
    PathFollowState state = Running(0, 25, runner::kPathActionStop);
    PathStepResult r = PathFollowStep(path, state);
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.reachedEnd);
    // 25 units at point speed 100 on a path of 100 units: 25 / 100 = 0.25.
    EXPECT_FLOAT_EQ(state.position, 0.25f);
    EXPECT_FLOAT_EQ(r.x, 225);
    EXPECT_FLOAT_EQ(r.y, 300);

    // Scale 2 draws the path twice as large: the same speed covers half the fraction.
    state = Running(0, 25, runner::kPathActionStop);
    state.scale = 2;
    r = PathFollowStep(path, state);
    // 25 / (100 * 2) = 0.125, and drawn twice as large that is again 25 units from the origin.
    EXPECT_FLOAT_EQ(state.position, 0.125f);
    EXPECT_FLOAT_EQ(r.x, 225);

    // A point speed of 50 halves the step; orientation 90 turns +x into up.
    path.ChangePoint(0, 0, 0, 50);
    state = Running(0, 20, runner::kPathActionStop);
    state.orientation = 90;
    r = PathFollowStep(path, state);
    // 20 * 50 / 100 = 10 units, or 0.1 of the path. Upwards means a smaller y, so 300 becomes 290.
    EXPECT_FLOAT_EQ(state.position, 0.1f);
    EXPECT_NEAR(r.x, 200, 1e-4);
    EXPECT_NEAR(r.y, 290, 1e-4);
}

TEST(PathFollow, EndActions)
{
    struct Case
    {
        const char* name;
        int32_t action;
        float speed;
        bool stopped;
        float position;
        float speedAfter;
        float originX;
    };
    // A start at 0.9 with a step of 0.3 would reach 1.2, and 0.1 backwards would reach -0.2. The
    // overshoot is dropped and the position lands on exactly 0 or 1. Continue moves the origin by
    // the path's extent of 100 in the direction of travel, and an unknown action stops.
    const Case cases[] = {
        {"stop", runner::kPathActionStop, 30, true, 1, 30, 200},
        {"restart", runner::kPathActionRestart, 30, false, 0, 30, 200},
        {"continue", runner::kPathActionContinue, 30, false, 0, 30, 300},
        {"reverse", runner::kPathActionReverse, 30, false, 1, -30, 200},
        {"unknown", 7, 30, true, 1, 30, 200},
        {"stop backwards", runner::kPathActionStop, -30, true, 0, -30, 200},
        {"continue backwards", runner::kPathActionContinue, -30, false, 1, -30, 100},
        {"reverse backwards", runner::kPathActionReverse, -30, false, 0, 30, 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts near the end that the sign of the speed leads to.
        PathFollowState state = Running(c.speed > 0 ? 0.9f : 0.1f, c.speed, c.action);
        const PathStepResult r = PathFollowStep(Line(), state);
        EXPECT_TRUE(r.reachedEnd);
        EXPECT_EQ(r.stopped, c.stopped);
        EXPECT_FLOAT_EQ(state.position, c.position);
        EXPECT_FLOAT_EQ(state.speed, c.speedAfter);
        EXPECT_FLOAT_EQ(state.originX, c.originX);
        // The returned place is worked out after the end action, from the new origin and position.
        EXPECT_FLOAT_EQ(r.x, state.originX + 100 * state.position);
    }
}

TEST(PathFollow, ZeroSpeedAtAnEndRaisesNoEnd)
{
    // The state already stands on the end. Without movement the end must not be reported, or a
    // resting instance would raise it at each step.
    PathFollowState state = Running(1, 0, runner::kPathActionStop);
    const PathStepResult r = PathFollowStep(Line(), state);
    EXPECT_FALSE(r.reachedEnd);
    EXPECT_FALSE(r.stopped);
    EXPECT_FLOAT_EQ(r.x, 300);
}

}  // namespace path_follow_test
