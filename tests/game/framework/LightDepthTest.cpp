// Light scripts and depth sorting through the running game: the darkness level written into
// every light manager, glows made and restyled, the flicker's distribution, and instances drawn
// in the order of their y (read back as pixels), once each per sorter.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace light_depth_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Callers of the light scripts are code-less scenery types. The light manager has no code of
// its own here: the test gives it the two fields its PreCreate would.
constexpr Obj kCaller = obj_phone;

Value MakeManager(double alpha, double target)
{
    const Value m = instance_create_layer(0, 0, "Instances_light", obj_light_manager);
    of(m)["shadow_alpha"_v] = alpha;
    of(m)["target_shadow_alpha"_v] = target;
    return m;
}

std::string Levels(const std::vector<Value>& managers)
{
    std::string text;
    for (const Value& m : managers)
    {
        text += of(m)["shadow_alpha"_v].get().text() + "/" +
                of(m)["target_shadow_alpha"_v].get().text() + " ";
    }
    return text;
}

TEST(LightScripts, ShadowLevelsAreWrittenIntoEveryLightManager)
{
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value caller = instance_create_layer(10, 10, "Instances_obj", kCaller);
            // No manager: nothing to write, and no error.
            CallAs(caller, "shadow_set_alpha"_v, 0.5);
            CallAs(caller, "shadow_add_target_alpha"_v, 0.5);
            const std::vector<Value> managers = {MakeManager(0, 0.2), MakeManager(0.3, 0)};
            const Value r = CallAs(caller, "shadow_set_alpha"_v, 1);
            seen.push_back(Levels(managers) + std::to_string(r.isUndefined()));
            CallAs(caller, "shadow_add_target_alpha"_v, 0.5);
            seen.push_back(Levels(managers));
            // Not clamped: the manager clamps the target when it draws.
            CallAs(caller, "shadow_add_target_alpha"_v, 0.75);
            seen.push_back(Levels(managers));
            CallAs(caller, "shadow_add_target_alpha"_v, -2);
            seen.push_back(Levels(managers));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"1/0.20 1/0 1", "1/0.70 1/0.50 ", "1/1.45 1/1.25 ",
                                              "1/-0.55 1/-0.75 "}));
}

// The looks of a glow: sprite, x, y, scales, angle, alpha, blend, then its target and layer.
std::string Looks(const Value& glow)
{
    std::string text;
    for (const Var v : {"sprite_index"_v, "x"_v, "y"_v, "image_xscale"_v, "image_yscale"_v,
                        "image_angle"_v, "image_alpha"_v, "image_blend"_v})
    {
        text += of(glow)[v].get().text() + " ";
    }
    return text;
}

TEST(LightScripts, GlowsAreMadeOnTheCallersLayerAndRestyled)
{
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value caller = instance_create_layer(300, 400, "Instances_light", kCaller);
            const Value glow =
                CallAs(caller, "light_glow_create"_v, 3, 300, 410, 2, 1.5, 45, 0.5, 0x0080FF);
            seen.push_back(
                of(glow)["object_index"_v].get().text() + " " +
                std::to_string(of(glow)["layer"_v].get() == of(caller)["layer"_v].get()) + " " +
                std::to_string(of(glow)["target_id"_v].get() == caller));
            seen.push_back(Looks(glow));
            const Value r =
                CallAs(caller, "light_glow_set_ext"_v, glow, 4, 10, 20, 1, 1, 90, 0.25, 0xFFFFFF);
            seen.push_back(Looks(glow) + std::to_string(r.isUndefined()) + " " +
                           std::to_string(of(glow)["target_id"_v].get() == caller));
            // An object index restyles every glow.
            const Value second =
                CallAs(caller, "light_glow_create"_v, 3, 0, 0, 1, 1, 0, 1, 0xFFFFFF);
            CallAs(caller, "light_glow_set_ext"_v, obj_light_glow, 5, 1, 2, 3, 4, 5, 0.75, 255);
            seen.push_back(Looks(glow));
            seen.push_back(Looks(second));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "578 1 1",
                        "3 300 410 2 1.50 45 0.50 33023 ",
                        "4 10 20 1 1 90 0.25 16777215 1 1",
                        "5 1 2 3 4 5 0.75 255 ",
                        "5 1 2 3 4 5 0.75 255 ",
                    }));
}

