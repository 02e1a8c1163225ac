// The game as a player starts it: the data file of `wadgen title` begins in map_title, whose
// game manager, camera manager and depth sorter come first; the start menu stands in the lobby.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace title_start_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

TEST(TitleStart, TheDataFileBuildsWithTheTitleFirst)
{
    const wadgen::Built built = gametest::BuildGame(wadgen::titleStartOptions());
    EXPECT_TRUE(built.ok()) << built.error;
}

// The title as the data file lays it out: its managers and a press of any key, with no script
// error and no save slot written.
TEST(TitleStart, TheTitleHoldsTheManagersAndWaitsForAKey)
{
    GameRun run;
    run.titleStart();
    run.frames(3);
    std::string seen;
    run.at(3, [&](Frame&) {
        seen = room_get_name(global["room"_v]).text() + " " +
               std::to_string(instance_number(obj_game_manager).toInt()) + " " +
               std::to_string(instance_number(obj_camera_manager).toInt()) + " " +
               room_get_name(of(demo_title)["target_room"_v]).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "map_title 1 1 map_demoLanguageSelect");
    EXPECT_EQ(result.saveFiles.count("save_1"), 0u);
}

}  // namespace title_start_test
