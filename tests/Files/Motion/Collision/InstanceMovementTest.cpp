/*
 * Checks the movement calls that step, push, bounce, snap or aim an instance among solid walls.
 * The fixture registers one 10 x 10 mover object and one solid wall object, and each wall then
 * gets a mask of its own size. Angles run in degrees with 0 to the right, 180 to the left and 270
 * down the screen, where y grows downwards.
 */
#include "CollisionFixture.h"

#include "Files/Motion/InstanceQueries.h"

#include <cmath>

namespace runner::test::instance_movement_test
{
namespace
{

// A mover (object 0, 10 x 10) and solid walls (object 1) of any size (own sprites).
class MovementWorld : public CollisionWorld
{
protected:
    void SetUp() override
    {
        CollisionWorld::SetUp();
        AddBody(0, AddSprite(10, 10));
        // The wall object has no sprite of its own; Wall gives each instance one through
        // maskIndex.
        AddBody(1, -1, true);
        Prepare();
    }

    CInstance* Wall(float x, float y, int32_t w, int32_t h)
    {
        CInstance* wall = Make(1, x, y);
        wall->maskIndex = AddSprite(w, h);
        // maskIndex is written directly, so the box made without a mask is stale and has to be
        // flagged before the wall is used.
        wall->instanceFlags |= kInstanceBoxDirty;
        wall->MarkCollisionDirty();
        return wall;
    }
};

TEST_F(MovementWorld, MoveContactStopsAtTheWall)
{
    // The wall covers x 100 to 110 and y -50 to 150. A mover at x = 90 has its right edge at 100,
    // which only touches, so that is the last free place.
    Wall(100, -50, 10, 200);
    CInstance* mover = Make(0, 0, 0);
    mover->MoveContact(0, 0, false);  // no maximum: up to 1000 steps
    EXPECT_FLOAT_EQ(mover->x, 90);
    EXPECT_FLOAT_EQ(mover->y, 0);

    CInstance* limited = Make(0, 0, 20);
    limited->MoveContact(0, 30, false);
    EXPECT_FLOAT_EQ(limited->x, 30);

    CInstance* open = Make(0, 0, 300);  // nothing in the way below the wall
    open->MoveContact(0, -1, false);
    EXPECT_NEAR(open->x, 1000, 1e-3);

    // Covers 95 to 105 and overlaps from the start, so it is left where it is.
    CInstance* stuck = Make(0, 95, 0);  // already inside the wall
    stuck->MoveContact(180, 0, false);
    EXPECT_FLOAT_EQ(stuck->x, 95);
}

TEST_F(MovementWorld, MoveOutsideLeavesTheWallAndIgnoresAFreePlace)
{
    Wall(100, -50, 10, 200);
    CInstance* stuck = Make(0, 95, 0);
    stuck->MoveOutside(180, 0, false);
    // Five one-pixel steps left, from 95 to 90, clear the overlap.
    EXPECT_FLOAT_EQ(stuck->x, 90);
    CInstance* free = Make(0, 0, 0);
    free->MoveOutside(180, 0, false);
    EXPECT_FLOAT_EQ(free->x, 0);

    // The all form counts every instance, solid or not.
    CInstance* overlapping = Make(0, 3, 0);
    overlapping->MoveOutside(270, 50, true);
    // It overlaps the mover at (0, 0), whose bottom edge is at 10, so ten steps down free it, well
    // within the limit of 50.
    EXPECT_FLOAT_EQ(overlapping->y, 10);
}

TEST_F(MovementWorld, BounceReversesTheBlockedComponents)
{
    struct Case
    {
        const char* name;
        float wallX, wallY;
        int32_t wallW, wallH;
        float hspeed, vspeed;
        float wantH, wantV;
    };
    // In the first case the right edge goes from 10 to 15, past the wall at 14, so only hspeed
    // turns. At the corner, moving 5 along either axis alone is free but moving along both is not,
    // so both components turn.
    const Case cases[] = {
        {"vertical wall", 14, -100, 10, 300, 5, 3, -5, 3},
        {"floor", -100, 14, 300, 10, 3, 5, 3, -5},
        {"corner: only the diagonal is blocked", 14, 14, 10, 10, 5, 5, -5, -5},
        {"free", 300, 300, 10, 10, 5, 5, 5, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CInstance* wall = Wall(c.wallX, c.wallY, c.wallW, c.wallH);
        CInstance* mover = Make(0, 0, 0);
        mover->SetHSpeed(c.hspeed);
        mover->SetVSpeed(c.vspeed);
        mover->MoveBounce(false, false);
        EXPECT_NEAR(mover->hspeed, c.wantH, 1e-4);
        EXPECT_NEAR(mover->vspeed, c.wantV, 1e-4);
        // Both are removed so that the next case meets only its own wall.
        mover->Destroy();
        wall->Destroy();
    }
}

TEST_F(MovementWorld, AdvancedBounceOffAVerticalWallTurnsRightIntoLeft)
{
    Wall(10, -100, 10, 300);  // touching the mover's right edge
    CInstance* mover = Make(0, 0, 0);
    mover->SetSpeed(4);
    mover->SetDirection(0);
    mover->MoveBounce(true, false);
    // Adding 360 before the remainder makes -180 and 180 compare as the same direction.
    EXPECT_NEAR(std::fmod(mover->direction + 360, 360), 180, 1e-3);

    // Nothing in the way: the motion stays as it was.
    CInstance* free = Make(0, 0, 500);
    free->SetSpeed(4);
    free->SetDirection(30);
    free->MoveBounce(true, false);
    EXPECT_NEAR(free->direction, 30, 1e-3);
}

TEST_F(MovementWorld, SnapAndTowardsPoint)
{
    CInstance* mover = Make(0, 13, 27);
    mover->MoveSnap(10, 0);
    EXPECT_FLOAT_EQ(mover->x, 10);
    EXPECT_FLOAT_EQ(mover->y, 27);
    mover->MoveSnap(0, 2);
    EXPECT_FLOAT_EQ(mover->y, 28);  // 13.5 rounds to the even 14
    mover->MoveTowardsPoint(10, 128, 5);
    EXPECT_NEAR(mover->speed, 5, 1e-4);
    EXPECT_NEAR(mover->hspeed, 0, 1e-4);
    EXPECT_NEAR(mover->vspeed, 5, 1e-4);
}

}  // namespace
}  // namespace runner::test::instance_movement_test