// The script error ends the runner, and with it the process: the run is made in a child.
TEST(LightScriptsDeathTest, RestylingAGlowThatIsGoneIsAScriptError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto restyleAfterDestroy = [] {
        Value caller;
        Value glow;
        GameRun run;
        run.frames(3);
        run.at(
            1,
            [&](Frame&) {
                caller = instance_create_layer(300, 400, "Instances_light", kCaller);
                glow = CallAs(caller, "light_glow_create"_v, 3, 0, 0, 1, 1, 0, 1, 0);
                instance_destroy(glow);
            },
            When::BeginStep);
        run.at(
            2,
            [&](Frame&) { CallAs(caller, "light_glow_set_ext"_v, glow, 4, 0, 0, 1, 1, 0, 1, 0); },
            When::BeginStep);
        const GameResult result = run.start();
        // Not reached when the write raises.
        std::exit(result.ranClean() ? 0 : 2);
    };
    // The error names the gone instance and the script that wrote to it.
    EXPECT_EXIT(restyleAfterDestroy(), testing::ExitedWithCode(1),
                "Unable to find any instance for object index '[0-9]+'.*"
                "kfl_Script_light_glow_set_ext");
}

TEST(LightScripts, TheFlickerIsZeroButInTheOuterTenthOfItsRange)
{
    struct Case
    {
        double range;
        double minShare, maxShare;  // the share of calls that give a non-zero offset
    };
    const Case cases[] = {
        {0, 0, 0},
        {10, 0.07, 0.13},
        {1, 0.07, 0.13},
        // A negative range gives w on every call.
        {-3, 0.99, 1},
    };
    constexpr int kCalls = 4000;
    struct Seen
    {
        int nonZero = 0;
        double smallest = 1e9, largest = 0;
    };
    std::vector<Seen> seen(std::size(cases));
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            random_set_seed(7);
            const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                for (int n = 0; n < kCalls; ++n)
                {
                    const double v = CallAs(caller, "light_wiggle_value"_v, cases[i].range).real();
                    if (v != 0)
                    {
                        ++seen[i].nonZero;
                        seen[i].smallest = std::min(seen[i].smallest, std::abs(v));
                        seen[i].largest = std::max(seen[i].largest, std::abs(v));
                    }
                }
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.range);
        const double share = static_cast<double>(seen[i].nonZero) / kCalls;
        EXPECT_GE(share, c.minShare);
        EXPECT_LE(share, c.maxShare);
        if (seen[i].nonZero > 0)
        {
            const double range = std::abs(c.range);
            EXPECT_LE(seen[i].largest, range);
            // Beyond 0.9 of the range by more than twice the comparison tolerance.
            if (c.range > 0)
            {
                EXPECT_GT(seen[i].smallest, 0.9 * range + 0.00002);
            }
        }
    }
}

// ---- Depth sorting ------------------------------------------------------------------------------

// The placeholder sprites are 16 x 16 boxes of one colour each (with a darker frame), drawn
// from their top left corner.
constexpr double kRedBox = 0;    // 0xE6, 0x3C, 0x3C
constexpr double kGreenBox = 1;  // 0x3C, 0xB4, 0x3C
constexpr uint32_t kRed = 0xFF3C3CE6;
constexpr uint32_t kGreen = 0xFF3CB43C;

Value MakeManaged(double x, double y, double sprite, const char* layer = "Instances_obj")
{
    const Value m = instance_create_layer(x, y, layer, obj_depth_manager);
    of(m)["sprite_index"_v] = sprite;
    return m;
}

uint32_t Red(uint32_t pixel)
{
    return pixel & 0xFF;
}

