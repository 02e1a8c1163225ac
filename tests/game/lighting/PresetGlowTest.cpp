// Light presets and glows through the running game: a preset's strength without a source, eased
// with one (on, off, switched by other values, frozen when the source goes, switched at once
// without a duration), the standard glow's copy of its light, glows ending with their lights
// before anything is drawn, the additive draw of a glow, and the shimmer of the big light.
#include "game/lighting/LightingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace preset_glow_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using namespace lightingtest;

// A code-less type stands in for an activation-link source: it carries activate only.
constexpr Obj kSource = obj_phone;

// Gives the values that decide how an instance is drawn as one line of text. A space follows each
// value, the last included, so a caller can append a further word directly, as the copy test does
// with its 0 or 1. Fractions come out with two decimals, so a comparison of these texts cannot see
// smaller differences.
std::string Looks(const Value& glow)
{
    std::string text;
    for (const Var v : {"sprite_index"_v, "image_angle"_v, "x"_v, "y"_v, "image_xscale"_v,
                        "image_yscale"_v, "image_alpha"_v, "image_blend"_v})
    {
        text += of(glow)[v].get().text() + " ";
    }
    return text;
}

TEST(LightPresets, WithoutASourceAPresetShinesAtItsStrengthAndItsGlowRepeatsIt)
{
    // The glow's alpha is expected to be the light's strength times glow_strangth: 0.6 * 0.47 =
    // 0.282, shown as 0.28, and for the distorted spot light 0.6 * 0.27 = 0.162, shown as 0.16. By
    // default the light's strength is 0, so its glow has alpha 0 while glow_strangth is still
    // 0.47.
    struct Case
    {
        const char* name;
        Obj type;
        double strength;  // -1: the defaults
        // The light holds light_strangth and image_alpha; the glow holds its own image_alpha and
        // then the preset's glow_strangth.
        std::string light, glow;
    };
    const Case cases[] = {
        {"defaults", obj_light_preset, -1, "0 0", "0 0.47"},
        {"0.6", obj_light_preset, 0.6, "0.60 0.60", "0.28 0.47"},
        {"1.4 is held at 1", obj_light_preset, 1.4, "1 1", "0.47 0.47"},
        {"the distorted spot light", obj_sportLight_distorted_384, 0.6, "0.60 0.60", "0.16 0.27"},
    };
    std::vector<std::string> seen;
    std::vector<double> glowAlphas;
    std::vector<Value> presets;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(2);
    // The presets get their strength in the Begin Step of frame 1, ahead of that frame's Step, and
    // are read in the Begin Step of frame 2, so the values seen are those after one full frame.
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value p = instance_create_layer(100, 100, "Instances_light", c.type);
                if (c.strength >= 0)
                {
                    of(p)["max_light_strangth"_v] = c.strength;
                }
                presets.push_back(p);
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (const Value& p : presets)
            {
                const Value glow = of(p)["glow_id"_v];
                seen.push_back(of(p)["light_strangth"_v].get().text() + " " +
                               of(p)["image_alpha"_v].get().text() + " | " +
                               of(glow)["image_alpha"_v].get().text() + " " +
                               of(p)["glow_strangth"_v].get().text());
                glowAlphas.push_back(of(glow)["image_alpha"_v].get().real());
            }
        },
        When::BeginStep);
    // The callbacks run inside start() and write to the locals above through references, so those
    // locals must outlive this call and hold results only after it.
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // This has to stop the test on a mismatch, because the lines below index seen by case.
    // glowAlphas grows in the same loop as seen, so its entries 1 and 3 are covered too.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i], cases[i].light + " | " + cases[i].glow);
    }
    // The texts above are rounded to two decimals and would take 0.284 for 0.28; the raw numbers
    // pin the product itself.
    EXPECT_NEAR(glowAlphas[1], 0.282, 1e-6);
    EXPECT_NEAR(glowAlphas[3], 0.162, 1e-6);
}

TEST(LightPresets, TheStandardGlowCopiesItsLightEveryEndStep)
{
    std::vector<std::string> seen;
    Value preset;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(2);
    run.at(
        1,
        [&](Frame&) {
            // The glow exists as soon as this call returns, since glow_id is read a few lines
            // below. The values set from here on are therefore changed after the glow's creation
            // and can reach it only by a later copy.
            preset = instance_create_layer(300, 200, "Instances_light", obj_light_preset);
            const Target p = of(preset);
            p["sprite_index"_v] = kLightSprite;
            p["image_xscale"_v] = 2;
            p["image_yscale"_v] = 3;
            p["image_angle"_v] = 45;
            p["image_blend"_v] = 0x0080FF;
            p["max_light_strangth"_v] = 0.8;
            seen.push_back(of(p["glow_id"_v])["target_id"_v].get() == preset ? "mine" : "other");
        },
        When::BeginStep);
    // A new glow strength and a new place reach the glow in the same frame's End Step.
    run.at(
        2,
        [&](Frame&) {
            of(preset)["glow_strangth"_v] = 0.25;
            of(preset)["x"_v] = 500;
        },
        When::BeginStep);
    // Draw GUI End comes after End Step, so each entry shows the glow after that frame's copy.
    // With two frames and the "mine" pushed at creation, seen ends with three entries.
    run.every(
        [&](Frame&) {
            const Value glow = of(preset)["glow_id"_v];
            // The animation frame is compared with the preset's own instead of a fixed number, so
            // the check does not depend on how fast the sprite animates.
            const bool sameFrame =
                of(glow)["image_index"_v].get() == of(preset)["image_index"_v].get();
            seen.push_back(Looks(glow) + std::to_string(sameFrame));
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Each scale of the glow is 0.1 above its light's: 2 gives 2.10 and 3 gives 3.10. The alpha is
    // 0.8 * 0.47 = 0.376, shown as 0.38, and after the change 0.8 * 0.25 = 0.20. The blend
    // 0x0080FF is 33023 in decimal.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "mine",
                        "94 45 300 200 2.10 3.10 0.38 33023 1",
                        "94 45 500 200 2.10 3.10 0.20 33023 1",
                    }));
}

