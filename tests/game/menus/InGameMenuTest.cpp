// The in-game menu and the difficulty change through the running game, with scripted mouse and
// keys: Escape opens and closes the menu (not in the lobby), the stage restart, and a level
// picked during play restarting the stage with the new difficulty.
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace in_game_menu_test
{

using namespace game;
using namespace menutest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr int kEscape = 27;

GameRun PlayRun(const char* roomName = "map_endingCredits")
{
    wadgen::GameRoom room;
    room.name = roomName;
    GameRun run;
    run.room(room).place(obj_game_manager);
    return run;
}

// Escape in frames 12, 16 (held to 18) and 22: open, close, open.
TEST(InGameMenu, EscapeOpensAndClosesItButNotInTheLobby)
{
    struct Case
    {
        const char* room;
        const char* seen;
    };
    const Case cases[] = {
        {"map_endingCredits", "0 1 1 0 0 1"},
        {"map_humanHouse_loby_1", "0 0 0 0 0 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.room);
        std::string seen;
        GameRun run = PlayRun(c.room);
        run.frames(23);
        run.key(kEscape, 12, 13);
        run.key(kEscape, 16, 19);
        run.key(kEscape, 22, 23);
        for (int f : {11, 12, 13, 16, 18, 22})
        {
            run.at(f, [&](Frame&) {
                seen += (seen.empty() ? "" : " ") +
                        std::to_string(instance_number(obj_gui_menu_controller).toInt());
            });
        }
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(InGameMenu, RestartStageClosesTheMenuAndTheManagerRestartsTheRoom)
{
    std::vector<std::string> seen;
    GameRun run = PlayRun();
    run.frames(26);
    run.key(kEscape, 12, 13);
    ClickWidget(run, 23, 0, kInGameMenu);  // the menu's buttons take presses from frame 22
    // The room's flower counter, which its Room Start sets to 0.
    run.at(24, [](Frame&) { global["nightFlower"_v] = 5; });
    run.every([&](Frame& f) {
        if (f.number() >= 23)
        {
            seen.push_back(std::to_string(f.number()) + ":" +
                           global["level_restart"_v].get().text() + "/" +
                           std::to_string(instance_exists(obj_gui_menu_controller).truthy()) + "/" +
                           global["nightFlower"_v].get().text());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The menu sets the flag in the step of frame 24 and closes; the manager, whose Step ran
    // before, restarts the room in the step of frame 25, which then has no End Step.
    EXPECT_EQ(seen, (std::vector<std::string>{"23:0/1/0", "24:1/0/5", "26:0/0/0"}));
}

// In-game menu, Difficulty_Change, then hard: difficulty and level_restart are set, the in-game
// menu comes back, and the restarted room takes the monsters' speed of "hard".
TEST(DifficultyChange, APickRestartsTheStageWithTheNewLevel)
{
    std::string screen, picked, restarted;
    GameRun run = PlayRun();
    run.frames(40);
    run.key(kEscape, 12, 13);
    ClickWidget(run, 23, 2, kInGameMenu);  // the difficulty screen comes in frame 24
    run.at(24, [&](Frame&) {
        screen = TextOf(obj_gui_difficulty_controller, "menu_before"_v) + " " +
                 WidgetText(obj_gui_difficulty_controller, "text_1"_v);
    });
    ClickWidget(run, 35, 5, kDifficulty);  // hard
    run.at(36, [&](Frame&) {
        picked = global["difficulty"_v].get().text() + " " +
                 global["level_restart"_v].get().text() + " " +
                 std::to_string(instance_exists(obj_gui_difficulty_controller).truthy()) +
                 std::to_string(instance_exists(obj_gui_menu_controller).truthy());
    });
    run.at(39, [&](Frame&) {
        restarted = global["difficulty"_v].get().text() + " " +
                    global["level_restart"_v].get().text() + " " +
                    global["chase_speed"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(screen, "821 Change Difficulty");
    EXPECT_EQ(picked, "hard 1 01");
    EXPECT_EQ(restarted, "hard 0 1.30");
}

// Escape on the difficulty screen changes nothing and brings back the in-game menu, which the
// same press does not close.
TEST(DifficultyChange, EscapeBringsBackTheMenuAndChangesNothing)
{
    std::string seen;
    GameRun run = PlayRun();
    run.frames(32);
    run.key(kEscape, 12, 13);
    ClickWidget(run, 23, 2, kInGameMenu);
    run.key(kEscape, 28, 29);
    run.at(31, [&](Frame&) {
        seen = global["difficulty"_v].get().text() + " " + global["level_restart"_v].get().text() +
               " " + std::to_string(instance_exists(obj_gui_difficulty_controller).truthy()) +
               std::to_string(instance_exists(obj_gui_menu_controller).truthy());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "easy 0 01");
}

}  // namespace in_game_menu_test
