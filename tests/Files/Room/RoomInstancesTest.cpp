// The live room's instances: depth order, the removal pass and its tree rebuild, activation
// changes, the copy of a template and its creation list, checked against a brute-force model.
#include "../Object/ObjectRuntimeFixture.h"
#include "Files/Code/CCode.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/SpriteTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace room_instances_test
{

using namespace runner;

namespace
{

// Each test starts with one solid object type, index 0, on an 8 x 8 sprite, and an empty collision
// tree. The static helpers turn the linked lists and the tree into vectors and sets, so a whole
// list can be compared in one check.
class RoomInstances : public runner::test::ObjectWorld
{
protected:
    ::test::SpriteTable spriteTable;

    void SetUp() override
    {
        runner::test::ObjectWorld::SetUp();
        // The room codes are numbered from the first place of an empty code table.
        Code_FreeTable();
        // The collision calls of the instances reach the tree, as the runner wires them.
        InstallCollisionHooks();
        // Sprite 0 is 8 x 8; a solid type of that sprite, so that its instances sit in the
        // collision tree.
        spriteTable.Put(0, ::test::RectSprite(8, 8));
        CGameObject* solid = AddType(0);
        solid->flags |= kObjectFlagSolid;
        solid->sprite = 0;
        // Linking and list building come after the type is filled in. A test that adds types or
        // changes depths later has to run both calls again, as the room start test with three
        // types does.
        Link();
        ObjectLists_Build();
        CollisionTree_Clear();
    }
    void TearDown() override
    {
        runner::test::ObjectWorld::TearDown();
        CollisionTree_Clear();
        spriteTable.Reset();
        // The hooks are global. Without this reset the ones put in by SetUp would still be called
        // in whatever test runs next.
        g_instanceHooks = InstanceHooks{};
        Code_FreeTable();
    }

    // Follows activeNext, the link that both the active and the deactivated list use, so either
    // one can be passed. The pointers are borrowed and hold only until the room frees the
    // instances.
    static std::vector<CInstance*> Listed(const RoomInstanceList& list)
    {
        std::vector<CInstance*> out;
        for (CInstance* at = list.first; at != nullptr; at = at->activeNext)
        {
            out.push_back(at);
        }
        return out;
    }

    // Keeps list order, so comparing with a vector of ids checks the order as well as the
    // membership.
    static std::vector<int32_t> Ids(const RoomInstanceList& list)
    {
        std::vector<int32_t> out;
        for (const CInstance* at : Listed(list))
        {
            out.push_back(at->id);
        }
        return out;
    }

    // Every instance the collision tree holds.
    static std::set<CInstance*> InTree()
    {
        std::set<CInstance*> out;
        // Pending changes are flushed first, so the search sees the tree as the latest calls left
        // it. With no tree at all the result is the empty set.
        CollisionTree_FlushDirty();
        if (CollisionRTree* tree = CollisionTree_Get())
        {
            // The box reaches far beyond the positions used in these tests, so it covers every
            // entry. The callback captures nothing and gets the result set through the user
            // pointer. An entry met twice would still show once in the set.
            tree->Search(
                RTreePoint{-1e9f, -1e9f}, RTreePoint{1e9f, 1e9f},
                [](CInstance* item, void* user) {
                    static_cast<std::set<CInstance*>*>(user)->insert(item);
                    return true;  // go on
                },
                &out);
        }
        return out;
    }
};

}  // namespace

TEST_F(RoomInstances, TheActiveListIsInDepthOrderAndEqualDepthsKeepCreationOrder)
{
    const int32_t depths[] = {10, 0, 10, -5, 0};
    std::vector<int32_t> ids;
    for (const int32_t depth : depths)
    {
        ids.push_back(Make(0, 0, 0, depth)->id);
    }
    // The depth -5 was made fourth, so ids[3] leads. The two zeros follow as ids[1] and ids[4],
    // then the two tens as ids[0] and ids[2], each pair in the order it was made.
    EXPECT_EQ(Ids(room.active), (std::vector<int32_t>{ids[3], ids[1], ids[4], ids[0], ids[2]}));
    EXPECT_EQ(room.active.count, 5);
}

TEST_F(RoomInstances, RemovalsOnEitherSideOfTheTreeRebuildLeaveTheSurvivorsInTheTree)
{
    // Either way the tree ends holding exactly the survivors.
    for (const int destroyed : {250, 251})
    {
        // Of 300 instances, 250 destroyed leave 50 and 251 leave 49. The result has to be the same
        // for both counts, whichever way the removal pass updates the tree.
        SCOPED_TRACE(destroyed);
        std::vector<CInstance*> made;
        for (int i = 0; i < 300; ++i)
        {
            made.push_back(Make(0, static_cast<float>(i), 0));
        }
        // The tree has to hold the instances before they are destroyed, or the removal pass would
        // have no entries to take out.
        CollisionTree_FlushDirty();
        for (int i = 0; i < destroyed; ++i)
        {
            made[static_cast<size_t>(i)]->Destroy();
        }
        // Destroy only adds to the count here. The instances leave the list in
        // RemoveDeadInstances, which also sets the count back to zero.
        EXPECT_EQ(g_destroyedInstanceCount, destroyed);
        room.RemoveDeadInstances();
        EXPECT_EQ(g_destroyedInstanceCount, 0);
        ASSERT_EQ(room.active.count, 300 - destroyed);
        const std::vector<CInstance*> left = Listed(room.active);
        EXPECT_EQ(InTree(), std::set<CInstance*>(left.begin(), left.end()));
        // Both rounds use the same room, so the survivors must go before the next 300 are made, or
        // the count check of the second round would be off by 50.
        room.DeleteActiveInstances();
    }
}

TEST_F(RoomInstances, ListsAndTreeMatchABruteForceModelAfterRandomOperations)
{
    // A fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<CInstance*> alive;
    for (int step = 0; step < 3000; ++step)
    {
        // Of ten values, 0 to 3 create, 4 and 5 destroy, 6 and 7 deactivate, 8 and 9 activate. An
        // empty model also creates, which keeps the modulo by alive.size() in the other branches
        // from dividing by zero.
        const int op = static_cast<int>(random() % 10);
        if (op < 4 || alive.empty())
        {
            alive.push_back(Make(0, static_cast<float>(random() % 500),
                                 static_cast<float>(random() % 500),
                                 static_cast<int32_t>(random() % 7) - 3));
        }
        else if (op < 6)
        {
            const size_t at = random() % alive.size();
            // The instance leaves the model at the moment it is destroyed, so later steps cannot
            // pick a pointer that the removal pass has already dealt with.
            alive[at]->Destroy();
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
        }
        else if (op < 8)
        {
            // The pick is not filtered, so an instance that already sleeps may be deactivated
            // again, and one that is awake may be activated below.
            alive[random() % alive.size()]->Deactivate();
        }
        else
        {
            alive[random() % alive.size()]->Activate();
        }
        // Only about one step in four settles the lists. Several changes to the same instance can
        // therefore pile up before they are applied.
        if (random() % 4 == 0)
        {
            ProcessDeferredInstances();
            room.RemoveDeadInstances();
        }
    }
    // Settles whatever the last steps left pending. The comparison below holds only once both
    // passes have run.
    ProcessDeferredInstances();
    room.RemoveDeadInstances();

    std::set<CInstance*> expectActive;
    std::set<CInstance*> expectAsleep;
    for (CInstance* instance : alive)
    {
        (instance->IsDeactivated() ? expectAsleep : expectActive).insert(instance);
        EXPECT_EQ(g_instanceMap.Find(instance->id), instance);
    }
    const std::vector<CInstance*> active = Listed(room.active);
    const std::vector<CInstance*> asleep = Listed(room.deactivated);
    EXPECT_EQ(std::set<CInstance*>(active.begin(), active.end()), expectActive);
    EXPECT_EQ(std::set<CInstance*>(asleep.begin(), asleep.end()), expectAsleep);
    EXPECT_EQ(room.active.count, static_cast<int32_t>(active.size()));
    EXPECT_EQ(room.deactivated.count, static_cast<int32_t>(asleep.size()));
    // The list is ordered by sortedDepth, the depth an instance was filed under. Equal neighbours
    // pass, since the comparison is strict.
    EXPECT_TRUE(std::is_sorted(
        active.begin(), active.end(),
        [](const CInstance* a, const CInstance* b) { return a->sortedDepth < b->sortedDepth; }));
    for (const CInstance* instance : asleep)
    {
        EXPECT_NE(instance->instanceFlags & kInstanceInDeactivatedList, 0u);
    }
    for (const CInstance* instance : active)
    {
        EXPECT_EQ(instance->instanceFlags & kInstanceInDeactivatedList, 0u);
    }
    // The tree holds no removed instance, and every active one: a deactivated instance may keep
    // its entry, which the queries pass over.
    std::set<CInstance*> treeActive;
    for (CInstance* entry : InTree())
    {
        ASSERT_TRUE(expectActive.count(entry) != 0 || expectAsleep.count(entry) != 0);
        if (!entry->IsDeactivated())
        {
            treeActive.insert(entry);
        }
    }
    EXPECT_EQ(treeActive, expectActive);
}

TEST_F(RoomInstances, ActivationChangesMoveInstancesBetweenTheLists)
{
    CInstance* a = Make(0, 0, 0, 1);
    CInstance* b = Make(0, 0, 0, 2);
    CInstance* c = Make(0, 0, 0, 3);
    // Deactivated and activated again before the flush: it keeps its place.
    b->Deactivate();
    b->Activate();
    c->Deactivate();
    a->Deactivate();
    ProcessDeferredInstances();
    EXPECT_EQ(Ids(room.active), (std::vector<int32_t>{b->id}));
    // c was deactivated before a, yet the list reads a, c, so its order is not that of the calls.
    EXPECT_EQ(Ids(room.deactivated), (std::vector<int32_t>{a->id, c->id}));
    // Only b is still counted, because deactivated instances also leave their object's list.
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 1);

    // Back in by depth, and back in the object's list.
    c->Activate();
    ProcessDeferredInstances();
    // c has depth 3 and b depth 2, so c comes back behind b.
    EXPECT_EQ(Ids(room.active), (std::vector<int32_t>{b->id, c->id}));
    EXPECT_EQ(Ids(room.deactivated), (std::vector<int32_t>{a->id}));
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 2);
    EXPECT_EQ(c->instanceFlags & kInstanceInDeactivatedList, 0u);
}

