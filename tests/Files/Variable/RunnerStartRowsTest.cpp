// The runner start resets the game state with the runner globals, builds the table through its
// service, and starts the game state again when the game is prepared.
#include "GlobalRowsTestSupport.h"

#include "Entry/RunnerServices.h"
#include "Entry/StartUp.h"

namespace runner_start_rows_test
{

using namespace globalrows;
using namespace runner;

TEST(RunnerStartRows, TheStartServicesBuildTheTableAndResetTheGameState)
{
    ResetBuiltinVariables();
    InstallRunnerServices();
    g_gameGlobals.score = 12;
    InitRunnerGlobals();
    BuiltinVariables_Init();
    EXPECT_EQ(Number("score"), 0.0);
    EXPECT_EQ(Text("caption_score"), "Score: '");
    EXPECT_EQ(FindBuiltinVariable("argument_relative"), GetBuiltinInstanceVariableCount());

    Write("lives", 3);
    Write("score", 40);
    Write("cursor_sprite", 2);
    InitGameState();
    EXPECT_EQ(Number("lives"), -1.0);
    EXPECT_EQ(Number("score"), 0.0);
    EXPECT_EQ(Number("cursor_sprite"), -1.0);

    ResetBuiltinVariables();
    ResetGameGlobals();
}

}  // namespace runner_start_rows_test
