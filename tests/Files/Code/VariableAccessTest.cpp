/*
 * Exercises variable reads and writes by id on structs, instances, globals and instances picked by
 * a selector. The fixture registers two built-in rows and backs x with one double, so a test can
 * tell a call through a row from an ordinary property write. Selector tests install a local
 * FakeInstances layer and then edit its lists in place to steer the calls that follow. ErrorOf
 * turns a raised error into text, and an empty text means that nothing was raised. The last test
 * saves the globals into an in-memory buffer and loads them back.
 */
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "VariableTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace variable_access_test
{

using namespace runner;
using namespace runner::vartest;

namespace
{

// Stands in for x on whichever instance is used, since GetX and SetX ignore their instance
// argument. SetUp zeroes it, so a write in one test cannot show up in the next.
double g_instanceX = 0;

bool GetX(CInstance*, int32_t, RValue* out)
{
    *out = Real(g_instanceX);
    return true;
}

// Takes the real member without looking at the kind, so a test that writes x must pass a real
// value.
bool SetX(CInstance*, int32_t, const RValue* value)
{
    g_instanceX = value->real;
    return true;
}

// Gives the same number for any instance. No fake instance here has the id 100007, so reading it
// back proves that the value came from this row.
bool GetId(CInstance*, int32_t, RValue* out)
{
    *out = Real(100007);
    return true;
}

class VariableAccess : public VariableTest
{
protected:
    void SetUp() override
    {
        // Must run first: the base SetUp empties the built-in table, so rows registered before it
        // would be lost.
        VariableTest::SetUp();
        RegisterBuiltinVariable("x", GetX, SetX);
        // The null setter makes the row read-only, which the write test below needs for its error.
        RegisterBuiltinVariable("id", GetId, nullptr);
        // Covers both rows registered above; a further instance variable added here needs a higher
        // count.
        SetBuiltinInstanceVariableCount(2);
        g_instanceX = 0;
    }
};

}  // namespace

TEST_F(VariableAccess, StructReadOfAnAbsentVariable)
{
    VKObjectBase* s = NewStruct();
    const int32_t id = FindOrAddVariableId("missing");
    // Starts as a real 5 so that the unset kind below proves the failed read overwrote it.
    RValue out = Real(5);
    EXPECT_FALSE(GetObjectVariable(s, id, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(GetValueKind(&out), kKindUnset);
    EXPECT_EQ(s->FindProperty(id), nullptr) << "a read without create adds nothing";

    // With create the struct gains an empty array, and the read hands out its element.
    EXPECT_TRUE(GetObjectVariable(s, id, 2, &out, true, true));
    EXPECT_EQ(GetValueKind(&out), kKindPtr);
    const RValue* slot = s->FindProperty(id);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(GetValueKind(slot), kKindArray);
    // Asking for index 2 makes the array just long enough to hold it: 2 + 1 = 3.
    EXPECT_EQ(slot->arr->length, 3);
    FreeValue(&out);
}

TEST_F(VariableAccess, StructWritesAndReadsByIdWithItsPrototype)
{
    VKObjectBase* proto = NewStruct();
    VKObjectBase* s = NewStruct();
    s->prototype = proto;
    const int32_t speed = FindOrAddVariableId("speedy");
    const int32_t shared = FindOrAddVariableId("shared");
    const RValue three = Real(3);
    const RValue seven = Real(7);
    EXPECT_TRUE(SetObjectVariable(s, speed, kNoArrayIndex, &three));
    EXPECT_TRUE(SetObjectVariable(proto, shared, kNoArrayIndex, &seven));

    RValue out = Unset();
    ASSERT_TRUE(GetObjectVariable(s, speed, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.real, 3);
    // s has no own slot for this id yet, so the lookup goes on to proto and finds the 7.
    ASSERT_TRUE(GetObjectVariable(s, shared, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.real, 7) << "read through the prototype";

    // A write makes an own slot; the prototype keeps its value.
    EXPECT_TRUE(SetObjectVariable(s, shared, kNoArrayIndex, &three));
    // Reads proto itself, not s, because a read through s would find its new own 3 and say nothing
    // about the prototype.
    ASSERT_TRUE(GetObjectVariable(proto, shared, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.real, 7);

    // Element writes make the slot an array.
    EXPECT_TRUE(SetObjectVariable(s, speed, 1, &seven));
    ASSERT_TRUE(GetObjectVariable(s, speed, 1, &out, false, false));
    EXPECT_EQ(out.real, 7);
}

// The same built-in ids go to both kinds of object. A struct stores them as plain properties,
// while an instance sends them to the row's getter or setter and stores nothing itself.
TEST_F(VariableAccess, BuiltinInstanceVariablesGoThroughTheirRowsOnInstancesOnly)
{
    const int32_t x = FindBuiltinVariable("x");
    const int32_t id = FindBuiltinVariable("id");
    const RValue nine = Real(9);

    VKObjectBase* s = NewStruct();
    EXPECT_TRUE(SetObjectVariable(s, x, kNoArrayIndex, &nine));
    EXPECT_EQ(g_instanceX, 0) << "a struct takes an ordinary property";
    ASSERT_NE(s->FindProperty(x), nullptr);
    EXPECT_EQ(s->FindProperty(x)->real, 9);
    // The row for id has no setter, yet the struct takes the write, because the read-only rule
    // applies where the row is used.
    EXPECT_TRUE(SetObjectVariable(s, id, kNoArrayIndex, &nine));

    VKObjectBase* instance = NewInstance();
    EXPECT_TRUE(SetObjectVariable(instance, x, kNoArrayIndex, &nine));
    EXPECT_EQ(g_instanceX, 9);
    // The value lives behind SetX, so a property here would be a second copy that GetX does not
    // know about.
    EXPECT_EQ(instance->FindProperty(x), nullptr);
    RValue out = Unset();
    ASSERT_TRUE(GetObjectVariable(instance, id, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.real, 100007);

    bool written = true;
    EXPECT_EQ(ErrorOf([&] { written = SetObjectVariable(instance, id, kNoArrayIndex, &nine); }),
              "unable to set built in variable id\n");
    // With errors suppressed the same write returns false and sets g_errorPending instead of
    // throwing. The base TearDown clears both flags, so the test need not restore them.
    g_errorSuppressed = true;
    EXPECT_FALSE(SetObjectVariable(instance, id, kNoArrayIndex, &nine));
    EXPECT_TRUE(g_errorPending);
}

TEST_F(VariableAccess, SelectorReadsAndTheirErrorTexts)
{
    FakeInstances layer;
    layer.objectNames[3] = "obj_heart";
    VKObjectBase* first = NewInstance();
    VKObjectBase* second = NewInstance();
    // Each entry is object, id, flags, then object indices with the own index first. The second
    // instance is of object 4 with ancestor 3 and has no hp, so a read of hp by object 3 or by -3
    // gives 5 from the first one.
    layer.active = {{first, 100001, 0, {3}}, {second, 100002, 0, {4, 3}}};
    SetInstanceSelectionSource(&layer);
    const int32_t hp = FindOrAddVariableId("hp");
    const RValue five = Real(5);
    SetObjectVariable(first, hp, kNoArrayIndex, &five);
    const RValue list = Real(1);
    // Writing element 0 makes an array of length 1, which is the [1] in the out-of-range message
    // below.
    SetObjectVariable(first, FindOrAddVariableId("list"), 0, &list);
    const RValue globalValue = Real(11);
    SetObjectVariable(g_globalObject, hp, kNoArrayIndex, &globalValue);

    // One row per selector form. An empty error means the call must not raise, and value is
    // compared just for rows that expect a successful read of a number.
    struct Case
    {
        const char* what;
        int32_t selector;
        int32_t id;
        int32_t index;
        bool room;
        bool read;
        double value;
        const char* error;
    };
    const int32_t listId = FindOrAddVariableId("list");
    const int32_t absent = FindOrAddVariableId("absent");
    // The messages contain variable ids, so they depend on the order of the FindOrAddVariableId
    // calls: hp is 100000, list 100001 and absent 100002. Adding a name earlier in the test shifts
    // these texts. The number -2147483648 appears where kNoArrayIndex was passed.
    const Case cases[] = {
        {"object index", 3, hp, kNoArrayIndex, true, true, 5, ""},
        {"instance id", 100001, hp, kNoArrayIndex, true, true, 5, ""},
        {"global", -5, hp, kNoArrayIndex, true, true, 11, ""},
        {"all", -3, hp, kNoArrayIndex, true, true, 5, ""},
        {"noone", -4, hp, kNoArrayIndex, true, true, 0, ""},
        {"all without a room", -3, hp, kNoArrayIndex, false, false, 0,
         "Variable Get -3 (100000, "
         "-2147483648)"},
        {"no instance of the object", 9, hp, kNoArrayIndex, true, false, 0,
         "Unable to find any instance for object index '9' name '<undefined>'"},
        {"an absent variable", 100002, absent, kNoArrayIndex, true, false, 0,
         "Variable Get 100002 (100002, -2147483648)"},
        {"an element out of range", 100001, listId, 4, true, false, 0,
         "Variable Index [4] out of range [1] - 100001.100001(100001,4)"},
        {"other", -2, hp, kNoArrayIndex, true, false, 0, "Variable Get -2 (100000, -2147483648)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        layer.room = c.room;
        RValue out = Unset();
        // Starts false so that a row expected to succeed fails its check if the call throws before
        // assigning it.
        bool read = false;
        EXPECT_EQ(
            ErrorOf([&] { read = GetVariableById(c.selector, c.id, c.index, &out, false, false); }),
            c.error);
        if (c.read)
        {
            EXPECT_TRUE(read);
            // Selector -4 reads successfully but yields undefined, so there is no number to
            // compare.
            if (c.selector == -4)
            {
                EXPECT_EQ(GetValueKind(&out), kKindUndefined);
            }
            else
            {
                EXPECT_EQ(out.real, c.value);
            }
        }
        FreeValue(&out);
    }
    // The object's name is in the message when the object exists.
    layer.active.clear();
    RValue out = Unset();
    EXPECT_EQ(ErrorOf([&] { GetVariableById(3, hp, kNoArrayIndex, &out, false, false); }),
              "Unable to find any instance for object index '3' name 'obj_heart'");
}

TEST_F(VariableAccess, SelectorWritesSkipInvalidInstancesAndCheckedOnesReport)
{
    FakeInstances layer;
    VKObjectBase* alive = NewInstance();
    VKObjectBase* destroyed = NewInstance();
    VKObjectBase* changing = NewInstance();
    layer.active = {{alive, 100001, 0, {3}}, {destroyed, 100002, kSelectionFlagDestroyed, {3}}};
    // The own index is 5 and the ancestor is 3. An exact match on 3 compares just the 5 and misses
    // this instance; a match by ancestry goes on to the 3 and finds it.
    layer.changes = {{changing, 100003, 0, {5, 3}}};
    layer.objectNames[3] = "obj_wall";
    SetInstanceSelectionSource(&layer);
    const int32_t hp = FindOrAddVariableId("hp");
    const RValue four = Real(4);

    // Succeeds although one of the two matching instances is skipped: the destroyed flag keeps the
    // second from getting the property.
    EXPECT_TRUE(SetVariableById(3, hp, kNoArrayIndex, &four));
    ASSERT_NE(alive->FindProperty(hp), nullptr);
    EXPECT_EQ(alive->FindProperty(hp)->real, 4);
    EXPECT_EQ(destroyed->FindProperty(hp), nullptr);
    EXPECT_EQ(changing->FindProperty(hp), nullptr) << "the change list matches exactly";

    EXPECT_TRUE(SetVariableByIdChecked(3, hp, kNoArrayIndex, &four));
    ASSERT_NE(changing->FindProperty(hp), nullptr) << "the checked write matches by ancestry";

    // The checked write goes through the built-in rows.
    EXPECT_TRUE(SetVariableByIdChecked(100001, FindBuiltinVariable("x"), kNoArrayIndex, &four));
    EXPECT_EQ(g_instanceX, 4);

    struct Case
    {
        int32_t selector;
        bool room;
        const char* error;
    };
    // An object index adds a name to the message, and 7 has no entry in objectNames, so it prints
    // as (null); the read path prints <undefined> in that case. An instance id gets no name part.
    // Without a room, a write to -3 stays silent.
    const Case cases[] = {
        {7, true, "Unable to find any instance for object index '7' name '(null)'"},
        {100009, true, "Unable to find any instance for object index '100009'"},
        {-3, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selector);
        layer.room = c.room;
        EXPECT_EQ(ErrorOf([&] { SetVariableByIdChecked(c.selector, hp, kNoArrayIndex, &four); }),
                  c.error);
    }
    // The last row left room false, and without a room the next write would raise nothing. The
    // change list still holds an instance, yet selector -3 reports that it found none.
    layer.room = true;
    layer.active.clear();
    EXPECT_EQ(ErrorOf([&] { SetVariableByIdChecked(-3, hp, kNoArrayIndex, &four); }),
              "Unable to find any instance for object index '-3'");
    EXPECT_FALSE(SetVariableById(-1, hp, kNoArrayIndex, &four));
}

TEST_F(VariableAccess, TargetValuesSelectByObjectOrNumber)
{
    FakeInstances layer;
    VKObjectBase* instance = NewInstance();
    layer.active = {{instance, 100001, 0, {3}}};
    SetInstanceSelectionSource(&layer);
    VKObjectBase* s = NewStruct();
    // Wraps the struct by hand, setting both the pointer and the kind, because the kind decides
    // how the target is read.
    RValue structValue{};
    structValue.obj = s;
    structValue.kind = kKindObject;
    const RValue selector = Real(100001);
    const int32_t hp = FindOrAddVariableId("hp");
    const RValue six = Real(6);

    // An object target is written directly, while a real target is treated as a selector, so the
    // second call finds the instance with id 100001.
    SetTargetVariable(&structValue, hp, kNoArrayIndex, &six);
    SetTargetVariable(&selector, hp, kNoArrayIndex, &six);
    EXPECT_EQ(s->FindProperty(hp)->real, 6);
    EXPECT_EQ(instance->FindProperty(hp)->real, 6);

    RValue out = Unset();
    EXPECT_TRUE(GetTargetVariable(&structValue, hp, kNoArrayIndex, &out, false, false));
    EXPECT_EQ(out.real, 6);
    const std::string message = ErrorOf([&] {
        GetTargetVariable(&structValue, FindOrAddVariableId("nothing"), kNoArrayIndex, &out, false,
                          false);
    });
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // What follows the word object is left open.
    EXPECT_EQ(message.rfind("Unable to get variable nothing from object ", 0), 0u) << message;

    RValue text{};
    SetStringValue(&text, "x");
    // A string is neither an object nor a number, so the checked write returns false without
    // raising.
    EXPECT_FALSE(SetTargetVariableChecked(&text, hp, kNoArrayIndex, &six));
    FreeValue(&text);
    EXPECT_TRUE(SetTargetVariableChecked(&selector, hp, kNoArrayIndex, &six));
}

TEST_F(VariableAccess, FirstInstanceAndTargetObjectNames)
{
    FakeInstances layer;
    VKObjectBase* own = NewInstance();
    VKObjectBase* activating = NewInstance();
    layer.active = {{own, 100001, 0, {3}}};
    layer.objectNames[3] = "obj_player";
    SetInstanceSelectionSource(&layer);
    EXPECT_EQ(FindFirstInstance(3), own);
    // Object 3 now matches in both lists, so the next lookup shows which list has priority. A
    // lookup by id still finds the active instance, since the fake layer searches its active list
    // for ids.
    layer.activations = {{activating, 100004, 0, {3}}};
    EXPECT_EQ(FindFirstInstance(3), activating) << "a pending activation wins";
    EXPECT_EQ(FindFirstInstance(100001), own);
    EXPECT_EQ(ErrorOf([] { FindFirstInstance(8); }),
              "Unable to find any instance for object index '8' name '(null)'");

    VKObjectBase* s = NewStruct();
    struct Case
    {
        const char* className;
        const char* name;
    };
    // The script prefix is cut off, a numbered anonymous struct becomes plain struct, an
    // unprefixed name passes unchanged and a null class name gives the placeholder.
    const Case cases[] = {{"kfl_Script_Enemy", "Enemy"},
                          {"___struct___12", "struct"},
                          {"Vector", "Vector"},
                          {nullptr, "<unknown_object>"}};
    for (const Case& c : cases)
    {
        // Traces the expected name because className is null in the last row.
        SCOPED_TRACE(c.name);
        s->className = c.className;
        EXPECT_EQ(std::string(GetTargetObjectName(s, nullptr, -1)), c.name);
    }
    EXPECT_EQ(std::string(GetTargetObjectName(nullptr, nullptr, 3)), "obj_player");
    // Cleared first, so the check after the call proves that the failed lookup set it.
    g_variableNotFound = false;
    EXPECT_EQ(std::string(GetTargetObjectName(nullptr, nullptr, -2)), "<unknown_object>");
    EXPECT_TRUE(g_variableNotFound);
}

TEST_F(VariableAccess, GlobalVariablesKeepTheirAttributes)
{
    const int32_t score = FindOrAddVariableId("best");
    const RValue one = Real(1);
    const RValue two = Real(2);
    SetGlobalVariable(score, kNoArrayIndex, &one);
    // The pointer is read again after the write below, so the test relies on that write updating
    // the slot in place.
    const RValue* slot = g_globalObject->FindProperty(score);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->flags, 7) << "a new global is enumerable, configurable and writable";
    // With 1 instead of 7 the slot is no longer configurable. The write of 2 must change the value
    // and leave this 1 alone, and the delete must refuse until 7 is put back.
    g_globalObject->FindProperty(score)->flags = 1;
    SetScopedVariable(score, kNoArrayIndex, &two);
    EXPECT_EQ(slot->flags, 1);

    RValue out = Unset();
    ASSERT_TRUE(GetGlobalVariable(score, kNoArrayIndex, &out, false));
    EXPECT_EQ(out.real, 2);
    ASSERT_TRUE(GetScopedVariable(score, kNoArrayIndex, &out));
    EXPECT_EQ(out.real, 2);
    EXPECT_FALSE(DeleteScopedVariable(score)) << "not configurable";
    g_globalObject->FindProperty(score)->flags = 7;
    EXPECT_TRUE(DeleteScopedVariable(score));
    EXPECT_FALSE(GetScopedVariable(score, kNoArrayIndex, &out));
    // Deleting a variable that was never set counts as success.
    EXPECT_TRUE(DeleteScopedVariable(FindOrAddVariableId("never")));

    // With create a global becomes an array that the read can write into.
    const int32_t list = FindOrAddVariableId("globalList");
    ASSERT_TRUE(GetGlobalVariable(list, 3, &out, true));
    EXPECT_EQ(GetValueKind(&out), kKindPtr);
    EXPECT_EQ(g_globalObject->FindProperty(list)->arr->length, 4);
}

namespace
{

// A save buffer holding values in order.
class ValueBuffer : public GlobalVariableBuffer
{
public:
    std::vector<RValue> values;
    // Index of the value ReadValue hands out next. Nothing rewinds it, so a buffer can be loaded
    // from its start once.
    size_t next = 0;

    ~ValueBuffer() override
    {
        for (RValue& v : values)
        {
            FreeValue(&v);
        }
    }
    void WriteValue(const RValue* value) override
    {
        // The copy is made undefined before AssignValue replaces it. It is not freed here, because
        // the entry pushed into values takes it over and the destructor releases it.
        RValue copy{};
        SetUndefined(&copy);
        AssignValue(&copy, value);
        values.push_back(copy);
    }
    bool ReadValue(RValue* value) override
    {
        // Running out of values returns false and leaves the target untouched, which is how the
        // truncated save makes loading fail.
        if (next >= values.size())
        {
            return false;
        }
        AssignValue(value, &values[next++]);
        return true;
    }
};

}  // namespace

TEST_F(VariableAccess, SavedGlobalsLoadBackAndAWrongCountChangesNothing)
{
    InitVariableRegistry(3, 3, 0);
    const int32_t a = BindVariableName("ga", 0);
    const int32_t b = BindVariableName("gb", 0);
    BindVariableName("gc", 0);
    const RValue one = Real(1);
    RValue text{};
    SetStringValue(&text, "name");
    SetGlobalVariable(a, kNoArrayIndex, &one);
    SetGlobalVariable(b, kNoArrayIndex, &text);
    // Entry 1 belongs to id 100000 + 1, which is the id checked after loading.
    GetGlobalFlagTable()[1] = 1;

    ValueBuffer saved;
    SaveGlobalVariables(saved);
    // For three globals the save holds 1 + 3 + 1 values plus one for each flag table entry. The
    // first is the number of globals, which loading compares with the registry.
    ASSERT_EQ(saved.values.size(), 1u + 3u + 1u + kGlobalFlagTableSize);
    EXPECT_EQ(saved.values[0].real, 3);

    // Both the global and the flag are changed before loading, so the old values can come back
    // from the buffer alone.
    const RValue changed = Real(42);
    SetGlobalVariable(a, kNoArrayIndex, &changed);
    GetGlobalFlagTable()[1] = 0;
    EXPECT_TRUE(LoadGlobalVariables(saved));
    RValue out = Unset();
    GetGlobalVariable(a, kNoArrayIndex, &out, false);
    EXPECT_EQ(out.real, 1);
    GetGlobalVariable(b, kNoArrayIndex, &out, false);
    EXPECT_STREQ(GetValueString(&out), "name");
    EXPECT_TRUE(IsGlobalFlagged(100001));
    FreeValue(&out);
    FreeValue(&text);

    // A save of another game version, and a damaged one: nothing changes.
    SetGlobalVariable(a, kNoArrayIndex, &changed);
    ValueBuffer other;
    // The first value reads as a count of 1 while the registry has three globals, so loading stops
    // with the format error.
    other.WriteValue(&one);
    EXPECT_EQ(ErrorOf([&] { LoadGlobalVariables(other); }), "Save game format has changed");
    ValueBuffer truncated;
    // Six values include the right count of 3 and the three globals, but end inside the flag
    // table. Since ga must stay 42 and not become 1, loading may not apply a value before the
    // whole save has been read.
    for (size_t i = 0; i < 6; ++i)
    {
        truncated.WriteValue(&saved.values[i]);
    }
    EXPECT_FALSE(LoadGlobalVariables(truncated));
    GetGlobalVariable(a, kNoArrayIndex, &out, false);
    EXPECT_EQ(out.real, 42);
    EXPECT_TRUE(IsGlobalFlagged(100001));
}

}  // namespace variable_access_test
