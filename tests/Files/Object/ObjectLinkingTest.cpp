#include "Files/Object/ObjectLinking.h"

#include "ObjectFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace object_linking_test
{

using namespace objtest;
using runner::ObjectTable;

namespace
{

constexpr int32_t kCreate = 0;
constexpr int32_t kStep = 3;
constexpr int32_t kCollision = 4;
constexpr int32_t kDraw = 8;

ObjectTable LoadOrFail(const Objects& objects)
{
    auto table = LoadObjects(objects);
    EXPECT_TRUE(table.ok()) << (table.ok() ? "" : table.error().describe());
    return table.ok() ? std::move(*table) : ObjectTable{};
}

}  // namespace

TEST(ObjectLinking, ParentsAndChildrenAreLinkedByIndex)
{
    const ObjectTable table = LoadOrFail({
        Obj("obj_root"),
        Obj("obj_a", 0),
        Obj("obj_b", 0),
        Obj("obj_c", 1),
        Obj("obj_missing_parent", 9),  // names no record
        Obj("obj_empty_parent", 6),    // names an empty index
        std::nullopt,
    });
    EXPECT_EQ(table.find(0)->children, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(table.find(1)->children, (std::vector<int32_t>{3}));
    EXPECT_EQ(table.find(3)->parent, 1);
    EXPECT_EQ(table.find(0)->parent, -1);
    EXPECT_EQ(table.find(4)->parent, -1);
    EXPECT_EQ(table.find(4)->parentIndex, 9);
    EXPECT_EQ(table.find(5)->parent, -1);
    EXPECT_TRUE(runner::InheritsFrom(table, 3, 0));
    EXPECT_TRUE(runner::InheritsFrom(table, 3, 1));
    EXPECT_FALSE(runner::InheritsFrom(table, 3, 2));
    EXPECT_FALSE(runner::InheritsFrom(table, 3, 3));
    EXPECT_FALSE(runner::InheritsFrom(table, 0, -1));
    EXPECT_FALSE(runner::InheritsFrom(table, 4, 9));
}

TEST(ObjectLinking, HandlersAreInheritedThroughThreeGenerationsNearestFirst)
{
    // Grandparent 0 defines Create, Step and Draw; parent 1 its own Step; child 2 its own Draw;
    // grandchild 3 nothing.
    const ObjectTable table = LoadOrFail({
        Obj("obj_grand", -1, {{kCreate, 0, 100}, {kStep, 0, 101}, {kDraw, 0, 102}}),
        Obj("obj_parent", 0, {{kStep, 0, 111}}),
        Obj("obj_child", 1, {{kDraw, 0, 122}}),
        Obj("obj_grandchild", 2),
    });
    const struct
    {
        int32_t object, type, code, owner;
    } cases[] = {
        {1, kCreate, 100, 0}, {1, kStep, 111, 1}, {1, kDraw, 102, 0},
        {2, kCreate, 100, 0}, {2, kStep, 111, 1}, {2, kDraw, 122, 2},
        {3, kCreate, 100, 0}, {3, kStep, 111, 1}, {3, kDraw, 122, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "object " << c.object << " type " << c.type);
        EXPECT_EQ(CodeOf(table, c.object, c.type, 0), c.code);
        EXPECT_EQ(OwnerOf(table, c.object, c.type, 0), c.owner);
        // The record is shared, not copied: it is the same one the owner holds.
        EXPECT_EQ(table.getEvent(c.object, c.type, 0), table.getEvent(c.owner, c.type, 0));
        EXPECT_EQ(table.getOwnEvent(c.object, c.type, 0) != nullptr, c.owner == c.object);
    }
    // Nothing flows upwards.
    EXPECT_EQ(CodeOf(table, 0, kStep, 0), 101);
    EXPECT_EQ(CodeOf(table, 1, kDraw, 0), 102);
}

TEST(ObjectLinking, CollisionHandlerAnswersForTheNamedTypesDescendants)
{
    // Hierarchy: P (1) -> C (2) -> D (3), P -> E (4). Object A (0) collides with P through one
    // handler and with C through another; C and D use the second, E the first.
    const ObjectTable table = LoadOrFail({
        Obj("obj_a", -1, {{kCollision, 1, 50}, {kCollision, 2, 51}}),
        Obj("obj_p"),
        Obj("obj_c", 1),
        Obj("obj_d", 2),
        Obj("obj_e", 1),
    });
    const struct
    {
        int32_t other, code;
    } cases[] = {{1, 50}, {2, 51}, {3, 51}, {4, 50}, {0, -2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.other);
        EXPECT_EQ(CodeOf(table, 0, kCollision, c.other), c.code);
    }
    EXPECT_EQ(OwnerOf(table, 0, kCollision, 3), 0);
    EXPECT_NE(table.find(0)->flags & runner::kObjectCollisionsExpanded, 0);
    // Widening does not reach the collided types themselves.
    EXPECT_EQ(CodeOf(table, 3, kCollision, 0), -2);
}

TEST(ObjectLinking, ChildTakesItsParentsWidenedCollisionsThatItLacks)
{
    // A (0) collides with P (2), whose child is C (3); B (1) is A's child and has its own
    // collision with C. B gets A's widened handler for P, keeps its own for C, and C's child D
    // (4) gets B's own handler by widening.
    const ObjectTable table = LoadOrFail({
        Obj("obj_a", -1, {{kCollision, 2, 60}}),
        Obj("obj_b", 0, {{kCollision, 3, 61}}),
        Obj("obj_p"),
        Obj("obj_c", 2),
        Obj("obj_d", 3),
        Obj("obj_grandchild_of_a", 1),
    });
    EXPECT_EQ(CodeOf(table, 0, kCollision, 3), 60);
    EXPECT_EQ(CodeOf(table, 0, kCollision, 4), 60);
    EXPECT_EQ(CodeOf(table, 1, kCollision, 2), 60);
    EXPECT_EQ(OwnerOf(table, 1, kCollision, 2), 0);
    EXPECT_EQ(CodeOf(table, 1, kCollision, 3), 61);
    EXPECT_EQ(CodeOf(table, 1, kCollision, 4), 61);
    EXPECT_EQ(CodeOf(table, 5, kCollision, 2), 60);
    EXPECT_EQ(CodeOf(table, 5, kCollision, 4), 61);
}

TEST(ObjectLinking, WideningIsTheSameWhicheverOrderTheTypesComeIn)
{
    // The same hierarchy as above with the indices reversed, so children come before parents.
    const ObjectTable table = LoadOrFail({
        Obj("obj_grandchild_of_a", 4),
        Obj("obj_d", 2),
        Obj("obj_c", 3),
        Obj("obj_p"),
        Obj("obj_b", 5, {{kCollision, 2, 61}}),
        Obj("obj_a", -1, {{kCollision, 3, 60}}),
    });
    EXPECT_EQ(CodeOf(table, 5, kCollision, 2), 60);
    EXPECT_EQ(CodeOf(table, 5, kCollision, 1), 60);
    EXPECT_EQ(CodeOf(table, 4, kCollision, 3), 60);
    EXPECT_EQ(CodeOf(table, 4, kCollision, 2), 61);
    EXPECT_EQ(CodeOf(table, 4, kCollision, 1), 61);
    EXPECT_EQ(CodeOf(table, 0, kCollision, 1), 61);
    EXPECT_EQ(CodeOf(table, 0, kCollision, 3), 60);
}

TEST(ObjectLinking, ParentCycleFailsTheLoadNamingItsTypes)
{
    const struct
    {
        const char* what;
        Objects objects;
        std::vector<std::string> named;
    } cases[] = {
        {"three types",
         {Obj("obj_x", 2), Obj("obj_y", 0), Obj("obj_z", 1)},
         {"obj_x (0)", "obj_y (1)", "obj_z (2)"}},
        {"own parent", {Obj("obj_ok"), Obj("obj_self", 1)}, {"obj_self (1)"}},
        {"chain leading into a cycle",
         {Obj("obj_tail", 1), Obj("obj_m", 2), Obj("obj_n", 1), Obj("obj_root")},
         {"obj_m (1)", "obj_n (2)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto table = LoadObjects(c.objects);
        ASSERT_FALSE(table.ok());
        const std::string message = table.error().message;
        EXPECT_NE(message.find("parent relation has a cycle"), std::string::npos) << message;
        for (const auto& name : c.named)
        {
            EXPECT_NE(message.find(name), std::string::npos) << message;
        }
        EXPECT_EQ(message.find("obj_tail"), std::string::npos) << message;
    }
}

TEST(ObjectLinking, RemovingInheritedEventsKeepsOwnAndWidenedOwnEntries)
{
    ObjectTable table = LoadOrFail({
        Obj("obj_parent", -1, {{kCreate, 0, 1}, {kCollision, 2, 2}}),
        Obj("obj_child", 0, {{kStep, 0, 3}, {kCollision, 3, 4}}),
        Obj("obj_p"),
        Obj("obj_q", 2),
        Obj("obj_r", 3),
    });
    runner::RemoveInheritedEvents(table, 1);
    EXPECT_EQ(CodeOf(table, 1, kCreate, 0), -2);
    EXPECT_EQ(CodeOf(table, 1, kCollision, 2), -2);
    EXPECT_EQ(CodeOf(table, 1, kStep, 0), 3);
    EXPECT_EQ(CodeOf(table, 1, kCollision, 3), 4);
    EXPECT_EQ(CodeOf(table, 1, kCollision, 4), 4);  // widened from its own handler

    // Re-inheriting after a change of parent brings the new parent's handlers.
    table.find(1)->parentIndex = 2;
    runner::InheritEvents(table, 1);
    EXPECT_EQ(CodeOf(table, 1, kCreate, 0), -2);
    table.find(2)->events.emplace(runner::EventKey(kDraw, 0), 0);
    runner::InheritEvents(table, 1);
    EXPECT_EQ(CodeOf(table, 1, kDraw, 0), 1);
}

TEST(ObjectLinking, LongParentChainsLoadWithoutDeepRecursion)
{
    // Each type is the parent of the next; the root collides with a type whose child is the
    // deepest one, so inheritance and widening both run the whole chain.
    constexpr int32_t kDepth = 20000;
    Objects objects;
    objects.push_back(Obj("obj_root", -1, {{kCreate, 0, 7}, {kCollision, kDepth, 8}}));
    for (int32_t i = 1; i < kDepth; ++i)
    {
        objects.push_back(Obj("obj_" + std::to_string(i), i - 1));
    }
    objects.push_back(Obj("obj_wall"));
    objects.push_back(Obj("obj_wall_child", kDepth));
    const ObjectTable table = LoadOrFail(objects);
    EXPECT_EQ(CodeOf(table, kDepth - 1, kCreate, 0), 7);
    EXPECT_EQ(OwnerOf(table, kDepth - 1, kCreate, 0), 0);
    EXPECT_EQ(CodeOf(table, kDepth - 1, kCollision, kDepth + 1), 8);
    EXPECT_TRUE(runner::InheritsFrom(table, kDepth - 1, 0));
}

TEST(ObjectLinking, RunawayWideningIsAnErrorInsteadOfExhaustingMemory)
{
    // The root collides with its own first child: every one of the n types of the chain gets n
    // collision entries, n * n in all.
    constexpr int32_t kDepth = 300;
    Objects objects;
    objects.push_back(Obj("obj_root", -1, {{kCollision, 1, 8}}));
    for (int32_t i = 1; i < kDepth; ++i)
    {
        objects.push_back(Obj("obj_" + std::to_string(i), i - 1));
    }
    const auto built = BuildObjects(objects);
    for (const bool fits : {true, false})
    {
        SCOPED_TRACE(fits ? "room enough" : "too little room");
        auto table = runner::ReadObjectEntries(built.bytes(), built.dataOffset, built.length, 17);
        ASSERT_TRUE(table.ok());
        const auto linked = runner::Object_LinkAll(*table, fits ? kDepth * kDepth : 10000);
        EXPECT_EQ(linked.ok(), fits);
        if (fits)
        {
            EXPECT_EQ(CodeOf(*table, kDepth - 1, kCollision, kDepth - 1), 8);
        }
        else
        {
            EXPECT_NE(linked.error().message.find("10000 event entries"), std::string::npos);
        }
    }
}

}  // namespace object_linking_test