TEST_F(RoomInstances, ARoomStartCopiesTheCreationListAndRunTimeEntriesHaveNoCode)
{
    RoomRecord record;
    record.gravityY = 9.8f;
    RoomInstanceEntry placed;
    placed.objectIndex = 0;
    placed.id = 100500;
    placed.creationCode = 7;  // the first code of the room data: code-table position 0
    // The top byte becomes the alpha and the low three bytes the blend colour: 0x80 is 128, so
    // alpha is 128 / 255, about 0.502, and the blend is 0xFF0000.
    placed.colour = 0x80FF0000;
    placed.xScale = 2.0f;
    placed.x = -3;
    record.instances = {placed};
    RoomTileEntry tile;
    tile.depth = 40;
    tile.colour = 0x40123456;
    record.tiles = {tile};
    CGameRoom source;
    source.LoadFromChunk(std::move(record));
    EXPECT_FLOAT_EQ(source.gravityY, 9.8f) << "gravity keeps its fraction";
    // Must not be null, or the later comparison of creationCode with this same lookup would also
    // pass for an instance that got no code.
    ASSERT_NE(GetCodeByIndex(0), nullptr);

    // Added to the template before the copy, so that CopyFrom meets an entry from the data and one
    // made at run time in the same list.
    const int32_t added = source.AddPlacedInstance(12.7f, 4.2f, 0);
    EXPECT_EQ(added, g_lastInstanceId);

    // With true as the last argument the copy also creates the instances. The duplicate test
    // passes false there and gets none.
    room.CopyFrom(&source, false, true);
    EXPECT_EQ(room.createdInstanceIds, (std::vector<int32_t>{100500, added}));
    CInstance* fromFile = g_instanceMap.Find(100500);
    CInstance* runTime = g_instanceMap.Find(added);
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(runTime, nullptr);
    EXPECT_EQ(fromFile->creationCode, GetCodeByIndex(0));
    EXPECT_EQ(runTime->creationCode, nullptr) << "never another entry's code";
    EXPECT_EQ(runTime->preCreationCode, nullptr);
    // The fraction of 12.7 is dropped when the entry is stored or placed, while the -3 from the
    // record comes through unchanged.
    EXPECT_FLOAT_EQ(runTime->x, 12.0f);
    EXPECT_FLOAT_EQ(fromFile->x, -3.0f);
    EXPECT_EQ(fromFile->blend, 0xFF0000u);
    EXPECT_NEAR(fromFile->alpha, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(fromFile->xScale, 2.0f);
    ASSERT_EQ(room.tiles.size(), 1u);
    EXPECT_EQ(room.tileCount, 1);
    EXPECT_FLOAT_EQ(room.tiles[0].depth, 40.0f);
    // The tile colour splits like that of the instance: 0x40 is 64, giving alpha 64 / 255, about
    // 0.251, and 0x123456 remains as the colour.
    EXPECT_EQ(room.tiles[0].colour, 0x123456u);
    EXPECT_NEAR(room.tiles[0].alpha, 64.0f / 255.0f, 1e-6);
}

TEST_F(RoomInstances, ADuplicatedRoomKeepsItsOwnEntriesWhenTheSourceChanges)
{
    RoomRecord record;
    RoomInstanceEntry placed;
    placed.id = 100700;
    record.instances = {placed};
    record.tiles.resize(2);
    CGameRoom source;
    source.LoadFromChunk(std::move(record));

    CGameRoom duplicate;
    // Set before the copy. The checks below expect a room with this flag to hold entry lists of
    // its own.
    duplicate.ownsEntry = true;
    duplicate.CopyFrom(&source, false, false);
    EXPECT_EQ(duplicate.tileCount, 2);
    ASSERT_EQ(duplicate.InstanceEntries().size(), 1u);

    source.AddPlacedInstance(0, 0, 0);
    EXPECT_EQ(source.InstanceEntries().size(), 2u);
    EXPECT_EQ(duplicate.InstanceEntries().size(), 1u);
    // The tiles are not changed after the copy, so the addresses are compared to show that the two
    // rooms do not share one list.
    EXPECT_NE(&duplicate.TileEntries(), &source.TileEntries());
    EXPECT_EQ(room.active.count, 0) << "a duplicate creates no instances";
}

TEST_F(RoomInstances, AnEmptyEntryReadsBackAsARoomMadeAtRunTime)
{
    CGameRoom made;
    made.MakeEmptyEntry();
    EXPECT_EQ(made.speed, 30);
    EXPECT_EQ(made.width, 640);
    EXPECT_EQ(made.height, 480);
    EXPECT_TRUE(made.ownsEntry);
    ASSERT_NE(made.entry, nullptr);
    EXPECT_EQ(made.entry->speed, 30);
    // The two lists differ in an empty entry: the instance list is a null pointer, while the tile
    // list exists and is empty. Code that reads instanceEntries directly has to allow for null.
    EXPECT_EQ(made.instanceEntries, nullptr);
    ASSERT_NE(made.tileEntries, nullptr);
    EXPECT_TRUE(made.TileEntries().empty());
}

TEST_F(RoomInstances, ARoomStartFilesPlacedInstancesByDepthInCreationOrderWithinADepth)
{
    // Placed instances of three types, depths 10, 0 and -5, interleaved in creation order.
    AddType(1)->depth = 0;
    AddType(2)->depth = -5;
    FindGameObject(0)->depth = 10;
    // Two types are new and the depth of type 0 has changed since SetUp, so the links and the
    // object lists are built again before the room starts.
    Link();
    ObjectLists_Build();
    const int32_t types[] = {0, 1, 0, 2, 1, 1, 0, 2, 0, 1};
    RoomRecord record;
    for (size_t i = 0; i < std::size(types); ++i)
    {
        RoomInstanceEntry placed;
        placed.objectIndex = types[i];
        // The id shows the position in the creation order. Type 2 stands at positions 3 and 7, so
        // with depth -5 the ids 100103 and 100107 must lead the list.
        placed.id = 100100 + static_cast<int32_t>(i);
        record.instances.push_back(placed);
    }
    CGameRoom source;
    source.LoadFromChunk(std::move(record));
    room.CopyFrom(&source, false, true);
    // A stable sort of the creation order by depth.
    const std::vector<int32_t> expected = {100103, 100107,                   // -5
                                           100101, 100104, 100105, 100109,   // 0
                                           100100, 100102, 100106, 100108};  // 10
    EXPECT_EQ(Ids(room.active), expected);
    EXPECT_EQ(room.active.count, 10);
}

TEST_F(RoomInstances, ARunOfInsertionsGivesTheOrderOfOneInsertionAtATime)
{
    // The same instances inserted both ways into lists that already hold some, with unlinks
    // and depths changed after insertion (not yet re-filed) in between.
    std::mt19937 random(7);
    // Index i holds the same id and depth in both vectors, so one random pick can be applied to
    // both lists. The vectors own the instances and the lists only link them.
    std::vector<std::unique_ptr<CInstance>> a, b;
    RoomInstanceList plain, run;
    RoomDepthRun hinted(run);
    for (int i = 0; i < 600; ++i)
    {
        // Gives one of six depths from -20 to 30 in steps of ten, so runs of equal depth are long
        // and their inner order matters.
        const float depth = static_cast<float>(random() % 6) * 10 - 20;
        a.push_back(std::make_unique<CInstance>(0.0f, 0.0f, 100000 + i, -1, false));
        b.push_back(std::make_unique<CInstance>(0.0f, 0.0f, 100000 + i, -1, false));
        a.back()->depth = b.back()->depth = depth;
        // The first 50 go into both lists one by one, so the run begins on a list that is already
        // filled.
        if (i < 50)
        {
            RoomList_InsertByDepth(plain, a.back().get());
            RoomList_InsertByDepth(run, b.back().get());
            continue;
        }
        RoomList_InsertByDepth(plain, a.back().get());
        hinted.Insert(b.back().get());
        // The pick may be the instance just inserted, so the run can lose the very node it placed
        // last. Unlinked instances stay in the vectors, which is why RoomList_Holds is asked
        // before unlinking.
        const size_t other = random() % a.size();
        if (random() % 8 == 0 && RoomList_Holds(plain, a[other].get()))
        {
            RoomList_Unlink(plain, a[other].get());
            RoomList_Unlink(run, b[other].get());
        }
        else if (random() % 8 == 0)
        {
            a[other]->depth = b[other]->depth = static_cast<float>(random() % 6) * 10 - 20;
        }
    }
    std::vector<int32_t> plainIds, runIds;
    for (const CInstance* at = plain.first; at != nullptr; at = at->activeNext)
    {
        plainIds.push_back(at->id);
    }
    for (const CInstance* at = run.first; at != nullptr; at = at->activeNext)
    {
        runIds.push_back(at->id);
    }
    // The lists hold different objects, so they are compared by id.
    EXPECT_EQ(runIds, plainIds);
    EXPECT_EQ(run.count, plain.count);
    // The walk from first never reads last, so the tail is checked separately.
    ASSERT_NE(run.last, nullptr);
    EXPECT_EQ(run.last->id, plain.last->id);
}

TEST_F(RoomInstances, ClearingARoomTakesEveryInstanceOutOfEveryListWhateverTheirOrder)
{
    // Depths and activation scattered, so the active list, the creation order and the object's
    // lists all differ; the room is cleared twice, the second time over instances made in the
    // blocks the first clear freed.
    std::mt19937 random(75);
    CGameObject* type = FindGameObject(0);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<CInstance*> made;
        for (int i = 0; i < 400; ++i)
        {
            made.push_back(Make(0, static_cast<float>(random() % 300),
                                static_cast<float>(random() % 300),
                                static_cast<int32_t>(random() % 50) - 25));
        }
        // The 40 picks may repeat, so the number asleep is at most 40 and not known exactly. The
        // check further down asks only for more than zero.
        for (int i = 0; i < 40; ++i)
        {
            made[random() % made.size()]->Deactivate();
        }
        ProcessDeferredInstances();
        for (CInstance* instance : made)
        {
            // A deactivated instance is out of its object's lists.
            ASSERT_EQ(type->instances.Contains(instance), !instance->IsDeactivated());
            ASSERT_EQ(g_instanceMap.Find(instance->id), instance);
        }
        ASSERT_GT(room.deactivated.count, 0);

        // Frees instances of both lists, so the pointers in made must not be followed after this
        // call. The checks below read only the room, the map, the type and the tree.
        room.Clear();
        EXPECT_EQ(room.active.count, 0);
        EXPECT_EQ(room.active.first, nullptr);
        EXPECT_EQ(room.deactivated.count, 0);
        EXPECT_EQ(g_instanceMap.Count(), 0);
        EXPECT_EQ(type->instances.Count(), 0);
        EXPECT_EQ(type->instances.First(), nullptr);
        EXPECT_EQ(type->instancesWithDescendants.Count(), 0);
        EXPECT_TRUE(InTree().empty());
    }
    // A newcomer is listed once and leaves again by itself.
    CInstance* late = Make(0, 5, 5, 0);
    // A node left behind in the type's list by either clear would make this count differ from one.
    EXPECT_EQ(type->instances.Count(), 1);
    EXPECT_TRUE(type->instances.Contains(late));
    late->Destroy();
    ProcessDeferredInstances();
    room.RemoveDeadInstances();
    EXPECT_EQ(type->instances.Count(), 0);
    EXPECT_FALSE(type->instances.Contains(late));
}

}  // namespace room_instances_test
