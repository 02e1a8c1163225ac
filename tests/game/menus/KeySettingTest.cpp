// The key binding screen through the running game, with scripted mouse and keys: "Run" rebound
// to [Q] and the player then running on Q; a key outside the key table keeps the wait, Escape
// ends it unchanged and then closes the screen; the reset button restores the defaults.
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace key_setting_test
{

using namespace game;
using namespace menutest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// The screen's widgets by their place in its table: the title, the eight actions, reset, close.
constexpr int kUpButton = 1;
constexpr int kRunButton = 6;
constexpr int kJumpButton = 8;
constexpr int kResetButton = 9;
constexpr int kEscape = 27;
constexpr int kQ = 81;

// The screen placed in a quiet room with the game manager; its buttons take presses from frame
// 11.
GameRun KeySettingRun()
{
    GameRun run;
    run.room(QuietRoom()).place(obj_game_manager).place(obj_gui_keySetting_controller);
    return run;
}

TEST(KeySetting, RunReboundToQAndThePlayerRunsOnQ)
{
    std::string waiting, bound, running, guide;
    Value player;
    GameRun run = KeySettingRun();
    run.frames(24);
    run.at(
        1, [&](Frame&) { player = playertest::MakeGamePlayer(400, 400); },
        gametest::When::BeginStep);
    ClickWidget(run, 12, kRunButton, kKeySetting);  // the wait starts in the step of frame 13
    run.at(14, [&](Frame&) {
        waiting = TextOf(obj_gui_keySetting_controller, "keyChange_mode"_v) + " " +
                  TextOf(obj_gui_keySetting_controller, "key_change_name"_v) + " " +
                  of(of(obj_gui_keySetting_controller)["pressKey_messege_inst"_v])["activate"_v]
                      .get()
                      .text();
    });
    run.key(kQ, 16, 17);
    run.at(18, [&](Frame&) {
        const Value button = of(obj_gui_keySetting_controller)["button_6"_v];
        bound = global["input_run"_v].get().text() + " " + global["input_run_name"_v].get().text() +
                " " + of(button)["text_key"_v].get().text() + " " +
                TextOf(obj_gui_keySetting_controller, "keyChange_mode"_v);
        guide = of(of(obj_gui_keySetting_controller)["pressKey_messege_inst"_v])["activate"_v]
                    .get()
                    .text();
    });
    run.key(kQ, 22);
    run.at(24, [&](Frame&) { running = of(player)["move_state"_v].get().text(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(waiting, "1 run 1");
    EXPECT_EQ(bound, "81 [Q] [Q] 0");
    EXPECT_EQ(guide, "0");
    EXPECT_EQ(running, "run");
    bool bindSound = false;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        bindSound = bindSound || (s.sound == 82 && s.frame >= 16 && s.frame <= 17);
    }
    EXPECT_TRUE(bindSound);
    // A binding is in the options file as soon as it is made.
    ASSERT_EQ(result.saveFiles.count("option"), 1u);
    EXPECT_NE(result.saveFiles.at("option").find("keySetting_input_run=\"81.000000\""),
              std::string::npos);
}

// Up awaited: F1 binds nothing and the wait goes on; Escape ends it with up unchanged and the
// screen open; the next Escape closes it, writes the file and re-creates the start menu.
TEST(KeySetting, OtherKeysKeepTheWaitAndEscapeEndsItThenCloses)
{
    std::string afterF1, afterEscape, closed;
    GameRun run = KeySettingRun();
    run.frames(26);
    run.at(1, [](Frame&) {
        of(obj_gui_keySetting_controller)["menu_before"_v] = obj_gui_start_menu_controller;
    });
    ClickWidget(run, 12, kUpButton, kKeySetting);
    run.key(112, 15, 16);  // F1
    run.at(16, [&](Frame&) {
        afterF1 = TextOf(obj_gui_keySetting_controller, "keyChange_mode"_v) + " " +
                  global["input_up"_v].get().text();
    });
    run.key(kEscape, 18, 19);
    run.at(19, [&](Frame&) {
        afterEscape = TextOf(obj_gui_keySetting_controller, "keyChange_mode"_v) + " " +
                      global["input_up"_v].get().text() + " " +
                      global["input_up_name"_v].get().text();
    });
    run.key(kEscape, 22, 23);
    run.at(24, [&](Frame&) {
        closed = std::to_string(instance_exists(obj_gui_keySetting_controller).truthy()) +
                 std::to_string(instance_exists(obj_gui_start_menu_controller).truthy()) +
                 std::to_string(instance_exists(obj_gui_tuto_keyGuide).truthy());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(afterF1, "1 87");
    EXPECT_EQ(afterEscape, "0 87 [W]");
    EXPECT_EQ(closed, "010");
    EXPECT_EQ(result.saveFiles.count("option"), 1u);
}

// Jump to Space while run is on Space: both hold 32. Then reset: every default is back, the two
// mouse buttons included, and the buttons show the default labels.
TEST(KeySetting, DuplicatesAreAllowedAndResetRestoresTheDefaults)
{
    std::string duplicate, reset;
    GameRun run = KeySettingRun();
    run.frames(30);
    ClickWidget(run, 12, kJumpButton, kKeySetting);
    run.key(32, 15, 16);
    run.at(17, [&](Frame&) {
        duplicate = global["input_jump"_v].get().text() + " " + global["input_run"_v].get().text();
        global["input_fireItem"_v] = 3;
        global["input_activateItem"_v] = 4;
    });
    ClickWidget(run, 20, kResetButton, kKeySetting);
    run.at(23, [&](Frame&) {
        for (Var v : {"input_up"_v, "input_left"_v, "input_right"_v, "input_down"_v,
                      "input_crouch"_v, "input_run"_v, "input_jump"_v, "input_getItem"_v,
                      "input_fireItem"_v, "input_activateItem"_v})
        {
            reset += global[v].get().text() + " ";
        }
        reset += of(of(obj_gui_keySetting_controller)["button_8"_v])["text_key"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(duplicate, "32 32");
    EXPECT_EQ(reset, "87 65 68 83 162 32 16 69 1 2 [Shift]");
}

}  // namespace key_setting_test

namespace key_setting_test
{

// Clicks made while a key is awaited wait too: the right button clicked during the wait for up
// starts its own wait in the step after up is bound.
TEST(KeySetting, AClickDuringAWaitIsHandledAfterIt)
{
    std::vector<std::string> seen;
    GameRun run = KeySettingRun();
    run.frames(20);
    ClickWidget(run, 12, kUpButton, kKeySetting);  // waits for up from frame 13
    ClickWidget(run, 14, 2, kKeySetting);          // the right button, during the wait
    run.key('Z', 17, 18);                          // binds up in the step of frame 17
    for (int f : {15, 17, 18})
    {
        run.at(f, [&](Frame&) {
            seen.push_back(TextOf(obj_gui_keySetting_controller, "keyChange_mode"_v) + " " +
                           TextOf(obj_gui_keySetting_controller, "key_change_name"_v) + " " +
                           global["input_up"_v].get().text() + " " +
                           global["input_right"_v].get().text());
        });
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"1 up 87 68", "0 up 90 68", "1 right 90 68"}));
}

}  // namespace key_setting_test
