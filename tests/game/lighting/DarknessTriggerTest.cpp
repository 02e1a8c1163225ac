// What changes the darkness and what follows it, through the running game: the darkness adder
// and trigger (one-shot and re-armable), the dark fog, the house lamps and candles on their
// switches, the water managers and the fringe flash, and the night vegetation.
#include "game/lighting/LightingScene.h"
#include "game/player/PlayerStage.h"

#include "Files/Graphics/Surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace darkness_trigger_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using namespace lightingtest;

// A code-less type stands in for activation-link sources.
constexpr Obj kSource = obj_phone;

// Each case: the target at the start, the trigger's kind and amount, and the switch per step; the
// darkness target is read after each step (the light manager clamps it in the Draw that follows).
TEST(DarknessTriggers, AddersAndTriggersChangeTheTargetOncePerSwitch)
{
    // Adder is an obj_shadowAdd that carries its own switch; OneShot and Rearmable are both
    // obj_shadow_triger driven by a separate source, and differ only in activate_once.
    enum class Kind
    {
        Adder,
        OneShot,
        Rearmable,
    };
    struct Case
    {
        const char* name;
        Kind kind;
        double target, amount;
        // One frame runs per entry, so this list sets the length of the run and must be as long as
        // after.
        std::vector<double> switches;    // activate of the source, step by step (-1: unset)
        std::vector<std::string> after;  // the target after each step
        // Whether the trigger instance still exists at the End Step of the last frame: a one-shot
        // that fired is gone, while one that never saw its switch on, or is re-armable, stays.
        bool triggerLeft;
    };
    // Two cases pass 1 on purpose. The one-shot goes 0.9 + 0.2 = 1.10, then reads 1 once the Draw
    // has clamped it. The re-armable one goes to 1.10, is clamped to 1, and gives back its 0.2
    // from there, ending at 0.80 rather than 0.90. In the last case neither 2 nor 0.5 counts as
    // on.
    const Case cases[] = {
        {"an adder switched on once",
         Kind::Adder,
         0.7,
         0.2,
         {-1, 0, 1, 1, 0, 1},
         {"0.70", "0.70", "0.90", "0.90", "0.90", "0.90"},
         true},
        {"a one-shot trigger past 1",
         Kind::OneShot,
         0.9,
         0.2,
         {0, 1, 1},
         {"0.90", "1.10", "1"},
         false},
        {"a lightening trigger", Kind::OneShot, 0.7, -0.4, {1, 0}, {"0.30", "0.30"}, false},
        {"re-armable on, off, on",
         Kind::Rearmable,
         0.5,
         0.2,
         {1, 1, 0, 0, 1, 1},
         {"0.70", "0.70", "0.50", "0.50", "0.70", "0.70"},
         true},
        {"re-armable at the top loses what the clamp cut",
         Kind::Rearmable,
         0.9,
         0.2,
         {1, 0},
         {"1.10", "0.80"},
         true},
        {"activate 2 is not on", Kind::OneShot, 0.5, 0.2, {2, 0.5}, {"0.50", "0.50"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int steps = static_cast<int>(c.switches.size());
        std::vector<std::string> seen;
        Value source, trigger;
        GameRun run;
        // The light manager is placed in the room, so it is already there when the frame 1 setup
        // writes the starting darkness.
        run.place(obj_light_manager, 0, 0, "Instances_light").frames(steps);
        run.at(
            1,
            [&](Frame&) {
                SetDarkness(0, c.target);
                if (c.kind == Kind::Adder)
                {
                    trigger = instance_create_layer(0, 0, "Instances_obj", obj_shadowAdd);
                    // The adder is its own switch: pointing source at it lets the per-step handler
                    // below drive the three kinds alike.
                    source = trigger;
                }
                else
                {
                    source = instance_create_layer(0, 0, "Instances_obj", kSource);
                    // The source type has no code to set activate, so it gets a value here before
                    // the trigger is pointed at it.
                    of(source)["activate"_v] = 0;
                    trigger = instance_create_layer(0, 0, "Instances_obj", obj_shadow_triger);
                    of(trigger)["triger_inst"_v] = source;
                    // True makes the trigger fire once and go; false makes it add on switching on
                    // and take the amount back on switching off, as 0.70, 0.70, 0.50, 0.50 in the
                    // table shows.
                    of(trigger)["activate_once"_v] = c.kind == Kind::OneShot;
                }
                of(trigger)["target_shadow_alpha_add"_v] = c.amount;
            },
            When::BeginStep);
        // This also runs in frame 1 and writes through source, so it relies on the setup above
        // having run first in the same Begin Step.
        run.every(
            [&](Frame& f) {
                // Frames count from 1, so frame 1 takes switches[0].
                const double s = c.switches[static_cast<size_t>(f.number() - 1)];
                // A -1 writes nothing, which leaves the adder with the activate it was created
                // with; the first adder step checks that this does not count as on.
                if (s >= 0)
                {
                    of(source)["activate"_v] = s;
                }
            },
            When::BeginStep);
        // Read at End Step, after the triggers have acted and before the Draw clamps the target.
        // Read after the Draw, the 1.10 values could not be seen.
        run.every(
            [&](Frame&) {
                // Kept as text, which shows two decimals, or none for a whole number ("0.90",
                // "1"), so sums such as 0.7 + 0.2 compare without rounding noise.
                seen.push_back(of(obj_light_manager)["target_shadow_alpha"_v].get().text());
            },
            When::EndStep);
        bool left = false;
        run.at(
            steps, [&](Frame&) { left = instance_exists(trigger).truthy(); }, When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, c.after);
        EXPECT_EQ(left, c.triggerLeft);
    }
}

// The switch is on from frame 1 but no light manager exists until frame 2. The trigger must
// survive the wait and then still apply its amount, instead of spending itself on nothing.
TEST(DarknessTriggers, WithoutALightManagerATriggerWaitsForOne)
{
    std::vector<std::string> seen;
    Value trigger;
    GameRun run;
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            const Value source = instance_create_layer(0, 0, "Instances_obj", kSource);
            of(source)["activate"_v] = 1;
            trigger = instance_create_layer(0, 0, "Instances_obj", obj_shadow_triger);
            of(trigger)["triger_inst"_v] = source;
            of(trigger)["target_shadow_alpha_add"_v] = 0.3;
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        seen.push_back(instance_exists(trigger).text());
        // The trigger is checked before the manager is created, so the first entry shows it
        // waiting. The 0.5 is written after creation and so replaces whatever target the manager
        // started with.
        const Value m = instance_create_layer(0, 0, "Instances_light", obj_light_manager);
        of(m)["target_shadow_alpha"_v] = 0.5;
    });
    run.at(3, [&](Frame&) {
        seen.push_back(instance_exists(trigger).text() + " " +
                       of(obj_light_manager)["target_shadow_alpha"_v].get().text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // By frame 3 the trigger has added its amount, 0.5 + 0.3 = 0.80, and is gone. activate_once
    // was not set here, so this also pins firing once as the default.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "0 0.80"}));
}

// Inside the fog the alpha loses an eighth of itself per frame: from 0.5 to 0.4375, then to about
// 0.383. The player stays in for kFrames frames and is moved out for the last two.
TEST(DarkFog, TheFogClearsWhileThePlayerIsInsideIt)
{
    constexpr int kFrames = 4;
    std::vector<double> alphas;
    Value fog, player;
    GameRun run;
    run.frames(kFrames + 2);
    run.at(
        1,
        [&](Frame&) {
            fog = instance_create_layer(100, 100, "Instances_obj", obj_darkFog);
            player = playertest::MakeGamePlayer(110, 110);
            // The player's collision mask is sprite 0's, whatever sprite it shows, so the overlap
            // with the fog does not hang on the player's animation.
            of(player)["mask_index"_v] = 0;
        },
        When::BeginStep);
    // Frame 5, whose alpha is alphas[4]. Moving the player in Begin Step means the fog already
    // finds it outside in that frame: about 0.293 rises to 0.319.
    run.at(
        kFrames + 1, [&](Frame&) { of(player)["x"_v] = 900; }, When::BeginStep);
    run.every([&](Frame&) { alphas.push_back(Num(fog, "image_alpha"_v)); }, When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Must stop the test on failure, since the checks below index into alphas.
    ASSERT_EQ(alphas.size(), static_cast<size_t>(kFrames + 2));
    EXPECT_NEAR(alphas[0], 0.4375, 1e-6);
    EXPECT_NEAR(alphas[1], 0.4375 * 7 / 8, 1e-6);
    // Outside again: back towards 0.5 by an eighth of the remainder.
    EXPECT_NEAR(alphas[4], alphas[3] + (0.5 - alphas[3]) / 8, 1e-6);
}

// Two candles burn side by side: the short one has no switch and must stay the same throughout,
// while the tall one follows the source off and on again. Each step is packed into one line of
// text.
TEST(HouseLamps, CandlesBurnAndGoOutWithTheirSwitch)
{
    constexpr int kSteps = 6;
    std::vector<std::string> seen;
    std::vector<double> brightness;
    Value candle, tall, source, flame;
    GameRun run;
    run.frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            // Seeded so that the random part of the flicker is the same on each run.
            random_set_seed(2);
            candle = instance_create_layer(300, 500, "Instances_obj", obj_humanHouse_candle_1);
            tall = instance_create_layer(600, 500, "Instances_obj", obj_humanHouse_candle_3);
            source = instance_create_layer(0, 0, "Instances_obj", kSource);
            of(source)["activate"_v] = 1;
            of(tall)["triger_inst"_v] = source;
        },
        When::BeginStep);
    // Off at the 4th step, on again at the 6th.
    run.at(
        4, [&](Frame&) { of(source)["activate"_v] = 0; }, When::BeginStep);
    // Relighting starts a new flame while the stopped one is still burning out, which is why the
    // last count of glows is 3 and not 2.
    run.at(
        6, [&](Frame&) { of(source)["activate"_v] = 1; }, When::BeginStep);
    run.every(
        [&](Frame&) {
            const Value light = of(candle)["light_main"_v];
            const Value tallLight = of(tall)["light_main"_v];
            const Value tallFlame = of(tall)["ef_inst"_v];
            brightness.push_back(Num(tallLight, "image_alpha"_v));
            const Value f = of(candle)["ef_inst"_v];
            // In order: the short candle's light y, flame y, target alpha and wiggle range; then
            // the tall one's light y, whether it has a flame, and its target alpha; last, the glow
            // effects alive. Both candles stand at y 500, so their lights hang 130 and 60 above
            // them.
            seen.push_back(of(light)["y"_v].get().text() + " " + of(f)["y"_v].get().text() + " " +
                           of(light)["target_alpha"_v].get().text() + " " +
                           of(light)["alpha_wiggle_range"_v].get().text() + " " +
                           of(tallLight)["y"_v].get().text() + " " +
                           std::to_string(tallFlame != Value(noone)) + " " +
                           of(tallLight)["target_alpha"_v].get().text() + " " +
                           instance_number(obj_effect_caldle_glow).text());
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "370 370 1 0.10 440 1 1 2",
                        "370 370 1 0.10 440 1 1 2",
                        "370 370 1 0.10 440 1 1 2",
                        // The stopped flame burns out later (86 steps).
                        "370 370 1 0.10 440 0 0 2",
                        "370 370 1 0.10 440 0 0 2",
                        "370 370 1 0.10 440 1 1 3",
                    }));
    // Dark, the light falls by a quarter a step, without flicker (the light may step before its
    // candle, so the switch reaches it a step later).
    EXPECT_NEAR(brightness[4], brightness[3] * 0.75, 1e-6);
    // Flicker is added around the target alpha, so a light with target 1 could leave the range;
    // the alpha shown must not.
    for (const double b : brightness)
    {
        EXPECT_GE(b, 0);
        EXPECT_LE(b, 1);
    }
}

// The lamp owns three lights: one turned up, one turned down and a round one at double scale. The
// up and down lights get half the strength as their target, so 1.5 gives 0.75, 0.75 and 1.50.
TEST(HouseLamps, TheChairLampThrowsItsLightUpDownAndAround)
{
    struct Case
    {
        const char* name;
        // A strength of -1 leaves both variables at the lamp's own defaults.
        double strength, wiggle;
        std::string lights;
    };
    const Case cases[] = {
        {"the defaults stay dark", -1, -1, "90 -90 2 | 0 0 0"},
        {"lit at 1", 1, 0.2, "90 -90 2 | 0.50 0.50 1"},
        {"lit at 1.5", 1.5, 0, "90 -90 2 | 0.75 0.75 1.50"},
    };
    // Enough steps for brightness to settle. At a fall of a quarter per step, as the candles show,
    // a light starting at 1 needs 25 steps to drop below 0.001.
    constexpr int kSteps = 30;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string seen;
        std::vector<double> mains, tops;
        Value lamp;
        GameRun run;
        run.frames(kSteps);
        run.at(
            1,
            [&](Frame&) {
                lamp =
                    instance_create_layer(400, 600, "Instances_obj", obj_humanHouse_chair_2_lamp);
                // Written after the lamp's Create and before its first Step, so the lamp's first
                // update already uses these values.
                if (c.strength >= 0)
                {
                    of(lamp)["light_strangth"_v] = c.strength;
                    of(lamp)["light_wiggle_range"_v] = c.wiggle;
                }
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                const Target top = of(of(lamp)["light_top"_v]);
                const Target bot = of(of(lamp)["light_bot"_v]);
                const Target main = of(of(lamp)["light_main"_v]);
                mains.push_back(main["image_alpha"_v].get().real());
                tops.push_back(top["image_alpha"_v].get().real());
                if (f.number() == kSteps)
                {
                    seen = top["image_angle"_v].get().text() + " " +
                           bot["image_angle"_v].get().text() + " " +
                           main["image_xscale"_v].get().text() + " | " +
                           top["target_alpha"_v].get().text() + " " +
                           bot["target_alpha"_v].get().text() + " " +
                           main["target_alpha"_v].get().text() + " " + top["y"_v].get().text();
                }
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // The 360 is the top light's y, 240 above the lamp at 600; it is the same in each case, so
        // the table leaves it out.
        EXPECT_EQ(seen, c.lights + " 360");
        for (const double m : mains)
        {
            EXPECT_GE(m, 0);
            EXPECT_LE(m, 1);
        }
        // The target stays at 1.50 while the alpha shown stops at 1. With no wiggle in this case
        // the last value can be compared exactly.
        if (c.strength == 1.5)
        {
            EXPECT_DOUBLE_EQ(mains.back(), 1);
        }
        if (c.strength < 0)
        {
            // Its lights start towards 1 for the step before the lamp first writes 0.
            EXPECT_LT(mains.back(), 0.001);
        }
    }
}

// The first room has both water layers and is read at the end of frame 1; the run then moves to a
// room with a water manager but no water layers, where the check is that the run stays clean.
TEST(ScreenEffects, TheWaterManagersSetUpTheirLayers)
{
    std::vector<std::string> seen;
    wadgen::GameRoom room = SceneRoom();
    room.layers.push_back({"Tiles_water", 350});
    room.layers.push_back({"Tiles_underWater", 360});
    GameRun run;
    run.room(room).place(obj_water_manager, 0, 0).place(obj_underWater_manager, 0, 0).frames(2);
    // A room without the layers waves nothing and raises nothing.
    wadgen::GameRoom bare = SceneRoom("room_test_bare");
    // Only the water manager is put here; the underwater one is met in the first room alone.
    bare.instances.push_back({obj_water_manager.index, 0, 0});
    run.addRoom(bare);
    run.at(
        1,
        [&](Frame&) {
            for (const Var v : {"__waveShader"_v, "__layerSurf"_v, "__waveShader_underWater"_v,
                                "__layerSurf_underWater"_v})
            {
                seen.push_back(global[v].get().text());
            }
            // Two flags side by side: a shader uniform handle of -1 means not found, so "11" says
            // both uniforms were found.
            seen.push_back(std::to_string(global["__uTime"_v].get() != Value(-1)) +
                           std::to_string(global["__uTexel_underWater"_v].get() != Value(-1)));
            const Value water = layer_get_id("Tiles_water");
            // Shows that the manager hooked its wave function to the water layer itself, not
            // merely that it stored one.
            seen.push_back(std::to_string(call(BuiltinFn<"layer_get_script_begin">(), water) ==
                                          global["tile_layer_wave_begin"_v].get()));
            // The room change comes into effect after this frame, leaving frame 2 to run in the
            // bare room.
            room_goto(asset_get_index("room_test_bare"));
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "-1", "7", "-1", "11", "1"}));
}

// The strength has to fall from one draw to the next, so counting the falls counts the draws; a
// flash stuck at one strength would be counted once.
TEST(ScreenEffects, AFringeFlashDraws50TimesAndGoes)
{
    constexpr int kFrames = 52;
    int drawn = 0;
    int goneAt = 0;
    // Just above the first strength expected, so that the first draw also counts as a fall.
    double last = 0.05 + 0.001;
    Value flash;
    GameRun run;
    run.frames(kFrames);
    run.at(
        1,
        [&](Frame&) {
            flash = instance_create_layer(0, 0, "Instances_gui", obj_shader_sceneFringe_creater);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            if (!instance_exists(flash).truthy())
            {
                // Keeps the first frame without the flash; later frames must not overwrite it.
                goneAt = goneAt == 0 ? f.number() : goneAt;
                return;
            }
            const double now = Num(flash, "ef_strangth"_v);
            drawn += now < last;
            last = now;
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Falls in frames 1 to 50 and an absence first seen in frame 51: the flash goes right after
    // its last draw. The run lasts 52 frames so that a late removal shows as a wrong number.
    EXPECT_EQ(drawn, 50);
    EXPECT_EQ(goneAt, 51);
}

// The flower and the grass are followed step by step for the change of sprite; the coral and the
// tall grass are only asked which night sprite they chose.
TEST(NightVegetation, PlantsTakeTheirNightLookAtFullNightForGood)
{
    struct Case
    {
        const char* name;
        std::vector<double> levels;  // per step
        double flower, grass;        // the sprites after the last step
    };
    // The first two cases close in on the threshold: 0.9999 is still day and 0.99999 is night.
    // Sprite 3 means the plant was left alone; the third case drops to 0.5 after full night and
    // must keep the night sprites.
    const Case cases[] = {
        {"0.99999 is full night", {0.99999}, 692, 149},
        {"0.9999 is not", {0.9999}, 3, 3},
        {"the night look stays", {1, 0.5}, 692, 149},
        {"no light manager reads as day", {-1}, 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string seen;
        Value flower, grass, coral, tall;
        GameRun run;
        // The first level decides for the whole case: -1 runs without a light manager, and the
        // handler below then sets no darkness either.
        if (c.levels.front() >= 0)
        {
            run.place(obj_light_manager, 0, 0, "Instances_light");
        }
        run.frames(static_cast<int>(c.levels.size()));
        run.at(
            1,
            [&](Frame&) {
                for (Value* p : {&flower, &grass, &coral, &tall})
                {
                    const Obj type = p == &flower  ? obj_flower_1
                                     : p == &grass ? obj_grass_2
                                     : p == &coral ? obj_coralReef_bush
                                                   : obj_grass_3;
                    *p = instance_create_layer(100, 100, "Instances_obj", type);
                    // A day sprite the test can recognise, written after Create. The coral's
                    // night_sprite still reads -1 and not 3, because it was chosen before this
                    // line.
                    of(*p)["sprite_index"_v] = 3;
                }
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                const double level = c.levels[static_cast<size_t>(f.number() - 1)];
                if (level >= 0)
                {
                    SetDarkness(level, level);
                }
            },
            When::BeginStep);
        run.every(
            [&](Frame&) {
                // Overwritten each step, so what remains is the look after the last one.
                seen = of(flower)["sprite_index"_v].get().text() + " " +
                       of(grass)["sprite_index"_v].get().text();
            },
            When::EndStep);
        std::string nightSprites;
        run.at(1, [&](Frame&) {
            nightSprites = of(tall)["night_sprite"_v].get().text() + " " +
                           of(coral)["night_sprite"_v].get().text();
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // The expected numbers go through the same text conversion as the sprites read, so the two
        // sides cannot differ in format.
        EXPECT_EQ(seen, Value(c.flower).text() + " " + Value(c.grass).text());
        // The cover plants choose their night look in their Create: grass 3 sprite 398, the
        // coral its own (the sprite it was created with).
        EXPECT_EQ(nightSprites, "398 -1");
    }
}

}  // namespace darkness_trigger_test
