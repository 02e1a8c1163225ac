// User variables on instances through the selectors, with the instance registry as the
// variable operations' selection source.
#include "ObjectRuntimeFixture.h"

#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Instance/InstanceSelection.h"
#include "Files/Instance/WithStatement.h"
#include "Files/Room/CGameRoom.h"

#include <cmath>
#include <functional>
#include <string>

namespace runner::test::instance_variable_test
{
namespace
{

constexpr int32_t kHp = 100020;
// No test writes this id, so a read of it on an existing instance has nothing to find.
constexpr int32_t kMissing = 100099;

RValue Number(double n)
{
    RValue value{};
    value.real = n;
    value.kind = kKindReal;
    return value;
}

// obj_enemy (0) with the child obj_boss (1), obj_ghost (2) without instances.
class InstanceVariables : public ObjectWorld
{
protected:
    // The base world has to stand before types are added, and the parent numbers given to AddType
    // are only tied together by Link, so Link comes after the last type. The selection source is
    // installed here because the variable operations ask it which instances a selector means.
    void SetUp() override
    {
        ObjectWorld::SetUp();
        Instance_InstallSelection();
        AddType(0, -1, "obj_enemy");
        AddType(1, 0, "obj_boss");
        AddType(2, -1, "obj_ghost");
        Link();
        // Tests point the global self at their own instances, so the earlier value is kept for
        // TearDown.
        savedSelf_ = g_currentSelf;
    }
    // Undoes SetUp in reverse: self first, so that it no longer points at an instance of this
    // world, then the selection source, and the world itself last.
    void TearDown() override
    {
        g_currentSelf = savedSelf_;
        Instance_RemoveSelection();
        ObjectWorld::TearDown();
    }

    // The number an instance holds in its own slot, NaN when it has none.
    static double Own(CInstance* instance, int32_t id)
    {
        const RValue* slot = instance->FindProperty(id);
        // NaN compares unequal to every number, so an EXPECT_EQ against a number fails for a
        // missing slot just as it does for a wrong value.
        return slot != nullptr && slot->kind == kKindReal ? slot->real : std::nan("");
    }

