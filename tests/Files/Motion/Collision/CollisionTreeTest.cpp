/*
 * Checks that the collision tree holds the right instances and that searching it gives the same
 * answer as testing instances one by one. The tests add types, call Prepare and then make
 * instances, whose type decides whether they wait on the dirty-box list at once.
 * CollisionTree_FlushDirty moves waiting boxes into the tree, so a search sees a move after the
 * flush. CollisionTree_PrepareQuery enters further types on demand and tells the caller whether to
 * use the tree, a linear scan or nothing.
 */
#include "CollisionFixture.h"
#include "Files/Room/CGameRoom.h"

#include "Files/Motion/InstanceBounds.h"
#include "Files/Motion/InstanceQueries.h"

#include <algorithm>
#include <random>
#include <vector>

namespace runner::test::collision_tree_test
{
namespace
{

using CollisionTree = CollisionWorld;

// The tree's item list and the instance's own flag must agree. Comparing the count with 1 also
// makes a double entry fail.
bool InTree(CInstance* instance)
{
    const auto items = CollisionWorld::TreeItems();
    return std::count(items.begin(), items.end(), instance) == 1 &&
           (instance->instanceFlags & kInstanceInTree) != 0;
}

TEST_F(CollisionTree, SolidAndCollisionMembersEnterOthersWaitForAQuery)
{
    const int32_t sprite = AddSprite(8, 8);
    AddBody(0, sprite, true);  // solid
    AddBody(1, sprite);        // plain
    AddBody(2, sprite);        // has a Collision event with 3
    AddBody(3, sprite);        // named by one
    AddTracer(2, kEventCollision, 3, "hit");
    Prepare();
    CInstance* solid = Make(0);
    CInstance* plain = Make(1);
    CInstance* hunter = Make(2);
    CInstance* hunted = Make(3);
    EXPECT_TRUE(OnDirtyBoxList(solid));
    EXPECT_FALSE(OnDirtyBoxList(plain));
    EXPECT_TRUE(OnCollisionEventList(hunter));
    // Type 3 has no handler of its own; being named by type 2's event is enough to put its
    // instance on the event list.
    EXPECT_TRUE(OnCollisionEventList(hunted));
    EXPECT_FALSE(OnCollisionEventList(solid));

    CollisionTree_FlushDirty();
    EXPECT_EQ(DirtyBoxListCount(), 0);
    EXPECT_TRUE(InTree(solid));
    EXPECT_TRUE(InTree(hunter));
    EXPECT_TRUE(InTree(hunted));
    EXPECT_FALSE(InTree(plain));

    CGameObject* type = nullptr;
    // The query itself brings type 1 in: its instance enters the tree and the object gets the
    // member flag.
    EXPECT_EQ(CollisionTree_PrepareQuery(1, &type), kQueryTree);
    EXPECT_EQ(type, FindGameObject(1));
    EXPECT_TRUE(InTree(plain));
    EXPECT_NE(FindGameObject(1)->flags & kObjectFlagTreeMember, 0);
    // From now on the type's instances follow their moves like the others.
    plain->SetPosition(40, 40);
    EXPECT_TRUE(OnDirtyBoxList(plain));

    // No type 7 was added. The pointer still holds type 1 from the query before, so this also
    // shows that the call resets it to null.
    EXPECT_EQ(CollisionTree_PrepareQuery(7, &type), kQueryNothing);
    EXPECT_EQ(type, nullptr);
    EXPECT_EQ(CollisionTree_PrepareQuery(plain->id, &type), kQueryLinear);
}

TEST_F(CollisionTree, EntriesFollowMovesAndLeaveWithTheInstance)
{
    AddBody(0, AddSprite(8, 8), true);
    Prepare();
    CInstance* mover = Make(0, 0, 0);
    CInstance* other = Make(0, 100, 0);
    CollisionTree_FlushDirty();
    mover->SetPosition(500, 500);
    CollisionTree_FlushDirty();
    int found = 0;
    const auto count = [](CInstance*, void* user) {
        ++*static_cast<int*>(user);
        return true;
    };
    CollisionTree_SearchBox({0, 0, 8, 8}, count, &found);
    EXPECT_EQ(found, 0);
    // The counter is not reset between the searches. The first added nothing at the old place, so
    // the total of 1 comes from the new one.
    CollisionTree_SearchBox({500, 500, 501, 501}, count, &found);
    EXPECT_EQ(found, 1);

    // A move that is never flushed still leaves the tree with the instance.
    mover->SetPosition(900, 900);
    // The room's active list must let go of the instance first, or it would keep a pointer to
    // freed memory.
    RoomList_Unlink(room.active, mover);
    delete mover;
    EXPECT_EQ(TreeItems(), std::vector<CInstance*>{other});
    EXPECT_EQ(DirtyBoxListCount(), 0);

    other->SetDeactivated(true);
    other->RemoveFromCollision();
    EXPECT_TRUE(TreeItems().empty());
    EXPECT_EQ(other->instanceFlags & kInstanceInTree, 0u);
}

TEST_F(CollisionTree, QueryForAllEntersEveryInstanceWithAMaskOnce)
{
    const int32_t sprite = AddSprite(8, 8);
    AddBody(0, sprite);
    AddBody(1, -1);  // no mask
    Prepare();
    CInstance* a = Make(0, 0, 0);
    CInstance* b = Make(0, 50, 0);
    CInstance* maskless = Make(1, 0, 0);
    CInstance* gone = Make(0, 0, 0);
    gone->instanceFlags |= kInstanceDestroyed;
    // Neither type is solid or has a collision event, so creation alone enters nothing and the
    // query below does all the work.
    EXPECT_TRUE(TreeItems().empty());
    EXPECT_EQ(CollisionTree_PrepareQuery(kSelectAll, nullptr), kQueryTree);
    EXPECT_TRUE(g_allInstancesInTree);
    EXPECT_TRUE(InTree(a));
    EXPECT_TRUE(InTree(b));
    EXPECT_FALSE(InTree(maskless));
    EXPECT_FALSE(InTree(gone));
    // A repeated query must not enter a and b again, so the tree still holds two items.
    EXPECT_EQ(CollisionTree_PrepareQuery(kSelectAll, nullptr), kQueryTree);
    EXPECT_EQ(TreeItems().size(), 2u);
}

TEST_F(CollisionTree, RareTypeIsSearchedLinearlyOnceTheTreeIsTall)
{
    const int32_t sprite = AddSprite(4, 4);
    AddBody(0, sprite, true);
    AddBody(1, sprite);
    Prepare();
    // The solids form a grid of 20 columns and 10 rows, 10 pixels apart: number 37 lands at x 170,
    // y 10. That many members make the tree grow in height.
    for (int i = 0; i < 200; ++i)
    {
        Make(0, static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 10);
    }
    CInstance* rare = Make(1, 5, 5);
    CollisionTree_FlushDirty();
    // The height is the condition under test, so the test stops here without it. In a low tree the
    // same kind of query enters the type instead.
    ASSERT_GT(CollisionTree_Get()->RootLevel(), 1);
    EXPECT_EQ(CollisionTree_PrepareQuery(1, nullptr), kQueryLinear);
    EXPECT_FALSE(InTree(rare));
    EXPECT_EQ(FindGameObject(1)->flags & kObjectFlagTreeMember, 0);
}

TEST_F(CollisionTree, RebuildKeepsTheMembersAndForgetsQueriedTypes)
{
    const int32_t sprite = AddSprite(4, 4);
    AddBody(0, sprite, true);
    AddBody(1, sprite);
    Prepare();
    CInstance* solid = Make(0);
    CInstance* plain = Make(1);
    CollisionTree_PrepareQuery(1, nullptr);
    ASSERT_TRUE(InTree(plain));
    CollisionTree_Rebuild(true);
    EXPECT_TRUE(InTree(solid));
    // Entries gained through a query go, and the object's member flag must go with them, or the
    // type would still count as entered.
    EXPECT_FALSE(InTree(plain));
    EXPECT_EQ(FindGameObject(1)->flags & kObjectFlagTreeMember, 0);

    CollisionTree_Clear();
    EXPECT_TRUE(TreeItems().empty());
    EXPECT_EQ(DirtyBoxListCount(), 0);
    EXPECT_EQ(CollisionEventListCount(), 0);
}

// The tree is only a faster way to the same answer: for random rectangles and lines, with and
// without the whole-pixel option, a query through the tree finds exactly the instances that
// the instance tests accept one by one.
TEST_F(CollisionTree, TreeQueriesFindWhatTheLinearScanFinds)
{
    const int32_t sprites[] = {AddSprite(8, 8), AddSprite(13, 5, 6, 2), AddSprite(1, 1),
                               AddSprite(24, 17, 3, 9)};
    for (int32_t i = 0; i < 4; ++i)
    {
        AddBody(i, sprites[i]);
    }
    Prepare();
    // The fixed seed repeats the same layout and queries from run to run with the same standard
    // library.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> place(0.0f, 160.0f);
    // Queries reach 20 units beyond the range of the positions on both sides, so some start or end
    // outside it.
    std::uniform_real_distribution<float> coordinate(-20.0f, 180.0f);
    std::vector<CInstance*> instances;
    for (int i = 0; i < 80; ++i)
    {
        instances.push_back(Make(static_cast<int32_t>(rng() % 4), place(rng), place(rng)));
    }

    for (const bool wholePixel : {false, true})
    {
        SCOPED_TRACE(wholePixel ? "whole pixels" : "exact edges");
        Collision_SetWholePixel(wholePixel);
        for (CInstance* instance : instances)
        {
            instance->SetPosition(instance->x, instance->y);  // boxes recomputed for the option
        }
        int mismatches = 0;
        int hits = 0;
        for (int q = 0; q < 600; ++q)
        {
            const float x1 = coordinate(rng), y1 = coordinate(rng);
            // Every fourth query is a thin or vertical one, where the edges matter most.
            const bool thin = q % 4 == 0;
            // A thin query is 0, 1 or 2 units wide, and 0 makes it exactly vertical. In the others
            // x2 may lie left of x1, so both corner orders occur.
            const float x2 = thin ? x1 + static_cast<float>(rng() % 3) : coordinate(rng);
            const float y2 = coordinate(rng);
            for (const bool line : {false, true})
            {
                InstanceList found;
                if (line)
                {
                    FindCollisionLine(nullptr, x1, y1, x2, y2, kSelectAll, false, false, &found);
                }
                else
                {
                    FindCollisionRectangle(nullptr, x1, y1, x2, y2, kSelectAll, false, false,
                                           &found);
                }
                InstanceList expected;
                for (CInstance* instance : instances)
                {
                    if (line ? instance->CollisionLine(x1, y1, x2, y2, false)
                             : instance->CollisionRectangle(x1, y1, x2, y2, false))
                    {
                        expected.push_back(instance);
                    }
                }
                // The two ways may find instances in different orders, so both lists are sorted by
                // address before they are compared. An instance found twice would still show as a
                // mismatch.
                std::sort(found.begin(), found.end());
                std::sort(expected.begin(), expected.end());
                hits += static_cast<int>(expected.size());
                if (found != expected)
                {
                    ++mismatches;
                    ADD_FAILURE() << (line ? "line " : "rectangle ") << x1 << "," << y1 << " " << x2
                                  << "," << y2 << ": the tree found " << found.size()
                                  << ", the scan " << expected.size();
                }
                // The sixth mismatch ends the whole test, which keeps a broken tree from flooding
                // the log.
                if (mismatches > 5)
                {
                    return;
                }
            }
        }
        // Two empty lists also match, so agreement proves little without hits. Each option runs
        // 1200 searches and must meet more than 600 instances in total.
        EXPECT_GT(hits, 600) << "the queries must meet instances to show anything";
    }
}

}  // namespace
}  // namespace runner::test::collision_tree_test
