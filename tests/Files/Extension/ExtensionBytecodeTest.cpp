// An extension function called from the interpreter: bytecode of a loaded data file calls it by
// the name the function chunk binds, with its arguments from the value stack.
#include "Entry/StartUp.h"
#include "Entry/TempFolder.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Support/SaveArea.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/Assembler.h"
#include "wadgen/ChunkExtn.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace extension_bytecode_test
{

using namespace runner;
using namespace wadgen::bc;

namespace
{

wadgen::Bytes CallingGame()
{
    return loadertest::Build([](wadgen::DataFile& f) {
        const wadgen::GameHeader header = loadertest::Header();
        wadgen::addGameHeader(f, header);
        wadgen::ExtensionFunctionData sum;
        sum.name = "sum5";
        sum.id = 1;
        sum.externalName = "ext_sum5";
        sum.argTypes = {2, 2, 2, 2, 2};
        wadgen::ExtensionFileData file;
        file.fileName = "testext.so";
        file.functions = {sum};
        wadgen::ExtensionPackageData package;
        package.name = "pkg";
        package.files = {file};
        wadgen::addExtensionChunk(f, {package});
        wadgen::CodeProgram program;
        wadgen::Assembler a;
        // Arguments go on the stack last first, as values.
        for (const double argument : {5.0, 4.0, 3.0, 2.0, 1.0})
        {
            a.pushDouble(argument).conv(kDouble, kVariable);
        }
        a.call("sum5", 5).popVar(kGlobal, "sum", kVariable);
        wadgen::addAssembledCode(program, "gml_Object_caller", a, header.formatVersion);
        wadgen::addCodeChunks(f, program, header.formatVersion);
    });
}

class ExtensionBytecode : public loadertest::LoadedGameTest
{
protected:
    void SetUp() override
    {
        ResetRunState();
        saved_ = GetSaveAreaFolders().gameDirectory;
        GetSaveAreaFolders().gameDirectory = folder_.str() + "/";
        std::filesystem::copy_file(TEST_EXTENSION_PATH, folder_.path() / "testext.so");
        LoadGame(CallingGame());
    }
    void TearDown() override
    {
        UnloadGame();
        Extension_Clear();
        GetSaveAreaFolders().gameDirectory = saved_;
    }

    entrytest::TempFolder folder_;
    std::string saved_;
};

}  // namespace

TEST_F(ExtensionBytecode, TheInterpreterCallsAPreparedFunction)
{
    ASSERT_TRUE(Extension_Prepare());
    CCode code(0, 0);
    RValue result{};
    SetUndefined(&result);
    ExecuteCode(g_globalObject, g_globalObject, &code, &result, 0);
    FreeValue(&result);
    RValue sum{};
    SetUndefined(&sum);
    GetGlobalVariable(LookupVariableId("sum"), kNoArrayIndex, &sum, false);
    EXPECT_EQ(GetValueKind(&sum), kKindReal);
    EXPECT_EQ(sum.real, 54321);
    FreeValue(&sum);
}

}  // namespace extension_bytecode_test