// Presets tied to a source: strengths after each of their steps, toggle_duration 4, no flicker.
TEST(LightPresets, WithASourceAPresetEasesOnAndOff)
{
    struct Case
    {
        const char* name;
        double startStrength;
        double activate;  // the source's activate, from the first step
        double duration;
        int removeSourceAfter;  // steps; 0: never
        std::vector<std::string> strengths;
    };
    // Each step covers 1 / duration of the way still left. With 4, a light going on from 0 reaches
    // 0.25, then 0.25 + 0.75 / 4 = 0.4375, and one going off from 1 keeps three quarters each
    // time: 0.75, 0.5625, 0.421875. Without its source the light stays at the last value, here
    // 0.4375.
    const Case cases[] = {
        {"switched on", 0, 1, 4, 0, {"0.25", "0.44", "0.58", "0.68"}},
        {"switched off from 1", 1, 0, 4, 0, {"0.75", "0.56", "0.42", "0.32"}},
        {"activate 2 counts as off", 1, 2, 4, 0, {"0.75", "0.56", "0.42", "0.32"}},
        {"activate 0.5 counts as off", 1, 0.5, 4, 0, {"0.75", "0.56", "0.42", "0.32"}},
        {"true within the tolerance is on", 0, 1.000001, 4, 0, {"0.25", "0.44", "0.58", "0.68"}},
        {"the source goes halfway", 0, 1, 4, 2, {"0.25", "0.44", "0.44", "0.44"}},
        {"no duration switches at once", 0, 1, 0, 0, {"1", "1", "1", "1"}},
    };
    constexpr int kSteps = 4;
    std::vector<Value> presets, sources;
    // One list per case is made up front, because the End Step callback appends to seen[i] by
    // index.
    std::vector<std::vector<std::string>> seen(std::size(cases));
    std::vector<double> exact;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value source = instance_create_layer(0, 0, "Instances_obj", kSource);
                of(source)["activate"_v] = c.activate;
                const Value p =
                    instance_create_layer(100, 100, "Instances_light", obj_light_preset);
                of(p)["max_light_strangth"_v] = 1;
                of(p)["toggle_duration"_v] = c.duration;
                of(p)["triger_inst"_v] = source;
                of(p)["light_strangth"_v] = c.startStrength;
                sources.push_back(source);
                presets.push_back(p);
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                seen[i].push_back(of(presets[i])["image_alpha"_v].get().text());
                // The presets are made in frame 1, so the frame number equals the steps they have
                // taken, and 0 matches no frame. The strength is recorded before the source is
                // destroyed, so the first step without a source is the one after: with 2, that is
                // the third entry.
                if (cases[i].removeSourceAfter == f.number())
                {
                    instance_destroy(sources[i]);
                }
            }
            exact.push_back(of(presets[0])["light_strangth"_v].get().real());
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i], cases[i].strengths);
    }
    // Exact comparison works here because quarters of these values are exact in binary; 0.68359375
    // is 175 / 256.
    EXPECT_EQ(exact, (std::vector<double>{0.25, 0.4375, 0.578125, 0.68359375}));
}

TEST(LightPresets, AFlickeringPresetJoltsByTheOuterTenthOfItsRange)
{
    constexpr int kSteps = 40;
    std::vector<double> alphas;
    Value preset;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            // A fixed seed, set before the preset exists, makes the series of jolts the same in
            // each run.
            random_set_seed(11);
            preset = instance_create_layer(100, 100, "Instances_light", obj_light_preset);
            of(preset)["max_light_strangth"_v] = 0.5;
            of(preset)["light_wiggle_range"_v] = 0.1;
        },
        When::BeginStep);
    run.every([&](Frame&) { alphas.push_back(Num(preset, "image_alpha"_v)); }, When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    int steady = 0;
    // With a strength of 0.5 and a range of 0.1, a jolt moves the alpha by 0.09 to 0.1 either way.
    // That leaves three allowed bands: 0.5 itself, 0.4 to 0.41 and 0.59 to 0.6. A value such as
    // 0.45 fails, and the upper band shows that a jolt may pass max_light_strangth.
    for (const double a : alphas)
    {
        const bool calm = std::abs(a - 0.5) < 1e-6;
        const bool down = a >= 0.4 - 1e-6 && a <= 0.41 + 1e-6;
        const bool up = a >= 0.59 - 1e-6 && a <= 0.6 + 1e-6;
        EXPECT_TRUE(calm || down || up) << a;
        steady += calm;
    }
    // At least 24 of the 40 steps must be calm and at least one must jolt. If no alpha was
    // recorded, steady stays 0 and the first check fails.
    EXPECT_GE(steady, kSteps * 6 / 10);
    EXPECT_LT(steady, kSteps);
}

