/*
 * Checks when instances enter and leave the collision tree and when a query uses the tree or goes
 * through instances linearly. Tests add bodies, call Prepare and then make instances, in that
 * order. New or moved instances of member types wait on the dirty box list until
 * CollisionTree_FlushDirty puts them into the tree. Other types can be brought in by
 * CollisionTree_PrepareQuery when they are first asked for.
 */
#include "CollisionFixture.h"
#include "Files/Room/CGameRoom.h"

#include <algorithm>

namespace runner::test
{
namespace
{

using CollisionTree = CollisionWorld;

// Requires exactly one entry and the matching flag, so a double insertion or a flag out of step
// with the tree also gives false.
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
    // One event makes members of both types: type 2 because it has the event and type 3 because
    // the event names it.
    AddTracer(2, kEventCollision, 3, "hit");
    Prepare();
    CInstance* solid = Make(0);
    CInstance* plain = Make(1);
    CInstance* hunter = Make(2);
    CInstance* hunted = Make(3);
    EXPECT_TRUE(OnDirtyBoxList(solid));
    EXPECT_FALSE(OnDirtyBoxList(plain));
    EXPECT_TRUE(OnCollisionEventList(hunter));
    EXPECT_TRUE(OnCollisionEventList(hunted));
    EXPECT_FALSE(OnCollisionEventList(solid));

    CollisionTree_FlushDirty();
    EXPECT_EQ(DirtyBoxListCount(), 0);
    EXPECT_TRUE(InTree(solid));
    EXPECT_TRUE(InTree(hunter));
    EXPECT_TRUE(InTree(hunted));
    EXPECT_FALSE(InTree(plain));

    CGameObject* type = nullptr;
    // The first query for type 1 inserts its instances and marks the type, so later moves put them
    // on the dirty list.
    EXPECT_EQ(CollisionTree_PrepareQuery(1, &type), kQueryTree);
    EXPECT_EQ(type, FindGameObject(1));
    EXPECT_TRUE(InTree(plain));
    EXPECT_NE(FindGameObject(1)->flags & kObjectFlagTreeMember, 0);
    // From now on the type's instances follow their moves like the others.
    plain->SetPosition(40, 40);
    EXPECT_TRUE(OnDirtyBoxList(plain));

    // No object 7 exists. The pointer still held object 1, so the null shows that the call
    // overwrites it.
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
    // Puts the mover into the tree at its first place, so the next flush has to relocate an
    // existing entry.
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
    CollisionTree_SearchBox({500, 500, 501, 501}, count, &found);
    EXPECT_EQ(found, 1);

    // A move that is never flushed still leaves the tree with the instance.
    mover->SetPosition(900, 900);
    // Unlinked before the delete so that the room's list does not keep a pointer to freed memory.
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
    EXPECT_TRUE(TreeItems().empty());
    EXPECT_EQ(CollisionTree_PrepareQuery(kSelectAll, nullptr), kQueryTree);
    EXPECT_TRUE(g_allInstancesInTree);
    EXPECT_TRUE(InTree(a));
    EXPECT_TRUE(InTree(b));
    EXPECT_FALSE(InTree(maskless));
    EXPECT_FALSE(InTree(gone));
    // A repeated query must not insert again: the size stays 2, for a and b.
    EXPECT_EQ(CollisionTree_PrepareQuery(kSelectAll, nullptr), kQueryTree);
    EXPECT_EQ(TreeItems().size(), 2u);
}

TEST_F(CollisionTree, RareTypeIsSearchedLinearlyOnceTheTreeIsTall)
{
    const int32_t sprite = AddSprite(4, 4);
    AddBody(0, sprite, true);
    AddBody(1, sprite);
    Prepare();
    // Lays 200 solid instances on a grid of 20 columns and 10 rows, 10 apart; number 45 lands at
    // (50, 20). This makes the tree tall while type 1 has one instance.
    for (int i = 0; i < 200; ++i)
    {
        Make(0, static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 10);
    }
    CInstance* rare = Make(1, 5, 5);
    CollisionTree_FlushDirty();
    // Guards the condition under test, since in a low tree the query would not have to choose the
    // linear search.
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
    // The plain instance was in the tree because of the query alone, so the rebuild drops it and
    // clears its type's mark, while the solid one is inserted again.
    CollisionTree_Rebuild(true);
    EXPECT_TRUE(InTree(solid));
    EXPECT_FALSE(InTree(plain));
    EXPECT_EQ(FindGameObject(1)->flags & kObjectFlagTreeMember, 0);

    CollisionTree_Clear();
    EXPECT_TRUE(TreeItems().empty());
    EXPECT_EQ(DirtyBoxListCount(), 0);
    EXPECT_EQ(CollisionEventListCount(), 0);
}

}  // namespace
}  // namespace runner::test
