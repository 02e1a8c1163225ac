/*
 * Checks that the two forms of an instance's velocity, hspeed with vspeed and speed with
 * direction, stay in step. A setter for one form derives the other, with angles running
 * counter-clockwise while y grows downward, so a negative vspeed points up. ApplyFrictionGravity
 * then changes that velocity once per step. Writing a field directly skips the derivation, which
 * one test uses to set up a mismatch.
 */
#include "MotionTestSupport.h"

#include <cmath>
#include <limits>

namespace runner::test::velocity_test
{
namespace
{

using Velocity = MotionWorld;
using FrictionGravity = MotionWorld;

// The setters run one after the other, so the second derives from both components. For (3, -4) the
// speed is sqrt(9 + 16) = 5; turning the vector down to (3, 4) gives 360 - 53.13 = 306.87.
TEST_F(Velocity, CartesianPairDerivesDirectionAndSpeed)
{
    struct Case
    {
        float h, v, direction, speed;
    };
    const Case cases[] = {
        {3, -4, 53.130102f, 5},  // up and right
        {3, 4, 306.869898f, 5},  // down and right
        {-2, 0, 180, 2},
        {0, 5, 270, 5},
        {0, -5, 90, 5},
        {0, 0, 0, 0},
        {0.6f, -0.8f, 53.130102f, 1},  // sqrt gives 0.99999994: snapped to 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
        CInstance instance = MakeInstance();
        instance.SetHSpeed(c.h);
        instance.SetVSpeed(c.v);
        EXPECT_NEAR(instance.direction, c.direction, 1e-4);
        // Exact, unlike the direction: a speed very close to a whole number is snapped to it.
        EXPECT_EQ(instance.speed, c.speed);
        EXPECT_EQ(instance.hspeed, c.h);
        EXPECT_EQ(instance.vspeed, c.v);
    }
}

TEST_F(Velocity, PolarPairDerivesSnappedComponents)
{
    struct Case
    {
        float direction, speed, h, v;
    };
    const Case cases[] = {
        {90, 2, 0, -2},  // cos(90) is -4.4e-8 in float: snapped to 0
        {180, 1, -1, 0}, {270, 3, 0, 3},
        {0, 4, 4, 0},    {45, 2, 1.4142135f, -1.4142135f},  // far from a whole number: kept
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.direction << ", " << c.speed);
        CInstance instance = MakeInstance();
        instance.SetDirection(c.direction);
        instance.SetSpeed(c.speed);
        EXPECT_FLOAT_EQ(instance.hspeed, c.h);
        EXPECT_FLOAT_EQ(instance.vspeed, c.v);
        if (c.h == 0.0f)
        {
            EXPECT_EQ(instance.hspeed, 0.0f);
        }
        if (c.v == 0.0f)
        {
            EXPECT_EQ(instance.vspeed, 0.0f);
        }
    }
}

TEST_F(Velocity, DirectionWrapsIntoOneTurn)
{
    struct Case
    {
        float written, stored;
    };
    // Stored directions lie from 0 up to but not including 360: -450 + 720 = 270, 405 - 360 = 45,
    // and 360 itself becomes 0.
    const Case cases[] = {{-90, 270}, {720, 0}, {-450, 270}, {360, 0}, {359.5f, 359.5f}, {405, 45}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        CInstance instance = MakeInstance();
        instance.SetSpeed(2);
        instance.SetDirection(c.written);
        EXPECT_EQ(instance.direction, c.stored);
    }
    CInstance instance = MakeInstance();
    instance.SetSpeed(2);
    instance.SetDirection(-90);
    EXPECT_EQ(instance.hspeed, 0.0f);
    EXPECT_EQ(instance.vspeed, 2.0f);
}

TEST_F(Velocity, UnchangedValueNeitherDerivesNorDirtiesTheBox)
{
    CInstance instance = MakeInstance();
    instance.SetHSpeed(3);
    instance.SetVSpeed(-4);
    ClearDirty(instance);
    collisionUpdates = 0;

    instance.SetHSpeed(3);
    instance.SetVSpeed(-4);
    // 5 was never written, only derived from (3, -4), yet it counts as unchanged.
    instance.SetSpeed(5);
    EXPECT_EQ(instance.instanceFlags & kInstanceBoxDirty, 0u);
    EXPECT_EQ(collisionUpdates, 0);

    // A direction always re-derives, even the same one.
    const float direction = instance.direction;
    instance.SetDirection(direction);
    EXPECT_NE(instance.instanceFlags & kInstanceBoxDirty, 0u);
    EXPECT_EQ(collisionUpdates, 1);

    // NaN never equals the stored value, so writing it twice derives twice.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    instance.SetSpeed(nan);
    instance.SetSpeed(nan);
    // One update from the direction above and two from the NaN writes.
    EXPECT_EQ(collisionUpdates, 3);
}

// (3, 0) plus (0, -4) is (3, -4), so the speed is 5 and the direction 53.13.
TEST_F(Velocity, MotionAddSumsVectors)
{
    CInstance instance = MakeInstance();
    instance.AddMotion(0, 3);
    instance.AddMotion(90, 4);
    EXPECT_EQ(instance.speed, 5.0f);
    EXPECT_NEAR(instance.direction, 53.130102f, 1e-4);

    // Opposite motion cancels to rest with direction 0.
    instance.AddMotion(instance.direction + 180, 5);
    EXPECT_EQ(instance.speed, 0.0f);
    EXPECT_NEAR(instance.hspeed, 0.0f, 1e-5);
}

// Friction moves the speed towards 0 from either side and stops there: 0.2 - 0.3 would cross zero,
// so it becomes 0. Once at rest, further steps leave it at 0.
TEST_F(FrictionGravity, FrictionSlowsToRestNeverPastZero)
{
    struct Case
    {
        float speed, friction;
        std::vector<float> speeds;  // after each step
    };
    const Case cases[] = {
        {0.2f, 0.3f, {0}},         {-0.2f, 0.3f, {0}},    {1, 0.25f, {0.75f, 0.5f, 0.25f, 0, 0}},
        {-1, 0.5f, {-0.5f, 0, 0}}, {1, -0.5f, {1.5f, 2}},  // negative friction accelerates
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speed << ", " << c.friction);
        CInstance instance = MakeInstance();
        // With direction 0 the hspeed equals the speed, sign included, so one expected value
        // serves both checks.
        instance.SetDirection(0);
        instance.SetSpeed(c.speed);
        instance.friction = c.friction;
        for (const float expected : c.speeds)
        {
            instance.ApplyFrictionGravity();
            EXPECT_FLOAT_EQ(instance.speed, expected);
            EXPECT_FLOAT_EQ(instance.hspeed, expected);
        }
    }
}

