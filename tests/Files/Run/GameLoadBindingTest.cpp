// The real loader with the runtime's binder over a wadgen file and a small game function table:
// what the game logic sees after the load, and the scripts and global scripts it runs.
#include "Entry/RuntimeBinder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Script/Script_Main.h"
#include "LoaderTestSupport.h"
#include "wadgen/Code.h"
#include "wadgen/Scripts.h"

#include "Files/Code/ValueTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game_load_binding_test
{

using namespace loadertest;
using namespace runner;

namespace
{

// Script bodies append to this as they run, so its order is the call order. It is file-wide
// because plain function pointers cannot carry a fixture.
std::vector<std::string> g_trace;
// Returned by the pending-room query that SetUp installs; -1 means no room change is waiting.
int g_pendingRoom = -1;

// An id of -1 marks a slot that the load has not bound yet.
NameIdSlot g_hp{"hp", -1};
NameIdSlot g_score{"score_total", -1};
NameIdSlot g_lateName{"late_name", -1};
// The order matters: the first two are counted as globals by variableNameCount in TestTable, and
// the third is bound later. A null ends the list.
NameIdSlot* g_variableSlots[] = {&g_hp, &g_score, &g_lateName, nullptr};

// Starts at 0, while the bound index is 1, so an untouched slot cannot pass for a bound one.
NameIdSlot g_builtinSlot{"test_builtin", 0};
NameIdSlot g_unknownBuiltin{"no_such_builtin", 0};
NameIdSlot* g_builtinSlots[] = {&g_builtinSlot, &g_unknownBuiltin, nullptr};

// Each id starts as 100000 plus the row's code index. The load replaces it where a script has the
// row's name.
NameIdSlot g_rowSlots[5] = {{"kfl_GlobalScript_first", 100000},
                            {"kfl_GlobalScript_second", 100001},
                            {"kfl_Script_npc_change_item", 100002},
                            {"kfl_Object_obj_heart_dead_Create_0", 100003},
                            {"kfl_Script_walk", 100004}};

using runner::test::Real;

// Global script files: each notes its run and writes a global through its id slot.
void FirstGlobalScript(VKObjectBase* self, VKObjectBase* other, RValue& result, int, RValue**)
{
    g_trace.push_back(self == g_globalObject && other == g_globalObject ? "first(global)"
                                                                        : "first");
    const RValue hp = Real(10);
    SetGlobalVariable(g_hp.id, kNoArrayIndex, &hp);
    SetUndefined(&result);
}

// Reads what FirstGlobalScript writes, so the score reveals the order: 20 if hp was already 10, -1
// if hp was not yet a real.
RValue& SecondGlobalScript(VKObjectBase*, VKObjectBase*, RValue& result, int, RValue**)
{
    g_trace.push_back("second");
    RValue hp{};
    SetUndefined(&hp);
    GetGlobalVariable(g_hp.id, kNoArrayIndex, &hp, false);
    const RValue score = Real(GetValueKind(&hp) == kKindReal ? hp.real * 2 : -1);
    SetGlobalVariable(g_score.id, kNoArrayIndex, &score);
    return result;
}

RValue& ChangeItem(VKObjectBase*, VKObjectBase*, RValue& result, int argc, RValue** args)
{
    g_trace.push_back("change_item " + std::to_string(argc));
    result = Real(argc > 0 ? args[0]->real + 1 : -1);
    return result;
}

RValue& Walk(VKObjectBase*, VKObjectBase*, RValue& result, int, RValue**)
{
    g_trace.push_back("walk");
    return result;
}

void HeartDead(VKObjectBase*, VKObjectBase*)
{
    g_trace.push_back("heart dead");
}

// Game functions of the script form return the result by reference, so this adapter supplies the
// return value that FirstGlobalScript lacks.
RValue& FirstGlobalScriptForm(VKObjectBase* self, VKObjectBase* other, RValue& result, int argc,
                              RValue** args)
{
    FirstGlobalScript(self, other, result, argc, args);
    return result;
}

// A row's position is its code index. TestGame names its code records from this array and refers
// to them by number in the script, GLOB and KFEN chunks, so reordering rows changes which function
// each of those reaches.
GameFunctionRow g_rows[5] = {
    {"kfl_GlobalScript_first", AsGameFunction(&FirstGlobalScriptForm), &g_rowSlots[0]},
    {"kfl_GlobalScript_second", AsGameFunction(&SecondGlobalScript), &g_rowSlots[1]},
    {"kfl_Script_npc_change_item", AsGameFunction(&ChangeItem), &g_rowSlots[2]},
    {"kfl_Object_obj_heart_dead_Create_0", AsGameFunction(&HeartDead), &g_rowSlots[3]},
    {"kfl_Script_walk", AsGameFunction(&Walk), &g_rowSlots[4]},
};

void TestBuiltin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

// The table points at the file-wide arrays instead of copying them, so a test that changes g_rows
// after the load still affects what is called.
GameFunctionTable TestTable()
{
    GameFunctionTable table{};
    table.variableNameCount = 2;
    table.userVariableCount = 3;
    table.codeCount = 5;
    table.variableNameSlots = g_variableSlots;
    table.builtinNameSlots = g_builtinSlots;
    table.rows = g_rows;
    table.stackTraceHead = &g_stackTraceHead;
    return table;
}

// A game with scripts (one stored under its compiled name, one under its plain name, an empty
// slot between them), two global script files in the order second, first, and code records
// (the one of "walk" without a body when walkHasCode is clear).
wadgen::Bytes TestGame(bool walkHasCode = true)
{
    return Build([walkHasCode](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header(17));
        // Script ids count slots, not code indices: npc_change_item is slot 0 (100000), slot 1 is
        // empty and walk is slot 2 (100002), though their code indices are 2 and 4.
        wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_npc_change_item", 2},
                                   std::nullopt, wadgen::ScriptEntry{"walk", 4}});
        wadgen::addCodeIndexChunk(f, "GLOB", {1, 0});
        wadgen::addCodeIndexChunk(f, "KFEN", {3});
        wadgen::CodeProgram program;
        for (const GameFunctionRow& row : g_rows)
        {
            wadgen::CodeEntry entry;
            entry.name = row.name;
            // The || binds before the ?:, so rows other than walk get 16 bytes in either case and
            // walk gets none when the flag is clear.
            entry.bytecode.resize(walkHasCode || &row != &g_rows[4] ? 16 : 0);
            program.code.push_back(entry);
        }
        program.globalCount = 1;
        program.variables = {{"hp", -1, 0, {{0, 0}}, 0}};
        program.functions = {{"kfl_Script_npc_change_item", {{1, 8}}}, {"test_builtin", {}}};
        wadgen::addCodeChunks(f, program, 17);
    });
}

