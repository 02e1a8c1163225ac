// The tutorial key guide: its defaults and the prompt it looks up in the tutorial table; the key
// labels that follow the prompt, rebuilt every step from the current bindings; the opening and
// fading by a sixteenth per frame towards its activation; and the banner, texts and ornaments it
// draws.
#include "game/GameFixture.h"
#include "game/dialogue/sc_simpleText.h"
#include "game/player/HudStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hud_key_guide_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using hudtest::CaseRun;
using hudtest::Channel;
using hudtest::NewGameGlobals;
using hudtest::RunCases;
using hudtest::SpriteColour;

constexpr double kBannerSprite = 281;
constexpr double kOrnamentSprite = 59;

Value MakeGuide(const char* layer = "Instances_gui")
{
    return instance_create_layer(0, 0, layer, obj_gui_tuto_keyGuide);
}

// The guide's prompt for key, looked up as a pickup does: inside the guide.
void SetPrompt(const Value& guide, const char* key)
{
    for (Inst g : with(guide))
    {
        g["text_key_id"_v] = key;
        gui_simple_text_get(g["file_directory"_v], g["text_key_id"_v]);
    }
}

TEST(HudKeyGuide, ItStartsClosedOnTheGuiLayerWithThePromptOfItsKey)
{
    struct Case
    {
        const char* language;
        const char* key;  // nullptr: the guide as created, with "noone"
        const char* prompt;
    };
    const Case cases[] = {
        // A key no row holds gives the first row's text, the language column's heading.
        {"en", nullptr, "en"},
        {"en", "jump", "Shift to jump"},
        {"en", "backpack", "You found a backpack"},
        {"kr", "jump", "Shift 키로 점프"},
        {"de", "jump", "Shift zum Springen"},
        // Another language reads English; keys match with their case.
        {"fr", "jump", "Shift to jump"},
        {"en", "Jump", "en"},
    };
    std::string defaults;
    std::vector<std::string> prompts;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            const Value guide = MakeGuide("Instances_obj");
            for (const char* name :
                 {"text_key_id", "keyboard_guide_id", "activate", "gui_y_secgment_numb", "box_x",
                  "box_y", "box_y_scale", "box_y_target_scale", "box_alpha", "box_target_alpha",
                  "file_directory", "text_keyboard_guide"})
            {
                defaults += variable_instance_get(guide, name).text() + ";";
            }
            defaults += std::to_string(of(guide)["layer"_v].get() == layer_get_id("Instances_gui"));
            for (const Case& c : cases)
            {
                global["language"_v] = c.language;
                const Value g = MakeGuide();
                if (c.key != nullptr)
                {
                    SetPrompt(g, c.key);
                }
                prompts.push_back(of(g)["text_to_draw"_v].get().text());
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(defaults, "noone;noone;0;3;960;162;0;0;0;0;text_tuto/tutorial.csv;;1");
    ASSERT_EQ(prompts.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message()
                     << cases[i].language << " " << (cases[i].key ? cases[i].key : "(none)"));
        EXPECT_EQ(prompts[i], cases[i].prompt);
    }
}

