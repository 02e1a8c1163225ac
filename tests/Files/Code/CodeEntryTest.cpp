/*
 * Runs code entries against a three-row game function table whose functions only log their call,
 * and checks which calling form an entry uses. The fixture installs the table before a test and
 * removes it afterwards, so entries built in a test take their names and functions from these
 * rows. Row functions report through g_calls, which tests compare with the expected calls. Other
 * tests cover the list linking live entries, the index table and entries that hold a constant.
 */
#include "Files/Code/CCode.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace code_entry_test
{

using namespace runner;

namespace
{

std::vector<std::string> g_calls;

RValue& ScriptForm(VKObjectBase*, VKObjectBase*, RValue& result, int argc, RValue** args)
{
    g_calls.push_back("script " + std::to_string(argc) + (args == nullptr ? " none" : " some"));
    result.real = 5;
    result.kind = kKindReal;
    return result;
}

// It has no result parameter, so the caller's preset -1 must survive an event call.
void EventForm(VKObjectBase*, VKObjectBase*)
{
    g_calls.push_back("event");
}

NameIdSlot g_slots[3] = {{"a", 100000}, {"b", 100001}, {"c", 100002}};
// Name and signature must agree: rows 0 and 2 are called with a result and arguments, row 1 with
// two objects only.
GameFunctionRow g_rows[3] = {
    {"kfl_Script_npc_change_item", AsGameFunction(&ScriptForm), &g_slots[0]},
    {"kfl_Object_obj_heart_dead_Create_0", AsGameFunction(&EventForm), &g_slots[1]},
    {"kfl_GlobalScript_setup", AsGameFunction(&ScriptForm), &g_slots[2]},
};

class CodeEntries : public testing::Test
{
protected:
    void SetUp() override
    {
        table.codeCount = 3;
        table.rows = g_rows;
        Code_SetGameFunctionTable(&table);
        g_calls.clear();
        g_codeSwitchOn = true;
    }
    void TearDown() override
    {
        // The index test expects its first AddCode to return 0, so no added entry may carry over.
        Code_FreeTable();
        // The table is a fixture member and dies with the test, so it is detached first.
        Code_SetGameFunctionTable(nullptr);
        // One test leaves the switch off.
        g_codeSwitchOn = true;
    }

    GameFunctionTable table{};
};

}  // namespace

TEST_F(CodeEntries, TheRowNameChoosesTheCallingForm)
{
    struct Case
    {
        int codeIndex;
        int scriptFlag;
        const char* call;
        double result;
    };
    const Case cases[] = {
        {0, 1, "script 0 none", 5},
        {1, 0, "event", -1},
        {2, 1, "script 0 none", 5},
        {7, 0, "", -1},  // no such row: nothing runs
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.codeIndex);
        g_calls.clear();
        CCode code(c.codeIndex, 0);
        EXPECT_EQ(code.scriptFlag, c.scriptFlag);
        EXPECT_EQ(code.kind, 1);
        RValue result{};
        result.real = -1;
        result.kind = kKindReal;
        // The run reports true even for index 7, which is past the three rows.
        EXPECT_TRUE(RunCode(nullptr, nullptr, &code, &result, 0));
        EXPECT_EQ(g_calls, c.call[0] != '\0' ? std::vector<std::string>{c.call}
                                             : std::vector<std::string>{});
        EXPECT_EQ(result.real, c.result);
    }
    // The top bit marks a constructor and is split off: 0x80000001 gives index 1 plus the flag.
    CCode constructor(static_cast<int>(0x80000001u), 0);
    EXPECT_EQ(constructor.codeIndex, 1);
    EXPECT_EQ(constructor.flags, kCodeFlagConstructor);
    EXPECT_EQ(std::string(constructor.name), "kfl_Object_obj_heart_dead_Create_0");

    g_calls.clear();
    g_codeSwitchOn = false;
    CCode off(0, 0);
    RunCode(nullptr, nullptr, &off, nullptr, 0);
    EXPECT_TRUE(g_calls.empty()) << "the code switch is off";
}

TEST_F(CodeEntries, TheCodeListStaysConsistent)
{
    const int before = Code_GetListCount();
    auto oldest = std::make_unique<CCode>(0, 0);
    auto middle = std::make_unique<CCode>(1, 0);
    auto newest = std::make_unique<CCode>(2, 0);
    EXPECT_EQ(Code_GetList(), newest.get());
    EXPECT_EQ(Code_GetListCount(), before + 3);
    newest.reset();
    EXPECT_EQ(Code_GetList(), middle.get());
    // This entry is not the list head, so it must be unlinked from behind its neighbour.
    oldest.reset();
    EXPECT_EQ(Code_GetListCount(), before + 1);
    EXPECT_EQ(Code_GetList(), middle.get());
    EXPECT_EQ(Code_GetList()->next, nullptr) << "the oldest is gone from behind the middle one";
    middle.reset();
    EXPECT_EQ(Code_GetListCount(), before);
}

TEST_F(CodeEntries, CodeTableHandsOutIndicesAlsoForNoCode)
{
    EXPECT_EQ(AddCode(1, 0), 0);
    // No code still uses up an index, and its slot reads back as null.
    EXPECT_EQ(AddCode(-1, 0), 1);
    for (int i = 0; i < 10; ++i)
    {
        AddCode(2, 0);
    }
    // One entry, one empty slot and ten more make 12, so 11 is the last valid index.
    EXPECT_EQ(Code_GetTableCount(), 12);
    ASSERT_NE(GetCodeByIndex(0), nullptr);
    EXPECT_EQ(GetCodeByIndex(0)->codeIndex, 1);
    EXPECT_EQ(GetCodeByIndex(1), nullptr);
    EXPECT_EQ(GetCodeByIndex(11)->codeIndex, 2);
    EXPECT_EQ(GetCodeByIndex(12), nullptr);
    EXPECT_EQ(GetCodeByIndex(-1), nullptr);
}

TEST_F(CodeEntries, ConstantsCopyTheirValueAndStaticsAreMadeOnce)
{
    CCode constant(0, 2);
    EXPECT_EQ(constant.kind, 3);
    MakeStringValue(&constant.constant, "hello");
    RValue result{};
    SetUndefined(&result);
    // The second run writes over a result that already holds the string.
    for (int run = 0; run < 2; ++run)
    {
        RunCode(nullptr, nullptr, &constant, &result, 0);
        ASSERT_EQ(GetValueKind(&result), kKindString);
        EXPECT_EQ(result.str, constant.constant.str) << "the string holder is shared";
    }
    FreeValue(&result);
    EXPECT_TRUE(g_calls.empty()) << "a constant runs no row";

    VKObjectBase* statics = constant.GetStatics();
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(constant.GetStatics(), statics);
}

}  // namespace code_entry_test
