// Start-ups that fail once part of a game is read, run through the real program entry in the
// test's own process: the runner ends with 1 and keeps nothing of the game, its scripts included
// (under the sanitizers, the leak check at exit sees anything it kept).
#include "Files/Code/GameFunctionTable.h"
#include "Files/Script/Script_Main.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>

namespace failed_start_up_test
{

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

TEST(FailedStartUp, AGameThatFailsToLoadLeavesNoScriptBehind)
{
    struct Case
    {
        const char* name;
        bool header;      // the file has a game header
        bool chunkAfter;  // an unknown chunk follows the scripts, so the chunk pass fails
    };
    const Case cases[] = {
        {"an unknown chunk after the scripts", true, true},
        {"no game header", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::DataFile f;
        if (c.header)
        {
            wadgen::GameHeader header;
            header.majorVersion = 1;
            wadgen::addGameHeader(f, header);
        }
        loadertest::AddHandlerCode(f, g_rows, 17);
        wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_helper", 0}});
        if (c.chunkAfter)
        {
            f.addChunk("ZZZZ", [](wadgen::ChunkWriter& w) { w.u32(1); });
        }
        const wadgen::Built built = f.build();
        ASSERT_TRUE(built.ok()) << built.error;
        std::string printed;
        EXPECT_EQ(runtest::RunGameFile(built.bytes, "game.win", &FillTable, &printed, nullptr, {},
                                       {"-headless", "-noerrors"}),
                  1)
            << printed;
        EXPECT_EQ(Script_GetCount(), 0);
        EXPECT_EQ(Script_Get(0), nullptr);
    }
}

}  // namespace failed_start_up_test
