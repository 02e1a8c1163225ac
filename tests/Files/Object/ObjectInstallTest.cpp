#include "ObjectFixture.h"
#include "ObjectRuntimeFixture.h"

namespace runner::test::object_install_test
{
namespace
{

using ObjectInstall = ObjectWorld;

TEST_F(ObjectInstall, LoadedChunkRunsInheritedAndWidenedHandlers)
{
    const int32_t create = AddCode([this](CInstance*, CInstance*) {
        trace.push_back("create as " + std::to_string(CurrentEvent().owner));
    });
    const int32_t hit = AddCode([this](CInstance*, CInstance*) { trace.push_back("hit"); });
    const int32_t step = AddCode([this](CInstance*, CInstance*) { trace.push_back("step"); });
    const objtest::Objects objects = {
        objtest::Obj("obj_base", -1, {{kEventCreate, 0, create}, {kEventCollision, 1, hit}}),
        objtest::Obj("obj_mid", 0, {{kEventStep, 0, step}}),
        objtest::Obj("obj_leaf", 1),
    };
    auto table = objtest::LoadObjects(objects);
    ASSERT_TRUE(table.ok()) << table.error().describe();
    Object_InstallTable(*table);

    EXPECT_EQ(g_objectCount, 4);
    EXPECT_EQ(g_internalObjectIndex, 3);
    EXPECT_STREQ(Object_GetName(3), "__VKInternalObject__3");
    EXPECT_EQ(Object_FindIndex("obj_leaf"), 2);
    const CGameObject* leaf = FindGameObject(2);
    ASSERT_NE(leaf->parent, nullptr);
    EXPECT_EQ(leaf->parent->index, 1);
    EXPECT_EQ(FindGameObject(1)->children.Count(), 1);
    // Inherited records are shared, not copied: the owner stays the type that defined them.
    EXPECT_EQ(leaf->GetEvent(kEventCreate, 0), FindGameObject(0)->GetEvent(kEventCreate, 0));
    EXPECT_EQ(leaf->GetEvent(kEventCreate, 0)->owner, 0);
    // The collision against obj_mid also answers for obj_leaf.
    EXPECT_EQ(FindGameObject(0)->GetEvent(kEventCollision, 2),
              FindGameObject(0)->GetEvent(kEventCollision, 1));

    CInstance* instance = Make(2);
    PerformInstanceEvent(instance, instance, kEventCreate, 0);
    PerformInstanceEvent(instance, instance, kEventStep, 0);
    PerformInstanceEvent(instance, instance, kEventCollision, 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"create as 0", "step", "hit"}));
}

}  // namespace
}  // namespace runner::test::object_install_test
