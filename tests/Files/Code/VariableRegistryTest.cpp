/*
 * Checks how variable names and ids are paired. Built-in rows take ids from 0 in the order they
 * are registered, and user names take ids from 100000 in the order they are bound or added. The
 * base fixture empties both tables before each test, which is why the tests can expect exact
 * numbers. The remaining tests cover the limit of the built-in table, the per-id global flags and
 * the stored names of code locals.
 */
#include "Platform/OsQueries.h"
#include "VariableTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace variable_registry_test
{

using namespace runner;
using namespace runner::vartest;

namespace
{

// Fills the getter of a row; these tests look at ids, names and the writable mark, and do not read
// a value through it.
bool ReadOne(CInstance*, int32_t, RValue* out)
{
    *out = Real(1);
    return true;
}

bool WriteAny(CInstance*, int32_t, const RValue*)
{
    return true;
}

// Counts reported messages, so the full-table test can tell a quiet registration from a refused
// one.
int g_messagesShown = 0;
void CountMessage()
{
    ++g_messagesShown;
}

class VariableRegistry : public VariableTest
{};

}  // namespace

TEST_F(VariableRegistry, BindingGivesUserIdsInOrderAndKeepsEveryNamesId)
{
    RegisterBuiltinVariable("x", ReadOne, WriteAny);
    EXPECT_EQ(BindVariableName("speedBoost", 0), 100000);
    EXPECT_EQ(BindVariableName("x", 0), 0) << "a built-in name binds to its row";
    EXPECT_EQ(BindVariableName("lives2", 0), 100001);
    EXPECT_EQ(BindVariableName("speedBoost", 0), 100000);
    // A name bound as a global keeps its id.
    AddGlobalVariableName("lives2");
    EXPECT_EQ(BindVariableName("lives2", 0), 100001);
    EXPECT_EQ(GetVariableName(100001), std::string("lives2"));
    EXPECT_EQ(LookupVariableId("speedBoost"), 100000);
    EXPECT_EQ(LookupVariableId("x"), -1) << "built-in rows are not in the name map";
}

TEST_F(VariableRegistry, UserTableGrowsPastTheSizeTheLoaderGave)
{
    // Starts with a very small table so that the loop has to grow it. Ids given before a growth
    // must stay: the last name gets 100000 + 39, and grown7 still has 100007.
    InitVariableRegistry(1, 1, 0);
    for (int i = 0; i < 40; ++i)
    {
        const std::string name = "grown" + std::to_string(i);
        ASSERT_EQ(BindVariableName(name.c_str(), 0), 100000 + i);
    }
    EXPECT_EQ(GetVariableName(100039), std::string("grown39"));
    EXPECT_EQ(FindOrAddVariableId("grown7"), 100007);
}

TEST_F(VariableRegistry, FindOrAddNeverGivesABuiltinNameAUserId)
{
    RegisterBuiltinVariable("image_index", ReadOne, WriteAny);
    RegisterBuiltinVariable("room", ReadOne, nullptr);
    EXPECT_EQ(FindOrAddVariableId("room"), 1);
    EXPECT_EQ(FindOrAddVariableId("image_index"), 0);
    // The two built-in lookups used up no user id, so the first new name still gets 100000.
    EXPECT_EQ(FindOrAddVariableId("fresh"), 100000);
    EXPECT_EQ(FindOrAddVariableId(nullptr), -1);
    EXPECT_EQ(ResolveVariableName("room", 7), 1);
    EXPECT_EQ(ResolveVariableName("fresh", 1), 100000);
    EXPECT_EQ(ResolveVariableName("fresh", 3), -1);
}

TEST_F(VariableRegistry, LegacyBindingReusesAnEntryAlreadyInTheList)
{
    RegisterBuiltinVariable("x", ReadOne, WriteAny);
    EXPECT_EQ(BindVariableNameLegacy("alpha"), 100000);
    EXPECT_EQ(BindVariableNameLegacy("beta"), 100001);
    EXPECT_EQ(BindVariableNameLegacy("alpha"), 100000);
    EXPECT_EQ(BindVariableNameLegacy("x"), 0);
    // Must come before the lookups below, which expect the names bound through the legacy call.
    SetVariableNewFormat(false);
    EXPECT_EQ(GetVariableName(100001), std::string("beta"));
    EXPECT_EQ(GetVariableName(100009), std::string("<unknown variable>"));
}

TEST_F(VariableRegistry, NamesOfIds)
{
    RegisterBuiltinVariable("depth", ReadOne, WriteAny);
    FindOrAddVariableId("first");
    // Leaves 100001 to 100004 without names. The next added name goes after the highest used id,
    // so it gets 100006 and does not fill the gap.
    RegisterUserVariableAt("placed", 100005);
    struct Case
    {
        int32_t id;
        const char* name;
    };
    // An id below 100000 without a row gives the built-in placeholder, negative ids included; one
    // past the end of the user table gives the other placeholder.
    const Case cases[] = {
        {0, "depth"},
        {1, "<unknown built-in variable>"},
        {-1, "<unknown built-in variable>"},
        {100000, "first"},
        {100005, "placed"},
        {100006, "<unknown variable>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ASSERT_NE(GetVariableName(c.id), nullptr);
        EXPECT_EQ(std::string(GetVariableName(c.id)), c.name);
    }
    EXPECT_EQ(GetVariableName(100003), nullptr) << "an entry of the table without a name";
    // Placing a name at an id keeps later additions off that id.
    EXPECT_EQ(FindOrAddVariableId("after"), 100006);
    EXPECT_EQ(LookupVariableId("placed"), 100005);
}

TEST_F(VariableRegistry, BuiltinTableRefusesThe501stRow)
{
    g_messagesShown = 0;
    SetModalDialogHost(nullptr, "", CountMessage);
    for (int i = 0; i < kBuiltinVariableRows; ++i)
    {
        const std::string name = "row" + std::to_string(i);
        // Even rows get a setter and odd rows do not, so row 498 must be marked writable and row
        // 499 must not.
        RegisterBuiltinVariable(name.c_str(), ReadOne, i % 2 == 0 ? WriteAny : nullptr);
    }
    EXPECT_EQ(g_messagesShown, 0);
    RegisterBuiltinVariable("one_too_many", ReadOne, WriteAny);
    SetModalDialogHost(nullptr, "", nullptr);
    EXPECT_EQ(g_messagesShown, 1);
    EXPECT_EQ(GetBuiltinVariableCount(), kBuiltinVariableRows);
    EXPECT_EQ(FindBuiltinVariable("one_too_many"), -1);
    EXPECT_EQ(FindBuiltinVariable("row499"), 499);
    EXPECT_EQ(GetBuiltinVariableRecord(498)->writable, 1);
    EXPECT_EQ(GetBuiltinVariableRecord(499)->writable, 0);

    ResetBuiltinVariables();
    EXPECT_EQ(GetBuiltinVariableCount(), 0);
    EXPECT_EQ(FindBuiltinVariable("row0"), -1);
    // Resetting the built-in table also drops the flag table that SetUp had sized.
    EXPECT_EQ(GetGlobalFlagTableLength(), 0);
}

TEST_F(VariableRegistry, GlobalFlagTableMarksUserIdsInsideIt)
{
    ResetGlobalFlagTable(kGlobalFlagTableSize);
    GetGlobalFlagTable()[3] = 1;
    GetGlobalFlagTable()[kGlobalFlagTableSize - 1] = 1;
    // Just the value 1 counts as flagged, so id 100004 with its 2 is expected to be false.
    GetGlobalFlagTable()[4] = 2;
    struct Case
    {
        int32_t id;
        bool flagged;
    };
    // The entry is the id minus 100000, so 109999 reaches the last entry and 110000 falls outside.
    // INT32_MIN tests the low end, where that subtraction would overflow.
    const Case cases[] = {{100003, true}, {100004, false},         {100000 + 9999, true},
                          {3, false},     {100000 + 10000, false}, {INT32_MIN, false},
                          {100002, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsGlobalFlagged(c.id), c.flagged);
    }
}

TEST_F(VariableRegistry, CodeLocalsAreCopied)
{
    std::string codeName = "kfl_Script_walk";
    std::string local = "steps";
    std::vector<CodeLocals> list(2);
    list[0].codeName = codeName;
    list[0].localNames = {std::string_view(local), std::nullopt};
    LoadCodeLocals(list);
    // Overwriting the source strings after loading shows that the registry holds its own copies;
    // kept views would now show the changed text.
    codeName.assign("changed!!!!!!!!!!!!!!!!!!!!!!!!!");
    local.assign("changed!!!!!!!!!!!!!!!!!!!!!!!!!");
    ASSERT_EQ(GetCodeLocalsCount(), 2);
    const CodeLocalsEntry* row = GetCodeLocals(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::string(row->codeName), "kfl_Script_walk");
    ASSERT_EQ(row->localNames.size(), 2u);
    EXPECT_EQ(std::string(row->localNames[0]), "steps");
    // A missing local name, a missing code name and an index past the end each come back as null.
    EXPECT_EQ(row->localNames[1], nullptr);
    EXPECT_EQ(GetCodeLocals(1)->codeName, nullptr);
    EXPECT_EQ(GetCodeLocals(2), nullptr);
}

}  // namespace variable_registry_test
