// The game manager's Create through the running game: the globals a new game starts with, the
// language taken from the system, the options file read from the save folder, the shared empty
// inventory slot, the key labels and the two text fonts from the game folder.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_manager_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// A room that is no checkpoint: its Room Start leaves saved_room as the Create set it.
wadgen::GameRoom NoCheckpointRoom()
{
    wadgen::GameRoom room;
    room.name = "map_endingCredits";
    return room;
}

// The kind and text of a value, as "number 4", "string easy", "bool 0".
std::string Shown(const Value& v)
{
    return typeof(v).text() + " " + v.text();
}

TEST(GameManagerCreate, SetsTheGlobalsOfANewGame)
{
    struct Case
    {
        Var global;
        const char* shown;  // kind and text; a text alone for a kind the runtime chooses
    };
    const Case cases[] = {
        {"debugMode"_v, "bool 0"},
        {"save_name"_v, "string save_1"},
        {"difficulty"_v, "string easy"},
        {"nightFlower"_v, "number 0"},
        {"sfx_vol"_v, "number 1"},
        {"bgm_vol"_v, "number 1"},
        {"chase_speed"_v, "number 1"},
        {"inven_index"_v, "number 0"},
        {"inven_max"_v, "number 4"},
        {"jump_level"_v, "number 0"},
        {"playTime"_v, "number 0"},
        {"compass_ui_activate"_v, "number 1"},
        {"inven_max_backup"_v, "number 4"},
        {"contextBox_counter"_v, "number 0"},
        {"saved_room"_v, "number 83"},
        {"gui_activate"_v, "bool 0"},
        {"level_restart"_v, "bool 0"},
        {"input_up"_v, "number 87"},
        {"input_left"_v, "number 65"},
        {"input_right"_v, "number 68"},
        {"input_down"_v, "number 83"},
        {"input_crouch"_v, "number 162"},
        {"input_run"_v, "number 32"},
        {"input_jump"_v, "number 16"},
        {"input_getItem"_v, "number 69"},
        {"input_fireItem"_v, "number 1"},
        {"input_activateItem"_v, "number 2"},
        // The wheel's state in the step of the Create: not turned.
        {"input_invenIndexAdd"_v, "0"},
        {"input_invenIndexDecrease"_v, "0"},
        {"app_x_1"_v, "number 0"},
        {"app_y_1"_v, "number 0"},
        {"app_x_2"_v, "number 1920"},
        {"app_y_2"_v, "number 1080"},
        {"gui_segment_x"_v, "number 96"},
        {"gui_segment_y"_v, "number 54"},
        {"input_up_name"_v, "string [W]"},
        {"input_left_name"_v, "string [A]"},
        {"input_right_name"_v, "string [D]"},
        {"input_down_name"_v, "string [S]"},
        {"input_crouch_name"_v, "string [Control]"},
        {"input_run_name"_v, "string [Space]"},
        {"input_jump_name"_v, "string [Shift]"},
        {"input_getItem_name"_v, "string [E]"},
    };
    std::vector<std::string> seen;
    std::string manager;
    GameRun run;
    run.room(NoCheckpointRoom()).place(obj_game_manager);
    run.at(1, [&](Frame&) {
        for (const Case& c : cases)
        {
            const Value v = global[c.global];
            seen.push_back(std::string(c.shown).find(' ') == std::string::npos ? v.text()
                                                                               : Shown(v));
        }
        const Value list = of(obj_game_manager)["bgm_list"_v];
        manager = std::to_string(ds_exists(list, 2).truthy()) + " " + ds_list_size(list).text() +
                  " " + Shown(of(obj_game_manager)["bgm_fadeOut_duration"_v]) + " " +
                  Shown(of(obj_game_manager)["bgm_stop_all"_v]) + " " +
                  is_method(of(obj_game_manager)["set_global_defalt"_v]).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].global.name());
        EXPECT_EQ(seen[i], cases[i].shown);
    }
    EXPECT_EQ(manager, "1 0 number 1 bool 0 1");
}

