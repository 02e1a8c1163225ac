// The sweep driver: runs in child processes, a run that ends its child reported with what it
// printed, the runs after it going on in the next child.
#include "game/GameSweep.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace game_sweep_test
{

namespace fs = std::filesystem;

// Runs 1 and 2 both end their child, one straight after the other, so the sweep has to carry on
// from a lost child twice before runs 3 and 4 can report. Each verdict is looked up by the number
// of its run.
TEST(GameSweep, ARunThatEndsItsChildIsReportedAndTheRestGoOnInTheNext)
{
    const std::vector<std::string> verdicts =
        gametest::RunEachApart("sweep_test", 5, [&](size_t i, const fs::path& output) {
            // The stream is a temporary, closed and flushed at the end of this statement. That has
            // to come before std::_Exit, which flushes no stream: text still buffered there would
            // never reach the output file.
            std::ofstream(output) << "run " << i << " in process " << ::getpid() << "\n";
            // Run in the test process itself, the std::_Exit below would end the whole test
            // program, so the callback returns a text that the checks on the verdicts turn down.
            if (!testing::internal::InDeathTestChild())
            {
                return std::string("in the parent");
            }
            if (i == 1 || i == 2)
            {
                std::_Exit(3);  // as an unhandled script error ends the runner's process
            }
            return i == 3 ? std::string("a fault") : std::string(gametest::kClean);
        });
    ASSERT_EQ(verdicts.size(), 5u);
    EXPECT_EQ(verdicts[0], gametest::kClean);
    for (const size_t ended : {1, 2})
    {
        // rfind with position 0 finds the text only at the very start, so this is a prefix test;
        // the process id that follows differs from run to run.
        EXPECT_EQ(
            verdicts[ended].rfind(
                "the game ended the process\nrun " + std::to_string(ended) + " in process ", 0),
            0u)
            << verdicts[ended];
    }
    EXPECT_EQ(verdicts[3].rfind("a fault\nrun 3 in process ", 0), 0u) << verdicts[3];
    EXPECT_EQ(verdicts[4], gametest::kClean);
}

TEST(GameSweep, TheRoomsGoInGroupsByTheirArea)
{
    EXPECT_EQ(gametest::AreaOf("map_foxPolice_8_1"), "foxPolice");
    EXPECT_EQ(gametest::AreaOf("map_market"), "market");
    EXPECT_EQ(gametest::AreaOf("map_market_hospital_2_4"), "market");
    // The area has to end at an underscore or at the end of the name: "map_marketing" merely
    // begins with "map_market" and goes to "others".
    EXPECT_EQ(gametest::AreaOf("map_marketing"), "others");
    EXPECT_EQ(gametest::AreaOf("map_title"), "others");
    const std::vector<game::RoomDecl> rooms = {
        {1, "map_title"}, {2, "map_heartLake_2"}, {3, "map_loader"}, {4, "map_heartLake"}};
    // Four rooms give two areas, each listed once in the order first met: rooms 1 and 3 share
    // "others", rooms 2 and 4 share "heartLake".
    EXPECT_EQ(gametest::AreasOf(rooms), (std::vector<std::string>{"others", "heartLake"}));
    const std::vector<game::RoomDecl> lake = gametest::RoomsOf(rooms, "heartLake");
    ASSERT_EQ(lake.size(), 2u);
    EXPECT_EQ(lake[0].index, 2);
    EXPECT_EQ(lake[1].index, 4);
}

}  // namespace game_sweep_test