class GameLoadBinding : public testing::Test
{
protected:
    // Slots, registries and hooks are global and outlive a test, so each one is put back to its
    // unbound state before the next load.
    void SetUp() override
    {
        g_trace.clear();
        g_pendingRoom = -1;
        for (NameIdSlot* slot : {&g_hp, &g_score, &g_lateName})
        {
            slot->id = -1;
        }
        g_builtinSlot.id = 0;
        g_unknownBuiltin.id = 0;
        for (int i = 0; i < 5; ++i)
        {
            g_rowSlots[i].id = 100000 + i;
        }
        // Indices follow registration order. Registering other_builtin first moves test_builtin to
        // index 1, away from its slot's starting value.
        FreeBuiltinFunctions();
        RegisterBuiltinFunction("other_builtin", TestBuiltin, 0, 0);
        RegisterBuiltinFunction("test_builtin", TestBuiltin, 1, 0);
        FreeVariableRegistry();
        g_errorSuppressed = false;
        Script_SetPendingRoomQuery([] { return g_pendingRoom; });
    }
    void TearDown() override
    {
        // Clears the hooks and pointers that would otherwise lead into this fixture's table and
        // state after it is destroyed.
        Script_Free();
        Script_SetPendingRoomQuery(nullptr);
        SetScriptLookupHooks(nullptr, nullptr);
        Code_SetGameFunctionTable(nullptr);
        // The bodies lie in this test's loader state, which goes with it.
        Code_SetBytecodeSource({}, nullptr);
        FreeBuiltinFunctions();
        FreeVariableRegistry();
        g_globalObject = nullptr;
    }

