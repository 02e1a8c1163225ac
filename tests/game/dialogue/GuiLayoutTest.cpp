// The GUI layout scripts of sc_gui through the running game: the box edges around an anchor, the
// icon scale that fits a sprite into a box, and the text font chosen by the language.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace gui_layout_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// The callers are code-less scenery instances.
constexpr Obj kCaller = obj_phone;
// The box placeholder sprite of the data file: 16 x 16 pixels.
constexpr double kSprite = 0;

// A word of a case: nullptr is undefined, "#n" the number n.
Value Word(const char* word)
{
    if (word == nullptr)
    {
        return undefined;
    }
    return word[0] == '#' ? Value(std::atof(word + 1)) : Value(word);
}

std::string Shown(const char* word)
{
    return word != nullptr ? word : "undefined";
}

std::string Edges(const Value& array)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
    {
        s += (i > 0 ? " " : "") + array[i].text();
    }
    return s;
}

TEST(GuiLayout, TheFileBindsItsScriptsAndGuiSetDoesNothing)
{
    std::string seen;
    GameRun run;
    run.at(1, [&](Frame&) {
        for (const Var script :
             {"gui_set"_v, "gui_get_box_pos"_v, "gui_icon_rescale"_v, "gui_set_font"_v})
        {
            seen += is_method(global[script]).text();
        }
        const Value caller = instance_create_layer(0, 0, "Instances_gui", kCaller);
        seen += " " + typeof(CallAs(caller, "gui_set"_v)).text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "1111 undefined");
}

// The anchor (100, 200) of a 40 x 30 box at each of its nine places; words that name no place
// write nothing and return the array as the last call left it.
TEST(GuiLayout, BoxEdgesAroundTheAnchor)
{
    struct Case
    {
        const char *v, *h;
        const char* edges;  // left top right bottom
    };
    const Case cases[] = {
        {"top", "left", "100 200 140 230"},
        {"top", "center", "80 200 120 230"},
        {"top", "right", "60 200 100 230"},
        {"mid", "left", "100 185 140 215"},
        {"mid", "center", "80 185 120 215"},
        {"mid", "right", "60 185 100 215"},
        {"bot", "left", "100 170 140 200"},
        {"bot", "center", "80 170 120 200"},
        {"bot", "right", "60 170 100 200"},
        // No place: the previous row's edges stay.
        {"center", "top", "60 170 100 200"},
        {"Top", "left", "60 170 100 200"},
        {"mid", "middle", "60 170 100 200"},
        {nullptr, "left", "60 170 100 200"},
    };
    std::vector<std::string> seen;
    bool same = true;
    GameRun run;
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(0, 0, "Instances_gui", kCaller);
        for (const Case& c : cases)
        {
            const Value returned =
                CallAs(caller, "gui_get_box_pos"_v, Word(c.v), Word(c.h), 100, 200, 40, 30);
            const Value own = of(caller)["_box_pos_array"_v];
            seen.push_back(Edges(returned));
            same = same && Edges(own) == Edges(returned);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(Shown(cases[i].v) + " " + Shown(cases[i].h));
        EXPECT_EQ(seen[i], cases[i].edges);
    }
    // The result is the caller's own array.
    EXPECT_TRUE(same);
}

// The scale of a 16 x 16 sprite in boxes of several sizes: each axis that exceeds its side shrinks
// by its ratio and the two factors are multiplied; a sprite that fits keeps 1.
TEST(GuiLayout, IconScaleFitsTheSpriteIntoTheBox)
{
    struct Case
    {
        const char* name;
        double sprite, maxW, maxH;
        double scale;
    };
    const Case cases[] = {
        {"fits exactly", kSprite, 16, 16, 1},
        {"fits with room", kSprite, 110, 110, 1},
        {"too wide", kSprite, 8, 16, 0.5},
        {"too high", kSprite, 16, 4, 0.25},
        // Twice too wide and four times too high: 0.5 x 0.25, not the smaller factor.
        {"both", kSprite, 8, 4, 0.125},
        // A ratio of 1.000005 counts as 1 (the comparison epsilon).
        {"within the epsilon", kSprite, 16 / 1.000005, 16, 1},
        {"just beyond the epsilon", kSprite, 16 / 1.0001, 16, 1 / 1.0001},
        {"no such sprite", 99999, 8, 4, 1},
        {"a box of width 0", kSprite, 0, 16, 0},
        {"a box of nothing", kSprite, 0, 0, 0},
    };
    std::vector<double> seen;
    GameRun run;
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(0, 0, "Instances_gui", kCaller);
        for (const Case& c : cases)
        {
            seen.push_back(CallAs(caller, "gui_icon_rescale"_v, c.sprite, c.maxW, c.maxH).real());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(seen[i], cases[i].scale, 1e-9);
    }
}

// English and Korean texts use font_kr, every other language font_global.
TEST(GuiLayout, TheTextFontFollowsTheLanguage)
{
    struct Case
    {
        const char* language;
        bool fontKr;
    };
    const Case cases[] = {
        {"en", true},  {"kr", true},  {"ja", false}, {"zh", false}, {"es", false},    {"de", false},
        {"pt", false}, {"ko", false}, {"EN", false}, {"", false},   {nullptr, false}, {"#3", false},
    };
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_game_manager);
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(0, 0, "Instances_gui", kCaller);
        for (const Case& c : cases)
        {
            global["language"_v] = Word(c.language);
            CallAs(caller, "gui_set_font"_v);
            const Value font = global["font_text"_v];
            seen.push_back(font == global["font_kr"_v]       ? "font_kr"
                           : font == global["font_global"_v] ? "font_global"
                                                             : font.text());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(Shown(cases[i].language));
        EXPECT_EQ(seen[i], cases[i].fontKr ? "font_kr" : "font_global");
    }
}

}  // namespace gui_layout_test
