#include "ObjectRuntimeFixture.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Instance/WithStatement.h"
#include "Files/Room/CGameRoom.h"

namespace runner::test::with_statement_test
{
namespace
{

using WithStatement = ObjectWorld;

RValue Number(double n)
{
    RValue value{};
    value.real = n;
    value.kind = kKindReal;
    return value;
}

// Runs a whole with statement and returns the selves the body saw, checking other each time.
std::vector<VKObjectBase*> RunWith(const RValue& target, VKObjectBase* self, VKObjectBase* other,
                                   int* count)
{
    std::vector<VKObjectBase*> seen;
    WithState state;
    VKObjectBase* currentSelf = self;
    VKObjectBase* currentOther = other;
    *count = WithBegin(&state, &currentSelf, &currentOther, &target);
    if (*count > 0)
    {
        do
        {
            seen.push_back(currentSelf);
            if (GetValueKind(&target) != kKindReal || target.real != -2)
            {
                EXPECT_EQ(currentOther, self);
            }
        } while (WithNext(&state, &currentSelf));
    }
    WithEnd(&state, &currentSelf, &currentOther);
    EXPECT_EQ(currentSelf, self);
    EXPECT_EQ(currentOther, other);
    return seen;
}

TEST_F(WithStatement, AllRunsTheActiveInstancesInReverseListOrder)
{
    AddType(0);
    Link();
    CInstance* a = Make(0);
    CInstance* b = Make(0);
    CInstance* gone = Make(0);
    CInstance* c = Make(0);
    CInstance* asleep = Make(0);
    gone->instanceFlags |= kInstanceDestroyed;
    asleep->instanceFlags |= kInstanceDeactivated;
    CInstance* outer = a;
    int count = 0;
    EXPECT_EQ(RunWith(Number(-3), outer, b, &count), (std::vector<VKObjectBase*>{c, b, a}));
    EXPECT_EQ(count, 3);

    room.active = RoomInstanceList{};
    EXPECT_TRUE(RunWith(Number(-3), outer, b, &count).empty());
    EXPECT_EQ(count, 0);
}

TEST_F(WithStatement, ObjectIndexCoversItsDescendantsAndPendingChanges)
{
    AddType(0);
    AddType(1, 0);
    AddType(2);
    AddType(3);
    Link();
    CInstance* parent = Make(0);
    CInstance* child = Make(1);
    CInstance* grandchildToBe = Make(2);
    grandchildToBe->ChangeObject(0);  // pending: counted once, from the object-change list
    CInstance* unrelated = Make(2);
    CInstance* destroyed = Make(1);
    destroyed->instanceFlags |= kInstanceDestroyed;
    CInstance* self = unrelated;

    int count = 0;
    const std::vector<VKObjectBase*> seen = RunWith(Number(0), self, nullptr, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(seen, (std::vector<VKObjectBase*>{grandchildToBe, child, parent}));
    EXPECT_EQ(WithListFirst(), nullptr);

    // A type without instances, and one that does not exist.
    EXPECT_TRUE(RunWith(Number(3), self, parent, &count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(RunWith(Number(77), self, parent, &count).empty());
    EXPECT_EQ(count, 0);
}

TEST_F(WithStatement, SingleTargetsAndSelectorsOfNothing)
{
    AddType(0);
    Link();
    CInstance* self = Make(0);
    CInstance* other = Make(0);
    CInstance* asleep = Make(0);
    asleep->instanceFlags |= kInstanceDeactivated;
    VKObjectBase* structValue = AllocateObject(0, kKindUnset, kObjectKindStruct, false);

    struct Case
    {
        RValue target;
        int count;
        VKObjectBase* body;
    };
    RValue structTarget{};
    structTarget.obj = structValue;
    structTarget.kind = kKindObject;
    RValue idTarget{};
    idTarget.i32 = other->id;
    idTarget.kind = kKindInt32;
    const Case cases[] = {
        {Number(-1), 1, self},        {Number(-6), 1, self},
        {Number(-2), 1, other},       {Number(-4), -1, nullptr},
        {Number(-5), -1, nullptr},    {Number(-7), -1, nullptr},
        {Number(-9), 0, nullptr},     {Number(-12), 0, nullptr},
        {idTarget, 1, other},         {Number(asleep->id), 0, nullptr},
        {Number(999999), 0, nullptr}, {structTarget, 1, structValue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << GetValueKind(&c.target) << " " << c.target.real);
        int count = 0;
        const std::vector<VKObjectBase*> seen = RunWith(c.target, self, other, &count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(seen, c.body != nullptr ? std::vector<VKObjectBase*>{c.body}
                                          : std::vector<VKObjectBase*>{});
    }

    // with (other) swaps the two for the body.
    WithState state;
    VKObjectBase* currentSelf = self;
    VKObjectBase* currentOther = other;
    const RValue otherTarget = Number(-2);
    EXPECT_EQ(WithBegin(&state, &currentSelf, &currentOther, &otherTarget), 1);
    EXPECT_EQ(currentSelf, other);
    EXPECT_EQ(currentOther, self);
    EXPECT_FALSE(WithNext(&state, &currentSelf));
    WithEnd(&state, &currentSelf, &currentOther);
    EXPECT_EQ(currentSelf, self);
    EXPECT_EQ(currentOther, other);
    delete structValue;
}

TEST_F(WithStatement, ArrayTargetIsAnInvalidReference)
{
    RValue array{};
    array.arr = nullptr;
    array.kind = kKindArray;
    WithState state;
    VKObjectBase* self = nullptr;
    VKObjectBase* other = nullptr;
    EXPECT_EQ(RaisedMessage([&] { WithBegin(&state, &self, &other, &array); }),
              "invalid with reference");
    WithEnd(&state, &self, &other);
}

TEST_F(WithStatement, FailedFirstInstanceReadsNameTheirCause)
{
    constexpr int32_t kScoreId = 100010;
    constexpr int32_t kListId = 100011;
    AddType(0, -1, "obj_enemy");
    AddType(4, -1, "obj_ghost");
    Link();
    CInstance* enemy = Make(0);
    enemy->FindOrAddProperty(kScoreId)->real = 3.0;
    enemy->FindOrAddProperty(kScoreId)->kind = kKindReal;
    RValue* list = enemy->FindOrAddProperty(kListId);
    list->arr = CreateArrayObject();
    list->kind = kKindArray;
    list->arr->Grow(2);

    VKObjectBase* savedSelf = g_currentSelf;
    g_currentSelf = enemy;
    RValue out{};
    out.kind = kKindUndefined;
    GetFirstInstanceVariable(0, kScoreId, kNoArrayIndex, &out);
    EXPECT_EQ(out.real, 3.0);

    const std::string missing = "Variable Get " + std::to_string(enemy->id) + " (100099, -5)";
    EXPECT_EQ(RaisedMessage([&] { GetFirstInstanceVariable(-1, 100099, -5, &out); }), missing);
    EXPECT_EQ(RaisedMessage([&] { GetFirstInstanceVariable(0, 100099, 1, &out); }),
              "Variable Get 0 (100099, 1)");
    EXPECT_EQ(RaisedMessage([&] { GetFirstInstanceVariable(4, kScoreId, kNoArrayIndex, &out); }),
              "Unable to find any instance for object index '4' name 'obj_ghost'");
    EXPECT_EQ(RaisedMessage([&] { GetFirstInstanceVariable(0, kListId, 5, &out); }),
              "Variable Index [5] out of range [2] - 0.100011(100011,5)");
    g_currentSelf = savedSelf;
    FreeValue(&out);
    // Arrays belong to the collector; with none running the test frees its own.
    RefDynamicArrayOfRValue* array = list->arr;
    FreeValue(list);
    SetUndefined(list);
    delete array;
}

}  // namespace
}  // namespace runner::test::with_statement_test