    // Both passes over the test game.
    void Load(bool walkHasCode = true)
    {
        auto header = Code_Load(state, TestGame(walkHasCode), binder, log);
        ASSERT_TRUE(header) << header.error().describe();
        auto chunks = LoadGameData(state, binder, log);
        ASSERT_TRUE(chunks) << chunks.error().describe();
    }

    GameFunctionTable table = TestTable();
    LoaderState state;
    RecordingLog log;
    // Must stay the last member: members are initialised in declaration order, and the binder is
    // built from the three above.
    RuntimeBinder binder{state, table, log};
};

}  // namespace

TEST_F(GameLoadBinding, LoadBindsTheGameLogicsIdSlots)
{
    Load();
    // The header pass registered the built-in groups in their order, before any chunk.
    const auto groups = std::find(log.debug.begin(), log.debug.end(), "HighScore..");
    ASSERT_NE(groups, log.debug.end());
    EXPECT_EQ(*(groups + 1), "Game..");
    EXPECT_EQ(*(groups + 18), "InitPushFunctions...");
    EXPECT_EQ(*(groups + 19), "Vesk..");
    EXPECT_EQ(*(groups + 20), "Fini\n");

    // The first two names are the globals, bound in order; the third is bound after the chunks.
    EXPECT_EQ(g_hp.id, 100000);
    EXPECT_EQ(g_score.id, 100001);
    EXPECT_EQ(g_lateName.id, 100002);
    EXPECT_EQ(GetVariableName(100002), std::string("late_name"));
    // A new name takes the next number after the three bound ones, so ids handed out at run time
    // cannot collide with a slot.
    EXPECT_EQ(FindOrAddVariableId("made_later"), 100003) << "no later name takes a bound id";

    // The second registered function has index 1; a name that was never registered is marked with
    // -1.
    EXPECT_EQ(g_builtinSlot.id, 1);
    EXPECT_EQ(g_unknownBuiltin.id, -1);
    // The file stores this script under its compiled name, so the row matches slot 0 and its id
    // moves from 100002 to 100000. The script called walk is stored under its plain name, which
    // does not equal kfl_Script_walk.
    EXPECT_EQ(g_rowSlots[2].id, 100000) << "a script row is bound to its script id";
    EXPECT_EQ(g_rowSlots[4].id, 100004) << "a row no script name matches keeps its own id";
    EXPECT_EQ(g_rowSlots[3].id, 100003);

    ASSERT_NE(g_globalObject, nullptr);
    ASSERT_NE(g_gcRootContainer, nullptr);
    const RValue* container = g_globalObject->FindPropertyByName("ObjectContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->obj, g_gcRootContainer);
    // These are code indices in the order of the GLOB chunk, so the second file runs first.
    EXPECT_EQ(state.globalScripts, (std::vector<uint32_t>{1, 0}));
}

TEST_F(GameLoadBinding, GlobalScriptsRunOnceInOrderWithTheGlobalObject)
{
    Load();
    // Loading only records the global scripts; they run here.
    ASSERT_TRUE(Script_Prepare(state.globalScripts));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"second", "first(global)"}));
    RValue out{};
    SetUndefined(&out);
    ASSERT_TRUE(GetGlobalVariable(g_hp.id, kNoArrayIndex, &out, false));
    EXPECT_EQ(out.real, 10);
    ASSERT_TRUE(GetGlobalVariable(g_score.id, kNoArrayIndex, &out, false));
    EXPECT_EQ(out.real, -1) << "the second file ran before the first wrote hp";
}

