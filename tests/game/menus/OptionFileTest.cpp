// The options file and the save slots through the running game: the exact text the options
// file is written with, an edited options file whose bad values start the game with the
// defaults, a save slot written and read back equal, the slot reset, leftovers of killed saves
// removed at start, and the key bindings' reset and capture from the key table.
#include "game/GameFixture.h"
#include "game/menus/sc_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace option_file_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// A room that is no checkpoint, so that its Room Start writes no save slot.
wadgen::GameRoom QuietRoom()
{
    wadgen::GameRoom room;
    room.name = "map_endingCredits";
    return room;
}

GameRun ManagerRun()
{
    GameRun run;
    run.room(QuietRoom()).place(obj_game_manager);
    return run;
}

TEST(OptionFile, IsWrittenWithTheVolumesLanguageWindowAndTheEightKeys)
{
    GameRun run = ManagerRun();
    run.at(1, [](Frame&) {
        global["bgm_vol"_v] = 0.3;
        global["sfx_vol"_v] = 0.7;
        global["language"_v] = "de";
        window_set_fullscreen(false);
        global["input_up"_v] = 38;
        global["input_left"_v] = 37;
        global["input_right"_v] = 39;
        global["input_down"_v] = 40;
        global["input_crouch"_v] = 67;
        global["input_run"_v] = 81;
        global["input_jump"_v] = 32;
        global["input_getItem"_v] = 70;
        ini_option_write();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(result.saveFiles.count("option"), 1u);
    EXPECT_EQ(result.saveFiles.at("option"),
              // A key new to the file goes in at the head of its section.
              "[option]\r\n"
              "keySetting_input_getItem=\"70.000000\"\r\n"
              "keySetting_input_jump=\"32.000000\"\r\n"
              "keySetting_input_run=\"81.000000\"\r\n"
              "keySetting_input_crouch=\"67.000000\"\r\n"
              "keySetting_input_down=\"40.000000\"\r\n"
              "keySetting_input_right=\"39.000000\"\r\n"
              "keySetting_input_left=\"37.000000\"\r\n"
              "keySetting_input_up=\"38.000000\"\r\n"
              "fullscreen=\"0.000000\"\r\n"
              "language=\"de\"\r\n"
              "sfxVol=\"0.700000\"\r\n"
              "bgmVol=\"0.300000\"\r\n");
}

// What the game manager's Create leaves in the globals that the options file feeds.
struct Loaded
{
    std::string volumes, language, keys, labels;
    bool fullscreen = false;
};

Loaded StartWithOptions(const std::string& file)
{
    Loaded loaded;
    GameRun run = ManagerRun();
    if (!file.empty())
    {
        run.saveFile("option", file);
    }
    run.at(1, [&](Frame&) {
        loaded.volumes = global["bgm_vol"_v].get().text() + " " + global["sfx_vol"_v].get().text();
        loaded.language = global["language"_v].get().text();
        loaded.fullscreen = window_get_fullscreen().truthy();
        for (Var v : {"input_up"_v, "input_left"_v, "input_right"_v, "input_down"_v,
                      "input_crouch"_v, "input_run"_v, "input_jump"_v, "input_getItem"_v})
        {
            loaded.keys += global[v].get().text() + " ";
        }
        loaded.labels =
            global["input_up_name"_v].get().text() + " " + global["input_run_name"_v].get().text();
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return loaded;
}

TEST(OptionFile, GarbageValuesStartTheGameWithTheDefaults)
{
    const Loaded loaded = StartWithOptions(
        "[option]\nbgmVol=\"loud\"\nsfxVol=\"7\"\nlanguage=\"xx\"\nfullscreen=\"maybe\"\n"
        "keySetting_input_up=\"W\"\nkeySetting_input_left=\"-3\"\n"
        "keySetting_input_right=\"300\"\nkeySetting_input_down=\"1e400\"\n"
        "keySetting_input_crouch=\"\"\nkeySetting_input_run=\"999\"\n"
        "keySetting_input_jump=\"16x\"\nkeySetting_input_getItem=\"69.5\"\n");
    EXPECT_EQ(loaded.volumes, "1 1");
    EXPECT_EQ(loaded.language, "en");  // the system's, as the fixture's locale gives it
    EXPECT_TRUE(loaded.fullscreen);
    EXPECT_EQ(loaded.keys, "87 65 68 83 162 32 16 69 ");
    EXPECT_EQ(loaded.labels, "[W] [Space]");
}

TEST(OptionFile, GoodValuesAreTakenAndTheLabelsFollowTheKeys)
{
    const Loaded loaded = StartWithOptions(
        "[option]\nbgmVol=\"0.200000\"\nsfxVol=\"0\"\nlanguage=\"ja\"\nfullscreen=\"0\"\n"
        "keySetting_input_up=\"38\"\nkeySetting_input_run=\"81\"\n");
    EXPECT_EQ(loaded.volumes, "0.20 0");
    EXPECT_EQ(loaded.language, "ja");
    EXPECT_FALSE(loaded.fullscreen);
    EXPECT_EQ(loaded.keys, "38 65 68 83 162 81 16 69 ");
    EXPECT_EQ(loaded.labels, "[Up] [Q]");
}

TEST(SaveSlot, WrittenAndLoadedBackEqual)
{
    std::string loaded;
    GameRun run = ManagerRun();
    run.at(1, [&](Frame&) {
        global["saved_room"_v] = map_market_2;
        global["jump_level"_v] = 2;
        global["playTime"_v] = 4321;
        global["difficulty"_v] = "very_easy";
        ini_save_write("save_3");
        global["saved_room"_v] = map_title;
        global["jump_level"_v] = 0;
        global["playTime"_v] = 0;
        global["difficulty"_v] = "hard";
        ini_save_load("save_3");
        loaded = global["saved_room"_v].get().text() + " " + global["jump_level"_v].get().text() +
                 " " + global["playTime"_v].get().text() + " " +
                 global["difficulty"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(loaded, std::to_string(map_market_2.index) + " 2 4321 very_easy");
}

// An edited slot: a room that does not exist resumes in the room a new game starts in; numbers
// that are none and a difficulty of no level keep their defaults.
TEST(SaveSlot, EditedValuesFallBackToTheDefaults)
{
    std::string loaded;
    GameRun run = ManagerRun();
    run.saveFile("save_1",
                 "[inven]\ninven_size=\"lots\"\n[state]\nsaved_room=\"map_nowhere\"\n"
                 "jump_level=\"high\"\nplayTime=\"-5\"\ndifficulty=\"insane\"\n");
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        ini_save_load("save_1");
        loaded = global["saved_room"_v].get().text() + " " + global["jump_level"_v].get().text() +
                 " " + global["playTime"_v].get().text() + " " +
                 global["difficulty"_v].get().text() + " " + global["inven_max"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(loaded, "83 0 0 normal 4");
}

TEST(SaveSlot, ResetDeletesTheInventoryAndStateSectionsOnly)
{
    GameRun run = ManagerRun();
    run.saveFile("save_2",
                 "[inven]\ninven_size=\"5\"\n[other]\nkept=\"1\"\n[state]\n"
                 "saved_room=\"map_market_2\"\n");
    run.saveFile("save_3", "[other]\nkept=\"1\"\n");
    run.at(1, [&](Frame&) {
        ini_save_reset("save_2");
        ini_save_reset("save_3");
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(result.saveFiles.at("save_2"), "[other]\r\nkept=\"1\"\r\n");
    EXPECT_EQ(result.saveFiles.at("save_3"), "[other]\nkept=\"1\"\n");
}

// A kill during a save leaves the slot's temporary file ("save_N.tmp-XXXXXX") in the save folder:
// the game as a player starts it removes every such leftover, in folders below too, and keeps
// the saves and every other file.
TEST(SaveSlot, TemporaryFilesOfKilledSavesAreRemovedAtStart)
{
    const std::vector<std::string> leftovers = {"save_1.tmp-a1B2c3", "option.tmp-ZZZZZZ",
                                                "text_gui/buttonName.csv.tmp-000000"};
    const std::vector<std::string> kept = {"save_1", "notes.tmp-12345", "save_2.tmp-abc-ef",
                                           ".tmp-abcdef", "text_gui/notes.txt"};
    GameRun run;
    run.titleStart();
    for (const std::string& name : leftovers)
    {
        run.saveFile(name, "[state]\n");
    }
    for (const std::string& name : kept)
    {
        run.saveFile(name, "[state]\nsaved_room=\"map_market_2\"\n");
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const std::string& name : leftovers)
    {
        EXPECT_EQ(result.saveFiles.count(name), 0u) << name;
    }
    for (const std::string& name : kept)
    {
        EXPECT_EQ(result.saveFiles.count(name), 1u) << name;
    }
}

TEST(KeyBindings, ResetRestoresAllTenDefaultsAndTheirLabels)
{
    std::string keys, labels;
    GameRun run = ManagerRun();
    run.at(1, [&](Frame&) {
        for (Var v : {"input_up"_v, "input_left"_v, "input_right"_v, "input_down"_v,
                      "input_crouch"_v, "input_run"_v, "input_jump"_v, "input_getItem"_v,
                      "input_fireItem"_v, "input_activateItem"_v})
        {
            global[v] = 81;
        }
        global["input_jump_name"_v] = "[Q]";
        keyBoard_reset_key();
        for (Var v : {"input_up"_v, "input_left"_v, "input_right"_v, "input_down"_v,
                      "input_crouch"_v, "input_run"_v, "input_jump"_v, "input_getItem"_v,
                      "input_fireItem"_v, "input_activateItem"_v})
        {
            keys += global[v].get().text() + " ";
        }
        for (Var v : {"input_up_name"_v, "input_left_name"_v, "input_right_name"_v,
                      "input_down_name"_v, "input_crouch_name"_v, "input_run_name"_v,
                      "input_jump_name"_v, "input_getItem_name"_v})
        {
            labels += global[v].get().text() + " ";
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(keys, "87 65 68 83 162 32 16 69 1 2 ");
    EXPECT_EQ(labels, "[W] [A] [D] [S] [Control] [Space] [Shift] [E] ");
}

// A key pressed in a step binds the named globals when the key table has it: the last row, a
// letter, Control; a function key, Escape and a digit bind nothing; no key pressed binds nothing.
TEST(KeyBindings, CaptureTakesOnlyKeysOfTheTable)
{
    struct Case
    {
        int key;  // 0: none pressed
        const char* result;
    };
    const Case cases[] = {{191, "[/]"},  {81, "[Q]"},   {162, "[Control]"}, {112, "noone"},
                          {27, "noone"}, {49, "noone"}, {0, "noone"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        std::string seen;
        GameRun run = ManagerRun();
        run.frames(3);
        if (c.key != 0)
        {
            run.key(c.key, 3);
        }
        run.at(3, [&](Frame&) {
            global["input_jump"_v] = 16;
            global["input_jump_name"_v] = "[Shift]";
            seen = check_keyBoard_grid("input_jump", "input_jump_name").text();
            seen += " " + global["input_jump"_v].get().text();
            seen += " " + global["input_jump_name"_v].get().text();
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        const std::string bound =
            std::string(c.result) == "noone"
                ? std::string("noone 16 [Shift]")
                : std::string(c.result) + " " + std::to_string(c.key) + " " + c.result;
        EXPECT_EQ(seen, bound);
    }
}

}  // namespace option_file_test
