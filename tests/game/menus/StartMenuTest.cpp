// The start menu and the new game through the running game, with scripted mouse and keys: the
// five buttons, the ten locked draws of a new button, and a new game on slot 2 through the save
// slot screen, the reset confirmation and the difficulty choice to the room a new game begins in.
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"

#include <gtest/gtest.h>

#include <string>

namespace start_menu_test
{

using namespace game;
using namespace menutest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// The start menu placed in a quiet room with the game manager: it is made as the room starts, so
// its buttons draw for the first time in frame 1 and take presses from their 11th draw, frame 11.
GameRun StartMenuRun()
{
    GameRun run;
    run.room(QuietRoom()).place(obj_game_manager).place(obj_gui_start_menu_controller);
    return run;
}

TEST(StartMenu, LabelsItsFiveButtonsAndStartsANewGameInRoom83)
{
    std::string labels, savedRoom;
    GameRun run = StartMenuRun();
    run.atStart([] { global["saved_room"_v] = map_market_2; });
    run.at(1, [&](Frame&) {
        for (Var slot :
             {"button_1"_v, "button_2"_v, "button_keySetting"_v, "button_3"_v, "button_4"_v})
        {
            labels += WidgetText(obj_gui_start_menu_controller, slot) + "|";
        }
        savedRoom = global["saved_room"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(labels, "Game Start|Option|Key Setting|Quit Game|Credits|");
    EXPECT_EQ(savedRoom, "83");
    ASSERT_FALSE(result.sounds.empty());
    EXPECT_EQ(result.sounds.front().sound, 83);
}

TEST(StartMenu, EachButtonActsInTheStepAfterItsClick)
{
    struct Case
    {
        int button;
        Obj screen;  // the screen that takes over; for quit and credits none
        const char* room;
        bool ends;
    };
    const Case cases[] = {
        {0, obj_gui_saveSlot_controller, "map_endingCredits", false},
        {1, obj_gui_option_controller, "map_endingCredits", false},
        {2, obj_gui_keySetting_controller, "map_endingCredits", false},
        {3, obj_game_manager, "map_endingCredits", true},
        {4, obj_game_manager, "map_endingCredits", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        GameRun run;
        // Credits goes to room 14; the test starts elsewhere to see it arrive.
        wadgen::GameRoom room;
        room.name = "map_title";
        run.room(room).place(obj_game_manager).place(obj_gui_start_menu_controller);
        run.frames(14);
        ClickWidget(run, 11, c.button, kStartMenu);
        std::string before, after, menuBefore;
        run.at(11, [&](Frame&) { before = TextOf(obj_gui_start_menu_controller, "x"_v); });
        run.at(c.ends ? 0 : 13, [&](Frame&) {
            after = std::to_string(instance_exists(obj_gui_start_menu_controller).truthy()) + " " +
                    room_get_name(global["room"_v]).text();
            if (c.screen.index != obj_game_manager.index)
            {
                menuBefore = TextOf(c.screen, "menu_before"_v);
            }
        });
        const GameResult result = run.start();
        EXPECT_EQ(result.exitCode, 0) << result.printed << result.errors;
        EXPECT_NE(before, "none");
        if (c.ends)
        {
            EXPECT_LT(result.frames, 14);
            EXPECT_EQ(result.saveFiles.count("option"), 0u);
            continue;
        }
        EXPECT_EQ(result.frames, 14);
        if (c.button == 4)
        {
            // The start menu ends with its room.
            EXPECT_EQ(after, "0 map_endingCredits");
        }
        else
        {
            EXPECT_EQ(after, "0 map_title");
            EXPECT_EQ(menuBefore, "719");
        }
    }
}

// Escape is no key of the start menu (the game manager's in-game menu is its own matter).
TEST(StartMenu, PressesInTheFirstTenDrawsAndEscapeDoNothing)
{
    std::string at10, at11;
    GameRun run = StartMenuRun();
    run.frames(12);
    ClickWidget(run, 10, 1, kStartMenu);
    run.key(27, 8, 9);
    run.at(11, [&](Frame&) {
        at10 = std::to_string(instance_exists(obj_gui_start_menu_controller).truthy()) +
               std::to_string(instance_exists(obj_gui_option_controller).truthy());
    });
    ClickWidget(run, 11, 1, kStartMenu);
    run.at(12, [&](Frame&) {
        at11 = std::to_string(instance_exists(obj_gui_start_menu_controller).truthy()) +
               std::to_string(instance_exists(obj_gui_option_controller).truthy());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(at10, "10");
    EXPECT_EQ(at11, "01");
}

// Game Start, the new-game button of slot 2, yes, hard: the game goes to room 83 with the slot
// in use "save_2", which the difficulty choice emptied and wrote afresh and the room's checkpoint
// wrote again. Each screen's buttons take presses from their 11th draw.
TEST(NewGame, OnSlotTwoThroughTheConfirmationAndDifficultyToTheFirstRoom)
{
    std::string slotScreen, confirmation, choice, arrived;
    GameRun run = StartMenuRun();
    run.saveFile("save_2",
                 "[inven]\ninven_size=\"6\"\n[state]\nsaved_room=\"map_market_2\"\n"
                 "jump_level=\"3\"\n[keep]\nother=\"1\"\n");
    run.frames(52);
    ClickWidget(run, 11, 0, kStartMenu);  // the save slot screen is made in frame 12
    run.at(12, [&](Frame&) { slotScreen = TextOf(obj_gui_saveSlot_controller, "menu_before"_v); });
    ClickWidget(run, 23, 2, kSaveSlot);  // slot 2's new game; the confirmation comes in 24
    run.at(24, [&](Frame&) {
        confirmation = global["save_name"_v].get().text() + " " +
                       TextOf(obj_gui_resetSave_controller, "menu_before"_v) + " " +
                       TextOf(obj_gui_resetSave_controller, "menu_before_before"_v) + " " +
                       WidgetText(obj_gui_resetSave_controller, "title_1"_v);
    });
    ClickWidget(run, 35, 0, kResetSave);  // yes; the difficulty choice comes in 36
    run.at(36, [&](Frame&) {
        choice = std::to_string(instance_exists(obj_gui_resetSave_controller).truthy()) + " " +
                 WidgetText(obj_gui_difficultyNewGame_controller, "button_hard"_v);
    });
    ClickWidget(run, 47, 4, kNewGameDifficulty);  // hard; the room changes after frame 48
    run.at(50, [&](Frame&) {
        arrived = room_get_name(global["room"_v]).text() + " " +
                  global["save_name"_v].get().text() + " " + global["difficulty"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(slotScreen, "719");
    EXPECT_EQ(confirmation,
              "save_2 554 719 Start this slot afresh?\nIts saved progress will be "
              "lost.");
    EXPECT_EQ(choice, "0 Hard");
    EXPECT_EQ(arrived, "map_humanHouse_myRoom_1 save_2 hard");
    ASSERT_EQ(result.saveFiles.count("save_2"), 1u);
    const std::string& file = result.saveFiles.at("save_2");
    EXPECT_NE(file.find("difficulty=\"hard\""), std::string::npos) << file;
    EXPECT_NE(file.find("saved_room=\"map_humanHouse_myRoom_1\""), std::string::npos) << file;
    EXPECT_NE(file.find("jump_level=\"0.000000\""), std::string::npos) << file;
    EXPECT_NE(file.find("inven_size=\"4.000000\""), std::string::npos) << file;
    EXPECT_NE(file.find("[keep]"), std::string::npos) << file;
    EXPECT_EQ(result.saveFiles.count("save_1"), 0u);
}

// No on the confirmation brings the save slot screen back, whose return then leads to the start
// menu that had opened it.
TEST(NewGame, NoGoesBackToTheSlotsWhoseReturnLeadsToTheStartMenu)
{
    std::string back, home;
    GameRun run = StartMenuRun();
    run.frames(48);
    ClickWidget(run, 11, 0, kStartMenu);
    ClickWidget(run, 23, 4, kSaveSlot);   // slot 3's new game
    ClickWidget(run, 35, 1, kResetSave);  // no; the slots come back in 36
    run.at(36, [&](Frame&) {
        back = TextOf(obj_gui_saveSlot_controller, "menu_before"_v) + " " +
               global["save_name"_v].get().text();
    });
    ClickWidget(run, 47, 6, kSaveSlot);  // return
    run.at(48, [&](Frame&) {
        home = std::to_string(instance_exists(obj_gui_start_menu_controller).truthy()) +
               std::to_string(instance_exists(obj_gui_saveSlot_controller).truthy());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(back, "719 save_3");
    EXPECT_EQ(home, "10");
    EXPECT_EQ(result.saveFiles.count("save_3"), 0u);
}

}  // namespace start_menu_test

namespace start_menu_test
{

// Options from the start menu, the language stepped to Korean, Escape: the start menu is made
// afresh, labelled in Korean, and sets saved_room to 83 again.
TEST(StartMenu, ComesBackFromTheOptionsInTheLanguageChosenThere)
{
    std::string options, back;
    GameRun run = StartMenuRun();
    run.frames(20);
    ClickWidget(run, 11, 1, kStartMenu);  // the options screen is made in frame 12
    run.at(12, [&](Frame&) {
        options = TextOf(obj_gui_option_controller, "menu_before"_v);
        global["saved_room"_v] = map_market_2;
    });
    ClickWidget(run, 14, 9, kOptions);  // the next language: en -> kr
    run.key(27, 17, 18);
    run.at(19, [&](Frame&) {
        back = global["language"_v].get().text() + " " +
               WidgetText(obj_gui_start_menu_controller, "button_1"_v) + " " +
               WidgetText(obj_gui_start_menu_controller, "button_4"_v) + " " +
               global["saved_room"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(options, "719");
    EXPECT_EQ(back, "kr 게임 시작 제작진 83");
}

// A slot's load button reads the slot back, makes it the slot in use and goes to its room.
TEST(SaveSlots, LoadGoesToTheSavedRoomOfTheSlot)
{
    std::string loaded;
    GameRun run = StartMenuRun();
    run.saveFile("save_3",
                 "[state]\nsaved_room=\"map_market_2\"\njump_level=\"2\"\n"
                 "difficulty=\"normal\"\n");
    run.frames(27);
    ClickWidget(run, 11, 0, kStartMenu);
    ClickWidget(run, 23, 5, kSaveSlot);  // slot 3's load; the room changes after frame 24
    run.at(26, [&](Frame&) {
        loaded = room_get_name(global["room"_v]).text() + " " + global["save_name"_v].get().text() +
                 " " + global["jump_level"_v].get().text() + " " +
                 global["difficulty"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(loaded, "map_market_2 save_3 2 normal");
}

// A confirmation that no screen opened (no menu_before) still goes back to the save slot screen
// on no, rather than leaving the player without a way out.
TEST(NewGame, NoWithoutAnOpenerStillGoesBackToTheSlots)
{
    std::string seen;
    GameRun run;
    run.room(QuietRoom()).place(obj_game_manager).place(obj_gui_resetSave_controller);
    run.frames(14);
    ClickWidget(run, 12, 1, kResetSave);
    run.at(14, [&](Frame&) {
        seen = std::to_string(instance_exists(obj_gui_resetSave_controller).truthy()) +
               std::to_string(instance_exists(obj_gui_saveSlot_controller).truthy()) + " " +
               TextOf(obj_gui_saveSlot_controller, "menu_before"_v);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "01 -4");
}

}  // namespace start_menu_test