TEST_F(GameLoadBinding, AGlobalScriptThatEndsTheGameStopsTheRest)
{
    Load();
    // The rows are read when the script is called, so replacing the function after the load is
    // enough. The unary + turns the lambda into a plain function pointer for AsGameFunction.
    g_rows[1].function =
        AsGameFunction(+[](VKObjectBase*, VKObjectBase*, RValue& r, int, RValue**) -> RValue& {
            g_trace.push_back("ending");
            g_pendingRoom = kPendingRoomGameEnd;
            return r;
        });
    const bool prepared = Script_Prepare(state.globalScripts);
    // Put back before any check, because g_rows is shared and SetUp does not restore its
    // functions.
    g_rows[1].function = AsGameFunction(&SecondGlobalScript);
    // Ending the game from a global script counts as a successful preparation; only the remaining
    // scripts are skipped.
    EXPECT_TRUE(prepared);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"ending"}));
}

TEST_F(GameLoadBinding, ScriptsAreCalledByNameAndId)
{
    Load();
    // With an empty list the scripts are prepared but no global script runs, so the trace holds
    // only the calls made below.
    ASSERT_TRUE(Script_Prepare({}));
    struct Case
    {
        const char* name;
        int id;
    };
    // Lookup uses the name without its kfl_Script_ prefix, and an unknown name gives -1.
    const Case cases[] = {{"npc_change_item", 100000}, {"walk", 100002}, {"heart", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Script_FindId(c.name), c.id);
    }
    RValue argument = Real(41);
    RValue result{};
    SetUndefined(&result);
    // The id comes from the row's slot, as the game logic would pass it: 41 goes in and ChangeItem
    // returns 42.
    ASSERT_TRUE(Script_Call(g_rowSlots[2].id, nullptr, nullptr, 1, &result, &argument));
    EXPECT_EQ(result.real, 42);
    ASSERT_TRUE(Script_Call(Script_FindId("walk"), nullptr, nullptr, 0, &result, nullptr));
    // The id one past the last slot is refused, and so is the empty slot inside the range. Neither
    // adds to the trace.
    EXPECT_FALSE(Script_Call(100000 + Script_GetCount(), nullptr, nullptr, 0, &result, nullptr));
    EXPECT_FALSE(Script_Call(100001, nullptr, nullptr, 0, &result, nullptr)) << "empty slot";
    EXPECT_EQ(g_trace, (std::vector<std::string>{"change_item 1", "walk"}));
    EXPECT_EQ(std::string(Script_GetName(100000)), "npc_change_item");

    // The row of code index 3 runs in the event form.
    CCode event(3, 0);
    EXPECT_EQ(event.scriptFlag, 0);
    RunCode(nullptr, nullptr, &event, &result, 0);
    EXPECT_EQ(g_trace.back(), "heart dead");
}

TEST_F(GameLoadBinding, AScriptWithoutARowStopsThePreparation)
{
    // "walk" (code index 4) has neither a row nor a bytecode body.
    table.codeCount = 3;
    Load(false);
    try
    {
        Script_Prepare(state.globalScripts);
        // Reached only if the preparation returns normally; the expected path leaves through the
        // exception.
        ADD_FAILURE() << "no error raised";
    }
    catch (const VKKFLException& e)
    {
        EXPECT_EQ(e.message(), "COMPILATION ERROR in Script: walk\n");
    }
    // The missing body is found before the global scripts start, otherwise "second" would already
    // be in the trace.
    EXPECT_TRUE(g_trace.empty()) << "no global script runs";
}

}  // namespace game_load_binding_test
