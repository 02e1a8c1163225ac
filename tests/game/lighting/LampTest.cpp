// Lamps that follow day and night, through the running game: the living lamp posts and the
// lantern turning into their night forms at full night (and only then), with their settings
// handed over one step later; the street lamps' day and night looks both ways; the lamp-post and
// lantern lights' glows; the hospital lamp's constant presets.
#include "game/lighting/LightingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lamp_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using namespace lightingtest;

// The settings of a light preset, in the order a lamp writes them.
std::string Preset(const Value& p)
{
    // The expected strings below depend on this order: "0.10 4 1 -4 4294901832 270 94 2 2 " reads
    // as wiggle range 0.10, duration 4, strength 1, trigger -4, blend 4294901832, angle 270,
    // sprite 94 and scales 2 and 2. Moving or adding a setting shifts them.
    std::string text;
    for (const Var v :
         {"light_wiggle_range"_v, "toggle_duration"_v, "max_light_strangth"_v, "triger_inst"_v,
          "image_blend"_v, "image_angle"_v, "sprite_index"_v, "image_xscale"_v, "image_yscale"_v})
    {
        // Whole numbers print bare and fractions with two decimals, so 3 gives "3" and 1.5 gives
        // "1.50"; a difference in the third decimal can go unnoticed. The space also follows the
        // last value and is part of the expected text.
        text += of(p)[v].get().text() + " ";
    }
    return text;
}

// Reads the presets through the lamp's own variables, so it works for the day and the night form
// alike. The order of the ids is the order in the text, and the last preset is followed by "| "
// too.
std::string Presets(const Value& lamp, std::initializer_list<Var> ids)
{
    std::string text;
    for (const Var id : ids)
    {
        text += Preset(of(lamp)[id]) + "| ";
    }
    return text;
}