// The gravity direction is not set here, and the results show that it starts at 270, straight
// down.
TEST_F(FrictionGravity, GravityAddsAlongItsDirectionEachStep)
{
    CInstance instance = MakeInstance();
    instance.gravity = 0.5f;
    for (const float expected : {0.5f, 1.0f, 1.5f})
    {
        instance.ApplyFrictionGravity();
        EXPECT_FLOAT_EQ(instance.vspeed, expected);
        EXPECT_FLOAT_EQ(instance.speed, expected);
        EXPECT_EQ(instance.direction, 270.0f);
        EXPECT_NEAR(instance.hspeed, 0.0f, 1e-6);
    }

    // Gravity pointing right on an instance moving up.
    CInstance side = MakeInstance();
    side.SetVSpeed(-2);
    side.gravity = 2;
    side.gravityDirection = 0;
    // (0, -2) plus (2, 0) is (2, -2), up and to the right at 45 degrees.
    side.ApplyFrictionGravity();
    EXPECT_FLOAT_EQ(side.hspeed, 2);
    EXPECT_NEAR(side.vspeed, -2, 1e-6);
    EXPECT_NEAR(side.direction, 45, 1e-4);
}

TEST_F(FrictionGravity, NothingWithoutFrictionOrGravity)
{
    CInstance instance = MakeInstance();
    instance.SetHSpeed(2);
    ClearDirty(instance);
    collisionUpdates = 0;
    instance.friction = 1;
    // The direct write leaves hspeed at 2 beside a speed of 0. Deriving the components again would
    // turn hspeed into 0, so the 2 checked below shows that the step did nothing.
    instance.speed = 0;  // friction needs a speed
    instance.ApplyFrictionGravity();
    EXPECT_EQ(instance.hspeed, 2.0f);
    EXPECT_EQ(collisionUpdates, 0);
}

}  // namespace
}  // namespace runner::test::velocity_test
