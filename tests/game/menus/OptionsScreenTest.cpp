// The options screen through the running game, with scripted mouse and keys: volume steps and
// their labels, the language ring, the full-screen toggle, the options file written with its
// exact text on a change and on closing, and the screen that opened it coming back.
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace options_screen_test
{

using namespace game;
using namespace menutest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// The widgets of the screen, by their place in its table.
enum Widget
{
    kSfxLabel = 0,
    kBgmLabel = 1,
    kLanguageName = 2,
    kSfxUp = 4,
    kSfxDown = 5,
    kBgmUp = 6,
    kBgmDown = 7,
    kLanguageUp = 8,
    kLanguageDown = 9,
    kFullscreen = 10,
    kConfirm = 11,
};

// The options screen placed in a quiet room with the game manager, the options file as given.
GameRun OptionsRun(const std::string& option)
{
    GameRun run;
    run.room(QuietRoom()).place(obj_game_manager).place(obj_gui_option_controller);
    if (!option.empty())
    {
        run.saveFile("option", option);
    }
    return run;
}

// The arrows take presses at once: one click every other frame from frame 12, when the window's
// mapping onto the GUI space has settled.
constexpr int kFirst = 12;
void Presses(GameRun& run, int widget, int count, int from = kFirst)
{
    for (int i = 0; i < count; ++i)
    {
        ClickWidget(run, from + 2 * i, widget, kOptions);
    }
}

TEST(OptionsScreen, VolumeLabelsCountThePresses)
{
    struct Case
    {
        const char* start;  // sfxVol and bgmVol in the file
        int widget;
        int presses;
        const char* label;  // of the volume that moved
        double volume;
    };
    const Case cases[] = {
        {"0", kSfxUp, 8, "SFX Vol : 8", 0.8},  {"0", kSfxUp, 10, "SFX Vol : 10", 1},
        {"1", kSfxDown, 10, "SFX Vol : 0", 0}, {"1", kSfxUp, 1, "SFX Vol : 10", 1},
        {"0", kBgmUp, 3, "BGM Vol : 3", 0.3},  {"1", kBgmDown, 4, "BGM Vol : 6", 0.6},
        {"0", kSfxDown, 1, "SFX Vol : 0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.widget) + " x" +
                     std::to_string(c.presses));
        const std::string file =
            std::string("[option]\nsfxVol=\"") + c.start + "\"\nbgmVol=\"" + c.start + "\"\n";
        GameRun run = OptionsRun(file);
        const int last = kFirst + 2 * c.presses + 1;
        run.frames(last);
        Presses(run, c.widget, c.presses);
        std::string label;
        double volume = -1;
        const bool sfx = c.widget == kSfxUp || c.widget == kSfxDown;
        run.at(last, [&](Frame&) {
            label = WidgetText(obj_gui_option_controller, sfx ? "text_1"_v : "text_2"_v);
            volume = global[sfx ? "sfx_vol"_v : "bgm_vol"_v].get().real();
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(label, c.label);
        EXPECT_DOUBLE_EQ(volume, c.volume);
    }
}

TEST(OptionsScreen, TheLanguageRingWrapsAtBothEnds)
{
    struct Case
    {
        const char* language;
        int widget;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"en", kLanguageUp, "pt", "Português"},     {"pt", kLanguageDown, "en", "English"},
        {"kr", kLanguageUp, "en", "English"},       {"en", kLanguageDown, "kr", "한국어"},
        {"ja", kLanguageDown, "zh", "中文（简体)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.widget));
        GameRun run = OptionsRun(std::string("[option]\nlanguage=\"") + c.language + "\"\n");
        run.frames(kFirst + 2);
        Presses(run, c.widget, 1);
        std::string seen, labelNextStep;
        run.at(kFirst + 1, [&](Frame&) {
            seen = global["language"_v].get().text() + " " +
                   WidgetText(obj_gui_option_controller, "text_language"_v);
        });
        run.at(kFirst + 2, [&](Frame&) {
            labelNextStep = WidgetText(obj_gui_option_controller, "button_escape"_v);
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, std::string(c.code) + " " + c.name);
        if (std::string(c.code) == "en")
        {
            EXPECT_EQ(labelNextStep, "Confirm");
        }
    }
}

TEST(OptionsScreen, TheToggleSwitchesTheWindowAndShowsItsMode)
{
    std::vector<std::string> seen;
    GameRun run = OptionsRun("[option]\nfullscreen=\"1\"\n");
    run.frames(kFirst + 2);
    Presses(run, kFullscreen, 1);
    run.every([&](Frame& f) {
        if (f.number() < kFirst - 1)
        {
            return;
        }
        const Value toggle = of(obj_gui_option_controller)["button_fullscreen"_v];
        seen.push_back(std::to_string(f.number()) + ":" + window_get_fullscreen().text() + "/" +
                       of(toggle)["image_index"_v].get().text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Clicked in the draw of frame 12: the mode switches in the step of frame 13, the frame in
    // the next step.
    EXPECT_EQ(seen, (std::vector<std::string>{"11:1/0", "12:1/0", "13:0/0", "14:0/1"}));
}

// Two presses down on the sound effects, German, then Escape: the file holds the new values,
// and the screen, opened from the in-game menu, brings that menu back.
TEST(OptionsScreen, ClosingWritesTheOptionsFileAndReopensTheMenu)
{
    std::string reopened;
    GameRun run = OptionsRun("");
    Presses(run, kSfxDown, 2);
    Presses(run, kLanguageDown, 5, kFirst + 4);  // en -> kr -> ja -> zh -> es -> de
    run.frames(kFirst + 16);
    run.at(1, [](Frame&) {
        of(obj_gui_option_controller)["menu_before"_v] = obj_gui_menu_controller;
    });
    run.key(27, kFirst + 15, kFirst + 16);
    run.at(kFirst + 16, [&](Frame&) {
        reopened = std::to_string(instance_exists(obj_gui_option_controller).truthy()) +
                   std::to_string(instance_exists(obj_gui_menu_controller).truthy());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(reopened, "01");
    ASSERT_EQ(result.saveFiles.count("option"), 1u);
    // Written again over the file of the first change, whose keys keep their places.
    EXPECT_EQ(result.saveFiles.at("option"),
              "[option]\r\n"
              "bgmVol=\"1.000000\"\r\n"
              "sfxVol=\"0.800000\"\r\n"
              "language=\"de\"\r\n"
              "fullscreen=\"1.000000\"\r\n"
              "keySetting_input_up=\"87.000000\"\r\n"
              "keySetting_input_left=\"65.000000\"\r\n"
              "keySetting_input_right=\"68.000000\"\r\n"
              "keySetting_input_down=\"83.000000\"\r\n"
              "keySetting_input_crouch=\"162.000000\"\r\n"
              "keySetting_input_run=\"32.000000\"\r\n"
              "keySetting_input_jump=\"16.000000\"\r\n"
              "keySetting_input_getItem=\"69.000000\"\r\n");
}

// A change is in the file at once: the room may change with the screen open, which ends it
// without its Destroy.
TEST(OptionsScreen, AChangeIsWrittenAtOnce)
{
    GameRun run = OptionsRun("");
    run.frames(kFirst + 3);
    Presses(run, kBgmDown, 1);
    run.at(kFirst + 1, [](Frame&) { room_goto(map_title); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(result.saveFiles.count("option"), 1u);
    EXPECT_NE(result.saveFiles.at("option").find("bgmVol=\"0.900000\""), std::string::npos)
        << result.saveFiles.at("option");
}

}  // namespace options_screen_test