TEST(DepthSorting, WhatStandsLowerIsDrawnOverWhatStandsHigher)
{
    // Two boxes that overlap from (108, 108) to (115, 115): the one with the larger y covers the
    // overlap, whichever was created first and whatever layer each stands on.
    struct Case
    {
        const char* name;
        double firstY, secondY;  // the first box's sprite is red, the second's green
        const char* firstLayer;
        const char* secondLayer;
        uint32_t overlap;
    };
    const Case cases[] = {
        {"the later one lower", 100, 108, "Instances_obj", "Instances_obj", kGreen},
        {"the earlier one lower", 108, 100, "Instances_obj", "Instances_obj", kRed},
        {"the higher one on a front layer", 100, 108, "Instances_gui", "Instances_handle", kGreen},
        {"the lower one on a back layer", 108, 100, "Instances_handle", "Instances_gui", kRed},
    };
    std::vector<Value> made;
    std::vector<uint32_t> overlap(std::size(cases));
    std::vector<uint32_t> firstOnly(std::size(cases));
    GameRun run;
    run.place(obj_depth_sorter, 0, 0);
    run.frames(static_cast<int>(std::size(cases)));
    run.every(
        [&](Frame& f) {
            for (const Value& m : made)
            {
                instance_destroy(m);
            }
            made.clear();
            const Case& c = cases[static_cast<size_t>(f.number() - 1)];
            // The first box at x 100, the second at x 108: each box's y is its own.
            made.push_back(MakeManaged(100, c.firstY, kRedBox, c.firstLayer));
            made.push_back(MakeManaged(108, c.secondY, kGreenBox, c.secondLayer));
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const size_t i = static_cast<size_t>(f.number() - 1);
            const Case& c = cases[i];
            const int oy = static_cast<int>(std::max(c.firstY, c.secondY)) + 3;
            overlap[i] = f.surfacePixel(111, oy);
            firstOnly[i] = f.surfacePixel(103, static_cast<int>(c.firstY) + 3);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(firstOnly[i], kRed);
        EXPECT_EQ(overlap[i], cases[i].overlap);
    }
}

TEST(DepthSorting, EachSorterDrawsEveryManagedInstanceOnce)
{
    // Half transparent boxes over the black room: hidden from the runner's own drawing, drawn
    // once by each sorter (half the red of 0xE6, then three quarters). Two boxes at the same y
    // are both drawn.
    struct Case
    {
        const char* name;
        int sorters, boxes;
        int red;
    };
    const Case cases[] = {
        {"no sorter", 0, 1, 0},
        {"one sorter", 1, 1, 115},
        {"two sorters", 2, 1, 172},
        {"two boxes at one y", 1, 2, 172},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uint32_t pixel = 0;
        bool hidden = false;
        GameRun run;
        for (int i = 0; i < c.sorters; ++i)
        {
            run.place(obj_depth_sorter, 0, 0);
        }
        run.at(
            1,
            [&](Frame&) {
                for (int i = 0; i < c.boxes; ++i)
                {
                    const Value m = MakeManaged(200, 200, kRedBox);
                    of(m)["image_alpha"_v] = 0.5;
                    hidden = !of(m)["visible"_v].get().truthy();
                }
            },
            When::BeginStep);
        run.at(
            1, [&](Frame& f) { pixel = f.surfacePixel(205, 205); }, When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(hidden);
        EXPECT_NEAR(static_cast<int>(Red(pixel)), c.red, 3);
    }
}

TEST(DepthSorting, TheGridFollowsTheManagedInstancesAndGoesWithTheSorter)
{
    std::vector<std::string> seen;
    Value sorter;
    Value grid;
    GameRun run;
    run.frames(4);
    run.at(
        1,
        [&](Frame&) {
            sorter = instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            grid = of(sorter)["ds_depth_gird"_v];
            seen.push_back(ds_grid_width(grid).text() + "x" + ds_grid_height(grid).text());
        },
        When::BeginStep);
    // With none to sort, the grid is 2 by 0 after the sorter's Draw.
    run.at(2, [&](Frame&) {
        seen.push_back(ds_grid_width(grid).text() + "x" + ds_grid_height(grid).text());
        MakeManaged(10, 30, kRedBox);
        MakeManaged(10, 20, kRedBox);
        MakeManaged(10, 10, kRedBox);
    });
    run.at(3, [&](Frame&) {
        seen.push_back(ds_grid_width(grid).text() + "x" + ds_grid_height(grid).text() + " " +
                       ds_grid_get(grid, 1, 0).text() + " " + ds_grid_get(grid, 1, 1).text() + " " +
                       ds_grid_get(grid, 1, 2).text());
        instance_destroy(sorter);
        seen.push_back(ds_exists(grid, 5).text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"2x1", "2x0", "2x3 10 20 30", "0"}));
}

}  // namespace light_depth_test
