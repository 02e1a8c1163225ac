#include "CollisionFixture.h"

#include "Files/Motion/CollisionPass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace runner::test::collision_pass_test
{
namespace
{

using CollisionPass = CollisionWorld;

std::string Name(const CInstance* instance)
{
    return std::to_string(instance->id - kFirstInstanceId);
}

TEST_F(CollisionPass, EachCollisionEventRunsOncePerStepWhileTheContactLasts)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    AddBody(2, sprite);
    const auto record = [this](CInstance* self, CInstance* other) {
        trace.push_back(Name(self) + " hits " + Name(other));
    };
    // 0 and 1 name each other; 2 names 0, but 0 has no event for 2.
    AddHandler(0, kEventCollision, 1, record);
    AddHandler(1, kEventCollision, 0, record);
    AddHandler(2, kEventCollision, 0, record);
    Prepare();
    CInstance* a = Make(0, 0, 0);
    CInstance* b = Make(1, 5, 5);
    CInstance* c = Make(2, 8, 0);
    Make(1, 200, 200);  // far away

    for (int step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(step);
        trace.clear();
        ProcessCollisionEvents();
        std::sort(trace.begin(), trace.end());
        const std::vector<std::string> expected = {"0 hits 1", "1 hits 0", "2 hits 0"};
        EXPECT_EQ(trace, expected);
    }
    EXPECT_EQ(GetCollisionPassStats().pairs, 2);

    // Apart, the events stop.
    c->SetPosition(100, 0);
    b->SetPosition(50, 50);
    trace.clear();
    ProcessCollisionEvents();
    EXPECT_TRUE(trace.empty());
    (void)a;
}

TEST_F(CollisionPass, InheritedCollisionEventsCount)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite, false, 0);  // child of 0
    AddBody(2, sprite);
    AddHandler(0, kEventCollision, 2, [this](CInstance* self, CInstance*) {
        trace.push_back("parent handler in " + std::to_string(self->objectIndex));
    });
    Prepare();
    Make(1, 0, 0);
    Make(2, 5, 0);
    ProcessCollisionEvents();
    EXPECT_EQ(trace, std::vector<std::string>{"parent handler in 1"});
}

TEST_F(CollisionPass, InstanceDestroyedByAnEarlierEventTakesPartInNoLaterPair)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    CInstance* first = nullptr;
    CInstance* second = nullptr;
    // Meeting either one destroys the other.
    AddHandler(0, kEventCollision, 1, [&](CInstance*, CInstance* other) {
        trace.push_back(Name(other));
        (other == first ? second : first)->Destroy();
    });
    Prepare();
    Make(0, 0, 0);
    first = Make(1, 2, 0);
    second = Make(1, 4, 0);
    ProcessCollisionEvents();
    ASSERT_EQ(trace.size(), 1u);
    const std::string survivor = trace[0];
    trace.clear();
    ProcessCollisionEvents();
    EXPECT_EQ(trace, std::vector<std::string>{survivor});
}

TEST_F(CollisionPass, SolidContactPutsBothBackBeforeAndAfterTheEvents)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);        // the mover
    AddBody(1, sprite, true);  // a solid wall
    std::vector<float> seen;
    float bounce = 0;
    bool readBox = false;
    AddHandler(0, kEventCollision, 1, [&](CInstance* self, CInstance*) {
        seen.push_back(self->x);
        if (bounce != 0)
        {
            self->hspeed = bounce;
        }
        if (readBox)
        {
            self->ComputeBoundingBox(true);  // as a read of bbox_left does
        }
    });
    Prepare();
    CInstance* wall = Make(1, 20, 0);

    struct Case
    {
        float bounce;
        bool readBox;
        float finalX;  // where the mover ends the pass
    };
    // The second overlap test takes the boxes as they are: still those of the place where the
    // pair met, unless the event recomputed the mover's box at its previous place.
    const Case cases[] = {{0, false, 10}, {-4, false, 10}, {-4, true, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bounce << " " << c.readBox);
        CInstance* mover = Make(0, 10, 0);
        mover->SetPosition(14, 0);  // moved into the wall this step
        mover->xPrevious = 10;
        mover->hspeed = 4;
        bounce = c.bounce;
        readBox = c.readBox;
        seen.clear();
        ProcessCollisionEvents();
        EXPECT_EQ(seen, std::vector<float>{10});  // back at its previous place for the event
        EXPECT_FLOAT_EQ(mover->x, c.finalX);
        EXPECT_FLOAT_EQ(wall->x, 20);
        mover->Destroy();
    }
}

TEST_F(CollisionPass, AnimatedPreciseMasksQueryAgainWithoutMoving)
{
    AddBody(0, AddSprite(10, 10, 0, 0, kCollisionKindPrecise, 4));  // animated, precise
    AddBody(1, AddSprite(10, 10, 0, 0, kCollisionKindPrecise, 1));  // one frame
    AddBody(2, AddSprite(10, 10));
    AddTracer(0, kEventCollision, 2, "animated");
    AddTracer(1, kEventCollision, 2, "still");
    Prepare();
    CInstance* animated = Make(0, 0, 0);
    CInstance* still = Make(1, 100, 0);
    ProcessCollisionEvents();
    EXPECT_TRUE(OnCollisionEventList(animated));
    EXPECT_FALSE(OnCollisionEventList(still));
    EXPECT_EQ(CollisionEventListCount(), 1);
}

}  // namespace
}  // namespace runner::test::collision_pass_test
