// How the game looks to a player on the data file that `wadgen title` writes: on a screen smaller
// than the game the window and the GUI in its proportions, the Korean labels drawn through the
// game's own font as glyphs, every screen's widgets laid out apart (on the options screen each
// value between its arrows on one row), and a click on a menu's buttons during play that is not
// also the player's throw.
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace menu_presentation_test
{

using namespace game;
using namespace menutest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The ink of a row of the window between two x, as one character per pixel ('#' for a pixel
// brighter than the backdrop).
std::string InkRow(Frame& f, int y, int left, int right)
{
    std::string row;
    for (int x = left; x < right; ++x)
    {
        const uint32_t p = f.screenPixel(x, y);
        const int brightest = std::max({p & 0xFFu, (p >> 8) & 0xFFu, (p >> 16) & 0xFFu});
        row += brightest > 128 ? '#' : '.';
    }
    return row;
}

// On a screen smaller than the game's 1920 x 1080 the window and the GUI keep the game's
// proportions. Full screen (the options' default) on the offscreen display's 1024 x 768 the
// window is the display and the GUI fills its width between bars above and below. Windowed on a
// small laptop's 1366 x 768, the window that the camera manager asks to be 1920 x 1080 is fitted
// to the screen as at start-up, 1366 x 768. Either way a GUI pixel is as wide as it is high, and
// the window's points map to the GUI's corners and centre.
TEST(MenuLook, OnASmallerScreenTheWindowAndTheGuiKeepTheGamesProportions)
{
    struct Point
    {
        Spot window;
        Spot gui;
    };
    struct Case
    {
        const char* fullscreen;
        int screenWidth, screenHeight;  // 0: the offscreen display's own
        int width, height;              // the window
        Point points[3];
    };
    const Case cases[] = {
        // The last pixel is 1.875 GUI pixels wide.
        {"1",
         0,
         0,
         1024,
         768,
         {{{0, 96}, {0, 0}}, {{512, 384}, {960, 540}}, {{1023, 671}, {1918, 1078}}}},
        // 1366 / 1920 across, 768 / 1080 down: the picture is the window's height high.
        {"0",
         1366,
         768,
         1366,
         768,
         {{{0, 0}, {0, 0}}, {{683, 384}, {960, 540}}, {{1364, 767}, {1918, 1078}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fullscreen);
        GameRun run;
        run.titleStart().saveFile("option",
                                  std::string("[option]\nfullscreen=\"") + c.fullscreen + "\"\n");
        if (c.screenWidth > 0)
        {
            run.screen(c.screenWidth, c.screenHeight);
        }
        std::vector<Spot> windows;
        std::vector<std::pair<double, double>> guis;
        for (size_t i = 0; i < std::size(c.points); ++i)
        {
            const int frame = 14 + static_cast<int>(i);
            run.mouse(frame, c.points[i].window.x, c.points[i].window.y);
            run.at(frame, [&](Frame&) {
                windows.push_back({call(BuiltinFn<"window_get_width">()).toInt(),
                                   call(BuiltinFn<"window_get_height">()).toInt()});
                guis.emplace_back(device_mouse_x_to_gui(0).real(), device_mouse_y_to_gui(0).real());
            });
        }
        run.frames(16);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(guis.size(), std::size(c.points));
        for (size_t i = 0; i < std::size(c.points); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(windows[i].x, c.width);
            EXPECT_EQ(windows[i].y, c.height);
            EXPECT_NEAR(guis[i].first, c.points[i].gui.x, 1);
            EXPECT_NEAR(guis[i].second, c.points[i].gui.y, 1);
        }
    }
}

// In the same small window every label of the start menu in the lobby draws on its row, the
// lowest ones too, whose GUI rows lie below the window's own height in pixels.
TEST(MenuLook, OnASmallerScreenEveryLabelOfTheStartMenuDraws)
{
    GameRun run;
    run.titleStart().saveFile("option", "[option]\nlanguage=\"en\"\n");
    constexpr int kLobby = 3;  // the start menu's first draw after the title's key
    constexpr int kFadedIn = kLobby + 30;
    run.frames(kFadedIn + 1);
    run.key('K', 2, 4);
    const size_t count = MenuScreen(kStartMenu).widgets.size();
    std::vector<bool> inked(count, false);
    run.at(
        kFadedIn,
        [&](Frame& f) {
            for (size_t i = 0; i < count; ++i)
            {
                const Spot s = WidgetSpot(static_cast<int>(i), kStartMenu);
                const int right = InWindow({s.x + 120, s.y}).x;
                for (int dy = -16; dy <= 16; dy += 2)
                {
                    const Spot left = InWindow({s.x - 120, s.y + dy});
                    if (InkRow(f, left.y, left.x, right).find('#') != std::string::npos)
                    {
                        inked[i] = true;
                    }
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_TRUE(inked[i]) << MenuScreen(kStartMenu).widgets[i].label;
    }
}

// The start menu in Korean (the language of the options file): the label of its first button
// drawn through font_kr, against the same label made of characters that no font has, which draw
// as the font's missing glyph. The syllables ink the label's band, unlike missing glyphs, and
// each is drawn as itself: two labels of the same length differ.
TEST(MenuLook, KoreanLabelsDrawAsGlyphsNotBoxes)
{
    GameRun run;
    run.titleStart().saveFile("option", "[option]\nlanguage=\"kr\"\n");
    // A key at the title leads on to the start menu in the lobby, first drawn in frame 3.
    constexpr int kLobby = 3;
    run.frames(kLobby + 40);
    run.key('K', 2, 4);
    // Frames in which the first button shows each text, from its fade-in on.
    const std::map<int, std::string> texts = {
        {kLobby + 30, "게임 시작"},
        {kLobby + 33, "\uE000\uE000 \uE000\uE000"},
        {kLobby + 36, "게임 종료"},
    };
    std::map<int, std::vector<std::string>> ink;
    std::string label;
    run.at(kLobby + 2, [&](Frame&) {
        label = of(of(obj_gui_start_menu_controller)["button_1"_v])["text"_v].get().text();
    });
    for (const auto& [frame, text] : texts)
    {
        run.at(frame - 1, [&, text](Frame&) {
            of(of(obj_gui_start_menu_controller)["button_1"_v])["text"_v] = text;
        });
        run.at(
            frame,
            [&, frame](Frame& f) {
                const Spot s = WidgetSpot(0, kStartMenu);
                const int right = InWindow({s.x + 120, s.y}).x;
                for (int dy = -16; dy <= 16; dy += 2)
                {
                    const Spot left = InWindow({s.x - 120, s.y + dy});
                    ink[frame].push_back(InkRow(f, left.y, left.x, right));
                }
            },
            When::DrawGuiEnd);
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(label, "게임 시작");
    auto inked = [](const std::vector<std::string>& rows) {
        size_t n = 0;
        for (const std::string& r : rows)
        {
            n += static_cast<size_t>(std::count(r.begin(), r.end(), '#'));
        }
        return n;
    };
    std::string shown;
    for (const auto& [frame, rows] : ink)
    {
        for (const std::string& r : rows)
        {
            shown += r + "\n";
        }
        shown += "\n";
    }
    EXPECT_GT(inked(ink[kLobby + 30]), 50u) << shown;
    EXPECT_NE(ink[kLobby + 30], ink[kLobby + 33]) << shown;
    EXPECT_NE(ink[kLobby + 30], ink[kLobby + 36]) << shown;
}

// A widget as a player sees it: its centre and the box of its text in its font.
struct Placed
{
    std::string name;
    double x = 0, y = 0;
    double halfWidth = 0, halfHeight = 0;
};

// Every screen opened in turn over the title: its widgets where it puts them once its sequence
// plays, inside the GUI space, no two texts overlapping; on the options screen each value shares
// its row with the arrows (down on the left, up on the right) or the toggle that change it, and
// the rows stand apart, top to bottom.
TEST(MenuLook, EachScreenLaysItsWidgetsOutApart)
{
    GameRun run;
    run.titleStart();
    std::map<std::string, std::vector<Placed>> placed;
    int frame = 3;
    for (const MenuScreenData& screen : MenuScreens())
    {
        run.at(frame, [&, screen](Frame&) {
            instance_destroy(obj_gui_start_menu_controller);
            instance_create_layer(960, 540, "Instances_gui", screen.controller);
        });
        run.at(frame + 2, [&, screen](Frame&) {
            const Value controller = instance_find(screen.controller, 0);
            for (const MenuWidget& w : screen.widgets)
            {
                const Value widget = of(controller)[w.slot];
                // The arrows and the toggle show a sign of their own in place of a text.
                const Value shown =
                    of(widget)["text"_v].exists() ? of(widget)["text"_v].get() : Value("[X]");
                draw_set_font(global["font_text"_v]);
                placed[object_get_name(screen.controller).text()].push_back(
                    {object_get_name(w.type).text(), of(widget)["x"_v].get().real(),
                     of(widget)["y"_v].get().real(), string_width(shown).real() / 2,
                     string_height(shown).real() / 2});
            }
            instance_destroy(controller);
        });
        frame += 4;
    }
    run.frames(frame);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(placed.size(), MenuScreens().size());
    for (const auto& [controller, widgets] : placed)
    {
        SCOPED_TRACE(controller);
        for (size_t i = 0; i < widgets.size(); ++i)
        {
            const Placed& a = widgets[i];
            EXPECT_TRUE(a.x - a.halfWidth >= 0 && a.x + a.halfWidth <= 1920 &&
                        a.y - a.halfHeight >= 0 && a.y + a.halfHeight <= 1080)
                << a.name << " at " << a.x << "," << a.y;
            for (size_t j = i + 1; j < widgets.size(); ++j)
            {
                const Placed& b = widgets[j];
                const bool apart = std::abs(a.x - b.x) >= a.halfWidth + b.halfWidth ||
                                   std::abs(a.y - b.y) >= a.halfHeight + b.halfHeight;
                EXPECT_TRUE(apart) << a.name << " at " << a.x << "," << a.y << " and " << b.name
                                   << " at " << b.x << "," << b.y;
            }
        }
    }

    std::map<std::string, Placed> options;
    for (const Placed& p : placed["obj_gui_option_controller"])
    {
        options[p.name] = p;
    }
    struct Row
    {
        const char* label;
        const char* left;  // nullptr: none
        const char* right;
    };
    const Row rows[] = {
        {"obj_gui_menu_text_sfxVol", "obj_gui_sfxVol_down", "obj_gui_sfxVol_up"},
        {"obj_gui_menu_text_bgmVol", "obj_gui_bgmVol_down", "obj_gui_bgmVol_up"},
        {"obj_gui_menu_text_language", "obj_gui_language_up", "obj_gui_language_down"},
        {"obj_gui_menu_text_fullScreen", nullptr, "obj_gui_fullscreenButton"},
    };
    double above = -1e9;
    double aboveHalf = 0;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.label);
        const Placed& label = options[r.label];
        for (const char* side : {r.left, r.right})
        {
            if (side != nullptr)
            {
                EXPECT_EQ(options[side].y, label.y) << side;
            }
        }
        if (r.left != nullptr)
        {
            EXPECT_LT(options[r.left].x + options[r.left].halfWidth, label.x - label.halfWidth);
        }
        EXPECT_GT(options[r.right].x - options[r.right].halfWidth, label.x + label.halfWidth);
        EXPECT_GE(label.y - above, label.halfHeight + aboveHalf + label.halfHeight);
        above = label.y;
        aboveHalf = label.halfHeight;
    }
    EXPECT_GT(options["obj_gui_menu_button_escape"].y, above);
}

// A click on a button of the in-game menu (opened with Escape) in room 83 as the data file lays
// it out, with its real player holding a knife: the button takes it and the player throws
// nothing; the same click with no menu open, or once Escape has closed it again, throws the
// knife.
TEST(MenuLook, AClickOnTheInGameMenuIsNoThrow)
{
    struct Case
    {
        const char* name;
        std::vector<int> escapes;  // frames
        bool menu;
        bool thrown;
    };
    const Case cases[] = {
        {"menu open", {12}, true, false},
        {"no menu", {}, false, true},
        {"menu closed", {12, 20}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameRun run;
        // The room holds the player and its managers; the game manager, carried from the
        // title in a played game, is placed with them here.
        run.tableRoom("map_humanHouse_myRoom_1", {{"map_humanHouse_myRoom_1", "obj_game_manager"}});
        for (int frame : c.escapes)
        {
            run.key(27, frame, frame + 1);
        }
        // The menu's Key_Setting button, unlocked from the 11th draw of the menu.
        ClickWidget(run, 26, 3, kInGameMenu);
        run.at(
            25,
            [](Frame&) {
                const Value slot = ds_map_create();
                ds_map_set(slot, "name", "obj_item_knife");
                ds_map_set(slot, "numb", 2);
                ds_list_replace(global["item_list"_v], global["inven_index"_v], slot);
            },
            When::BeginStep);
        double count = -1;
        int knives = -1;
        bool screen = false;
        run.at(28, [&](Frame&) {
            count = ds_map_find_value(
                        ds_list_find_value(global["item_list"_v], global["inven_index"_v]), "numb")
                        .real();
            knives = instance_number(obj_item_knife).toInt();
            screen = instance_exists(obj_gui_keySetting_controller).truthy();
        });
        run.frames(28);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(screen, c.menu) << "the click reached the menu's button";
        EXPECT_EQ(count, c.thrown ? 1 : 2);
        EXPECT_EQ(knives, c.thrown ? 1 : 0);
    }
}

// The menu backdrop comes with the menu screens' sequences alone: the sequences that doors,
// traps and props play carry none, so placing a door blocks no throw.
TEST(MenuLook, OnlyTheMenuScreensSequencesCarryTheBackdrop)
{
    struct Case
    {
        int sequence;
        bool backdrop;
    };
    const Case cases[] = {
        {0, false},  {3, false},  {6, false}, {12, false},
        {16, false}, {26, false}, {27, true}, {28, true},
    };
    GameRun run;
    run.tableRoom("map_humanHouse_myRoom_1", {{"map_humanHouse_myRoom_1", "obj_game_manager"}});
    std::vector<bool> seen;
    Value element;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const int frame = 2 + 2 * static_cast<int>(i);
        const int sequence = cases[i].sequence;
        run.at(
            frame,
            [sequence, &element](Frame&) {
                element = layer_sequence_create("Instances_effect", 960, 540, sequence);
            },
            When::BeginStep);
        run.at(frame, [&](Frame&) {
            seen.push_back(instance_exists(obj_gui_menu).truthy());
            layer_sequence_destroy(element);
        });
    }
    run.frames(3 + 2 * static_cast<int>(std::size(cases)));
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(seen[i], cases[i].backdrop) << "sequence " << cases[i].sequence;
    }
}

}  // namespace menu_presentation_test
