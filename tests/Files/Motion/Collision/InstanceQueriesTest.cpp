/*
 * Checks the queries that look for instances at a place, point, shape or line, and those that
 * count, rank, destroy or change them. Targets may be an object, whose children also match, a
 * single instance id, or all instances. Destroyed and deactivated instances must be skipped, and a
 * placement query must leave the asking instance where it was. Where a list is passed, matches are
 * collected in it.
 */
#include "CollisionFixture.h"

#include "Files/Motion/InstanceQueries.h"
#include "Files/Room/CGameRoom.h"

#include <vector>

namespace runner::test::instance_queries_test
{
namespace
{

using InstanceQueries = CollisionWorld;

TEST_F(InstanceQueries, PlacementFindsOthersAtTheTestedPlaceAndPutsSelfBack)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite, false, 0);  // a child of 0
    AddBody(2, sprite, true);      // solid
    Prepare();
    CInstance* self = Make(0, 0, 0);
    CInstance* child = Make(1, 50, 0);
    CInstance* wall = Make(2, 100, 0);

    // Through the tree (object targets and all) and linearly (an instance id).
    const int32_t targets[] = {0, 1, kSelectAll, child->id};
    for (const int32_t target : targets)
    {
        SCOPED_TRACE(target);
        // At x = 45 self covers 45 to 55 and meets the child at 50 to 60; at x = 20 it meets
        // nothing. Target 0 finds the child through its parent object.
        EXPECT_EQ(Instance_Place(self, 45, 0, target, nullptr), child);
        EXPECT_TRUE(self->PlaceMeeting(target, 45, 0));
        EXPECT_FALSE(self->PlaceMeeting(target, 20, 0));
        EXPECT_FALSE(self->PlaceEmpty(45, 0, target));
        EXPECT_TRUE(self->PlaceEmpty(20, 0, target));
        // The query tries the place by moving self, so the old position has to be restored before
        // it returns.
        EXPECT_FLOAT_EQ(self->x, 0);
        EXPECT_FLOAT_EQ(self->y, 0);
    }
    // Self is never its own match, and a type whose instances are elsewhere matches nothing.
    EXPECT_EQ(Instance_Place(self, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(Instance_Place(self, 45, 0, 2, nullptr), nullptr);

    // Only solid instances block place_free.
    EXPECT_TRUE(self->PlaceFree(45, 0));
    // At x = 95 self covers 95 to 105 and runs into the wall at 100. Deactivating the wall below
    // frees the same place.
    EXPECT_FALSE(self->PlaceFree(95, 0));
    wall->instanceFlags |= kInstanceDeactivated;
    EXPECT_TRUE(self->PlaceFree(95, 0));
    wall->instanceFlags &= ~kInstanceDeactivated;

    std::vector<CInstance*> list;
    // With a list given, the match goes into the list and the return value is null.
    EXPECT_EQ(Instance_Place(self, 48, 0, kSelectAll, &list), nullptr);
    EXPECT_EQ(list, std::vector<CInstance*>{child});

    // The box self had is back, valid for where self stands.
    EXPECT_FLOAT_EQ(self->bboxLeft, 0);
    EXPECT_FLOAT_EQ(self->bboxRight, 10);
    EXPECT_EQ(self->instanceFlags & kInstanceBoxDirty, 0u);
}

TEST_F(InstanceQueries, PointShapeAndLineQueriesHonourTargetAndNotMe)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    Prepare();
    CInstance* self = Make(0, 0, 0);
    CInstance* other = Make(1, 20, 0);

    EXPECT_EQ(Instance_Position(25, 5, kSelectAll, nullptr), other);
    EXPECT_TRUE(PositionMeeting(5, 5, 0));
    // x = 15 falls in the gap between the boxes, 0 to 10 and 20 to 30.
    EXPECT_FALSE(PositionMeeting(15, 5, kSelectAll));

    EXPECT_EQ(FindCollisionPoint(self, 5, 5, kSelectAll, false, false, nullptr), self);
    EXPECT_EQ(FindCollisionPoint(self, 5, 5, kSelectAll, false, true, nullptr), nullptr);
    // Naming self by its id does not override the exclusion.
    EXPECT_EQ(FindCollisionPoint(self, 5, 5, self->id, false, true, nullptr), nullptr);

    // The rectangle covers parts of both boxes, and the object target picks out the second. The
    // next one reaches only self, which is excluded.
    EXPECT_EQ(FindCollisionRectangle(self, 8, 2, 22, 4, 1, false, false, nullptr), other);
    EXPECT_EQ(FindCollisionRectangle(self, 8, 2, 12, 4, kSelectAll, false, true, nullptr), nullptr);
    std::vector<CInstance*> list;
    FindCollisionRectangle(self, -5, 2, 25, 4, kSelectAll, false, false, &list);
    EXPECT_EQ(list.size(), 2u);

    EXPECT_EQ(FindCollisionEllipse(self, 14, -5, 26, 5, kSelectAll, false, true, nullptr), other);
    EXPECT_EQ(FindCollisionLine(self, -50, 5, 100, 5, 1, false, false, nullptr), other);
    // The ends are swapped, so the line runs right to left and must give the same answer.
    EXPECT_EQ(FindCollisionLine(self, 100, 5, -50, 5, kSelectAll, false, true, nullptr), other);
    EXPECT_EQ(FindCollisionLine(self, -50, 50, 100, 50, kSelectAll, false, false, nullptr),
              nullptr);
}

TEST_F(InstanceQueries, NearestFurthestAndNumberSkipDeadAndInactiveInstances)
{
    const int32_t sprite = AddSprite(4, 4);
    AddBody(0, sprite);
    AddBody(1, sprite, false, 0);
    AddBody(2, sprite);
    Prepare();
    CInstance* near = Make(0, 10, 0);
    CInstance* tie = Make(1, -10, 0);  // as near, later in the walk
    CInstance* far = Make(1, 100, 0);
    CInstance* dead = Make(0, 1, 0);
    CInstance* sleeping = Make(2, 500, 0);
    // At distance 1 this one would be the nearest, and the sleeping one at 500 the furthest, if
    // they were not skipped.
    dead->instanceFlags |= kInstanceDestroyed;
    sleeping->instanceFlags |= kInstanceDeactivated;

    // near and tie are both 10 away, and the one met first in the walk is kept.
    EXPECT_EQ(Instance_Nearest(0, 0, kSelectAll), near);
    EXPECT_EQ(Instance_Nearest(0, 0, 1), tie);
    EXPECT_EQ(Instance_Furthest(0, 0, kSelectAll), far);
    // An instance id is no target for the nearest search, although Instance_Number below does
    // accept one.
    EXPECT_EQ(Instance_Nearest(0, 0, near->id), nullptr);
    EXPECT_EQ(Instance_Furthest(0, 0, 2), nullptr);

    EXPECT_EQ(Instance_Number(kSelectAll), 3);
    // Object 0 counts its own live instance and the two of its child object 1.
    EXPECT_EQ(Instance_Number(0), 3);
    EXPECT_EQ(Instance_Number(1), 2);
    EXPECT_EQ(Instance_Number(2), 0);
    EXPECT_EQ(Instance_Number(near->id), 1);
    EXPECT_EQ(Instance_Number(dead->id), 0);
    EXPECT_EQ(Instance_Number(42), 0);

    // A change queued this step counts for the new object at once.
    Instance_Change(near, 2, false);
    EXPECT_EQ(Instance_Number(2), 1);
    // The changed instance leaves object 0's count, 3 to 2, as it joins object 2's.
    EXPECT_EQ(Instance_Number(0), 2);

    // Without a running room there is nothing to walk, so the count is 0 and the search gives
    // null. The pointer is put back for the fixture.
    g_runningRoom = nullptr;
    EXPECT_EQ(Instance_Number(kSelectAll), 0);
    EXPECT_EQ(Instance_Nearest(0, 0, kSelectAll), nullptr);
    g_runningRoom = &room;
}

TEST_F(InstanceQueries, PositionDestroyAndChangeActOnTheInstancesAtThePoint)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    // Adds "destroy" to trace each time object 0's destroy event runs.
    AddTracer(0, kEventDestroy, 0, "destroy");
    Prepare();
    CInstance* hit = Make(0, 0, 0);
    CInstance* missed = Make(0, 50, 0);
    PositionDestroy(5, 5);
    EXPECT_TRUE(hit->IsDestroyed());
    EXPECT_FALSE(missed->IsDestroyed());
    // The first instance is still at this point but already destroyed, so a second call must not
    // run its event again.
    PositionDestroy(5, 5);  // its destroy events ran once
    EXPECT_EQ(trace, std::vector<std::string>{"destroy"});

    // The point lies in the second instance's box, 50 to 60, so that instance becomes object 1.
    // Object 9 was never added, so the next change raises an error.
    PositionChange(55, 5, 1, false);
    EXPECT_EQ(missed->objectIndex, 1);
    EXPECT_EQ(RaisedMessage([] { PositionChange(55, 5, 9, false); }),
              "Asking to change into non-existing object: 9");
}

}  // namespace
}  // namespace runner::test::instance_queries_test