    // The value read through a selector, NaN when nothing was read.
    static double Read(int32_t selector, int32_t id)
    {
        RValue out{};
        // Starting from undefined means a call that returns true without storing a number still
        // ends as NaN.
        SetUndefined(&out);
        const bool read = GetVariableById(selector, id, kNoArrayIndex, &out, false, false);
        return read && out.kind == kKindReal ? out.real : std::nan("");
    }

private:
    VKObjectBase* savedSelf_ = nullptr;
};

TEST_F(InstanceVariables, SelectorsWriteAndReadTheInstancesTheyPick)
{
    CInstance* enemy = Make(0);
    CInstance* boss = Make(1);
    CInstance* ghostless = Make(2);
    CInstance* destroyed = Make(0);
    // Only the flag is set; the instance is not removed here, so the write below has to skip it by
    // its flag.
    destroyed->instanceFlags |= kInstanceDestroyed;

    const RValue seven = Number(7);
    // Selector 0 is an object index here, so the write goes to instances of obj_enemy and of its
    // child obj_boss.
    ASSERT_TRUE(SetVariableById(0, kHp, kNoArrayIndex, &seven));
    // The parent's selector reaches the child's instance; a destroyed one is left alone.
    EXPECT_EQ(Own(enemy, kHp), 7);
    EXPECT_EQ(Own(boss, kHp), 7);
    EXPECT_TRUE(std::isnan(Own(ghostless, kHp)));
    EXPECT_TRUE(std::isnan(Own(destroyed, kHp)));

    const RValue nine = Number(9);
    // An instance id narrows the write to one instance: boss goes to 9 while enemy keeps 7, which
    // lets the reads below tell the two apart.
    ASSERT_TRUE(SetVariableById(boss->id, kHp, kNoArrayIndex, &nine));
    EXPECT_EQ(Own(boss, kHp), 9);
    EXPECT_EQ(Read(boss->id, kHp), 9);
    EXPECT_EQ(Read(1, kHp), 9) << "the child type selects only its own instances";
    EXPECT_EQ(Read(0, kHp), 7) << "the first instance of the type's list";

    const RValue one = Number(1);
    // The all selector is not bound to a type, so it also reaches the obj_ghost instance that the
    // write through selector 0 passed over.
    ASSERT_TRUE(SetVariableByIdChecked(kSelectorAll, kHp, kNoArrayIndex, &one));
    for (CInstance* instance : {enemy, boss, ghostless})
    {
        EXPECT_EQ(Own(instance, kHp), 1);
    }

    // The with statement's read: self, an object index, an instance id.
    g_currentSelf = boss;
    const RValue three = Number(3);
    // Only boss gets 3 and the others stay at 1, so each expected number below shows which
    // instance answered: index 0 gives enemy's 1, index 1 gives boss's 3.
    SetObjectVariable(boss, kHp, kNoArrayIndex, &three);
    struct Case
    {
        int32_t target;
        double expected;
    };
    const Case cases[] = {{kSelectorSelf, 3}, {0, 1}, {1, 3}, {ghostless->id, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        RValue out{};
        SetUndefined(&out);
        GetFirstInstanceVariable(c.target, kHp, kNoArrayIndex, &out);
        EXPECT_EQ(out.kind, kKindReal);
        EXPECT_EQ(out.real, c.expected);
    }
}

TEST_F(InstanceVariables, DeferredAndDeactivatedInstancesFollowTheirRules)
{
    // This is the only instance of type 1 at this point, so once it is deactivated a lookup by
    // that type has no other candidate.
    CInstance* asleep = Make(1);
    asleep->instanceFlags |= kInstanceDeactivated;
    const RValue five = Number(5);
    SetObjectVariable(asleep, kHp, kNoArrayIndex, &five);
    // A deactivated instance is no first instance of its type, but its id still reads.
    RValue out{};
    SetUndefined(&out);
    EXPECT_FALSE(FindFirstInstanceVariable(1, kHp, kNoArrayIndex, &out, false, false));
    EXPECT_TRUE(g_variableNotFound);
    // The same instance and the same variable as the failed lookup; only the selector differs.
    EXPECT_TRUE(FindFirstInstanceVariable(asleep->id, kHp, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.real, 5);

    // An instance waiting to change its object type is found by its type's ancestor.
    CInstance* changing = Make(2);
    // Made as type 2 but now marked as type 1, whose parent is 0. The change list is what makes it
    // reachable for the search through type 0 below.
    changing->objectIndex = 1;
    changing->object = FindGameObject(1);
    g_objectChangeList.Add(changing);
    const RValue six = Number(6);
    SetObjectVariable(changing, kHp, kNoArrayIndex, &six);
    EXPECT_TRUE(FindFirstInstanceVariable(0, kHp, kNoArrayIndex, &out, false, false));
    // The earlier lookup left 5 in out, so 6 can only come from a new read of the changing
    // instance.
    EXPECT_EQ(out.real, 6);
    // The instance goes back to the type it was made with, and the global list is emptied so that
    // it keeps no pointer to it after the test.
    changing->object = FindGameObject(2);
    changing->objectIndex = 2;
    g_objectChangeList.Clear();
}

TEST_F(InstanceVariables, FailedAccessesReportTheirExactTexts)
{
    CInstance* enemy = Make(0);
    g_currentSelf = enemy;
    const RValue value = Number(1);
    RValue out{};
    SetUndefined(&out);
    // Errors on the self selector name the instance's id rather than the selector, so the expected
    // text is built from it.
    const std::string self = std::to_string(enemy->id);
    struct Case
    {
        std::function<void()> access;
        std::string message;
    };
    // Each access runs only when the loop calls it. A message shows the array index as passed,
    // such as 4, and kNoArrayIndex as -2147483648. With one instance made, its id plus 50 matches
    // none; the checked write then gives no name, while the with statement's read adds
    // '<undefined>'.
    const Case cases[] = {
        {[&] { GetVariableById(2, kHp, kNoArrayIndex, &out, false, false); },
         "Unable to find any instance for object index '2' name 'obj_ghost'"},
        {[&] { GetVariableById(kSelectorSelf, kMissing, 4, &out, false, false); },
         "Variable Get " + self + " (100099, 4)"},
        {[&] { GetVariableById(0, kMissing, kNoArrayIndex, &out, false, false); },
         "Variable Get 0 (100099, -2147483648)"},
        {[&] { SetVariableByIdChecked(2, kHp, kNoArrayIndex, &value); },
         "Unable to find any instance for object index '2' name 'obj_ghost'"},
        {[&] { SetVariableByIdChecked(enemy->id + 50, kHp, kNoArrayIndex, &value); },
         "Unable to find any instance for object index '" + std::to_string(enemy->id + 50) + "'"},
        {[&] { GetFirstInstanceVariable(2, kHp, kNoArrayIndex, &out); },
         "Unable to find any instance for object index '2' name 'obj_ghost'"},
        {[&] { GetFirstInstanceVariable(kSelectorSelf, kMissing, kNoArrayIndex, &out); },
         "Variable Get " + self + " (100099, -2147483648)"},
        {[&] { GetFirstInstanceVariable(enemy->id + 50, kHp, kNoArrayIndex, &out); },
         "Unable to find any instance for object index '" + std::to_string(enemy->id + 50) +
             "' name '<undefined>'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(RaisedMessage(c.access), c.message);
    }
    // Noone reads as undefined and succeeds; all without a room fails.
    EXPECT_TRUE(GetVariableById(kSelectorNoone, kHp, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.kind, kKindUndefined);
    g_runningRoom = nullptr;
    {
        // The inner braces end this scope before the room is put back.
        const SuppressedErrorScope quiet;
        EXPECT_FALSE(GetVariableById(kSelectorAll, kHp, kNoArrayIndex, &out, false, false));
        EXPECT_FALSE(SetVariableByIdChecked(kSelectorAll, kHp, kNoArrayIndex, &value));
    }
    // The fixture's own room is running again before the world is torn down.
    g_runningRoom = &room;
}

}  // namespace
}  // namespace runner::test::instance_variable_test
