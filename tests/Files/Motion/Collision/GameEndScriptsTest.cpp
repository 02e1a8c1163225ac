// The game-end code of a data file loaded through the real loader: it runs once, with the
// global object as self and other, and game_end inside it is ignored.
#include "Entry/RuntimeBinder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/GameFlow.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Script/Script_Main.h"
#include "wadgen/Code.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_end_scripts_test
{

using namespace loadertest;
using namespace runner;

namespace
{

// Each bound function appends its label here, so one vector comparison checks both which scripts
// ran and their order. It is a namespace-level variable, like g_callGameEnd, because the table
// rows hold plain function pointers made from captureless lambdas, which cannot reach the fixture.
std::vector<std::string> g_calls;
bool g_callGameEnd = false;

NameIdSlot g_slots[2] = {{"kfl_end_First", 100000}, {"kfl_end_Second", 100001}};
// Row i must point at slot i and carry the same name, since SetUp also names the data file's code
// entries from these rows.
GameFunctionRow g_rows[2] = {
    {"kfl_end_First", AsGameFunction(+[](VKObjectBase* self, VKObjectBase* other) {
         // The label ends in " global" only if self is the global object and other equals self; a
         // wrong caller shows up in g_calls as "first other".
         g_calls.push_back(std::string("first") +
                           (self == static_cast<void*>(GetGlobalObject()) && other == self
                                ? " global"
                                : " other"));
         if (g_callGameEnd)
         {
             // Re-enters GameEnd while the outer GameEnd is still running the scripts.
             GameEnd(true, 9);
         }
     }),
     &g_slots[0]},
    {"kfl_end_Second", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         g_calls.push_back("second");
         Room_Goto(0);
     }),
     &g_slots[1]},
};

// Loads a data file built in memory whose code entries match g_rows, then undoes the load in
// TearDown. The hooks, tables and pending room are process-wide, so state left over would reach
// the next test.
class GameEndScripts : public testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_callGameEnd = false;
        g_errorSuppressed = false;
        g_pendingRoom = -1;
        GameFlow_Reset();
        // Must equal the number of rows in g_rows.
        table.codeCount = 2;
        table.rows = g_rows;
        RuntimeBinder binder{GameData(), table, log};
        const wadgen::Bytes bytes = Build([](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, Header());
            wadgen::CodeProgram program;
            // Entries are added in row order, so code index 0 is kfl_end_First and index 1 is
            // kfl_end_Second, the two indices listed in KFEN below.
            for (const GameFunctionRow& row : g_rows)
            {
                wadgen::CodeEntry entry;
                entry.name = row.name;
                entry.bytecode.resize(16);
                program.code.push_back(entry);
            }
            wadgen::addCodeChunks(f, program, 17);
            wadgen::addCodeIndexChunk(f, "KFEN", {0, 1});
        });
        auto header = Code_Load(GameData(), bytes, binder, log);
        // A fatal failure in SetUp keeps the test body from running, but TearDown still runs and
        // so has to cope with a partial load.
        ASSERT_TRUE(header) << header.error().describe();
        auto chunks = LoadGameData(GameData(), binder, log);
        ASSERT_TRUE(chunks) << chunks.error().describe();
    }
    void TearDown() override
    {
        GameFlow_Reset();
        g_pendingRoom = -1;
        ObjectLists_Free();
        Object_Free();
        Code_FreeTable();
        Code_SetGameFunctionTable(nullptr);
        g_eventCodeHooks = EventCodeHooks{};
        Script_Free();
        FreeVariableRegistry();
        // The load registered the runner's built-ins.
        FreeBuiltinFunctions();
        g_globalObject = nullptr;
        GameData_Free(GameData());
    }

    GameFunctionTable table{};
    RecordingLog log;
};

TEST_F(GameEndScripts, RunOnceInOrderWithTheGlobalObjectAndLockTheRoom)
{
    ASSERT_EQ(GameData().gameEndCode, (std::vector<uint32_t>{0, 1}));
    // game_end inside the game-end code only takes its exit code.
    g_callGameEnd = true;
    GameEnd(true, 4);
    // The room change asked for by the second script is refused: the game is ending.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first global", "second"}));
    EXPECT_EQ(g_pendingRoom, kPendingGameEnd);
    // The outer call passed 4 and the nested one 9. Ending with 9 shows that the outer call does
    // not write its own code again after the scripts.
    EXPECT_EQ(GameEndReturnCode(), 9);
    EXPECT_FALSE(GameEndScriptsRunning());

    g_calls.clear();
    // A second end finds the game already ending, so neither script is called again.
    GameEnd(false, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_pendingRoom, kPendingGameEnd);
}

}  // namespace

}  // namespace game_end_scripts_test
