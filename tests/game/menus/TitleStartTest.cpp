// The game as a player starts it: the data file of `wadgen title` begins in map_title, whose
// game manager, camera manager and depth sorter come first and whose start menu then shows its
// buttons in the current language.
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

// The title as the data file lays it out: the start menu comes up over the managers, labelled,
// with no script error.
TEST(TitleStart, TheStartMenuComesUpOverTheManagers)
{
    GameRun run;
    run.titleStart();
    run.frames(3);
    std::string seen;
    run.at(3, [&](Frame&) {
        const Value button = of(obj_gui_start_menu_controller)["button_1"_v];
        seen = room_get_name(global["room"_v]).text() + " " + of(button)["text"_v].get().text() +
               " " + std::to_string(instance_number(obj_game_manager).toInt());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "map_title Game Start 1");
}

}  // namespace title_start_test
