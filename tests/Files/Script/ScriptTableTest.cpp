/*
 * Checks the script table from loading through lookup and calls to its reset. Fill turns a list of
 * names into records, empties the table and loads them; the tests then query it by name, by slot
 * index or by id, which is 100000 plus the slot. The table outlives a single test, so TearDown
 * frees it and clears the lookup hooks.
 */
#include "Files/Code/CCode.h"
#include "Files/Script/Script_Main.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace script_table_test
{

using namespace runner;

namespace
{

// The script table over records of these names (nullopt: an empty slot), code index = slot.
class ScriptTable : public testing::Test
{
protected:
    void Fill(const std::vector<std::optional<std::string>>& names)
    {
        texts = names;
        std::vector<std::optional<ScriptRecord>> records;
        for (size_t i = 0; i < texts.size(); ++i)
        {
            if (texts[i])
            {
                records.push_back(ScriptRecord{*texts[i], static_cast<uint32_t>(i)});
            }
            else
            {
                // An empty record holds the slot's place; without it the "b" of {"a", nullopt,
                // "b"} would load into slot 1 instead of 2.
                records.emplace_back();
            }
        }
        // Starts from an empty table, so a second Fill in the same test leaves no slot of the
        // first behind.
        Script_Init();
        Script_Load(records);
    }
    void TearDown() override
    {
        Script_Free();
        SetScriptLookupHooks(nullptr, nullptr);
    }

    std::vector<std::optional<std::string>> texts;
};

}  // namespace

TEST_F(ScriptTable, FindIdTakesBothStoredFormsAndTheHigherIndexWins)
{
    // Slots 0 and 3 both answer to the short name and 3 wins, giving 100000 + 3. The refill below
    // drops slot 3, which leaves 100000.
    Fill({"kfl_Script_npc_change_item", std::nullopt, "other", "npc_change_item"});
    EXPECT_EQ(Script_FindId("npc_change_item"), 100003);
    Fill({"kfl_Script_npc_change_item", std::nullopt, "other"});
    EXPECT_EQ(Script_FindId("npc_change_item"), 100000);
    EXPECT_EQ(Script_FindId("kfl_Script_npc_change_item"), 100000);
    EXPECT_EQ(Script_FindId("missing"), -1);
    EXPECT_EQ(Script_FindId(nullptr), -1);
}

TEST_F(ScriptTable, NamesAndLookupsByIdOrIndex)
{
    Fill({"a", std::nullopt, "b", "kfl_Script_npc_change_item"});
    // The text the table was read from may go: the table keeps its own copies.
    texts.clear();
    struct Case
    {
        int id;
        const char* name;
        bool exists;
    };
    // Id 100003 and plain index 3 reach the same slot; 100001 is the empty slot and 100004 lies
    // one past the end.
    const Case cases[] = {
        {100003, "npc_change_item", true}, {3, "npc_change_item", true},
        {100001, "<undefined>", false},    {100004, "<undefined>", false},
        {-1, "<undefined>", false},        {100000, "a", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(std::string(Script_GetName(c.id)), c.name);
        EXPECT_EQ(Script_Exists(c.id), c.exists);
    }
    EXPECT_EQ(Script_GetCount(), 4);
    EXPECT_EQ(Script_FindIndex("kfl_Script_npc_change_item"), 3);
    EXPECT_EQ(Script_FindIndex("npc_change_item"), -1) << "the exact stored name only";
    EXPECT_EQ(Script_Get(1), nullptr);
    ASSERT_NE(Script_Get(2), nullptr);
    EXPECT_EQ(std::string(Script_Get(2)->name), "b");
    EXPECT_EQ(Script_Get(2)->codeIndex, 2);
}

TEST_F(ScriptTable, CallsOfInvalidIdsFailWithoutTouchingTheArguments)
{
    Fill({"a"});
    RValue argument{};
    argument.real = 3;
    argument.kind = kKindReal;
    RValue result{};
    SetUndefined(&result);
    // With one script loaded this id is 100001, the first past the end.
    EXPECT_FALSE(Script_Call(100000 + Script_GetCount(), nullptr, nullptr, 1, &result, &argument));
    EXPECT_FALSE(Script_Call(-5, nullptr, nullptr, 1, &result, &argument));
    EXPECT_EQ(argument.real, 3);
    EXPECT_EQ(g_scriptArguments, nullptr);
}

TEST_F(ScriptTable, InitEmptiesTheTable)
{
    Fill({"a", "b"});
    Script_Init();
    EXPECT_EQ(Script_GetCount(), 0);
    EXPECT_FALSE(Script_Exists(0));
    EXPECT_EQ(Script_FindId("a"), -1);
}

}  // namespace script_table_test