// The fonts of the game folder: "NotoSansCJKkr-Regular.ttf" and "Mus_B.ttf", size 30, not bold,
// not italic, characters 32 to 127.
TEST(GameManagerCreate, LoadsTheTwoFontsFromTheGameFolder)
{
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_game_manager);
    run.at(1, [&](Frame&) {
        for (const Var font : {"font_global"_v, "font_kr"_v})
        {
            const Value f = global[font];
            std::string s = call(BuiltinFn<"font_exists">(), f).text();
            for (const Fn property :
                 {BuiltinFn<"font_get_fontname">(), BuiltinFn<"font_get_size">(),
                  BuiltinFn<"font_get_bold">(), BuiltinFn<"font_get_italic">(),
                  BuiltinFn<"font_get_first">(), BuiltinFn<"font_get_last">()})
            {
                s += " " + call(property, f).text();
            }
            seen.push_back(s);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "1 NotoSansCJKkr-Regular.ttf 30 0 0 32 127",
        "1 Mus_B.ttf 30 0 0 32 127",
    };
    EXPECT_EQ(seen, expected);
}

// The system language picks the game's language among seven and, through it, the text font.
TEST(GameManagerCreate, TakesTheLanguageFromTheSystem)
{
    struct Case
    {
        const char* locale;
        const char* language;
        int index;
        const char* font;  // the file font_text was loaded from
    };
    constexpr const char* kLatin = "Mus_B.ttf";
    constexpr const char* kCjk = "NotoSansCJKkr-Regular.ttf";
    const Case cases[] = {
        {"ko_KR.UTF-8", "kr", 1, kLatin}, {"en_US.UTF-8", "en", 0, kLatin},
        {"ja_JP.UTF-8", "ja", 2, kCjk},   {"zh_CN.UTF-8", "zh", 3, kCjk},
        {"es_ES.UTF-8", "es", 4, kCjk},   {"de_DE.UTF-8", "de", 5, kCjk},
        {"pt_BR.UTF-8", "pt", 6, kCjk},   {"fr_FR.UTF-8", "en", 0, kLatin},
        {"C", "en", 0, kLatin},  // the system reports "--"
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locale);
        std::string language, font, list;
        double index = -1;
        GameRun run;
        run.language(c.locale).place(obj_game_manager);
        run.at(1, [&](Frame&) {
            language = global["language"_v].get().text();
            index = global["language_list_index"_v].get().real();
            font = call(BuiltinFn<"font_get_fontname">(), global["font_text"_v]).text();
            const Value languages = global["language_list"_v];
            for (int i = 0; i < ds_list_size(languages).toInt(); ++i)
            {
                list += ds_list_find_value(languages, i).text() + " ";
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(language, c.language);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(font, c.font);
        EXPECT_EQ(list, "en kr ja zh es de pt ");
    }
}

// The options file in the save folder replaces the volumes, the language and the eight
// bindings, and the labels show what it bound; the options screen's language entry stays the
// system's.
TEST(GameManagerCreate, ReadsTheOptionsFile)
{
    const char* option =
        "[option]\n"
        "bgmVol=0.5\n"
        "sfxVol=0.25\n"
        "language=\"de\"\n"
        "fullscreen=0\n"
        "keySetting_input_up=38\n"
        "keySetting_input_left=37\n"
        "keySetting_input_right=39\n"
        "keySetting_input_down=40\n"
        "keySetting_input_crouch=67\n"
        "keySetting_input_run=13\n"
        "keySetting_input_jump=191\n"
        "keySetting_input_getItem=112\n";  // F1: a key without a label
    struct Case
    {
        Var global;
        const char* text;
    };
    const Case cases[] = {
        {"bgm_vol"_v, "0.50"},
        {"sfx_vol"_v, "0.25"},
        {"language"_v, "de"},
        {"language_list_index"_v, "0"},
        {"input_up"_v, "38"},
        {"input_left"_v, "37"},
        {"input_right"_v, "39"},
        {"input_down"_v, "40"},
        {"input_crouch"_v, "67"},
        {"input_run"_v, "13"},
        {"input_jump"_v, "191"},
        {"input_getItem"_v, "112"},
        {"input_up_name"_v, "[Up]"},
        {"input_left_name"_v, "[Left]"},
        {"input_right_name"_v, "[Right]"},
        {"input_down_name"_v, "[Down]"},
        {"input_crouch_name"_v, "[C]"},
        {"input_run_name"_v, "[Enter]"},
        {"input_jump_name"_v, "[/]"},
        {"input_getItem_name"_v, "noone"},
        // Not rebindable.
        {"input_fireItem"_v, "1"},
        {"input_activateItem"_v, "2"},
    };
    std::vector<std::string> seen;
    std::string font;
    GameRun run;
    run.saveFile("option", option).place(obj_game_manager);
    run.at(1, [&](Frame&) {
        for (const Case& c : cases)
        {
            seen.push_back(global[c.global].get().text());
        }
        font = call(BuiltinFn<"font_get_fontname">(), global["font_text"_v]).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].global.name());
        EXPECT_EQ(seen[i], cases[i].text);
    }
    // The font follows the loaded language.
    EXPECT_EQ(font, "NotoSansCJKkr-Regular.ttf");
}

// Every key of the binding screens' table has its label; any other code has none.
TEST(GameManagerCreate, LabelsEveryKeyOfTheTable)
{
    struct Case
    {
        int code;
        const char* label;
    };
    const Case cases[] = {
        {37, "[Left]"},  {39, "[Right]"}, {38, "[Up]"},       {40, "[Down]"}, {13, "[Enter]"},
        {32, "[Space]"}, {16, "[Shift]"}, {162, "[Control]"}, {18, "[Alt]"},  {8, "[Backspace]"},
        {9, "[tab]"},    {81, "[Q]"},     {87, "[W]"},        {69, "[E]"},    {82, "[R]"},
        {84, "[T]"},     {89, "[Y]"},     {85, "[U]"},        {73, "[I]"},    {79, "[O]"},
        {80, "[P]"},     {65, "[A]"},     {83, "[S]"},        {68, "[D]"},    {70, "[F]"},
        {71, "[G]"},     {72, "[H]"},     {74, "[J]"},        {75, "[K]"},    {76, "[L]"},
        {90, "[Z]"},     {88, "[X]"},     {67, "[C]"},        {86, "[V]"},    {66, "[B]"},
        {78, "[N]"},     {77, "[M]"},     {219, "[[]"},       {221, "[]]"},   {186, "[;]"},
        {222, "[']"},    {188, "[,]"},    {190, "[.]"},       {191, "[/]"},   {17, "noone"},
        {163, "noone"},  {0, "noone"},    {48, "noone"},
    };
    std::vector<std::string> seen;
    std::string size;
    GameRun run;
    run.place(obj_game_manager);
    run.at(1, [&](Frame&) {
        const Value grid = global["vk_key_name_grid"_v];
        size = ds_grid_width(grid).text() + "x" + ds_grid_height(grid).text();
        for (const Case& c : cases)
        {
            seen.push_back(call_method(global["keyBoard_grid_get_name"_v], c.code).text());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(size, "2x44");
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(seen[i], cases[i].label);
    }
}

// Both inventory lists start with four slots, every one of them the one shared empty slot.
TEST(GameManagerCreate, StartsBothInventoriesWithTheSharedEmptySlot)
{
    std::string seen;
    GameRun run;
    run.room(NoCheckpointRoom()).place(obj_game_manager);
    run.at(1, [&](Frame&) {
        const Value empty = global["item_noone"_v];
        seen = ds_map_find_value(empty, "name").text() + " " +
               ds_map_find_value(empty, "numb").text() + " " +
               std::to_string(ds_map_size(empty).toInt());
        for (const Var list : {"item_list"_v, "item_list_backup"_v})
        {
            const Value l = global[list];
            seen += " |";
            for (int i = 0; i < ds_list_size(l).toInt(); ++i)
            {
                seen += ds_list_find_value(l, i) == empty ? " shared" : " other";
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The Room Start that follows the Create copies the slots into new backup maps.
    EXPECT_EQ(seen, "noone 1 2 | shared shared shared shared | other other other other");
}

}  // namespace game_manager_test