TEST(LivingLamps, DayFormsTurnAtFullNightOnly)
{
    struct Case
    {
        const char* name;
        Obj day, night;
        double level;
        bool turns;
    };
    // The two levels bracket the tolerance of "full night": 0.999995 is short of 1 by 0.000005 and
    // still turns the lamp, 0.9999 is short by 0.0001 and does not.
    const Case cases[] = {
        {"rabbit lamp post at 0.999995", obj_rabbitHouse_lampPost_day,
         obj_rabbitHouse_lampPost_night, 0.999995, true},
        {"rabbit lamp post at 0.9999", obj_rabbitHouse_lampPost_day, obj_rabbitHouse_lampPost_night,
         0.9999, false},
        {"pet store lamp post at 1", obj_petStore_lampPost_day, obj_petStore_lampPost_night, 1,
         true},
        {"pet store lamp post by day", obj_petStore_lampPost_day, obj_petStore_lampPost_night, 0,
         false},
        {"lantern at 0.999995", obj_rabbitHouse_lantern_1, obj_rabbitHouse_lantern_1_night,
         0.999995, true},
        {"lantern at 0.9999", obj_rabbitHouse_lantern_1, obj_rabbitHouse_lantern_1_night, 0.9999,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        GameRun run;
        run.place(obj_light_manager, 0, 0, "Instances_light").place(c.day, 400, 900).frames(3);
        run.at(
            1, [&](Frame&) { SetDarkness(c.level, c.level); }, When::BeginStep);
        // The night stays once it has come, whatever the level does.
        run.at(
            2, [&](Frame&) { SetDarkness(0.5, 0.5); }, When::BeginStep);
        // Counting at End Step, after the lamps have stepped, puts the turn into the frame that
        // set the level: the first of the three entries must already show the night form.
        run.every(
            [&](Frame&) {
                seen.push_back(instance_number(c.day).text() + " " +
                               instance_number(c.night).text() + " " +
                               instance_number(obj_light_preset).text() + " " +
                               instance_number(obj_light_glow_standard).text());
            },
            When::EndStep);
        const GameResult result = run.start();
        // An ASSERT leaves the whole test, so a run that fails here also skips the cases after it;
        // the EXPECT below lets the loop go on.
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // The lantern has a main and a floor preset, the lamp posts a ray preset as well, with one
        // glow for each preset. The same count is expected before and after the turn, so the night
        // form must not add its presets to a set left behind by the day form.
        const std::string presets = c.day == obj_rabbitHouse_lantern_1 ? "2" : "3";
        const std::string form = c.turns ? "0 1 " : "1 0 ";
        // A rabbit lamp post that turns gives "0 1 3 3" in all three frames, a lantern that stays
        // gives "1 0 2 2". Frame 3 still expects the night form although the level fell to 0.5 in
        // frame 2.
        EXPECT_EQ(seen, std::vector<std::string>(3, form + presets + " " + presets));
    }
}

TEST(LivingLamps, TheNightFormShowsItsOwnSettingsForOneStepThenTheHandedOverOnes)
{
    struct Case
    {
        const char* name;
        Obj day, night;
        // An initializer_list does not own its elements. The lists live as long as the array below
        // because they are written inside its braces; a Case given a new list by assignment would
        // be left pointing at a dead one.
        std::initializer_list<Var> presets;
        double dayStrength;  // written on the day form after its Create (as a room would)
        std::string atTurn, afterAlarm;
    };
    // In the first case strength goes from 1 to the 0.5 written on the day form, the main scale
    // from 2 to 3 and the ray's y scale from 1 to 1.50, while the blend stays the night form's
    // own. The lantern's floor light has a fifth of the main strength: 0.7 gives 0.14, then 0.5
    // gives 0.10.
    const Case cases[] = {
        {"rabbit lamp post",
         obj_rabbitHouse_lampPost_day,
         obj_rabbitHouse_lampPost_night,
         {"mainGlow"_v, "rayGlow"_v, "floorGlow"_v},
         0.5,
         "0.10 4 1 -4 4294901832 270 94 2 2 | 0.10 4 1 -4 4294901832 270 73 1 1 | "
         "0.10 4 1 -4 4294901832 0 574 1 1 | ",
         "0.04 4 0.50 -4 4294901832 270 94 3 3 | 0.04 4 0.50 -4 4294901832 270 73 1 1.50 | "
         "0.04 4 0.50 -4 4294901832 0 574 1.50 1.50 | "},
        {"pet store lamp post",
         obj_petStore_lampPost_day,
         obj_petStore_lampPost_night,
         {"mainGlow"_v, "rayGlow"_v, "floorGlow"_v},
         0.6,
         "0.10 4 1 -4 4286880000 270 94 2.40 2.40 | 0.10 4 1 -4 4286880000 270 73 1 1.20 | "
         "0.10 4 1 -4 4286880000 0 574 1.20 1.20 | ",
         "0.04 4 0.60 -4 4286880000 270 94 2 2 | 0.04 4 0.60 -4 4286880000 270 73 1 1 | "
         "0.04 4 0.60 -4 4286880000 0 574 1 1 | "},
        {"lantern set to 0.5",
         obj_rabbitHouse_lantern_1,
         obj_rabbitHouse_lantern_1_night,
         {"mainGlow"_v, "floorGlow"_v},
         0.5,
         "0.10 4 0.70 -4 4293943184 270 386 2.10 2.10 | 0.10 4 0.14 -4 4293943184 0 574 0.70 0.70 "
         "| ",
         "0.04 4 0.50 -4 4293943184 270 386 2.10 2.10 | 0.04 4 0.10 -4 4293943184 0 574 0.70 0.70 "
         "| "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        GameRun run;
        run.place(obj_light_manager, 0, 0, "Instances_light").frames(3);
        run.at(
            1,
            [&](Frame&) {
                // Made here and not placed in the room, so that the strength can be written after
                // Create but before the lamp's first step, in which it already turns.
                const Value day = instance_create_layer(400, 900, "Instances_obj", c.day);
                of(day)["max_light_strangth"_v] = c.dayStrength;
                SetDarkness(1, 1);
            },
            When::BeginStep);
        run.every(
            [&](Frame&) {
                // Nothing is recorded while there is no night form. A turn one frame late would
                // leave two entries in place of three and fail the comparison.
                if (instance_exists(c.night).truthy())
                {
                    seen.push_back(Presets(instance_find(c.night, 0), c.presets));
                }
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, (std::vector<std::string>{c.atTurn, c.afterAlarm, c.afterAlarm}));
    }
}

TEST(LivingLamps, DayFormsSetUpTheirPresetsFromTheirSettings)
{
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light");
    run.at(
        1,
        [&](Frame&) {
            const Value lamp =
                instance_create_layer(400, 900, "Instances_obj", obj_rabbitHouse_lampPost_day);
            // Read right after creation, before any step, so these values must come from the
            // Create event alone.
            seen.push_back(Presets(lamp, {"mainGlow"_v, "rayGlow"_v, "floorGlow"_v}));
            const Target main = of(of(lamp)["mainGlow"_v]);
            const Target ray = of(of(lamp)["rayGlow"_v]);
            const Target floor = of(of(lamp)["floorGlow"_v]);
            // The lamp's base is at y 900: the main light sits 311 above it (589), the ray 325
            // above it (575) and the floor light on the base line itself.
            seen.push_back(main["y"_v].get().text() + " " + ray["y"_v].get().text() + " " +
                           floor["y"_v].get().text());
            const Value hospital =
                instance_create_layer(1000, 900, "Instances_obj", obj_humanHospital_lamp);
            seen.push_back(Presets(hospital, {"mainGlow"_v, "rayGlow"_v, "floorGlow"_v}));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "0.02 4 0.50 -4 4282869682 270 94 3 3 | 0.02 4 0.50 -4 4282869682 270 73 1 "
                        "1.50 | 0.02 4 0.50 -4 4282869682 0 574 1.50 1.50 | ",
                        "589 575 900",
                        "0.04 4 0.60 -4 4211058797 270 94 2 2 | 0.04 4 0.60 -4 4211058797 270 73 1 "
                        "1 | 0.04 4 0.60 -4 4211058797 0 574 1 1 | ",
                    }));
}

// The street lamps read the level anew every step: frame 1 at 0.999995 (full night), frame 2 at
// 0.9999, frame 3 at full night again. The lamp post stands in front of the darkness so that its
// head can be read back: sprite 700 is violet (0xC8, 0x50, 0xC8), 632 red (0xE6, 0x3C, 0x3C).
TEST(StreetLamps, LooksFollowTheLevelBothWays)
{
    // One level for each frame. Frame numbers start at 1, hence the index minus 1 below; asking
    // for more frames than there are levels would read past the end.
    const double levels[] = {0.999995, 0.9999, 1};
    std::vector<std::string> seen;
    std::vector<int> heads;
    Value little, fish, light;
    GameRun run;
    DarkRoom(run).frames(3);
    run.place(obj_lamppost, 1200, 900, "Instances_gui");
    run.at(
        1,
        [&](Frame&) {
            little = instance_create_layer(200, 900, "Instances_obj", obj_littleLamp);
            fish = instance_create_layer(600, 900, "Instances_obj", obj_fishVill_lamp);
            of(fish)["light_scale"_v] = 3;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const double level = levels[f.number() - 1];
            SetDarkness(level, level);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const Value lantern = instance_find(obj_rabbitHouse_lantern_light, 0);
            const Value lanternGlow = of(lantern)["glow_id"_v];
            // Taken from the fish lamp's own light_id and not searched by type: the next test has
            // no such lamp and still finds an obj_lamppost_light, so a search could return another
            // lamp's light.
            const Value post = of(fish)["light_id"_v];
            const Value postGlow = of(post)["glow_id"_v];
            const double size = of(post)["image_xscale"_v].get().real();
            const double glowSize = of(postGlow)["image_xscale"_v].get().real();
            // Sizes vary from frame to frame, so they go in as 0 or 1 flags. With light_scale 3
            // the light must lie in 3 to 3.2. At night its glow is exactly half as large; by day
            // the glow's 2.5 to 2.8 can never equal the half, 1.5 to 1.6, so the flag is 0.
            seen.push_back(of(little)["image_index"_v].get().text() + " " +
                           of(fish)["image_index"_v].get().text() + " " +
                           // The light may step before the lamp hands it the scale.
                           (f.number() == 1 ? "-" : std::to_string(size >= 3 && size <= 3.2)) +
                           " " + of(postGlow)["image_blend"_v].get().text() + " " +
                           of(postGlow)["sprite_index"_v].get().text() + " " +
                           of(postGlow)["image_alpha"_v].get().text() + " " +
                           std::to_string(size / 2 == glowSize) + " " +
                           of(lanternGlow)["image_blend"_v].get().text() + " " +
                           of(lanternGlow)["sprite_index"_v].get().text());
        },
        When::EndStep);
    // The red channel is enough to tell the two heads apart, 0xC8 against 0xE6. The pixel is read
    // once the GUI has been drawn, so it shows the sprite of the same frame.
    run.every([&](Frame& f) { heads.push_back(Red(f.surfacePixel(1208, 608))); }, When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // By day the lamp-post light's glow is orange again at 2.5 to 2.8, but keeps sprite 263 and
    // half the light's alpha.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 1 - 16711680 263 0.45 1 255 263",
                        "0 0 1 4235519 263 0.45 0 4235519 263",
                        "1 1 1 16711680 263 0.45 1 255 263",
                    }));
    EXPECT_EQ(heads, (std::vector<int>{0xE6, 0xC8, 0xE6}));
}