TEST(Glows, AGlowEndsWithItsLightBeforeAnythingIsDrawn)
{
    std::vector<std::string> seen;
    Value preset, flower, keeper;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(2);
    run.at(
        1,
        [&](Frame&) {
            preset = instance_create_layer(100, 100, "Instances_light", obj_light_preset);
            flower = instance_create_layer(200, 200, "Instances_light", obj_bloodFlower_light);
            // The third light is kept as a control: its glow must survive when the other two go,
            // which shows that a glow is tied to its own light. These lights name their glow in
            // glow, where the presets use glow_id.
            keeper = instance_create_layer(300, 300, "Instances_light", obj_nightFlower_light);
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            instance_destroy(preset);
            instance_destroy(flower);
            // The kept light moves; its glow follows at End Step.
            of(keeper)["x"_v] = 350;
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            const Value glow = of(keeper)["glow"_v];
            seen.push_back(instance_number(obj_light_glow_standard).text() + " " +
                           instance_number(obj_light_glow).text() + " " +
                           of(glow)["x"_v].get().text() + " " +
                           of(glow)["image_blend"_v].get().text() + " " +
                           of(glow)["image_alpha"_v].get().text() + " " +
                           of(glow)["image_xscale"_v].get().text() + " " +
                           of(glow)["sprite_index"_v].get().text());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // In frame 1 the preset has the one standard glow, and the flower and the keeper have the two
    // others. In frame 2 only the keeper's is left, already at the new x of 350.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 2 300 16711680 0.70 1.20 263",
                                              "0 1 350 16711680 0.70 1.20 263"}));
}

TEST(Glows, AGlowBrightensTheSceneAdditively)
{
    // Sprite 0 is a red box (0xE6, 0x3C, 0x3C) inside a darker frame; a glow of it at alpha 0.5
    // over the grey ground adds half its colour. No darkness here.
    uint32_t pixel = 0;
    GameRun run;
    run.room(SceneRoom());
    run.at(
        1,
        [&](Frame&) {
            // The glow needs a living target, since a glow ends with the light it belongs to. The
            // owner stands at the same place, so following it would not move the glow.
            const Value owner = instance_create_layer(400, 400, "Instances_obj", obj_phone);
            const Value glow = instance_create_layer(400, 400, "Instances_light", obj_light_glow);
            of(glow)["target_id"_v] = owner;
            of(glow)["sprite_index"_v] = 0;
            of(glow)["image_xscale"_v] = 4;
            of(glow)["image_yscale"_v] = 4;
            of(glow)["image_alpha"_v] = 0.5;
        },
        When::BeginStep);
    // The point lies 32 pixels from the glow's position on both axes, which at scale 4 is 8 sprite
    // pixels, inside the red box.
    run.at(
        1, [&](Frame& f) { pixel = f.surfacePixel(432, 432); }, When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Additive drawing gives 128 + 115 = 243 in red and 128 + 30 = 158 in green. Ordinary alpha
    // blending would halve the ground first and give 179 and 94, far outside the tolerance of 2,
    // which leaves room for rounding. Neither sum reaches 255, so no clamping hides an error.
    EXPECT_NEAR(Red(pixel), 0x80 + 0xE6 / 2, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x80 + 0x3C / 2, 2);
}

TEST(LightPresets, TheBigLightShimmersBetween4And41)
{
    constexpr int kSteps = 5;
    std::vector<std::pair<double, double>> scales;
    Value big;
    GameRun run;
    run.frames(kSteps);
    run.at(
        1, [&](Frame&) { big = instance_create_layer(0, 0, "Instances_light", obj_light_big); },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            scales.push_back({Num(big, "image_xscale"_v), Num(big, "image_yscale"_v)});
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The bounds are 4 and 4.1. The two scales must match exactly, so the light keeps its
    // proportions while it shimmers.
    for (const auto& [x, y] : scales)
    {
        EXPECT_GE(x, 4 - 1e-6);
        EXPECT_LE(x, 4.1 + 1e-6);
        EXPECT_EQ(x, y);
    }
    // A light stuck at one scale would pass the range checks above; this comparison of the first
    // and last steps is what demands a change.
    EXPECT_NE(scales.front().first, scales.back().first);
}

}  // namespace preset_glow_test
