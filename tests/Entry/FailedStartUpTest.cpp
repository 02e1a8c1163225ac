// Start-ups that fail once part of the game is loaded, run through the real program entry in the
// test's own process: the runner still frees what it loaded.
#include "Files/Run/GameFunctionTable.h"
#include "Files/Script/Script_Main.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>

using namespace runner;

namespace
{

NameIdSlot g_slots[1] = {{"kfl_Script_helper", 100000}};
GameFunctionRow g_rows[1] = {
    {"kfl_Script_helper", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {}), &g_slots[0]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
}

}  // namespace

TEST(FailedStartUp, AChunkAfterTheScriptsStopsTheLoad)
{
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.majorVersion = 1;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, 17);
    wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_helper", 0}});
    f.addChunk("ZZZZ", [](wadgen::ChunkWriter& w) { w.u32(1); });
    const wadgen::Built built = f.build();
    ASSERT_TRUE(built.ok()) << built.error;
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(built.bytes, "game.win", &FillTable, &printed, nullptr, {},
                                   {"-headless", "-noerrors"}),
              1)
        << printed;
    EXPECT_EQ(Script_Get(0), nullptr);
}

TEST(FailedStartUp, NoHeader)
{
    wadgen::DataFile f;
    loadertest::AddHandlerCode(f, g_rows, 17);
    wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_helper", 0}});
    const wadgen::Built built = f.build();
    ASSERT_TRUE(built.ok()) << built.error;
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(built.bytes, "game.win", &FillTable, &printed, nullptr, {},
                                   {"-headless", "-noerrors"}),
              1)
        << printed;
}