TEST(HudKeyGuide, TheKeyLabelsFollowTheCurrentBindingsEveryStep)
{
    struct Case
    {
        const char* id;
        const char* rebindJump;  // a new label of the jump key before the step, or nullptr
        const char* labels;
    };
    const Case cases[] = {
        {"move", nullptr, "[W][A][S][D]"},
        {"interact", nullptr, "[E]"},
        {"crouch", nullptr, "[Ctrl]"},
        {"run", nullptr, "[Shift]"},
        {"jump", nullptr, "[Space]"},
        {"jump", "[J]", "[J]"},
        // Ids of no labels leave the last ones.
        {"noone", nullptr, "[J]"},
        {"Jump", nullptr, "[J]"},
        {"mouse_wheel", nullptr, "[MouseWheel][NumberKey]"},
        {"mouse_leftClick", nullptr, "[Left Click]"},
        {"mouse_RightClick", nullptr, "[Right Click]"},
    };
    std::vector<std::string> seen;
    Value guide;
    GameRun run;
    run.frames(static_cast<int>(std::size(cases)) + 1);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            guide = MakeGuide();
        },
        When::BeginStep);
    // Set in the End Step, seen after the next frame's step.
    run.every([&](Frame& f) {
        const size_t i = static_cast<size_t>(f.number() - 1);
        if (i >= 1)
        {
            seen.push_back(of(guide)["text_keyboard_guide"_v].get().text());
        }
        if (i < std::size(cases))
        {
            of(guide)["keyboard_guide_id"_v] = cases[i].id;
            if (cases[i].rebindJump != nullptr)
            {
                global["input_jump_name"_v] = cases[i].rebindJump;
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(seen[i], cases[i].labels);
    }
}

TEST(HudKeyGuide, ItOpensAndClosesBySixteenthsFromTheFrameAfterItsActivationChanges)
{
    // activate by frame, set in the End Step; box_alpha and box_y_scale after each GUI drawing.
    const Value activate[] = {false, true, 1, true, false, false};
    const double expected[] = {0, 0, 0.0625, 0.12109375, 0.176025390625, 0.1650238037109375};
    std::vector<std::pair<double, double>> seen;
    Value guide;
    GameRun run;
    run.frames(static_cast<int>(std::size(activate)));
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            guide = MakeGuide();
        },
        When::BeginStep);
    run.every([&](Frame& f) { of(guide)["activate"_v] = activate[f.number() - 1]; });
    run.every(
        [&](Frame&) {
            seen.emplace_back(of(guide)["box_alpha"_v].get().real(),
                              of(guide)["box_y_scale"_v].get().real());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        EXPECT_NEAR(seen[i].first, expected[i], 1e-12);
        EXPECT_NEAR(seen[i].second, expected[i], 1e-12);
    }
}

TEST(HudKeyGuide, TheBannerGrowsByThePromptsHeightBetweenOrnamentsThatMoveOut)
{
    struct Case
    {
        double opening, alpha;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {1, 0}};
    struct Seen
    {
        bool top = false, aboveTop = false, bottomIn = false, bottomOut = false, middle = false;
        bool leftOrnament = false, rightOrnament = false, insideLeft = false;
        int white = 0;
    };
    std::vector<Seen> seen;
    uint32_t background = 0, banner = 0, ornament = 0;
    Value guide;
    const GameResult result = RunCases({
        std::size(cases),
        [&] {
            NewGameGlobals();
            guide = MakeGuide();
            SetPrompt(guide, "jump");
            of(guide)["keyboard_guide_id"_v] = "jump";
        },
        [&](Frame& f) {
            background = f.screenPixel(1000, 500);
            banner = SpriteColour(f, kBannerSprite, 0);
            ornament = SpriteColour(f, kOrnamentSprite, 0);
        },
        [&](size_t i) {
            const Case& c = cases[i];
            // Held where it is: current and target equal, activation to match.
            of(guide)["box_y_scale"_v] = c.opening;
            of(guide)["box_y_target_scale"_v] = c.opening;
            of(guide)["box_alpha"_v] = c.alpha;
            of(guide)["box_target_alpha"_v] = c.alpha;
            of(guide)["activate"_v] = c.opening > 0 && c.alpha > 0;
        },
        [&](size_t i, Frame& f) {
            const Case& c = cases[i];
            draw_set_font(global["font_text"_v]);
            const Value text = of(guide)["text_to_draw"_v] + of(guide)["text_keyboard_guide"_v];
            const double width = string_width(text).real();
            const double height = string_height(text).real();
            const double wrapped =
                string_height_ext(of(guide)["text_to_draw"_v], std::floor(height * 1.5), 1200)
                    .real();
            // Row 3: the text's centre at y 162, the strip from 54, 162 high plus the prompt's
            // wrapped height times the opening.
            const int bottom = 54 + static_cast<int>(162 + wrapped * c.opening);
            Seen s;
            // The stretched box, its frame line included, left of the texts.
            s.top = f.screenPixel(300, 57) != background;
            s.aboveTop = f.screenPixel(300, 51) != background;
            s.bottomIn = f.screenPixel(300, bottom - 3) != background;
            s.bottomOut = f.screenPixel(300, bottom + 3) != background;
            s.middle = f.screenPixel(300, 100) == banner;
            // The ornaments at half size, their inner edges half the text's width plus 50 times
            // the opening from the centre: the left one mirrored.
            const int spread = static_cast<int>(width / 2 + 50 * c.opening);
            s.rightOrnament = f.screenPixel(960 + spread + 8, 162 + 8) == ornament;
            s.leftOrnament = f.screenPixel(960 - spread - 8, 162 + 8) == ornament;
            s.insideLeft = f.screenPixel(960 - spread + 4, 162 + 8) == ornament;
            for (int y = 140; y <= 185; ++y)
            {
                for (int x = 960 - 200; x <= 960 + 200; ++x)
                {
                    const uint32_t p = f.screenPixel(x, y);
                    s.white += Channel(p, 0) >= 250 && Channel(p, 1) >= 250 && Channel(p, 2) >= 250;
                }
            }
            seen.push_back(s);
        },
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(testing::Message() << "opening " << c.opening << ", alpha " << c.alpha);
        const bool visible = c.alpha > 0;
        EXPECT_EQ(s.top, visible);
        EXPECT_FALSE(s.aboveTop);
        EXPECT_EQ(s.bottomIn, visible);
        EXPECT_FALSE(s.bottomOut);
        EXPECT_EQ(s.middle, visible);
        EXPECT_EQ(s.rightOrnament, visible);
        EXPECT_EQ(s.leftOrnament, visible);
        EXPECT_FALSE(s.insideLeft);
        EXPECT_EQ(s.white > 0, visible) << s.white;
    }
}

}  // namespace hud_key_guide_test
