// Code entries over a loaded data file's bytecode: which code an index runs (a row of the game
// function table, or the CODE chunk's body), and that a body runs only once the verifier accepted
// it.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Script/Script_Main.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/Assembler.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bytecode_entry_test
{

using namespace runner;
using namespace wadgen::bc;

namespace
{

std::vector<std::string> g_ran;

void RowA(VKObjectBase*, VKObjectBase*)
{
    g_ran.push_back("row a");
}

NameIdSlot g_slots[2] = {{"kfl_a", 100000}, {"kfl_b", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_a", AsGameFunction(&RowA), &g_slots[0]},
    {"kfl_b", AsGameFunction(&RowA), &g_slots[1]},
};

// Code 0 named like row 0 (the row runs), code 1 named otherwise than row 1 and code 2 beyond the
// rows (their bodies run): each body sets global.mark to its own number. Code 3 pops what nothing
// pushed before it would set the mark; scripts "good" (code 1) and "bad" (code 3) run them.
wadgen::Bytes EntryGame()
{
    return loadertest::Build([](wadgen::DataFile& f) {
        const wadgen::GameHeader header = loadertest::Header();
        wadgen::addGameHeader(f, header);
        wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"good", 1}, wadgen::ScriptEntry{"bad", 3}});
        wadgen::CodeProgram program;
        const char* names[] = {"kfl_a", "gml_Object_b", "gml_Object_c"};
        for (int16_t i = 0; i < 3; ++i)
        {
            wadgen::Assembler a;
            a.pushShort(static_cast<int16_t>(10 + i)).popVar(kGlobal, "mark", kInt32);
            wadgen::addAssembledCode(program, names[i], a, header.formatVersion);
        }
        wadgen::Assembler refused;
        refused.popZ(kVariable).pushShort(99).popVar(kGlobal, "mark", kInt32);
        wadgen::addAssembledCode(program, "gml_Script_bad", refused, header.formatVersion);
        wadgen::addCodeChunks(f, program, header.formatVersion);
    });
}

class BytecodeEntries : public loadertest::LoadedGameTest
{
protected:
    void SetUp() override
    {
        ResetRunState();
        g_ran.clear();
        table.codeCount = 2;
        table.rows = g_rows;
        LoadGame(EntryGame());
    }
    void TearDown() override { UnloadGame(); }

    // global.mark, -1 when unset.
    static double Mark()
    {
        RValue mark{};
        SetUndefined(&mark);
        GetGlobalVariable(LookupVariableId("mark"), kNoArrayIndex, &mark, false);
        const double value = GetValueKind(&mark) == kKindReal ? mark.real : -1;
        FreeValue(&mark);
        return value;
    }
    static void ClearMark()
    {
        const RValue unset{{0}, 0, kKindUnset};
        SetGlobalVariable(LookupVariableId("mark"), kNoArrayIndex, &unset);
    }
};

}  // namespace

TEST_F(BytecodeEntries, ARowOfTheSameNameRunsElseTheBody)
{
    struct Case
    {
        int codeIndex;
        bool bytecode;
        const char* name;
        double mark;
        size_t rowCalls;
    };
    const Case cases[] = {
        {0, false, "kfl_a", -1, 1},
        {1, true, "gml_Object_b", 11, 0},
        {2, true, "gml_Object_c", 12, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.codeIndex);
        g_ran.clear();
        ClearMark();
        CCode code(c.codeIndex, 0);
        EXPECT_EQ(code.HasBytecode(), c.bytecode);
        EXPECT_STREQ(code.name, c.name);
        RValue result{};
        SetUndefined(&result);
        ExecuteCode(g_globalObject, g_globalObject, &code, &result, 0);
        FreeValue(&result);
        EXPECT_EQ(Mark(), c.mark);
        EXPECT_EQ(g_ran.size(), c.rowCalls);
    }
}

TEST_F(BytecodeEntries, ScriptsWithABodyPrepareAndRunThroughScriptCall)
{
    ASSERT_TRUE(Script_Prepare({}));
    ASSERT_NE(Script_Get(0), nullptr);
    ASSERT_NE(Script_Get(0)->code, nullptr) << "the script runs its body";
    ClearMark();
    RValue result{};
    SetUndefined(&result);
    EXPECT_TRUE(Script_Call(0, g_globalObject, g_globalObject, 0, &result, nullptr));
    EXPECT_EQ(Mark(), 11);
    FreeValue(&result);
}

TEST_F(BytecodeEntries, ABodyTheVerifierRefusesNeverRunsAndSaysWhy)
{
    ASSERT_TRUE(Script_Prepare({}));
    ClearMark();
    CCode code(3, 0);
    ASSERT_TRUE(code.HasBytecode());
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        RValue result{};
        SetUndefined(&result);
        try
        {
            ExecuteCode(g_globalObject, g_globalObject, &code, &result, 0);
            ADD_FAILURE() << "the refused body raised nothing";
        }
        catch (const VKKFLException& e)
        {
            EXPECT_NE(e.message().find("gml_Script_bad is refused"), std::string::npos)
                << e.message();
        }
        FreeValue(&result);
        EXPECT_EQ(Mark(), -1) << "nothing of it ran";
    }

    // The same body reached as a script, with errors suppressed: still nothing runs.
    const SuppressedErrorScope suppressed;
    RValue result{};
    SetUndefined(&result);
    Script_Call(1, g_globalObject, g_globalObject, 0, &result, nullptr);
    EXPECT_EQ(Mark(), -1);
    FreeValue(&result);
}

}  // namespace bytecode_entry_test
