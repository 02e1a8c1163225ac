// The light manager through the running game: the darkness level eased a sixteenth a frame and
// clamped, the darkness laid over the view and cut by the lights (read back as pixels by day, at
// dusk and at night), nightfall and daybreak with their dust, shake, fringe and sound, the
// vignette of hiding, and the darkness surface made once, made again when lost and freed with
// its room.
#include "game/lighting/LightingScene.h"
#include "game/player/PlayerStage.h"

#include "Files/Graphics/Surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace light_manager_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using namespace lightingtest;

constexpr double kNightSound = 98;

int SoundsOf(const GameResult& result, double sound, std::vector<int>* frames = nullptr)
{
    int count = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        if (s.sound == sound)
        {
            ++count;
            if (frames != nullptr)
            {
                frames->push_back(s.frame);
            }
        }
    }
    return count;
}

TEST(LightManager, TheLevelEasesASixteenthAFrameAndReachesFullNightOnThe179thDraw)
{
    constexpr int kFrames = 180;
    std::vector<double> levels;
    std::vector<bool> night;
    GameRun run;
    DarkRoom(run).frames(kFrames);
    run.at(
        1, [](Frame&) { SetDarkness(0, 1); }, When::BeginStep);
    run.every(
        [&](Frame&) {
            levels.push_back(of(obj_light_manager)["shadow_alpha"_v].get().real());
            night.push_back(of(obj_light_manager)["transition_ef_activate"_v].get().truthy());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(levels.size(), static_cast<size_t>(kFrames));
    EXPECT_DOUBLE_EQ(levels[0], 0.0625);
    EXPECT_DOUBLE_EQ(levels[1], 0.12109375);
    // Full night from 0.99999 on: not after 178 Draws, after 179, and never exactly 1.
    EXPECT_LT(levels[177], 0.99999);
    EXPECT_GE(levels[178], 0.99999);
    EXPECT_LT(levels[179], 1.0);
    EXPECT_FALSE(night[177]);
    EXPECT_TRUE(night[178]);
    std::vector<int> soundFrames;
    EXPECT_EQ(SoundsOf(result, kNightSound, &soundFrames), 1);
    EXPECT_EQ(soundFrames, std::vector<int>{179});
}

TEST(LightManager, LevelAndTargetAreClampedAtTheNextDraw)
{
    struct Case
    {
        const char* name;
        double level, target;
        double levelAfter, targetAfter;
    };
    const Case cases[] = {
        {"a target above 1", 1, 1.4, 1, 1},
        {"a level below 0", -0.2, 0, 0, 0},
        {"a target below 0", 0.5, -1, 0.46875, 0},
        {"level 1 and target 0.8", 1, 0.8, 0.9875, 0.8},
    };
    std::vector<std::string> seen;
    GameRun run;
    DarkRoom(run).frames(static_cast<int>(std::size(cases)));
    run.every(
        [&](Frame& f) { SetDarkness(cases[f.number() - 1].level, cases[f.number() - 1].target); },
        When::EndStep);
    run.every(
        [&](Frame&) {
            seen.push_back(of(obj_light_manager)["shadow_alpha"_v].get().text() + " " +
                           of(obj_light_manager)["target_shadow_alpha"_v].get().text());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Value level = cases[i].levelAfter;
        const Value target = cases[i].targetAfter;
        EXPECT_EQ(seen[i], level.text() + " " + target.text());
    }
}

// The scene: the grey ground, darkened by the level, with lights of the 64-pixel box. Pixels are
// read inside each light, where lights overlap and on the bare ground.
TEST(LightManager, LightsCutTheirAlphaOutOfTheDarknessByDayAtDuskAndAtNight)
{
    struct Light
    {
        double x, y, alpha, colour;
    };
    struct Probe
    {
        int x, y;
        double darkness;  // the darkness factor left there, times the level
    };
    // One light of alpha 0.5 at (100, 100); two of 0.5 overlapping at (300..364, 100) and
    // (332..396, 100); a red light of alpha 0 at (500, 100); an opaque blue light at (700, 100).
    const std::vector<Light> lights = {{100, 100, 0.5, 0xFFFFFF},
                                       {300, 100, 0.5, 0xFFFFFF},
                                       {332, 100, 0.5, 0x00FF00},
                                       {500, 100, 0, 0x0000FF},
                                       {700, 100, 1, 0xFF0000}};
    const std::vector<Probe> probes = {{132, 132, 0.5}, {316, 132, 0.5}, {348, 132, 0.25},
                                       {380, 132, 0.5}, {532, 132, 1},   {732, 132, 0},
                                       {1500, 800, 1}};
    struct Case
    {
        const char* name;
        double level;
    };
    const Case cases[] = {{"day", 0}, {"dusk", 0.5}, {"dark", 0.8}, {"full night", 1}};
    std::vector<std::vector<int>> seen(std::size(cases));
    GameRun run;
    DarkRoom(run).frames(static_cast<int>(std::size(cases)));
    run.at(
        1,
        [&](Frame&) {
            for (const Light& l : lights)
            {
                MakeLight(l.x, l.y, l.alpha, l.colour);
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const double level = cases[f.number() - 1].level;
            SetDarkness(level, level);
        },
        When::EndStep);
    run.every(
        [&](Frame& f) {
            for (const Probe& p : probes)
            {
                seen[f.number() - 1].push_back(Red(f.surfacePixel(p.x, p.y)));
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(seen[i].size(), probes.size());
        for (size_t p = 0; p < probes.size(); ++p)
        {
            SCOPED_TRACE(p);
            EXPECT_NEAR(seen[i][p], Darkened(cases[i].level * probes[p].darkness), 2);
        }
    }
}

TEST(LightManager, TheDarknessCoversOnlyWhatIsDrawnBeforeIt)
{
    // A box on "Instances_obj" (behind the manager's layer) is darkened; one on "Instances_gui"
    // (in front of it) is not. Sprite 0 is a red box of 0xE6 inside its frame.
    std::vector<int> seen;
    GameRun run;
    DarkRoom(run);
    run.at(
        1,
        [](Frame&) {
            SetDarkness(0.5, 0.5);
            for (const auto& [x, layer] :
                 {std::pair{100.0, "Instances_obj"}, std::pair{300.0, "Instances_gui"}})
            {
                const Value box = instance_create_layer(x, 600, layer, obj_chain_anchor);
                of(box)["sprite_index"_v] = 0;
                of(box)["image_xscale"_v] = 4;
                of(box)["image_yscale"_v] = 4;
            }
        },
        When::BeginStep);
    run.at(
        1,
        [&](Frame& f) {
            seen = {Red(f.surfacePixel(132, 632)), Red(f.surfacePixel(332, 632))};
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0xE6 / 2, 2);
    EXPECT_NEAR(seen[1], 0xE6, 2);
}

// Nightfall and daybreak, each case from its own room start: the level, the target and whether
// the room is already at night, with or without a player (a bare instance standing at (1500,
// 540)), and a night dust already there or not.
TEST(LightManager, NightfallAndDaybreakMarkTheirFrame)
{
    struct Case
    {
        const char* name;
        double level, target;
        bool night;  // transition_ef_activate at the start
        bool player, dust;
        // Expected after the first frame:
        bool nightAfter;
        int dusts, shakes, sounds;
        double fringe;  // transition_ef_strangth after that frame's Draw GUI
    };
    const Case cases[] = {
        {"nightfall on the first frame", 1, 1, false, false, false, true, 1, 0, 1, 0.149},
        {"nightfall with a player shakes", 1, 1, false, true, false, true, 1, 1, 1, 0.149},
        {"a second nightfall keeps the dust", 1, 1, false, true, true, true, 1, 1, 1, 0.149},
        {"daybreak at 0.9875", 1, 0.8, true, true, false, false, 0, 1, 0, 0.149},
        {"daybreak without a player", 1, 0.8, true, false, false, false, 0, 0, 0, 0.149},
        {"night goes on", 1, 1, true, true, false, true, 0, 0, 0, 0},
        {"day goes on", 0.5, 0.5, false, true, false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string seen;
        double direction = -1, strength = -1, gain = -1;
        GameRun run;
        DarkRoom(run);
        run.at(
            1,
            [&](Frame&) {
                SetDarkness(c.level, c.target);
                of(obj_light_manager)["transition_ef_activate"_v] = c.night;
                if (c.player)
                {
                    const Value p = playertest::MakeGamePlayer(1500, 540);
                    of(p)["detection_scale"_v] = 1;
                }
                global["sfx_vol"_v] = 0.5;
                if (c.dust)
                {
                    instance_create_layer(0, 0, "Instances_effect", obj_effect_nightDust);
                }
            },
            When::BeginStep);
        run.at(
            1,
            [&](Frame&) {
                const Target m = of(obj_light_manager);
                seen = std::to_string(m["transition_ef_activate"_v].get().truthy()) + " " +
                       instance_number(obj_effect_nightDust).text() + " " +
                       instance_number(obj_camera_shake).text() + " " +
                       m["transition_ef_strangth"_v].get().text();
                gain = audio_sound_get_gain(kNightSound).real();
                if (instance_exists(obj_camera_shake).truthy())
                {
                    direction = of(obj_camera_shake)["shake_direction"_v].get().real();
                    strength = of(obj_camera_shake)["shake_strangth"_v].get().real();
                }
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, std::to_string(c.nightAfter) + " " + std::to_string(c.dusts) + " " +
                            std::to_string(c.shakes) + " " + Value(c.fringe).text());
        EXPECT_EQ(SoundsOf(result, kNightSound), c.sounds);
        if (c.shakes > 0)
        {
            // From the manager at (0, 0) towards the player at (1500, 540).
            EXPECT_NEAR(direction, 360 - 19.799, 0.01);
            EXPECT_EQ(strength, 80);
        }
        // The sound takes the sound-effect volume.
        EXPECT_DOUBLE_EQ(gain, c.sounds > 0 ? 0.5 : 1);
    }
}

TEST(LightManager, TheFringeOfANightfallIsDrawnOn150Frames)
{
    constexpr int kFrames = 152;
    int drawn = 0;
    double last = 0.15;
    GameRun run;
    DarkRoom(run).frames(kFrames);
    run.at(
        1,
        [](Frame&) {
            SetDarkness(0, 0);
            of(obj_light_manager)["transition_ef_strangth"_v] = 0.15;
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            const double now = of(obj_light_manager)["transition_ef_strangth"_v].get().real();
            if (now < last)
            {
                ++drawn;
            }
            last = now;
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(drawn, 150);
}

TEST(LightManager, TheVignetteShowsWhileThePlayerHidesAndFor34FramesAfter)
{
    constexpr int kFrames = 37;
    std::vector<double> amounts;
    Value player;
    GameRun run;
    DarkRoom(run).frames(kFrames);
    run.at(
        1,
        [&](Frame&) {
            SetDarkness(0, 0);
            player = playertest::MakeGamePlayer(960, 540);
        },
        When::BeginStep);
    // Hidden in the first frame (the player's own Step sets its detection, so the hiding is
    // written after it), then in plain sight from the amount 1.
    run.at(
        1, [&](Frame&) { of(player)["detection_scale"_v] = 0; }, When::EndStep);
    run.at(
        2,
        [&](Frame&) {
            of(player)["detection_scale"_v] = 0.5;
            of(obj_light_manager)["vignette_amount"_v] = 1;
        },
        When::BeginStep);
    run.every(
        [&](Frame&) { amounts.push_back(of(obj_light_manager)["vignette_amount"_v].get().real()); },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(amounts.size(), static_cast<size_t>(kFrames));
    EXPECT_DOUBLE_EQ(amounts[0], 0.125);
    // Shown while above 0.01: in the 34 frames after the player came out, not in the 35th.
    EXPECT_GT(amounts[34], 0.01);
    EXPECT_LT(amounts[35], 0.01);
}

TEST(LightManager, ALostDarknessSurfaceIsMadeAgainWithoutAGap)
{
    std::vector<std::string> seen;
    std::vector<int> red;
    Value first;
    GameRun run;
    DarkRoom(run).frames(3);
    run.at(
        1, [](Frame&) { SetDarkness(0.5, 0.5); }, When::BeginStep);
    run.at(2, [&](Frame&) {
        first = of(obj_light_manager)["light_surface"_v];
        surface_free(first);
    });
    run.every([&](Frame& f) { red.push_back(Red(f.surfacePixel(900, 500))); }, When::DrawGuiEnd);
    run.at(
        3,
        [&](Frame&) {
            const Value now = of(obj_light_manager)["light_surface"_v];
            seen.push_back(std::to_string(now != first) + " " + surface_exists(now).text() + " " +
                           call(BuiltinFn<"surface_get_width">(), now).text());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, std::vector<std::string>{"1 1 1920"});
    ASSERT_EQ(red.size(), 3u);
    for (const int r : red)
    {
        EXPECT_NEAR(r, Darkened(0.5), 2);
    }
}

// One hundred room changes between two dark rooms, each room drawn once between changes (a frame
// that changes the room draws nothing): each room's darkness surface goes with it, so the live
// surfaces do not grow, and a night lantern's bone map is freed with its room.
TEST(LightManager, RoomChangesWithDarknessLeaveNoSurfaceBehind)
{
    constexpr int kChanges = 100;
    std::vector<int> surfaces;
    std::vector<double> maps;
    GameRun run;
    DarkRoom(run, "room_test");
    wadgen::GameRoom other = SceneRoom("room_test_other");
    other.instances.push_back({obj_camera_manager.index, 960, 540});
    other.instances.push_back({obj_light_manager.index, 0, 0, "Instances_light"});
    other.instances.push_back({obj_rabbitHouse_lantern_1_night.index, 400, 600});
    run.addRoom(other).frames(2 * kChanges + 1);
    int changes = 0;
    run.every(
        [&](Frame& f) {
            SetDarkness(0.6, 0.6);
            if (instance_exists(obj_rabbitHouse_lantern_1_night).truthy())
            {
                maps.push_back(of(obj_rabbitHouse_lantern_1_night)["bone_eye_map"_v].get().real());
            }
            if (f.number() % 2 == 1 && changes < kChanges)
            {
                ++changes;
                room_goto(asset_get_index(changes % 2 == 1 ? "room_test_other" : "room_test"));
            }
        },
        When::BeginStep);
    run.every([&](Frame&) { surfaces.push_back(runner::Surface_Count()); }, When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(changes, kChanges);
    ASSERT_EQ(surfaces.size(), static_cast<size_t>(kChanges + 1));
    for (size_t i = 1; i < surfaces.size(); ++i)
    {
        EXPECT_EQ(surfaces[i], surfaces[0]) << "after " << i << " room changes";
    }
    // A map that stayed behind would hold its slot: the new ones would take ever higher ones.
    ASSERT_GE(maps.size(), static_cast<size_t>(kChanges / 2));
    for (const double m : maps)
    {
        EXPECT_LE(m, maps[0]);
    }
}

}  // namespace light_manager_test