// No level is set here, so the lights start by day and have never seen night. That is why the
// glows have sprite 45 and the post's glow alpha 0.50, unlike the day frame of the test above,
// where sprite 263 and alpha 0.45 remain from the night before.
TEST(StreetLamps, ByDayTheLampPostLightsGlowOrange)
{
    constexpr int kFrames = 4;
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").place(obj_lamppost, 600, 900);
    run.place(obj_littleLamp, 200, 900).frames(kFrames);
    run.every(
        [&](Frame&) {
            const Value post = instance_find(obj_lamppost_light, 0);
            const Target glow = of(of(post)["glow_id"_v]);
            const double size = of(post)["image_xscale"_v].get().real();
            const double glowSize = glow["image_xscale"_v].get().real();
            const Value lantern = instance_find(obj_rabbitHouse_lantern_light, 0);
            const Target lanternGlow = of(of(lantern)["glow_id"_v]);
            const double lanternSize = of(lantern)["image_xscale"_v].get().real();
            const double lanternGlowSize = lanternGlow["image_xscale"_v].get().real();
            seen.push_back(
                of(post)["y"_v].get().text() + " " + of(post)["image_alpha"_v].get().text() + " " +
                std::to_string(size >= 5 && size <= 5.2) + " " +
                glow["sprite_index"_v].get().text() + " " + glow["image_blend"_v].get().text() +
                " " + glow["image_alpha"_v].get().text() + " " +
                std::to_string(glowSize >= 2.5 && glowSize <= 2.8) + " " +
                of(lantern)["y"_v].get().text() + " " + of(lantern)["image_alpha"_v].get().text() +
                " " + std::to_string(lanternSize >= 3 && lanternSize <= 3.2) + " " +
                lanternGlow["sprite_index"_v].get().text() + " " +
                std::to_string(lanternGlowSize >= 1.5 && lanternGlowSize <= 1.8));
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Both lamps stand at y 900, and the lights hang 300 and 150 above that, at 600 and 750. The
    // flags stand for sizes that vary, which lets one string serve for every frame.
    EXPECT_EQ(seen,
              std::vector<std::string>(kFrames, "600 0.90 1 45 4235519 0.50 1 750 0.80 1 45 1"));
}

}  // namespace lamp_test

namespace lamp_test
{

// The night forms' skeleton (sprite 755) moves its bone "eye" in its animation "idle": the main
// (and ray) light ride the eye, the floor light slides under it on the lamp's base line.
TEST(LivingLamps, NightFormsCarryTheirLightsOnTheEye)
{
    struct Case
    {
        const char* name;
        Obj night;
        bool ray;
    };
    const Case cases[] = {
        {"rabbit lamp post", obj_rabbitHouse_lampPost_night, true},
        {"pet store lamp post", obj_petStore_lampPost_night, true},
        {"lantern", obj_rabbitHouse_lantern_1_night, false},
    };
    // The end of the test compares the first frame with the last. If the count is changed so that
    // the animation is back at its first pose in the last frame, those checks fail although the
    // lights move.
    constexpr int kFrames = 20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<double> mainX, mainY, rayX, rayY, floorX, floorY;
        std::string animation;
        Value lamp;
        GameRun run;
        run.place(obj_light_manager, 0, 0, "Instances_light").frames(kFrames);
        run.at(
            1,
            [&](Frame&) {
                lamp = instance_create_layer(800, 900, "Instances_obj", c.night);
                // The skeleton functions work on the current instance, so the call has to run
                // inside with(lamp); the loop variable itself is not needed.
                for ([[maybe_unused]] Inst l : with(lamp))
                {
                    animation = skeleton_animation_get().text();
                }
            },
            When::BeginStep);
        run.every(
            [&](Frame&) {
                const Value main = of(lamp)["mainGlow"_v];
                const Value floor = of(lamp)["floorGlow"_v];
                mainX.push_back(Num(main, "x"_v));
                mainY.push_back(Num(main, "y"_v));
                floorX.push_back(Num(floor, "x"_v));
                floorY.push_back(Num(floor, "y"_v));
                // The lantern has no ray preset, so its ray lists stay empty and must only be
                // indexed under the same flag.
                if (c.ray)
                {
                    rayX.push_back(Num(of(lamp)["rayGlow"_v], "x"_v));
                    rayY.push_back(Num(of(lamp)["rayGlow"_v], "y"_v));
                }
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(animation, "idle");
        // Guards the loop and the front() and back() calls below, which need at least one entry.
        ASSERT_EQ(mainX.size(), static_cast<size_t>(kFrames));
        for (size_t i = 0; i < mainX.size(); ++i)
        {
            SCOPED_TRACE(i);
            // Compared exactly, from the first frame on: the floor light takes over the main
            // light's x, while its y stays on the base line however the eye moves.
            EXPECT_EQ(floorX[i], mainX[i]);
            EXPECT_EQ(floorY[i], 900);
            // The first animation update comes after the first End Step.
            if (c.ray && i > 0)
            {
                EXPECT_EQ(rayX[i], mainX[i]);
                EXPECT_EQ(rayY[i], mainY[i]);
            }
        }
        // The eye moves across and up and down with the animation, away from where the presets
        // were made.
        EXPECT_NE(mainX.front(), mainX.back());
        EXPECT_NE(mainY.front(), mainY.back());
        // The flag also picks the lamp's height here: 900 - 311 = 589 for the two posts, 900 - 150
        // = 750 for the lantern. A main light still at that height at the end would not be riding
        // the eye.
        EXPECT_NE(mainY.back(), 900 - (c.ray ? 311 : 150));
    }
}

}  // namespace lamp_test
