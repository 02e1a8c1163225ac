// The item spawner, the washer, the brain-wash machine, the corpse cart and the crime marker
// through the running game.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace switch_spawner_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

Inst Me()
{
    return Inst(Context::self());
}

// A trigger box keeps the spawner's request on while the player stands in it (from frame 3), so
// the spawner drops a sack of nine arrows each frame until its three deliveries are used up, then
// turns grey with the request left on.
TEST(ItemSpawner, ItDropsOneSackPerRequestUntilItsLimit)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_itemSpowner, 600, 500, [] {
        Me()["item"_v] = obj_item_arrow;
        Me()["item_numb"_v] = 9;
        Me()["activate_limit"_v] = 3;
    });
    run.place(obj_trigerBox, 0, 0, [] {
        Me()["mask_index"_v] = frameworktest::kBoxSprite;
        Me()["image_xscale"_v] = 4;
        Me()["image_yscale"_v] = 4;
        Me()["activate_inst"_v] = instance_nearest(600, 500, obj_itemSpowner);
    });
    Value player;
    run.at(
        1, [&](Frame&) { player = playertest::MakePlayer(-500, -500); }, When::BeginStep);
    run.at(
        3, [&](Frame&) { of(player)["x"_v] = 20, of(player)["y"_v] = 20; }, When::BeginStep);
    std::vector<int> sacks;
    std::vector<std::string> contents;
    double blend = 0, request = 0;
    run.every(
        [&](Frame& f) {
            sacks.push_back(instance_number(obj_item_sack).toInt());
            if (f.number() == 8)
            {
                for (int i = 0; i < sacks.back(); ++i)
                {
                    const Value s = instance_find(obj_item_sack, i);
                    contents.push_back(of(s)["item_name"_v].get().text() + " " +
                                       of(s)["item_numb"_v].get().text());
                }
                const Value spawner = instance_find(obj_itemSpowner, 0);
                blend = of(spawner)["image_blend"_v].get().real();
                request = of(spawner)["activate"_v].get().real();
            }
        },
        When::DrawGuiEnd);
    run.frames(8);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(sacks, (std::vector<int>{0, 0, 1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(contents, (std::vector<std::string>(3, "obj_item_arrow 9")));
    EXPECT_EQ(blend, 4210752);
    EXPECT_EQ(request, 1);
}

// A crime marker lives 20 steps: two made 5 frames apart go 5 frames apart.
TEST(CrimeMarker, ItLivesTwentySteps)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    for (int frame : {2, 7})
    {
        run.at(
            frame,
            [](Frame&) { instance_create_layer(300, 300, "Instances_obj", obj_crime_target); },
            When::BeginStep);
    }
    std::vector<int> markers;
    run.every([&](Frame&) { markers.push_back(instance_number(obj_crime_target).toInt()); });
    run.frames(30);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(markers.size(), 30u);
    const int firstGone =
        static_cast<int>(std::find(markers.begin() + 7, markers.end(), 1) - markers.begin()) + 1;
    const int bothGone = static_cast<int>(std::find(markers.begin() + firstGone, markers.end(), 0) -
                                          markers.begin()) +
                         1;
    EXPECT_EQ(markers[1], 1);
    EXPECT_EQ(markers[6], 2);
    // Made before the alarms of frame 2, it counts 20 alarm steps from frame 2 to frame 21.
    EXPECT_EQ(firstGone, 2 + 19);
    EXPECT_EQ(bothGone, firstGone + 5);
}

// Washer A takes a bucket dropped beside it in frame 3, flipping its linked target; washer B is
// started by its link. Each hums sound 41 on its own; A's end stops only its own hum.
TEST(Washer, ItTakesABucketFlipsItsTargetAndHumsUntilItsOwnEnd)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(dummyActivate, 100, 100);
    run.place(obj_washer, 400, 500,
              [] { Me()["activate_inst"_v] = instance_nearest(100, 100, dummyActivate); });
    run.place(obj_washer, 1200, 500);
    const auto washer = [](double x) { return instance_nearest(x, 500, obj_washer); };
    run.at(
        3,
        [&](Frame&) {
            itemtest::MakeItem(obj_item_bucket_human, 450, 640);
            of(washer(1200))["activate"_v] = true;
        },
        When::BeginStep);
    run.at(
        6, [&](Frame&) { instance_destroy(washer(400)); }, When::BeginStep);
    run.at(
        8, [&](Frame&) { instance_destroy(washer(1200)); }, When::BeginStep);
    double target = -1, runningA = -1;
    int buckets = -1;
    std::vector<bool> humming;
    run.at(5, [&](Frame&) {
        target = of(instance_find(dummyActivate, 0))["activate"_v].get().real();
        runningA = of(washer(400))["activate"_v].get().real();
        buckets = instance_number(obj_item_bucket_human).toInt();
    });
    for (int f : {5, 7, 9})
    {
        run.at(f, [&](Frame&) { humming.push_back(audio_is_playing(41).truthy()); });
    }
    run.frames(9);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(target, 1);
    EXPECT_EQ(runningA, 1);
    EXPECT_EQ(buckets, 0) << "the bucket is consumed";
    EXPECT_EQ(humming, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(std::count_if(result.sounds.begin(), result.sounds.end(),
                            [](const gametest::PlayedSound& s) { return s.sound == 134; }),
              1);
}

// Two brain-wash machines switched on by their link in frame 3: each starts once (its start sound
// 107, the screen darkened by 0.2, which the light manager then eases back a sixteenth a frame)
// however often the link turns it off and on, its lights take its strength and flicker range, and
// its end stops only its own hum.
TEST(BrainWashMachine, ItStartsOnceOnItsLinkAndHumsUntilItsOwnEnd)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_light_manager, 0, 0, [] {
        Me()["shadow_alpha"_v] = 0.5;
        Me()["target_shadow_alpha"_v] = 0.5;
    });
    run.place(obj_brainWashMachine, 400, 800);
    run.place(obj_brainWashMachine, 1400, 800);
    const auto machine = [](double x) { return instance_nearest(x, 800, obj_brainWashMachine); };
    const auto setBoth = [&](bool on) {
        of(machine(400))["activate"_v] = on;
        of(machine(1400))["activate"_v] = on;
    };
    run.at(
        3, [&](Frame&) { setBoth(true); }, When::BeginStep);
    run.at(
        5, [&](Frame&) { setBoth(false); }, When::BeginStep);
    run.at(
        6, [&](Frame&) { setBoth(true); }, When::BeginStep);
    run.at(
        8, [&](Frame&) { instance_destroy(machine(400)); }, When::BeginStep);
    run.at(
        10, [&](Frame&) { instance_destroy(machine(1400)); }, When::BeginStep);
    std::vector<double> strength, wiggle;
    std::vector<double> darkness;
    std::vector<bool> humming;
    for (int f : {2, 4})
    {
        run.at(f, [&](Frame&) {
            const Value m = machine(400);
            strength.push_back(of(of(m)["mainGlow"_v])["max_light_strangth"_v].get().real());
            strength.push_back(of(of(m)["rayGlow"_v])["max_light_strangth"_v].get().real());
            wiggle.push_back(of(of(m)["rayGlow"_v])["light_wiggle_range"_v].get().real());
        });
    }
    for (int f : {3, 6})
    {
        run.at(
            f,
            [&](Frame&) {
                darkness.push_back(of(obj_light_manager)["shadow_alpha"_v].get().real());
            },
            When::EndStep);
    }
    for (int f : {7, 9, 11})
    {
        run.at(f, [&](Frame&) { humming.push_back(audio_is_playing(11).truthy()); });
    }
    run.frames(11);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(strength, (std::vector<double>{0, 0, 0.9, 0.9}));
    EXPECT_EQ(wiggle, (std::vector<double>{0, 0.3}));
    // Started in frame 3: 0.5 + 2 x 0.2. Not again in frame 6: three frames of easing toward 0.5.
    ASSERT_EQ(darkness.size(), 2u);
    EXPECT_NEAR(darkness[0], 0.9, 1e-6);
    EXPECT_NEAR(darkness[1], 0.5 + 0.4 * std::pow(15.0 / 16.0, 3), 1e-6);
    EXPECT_EQ(humming, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(std::count_if(result.sounds.begin(), result.sounds.end(),
                            [](const gametest::PlayedSound& s) { return s.sound == 107; }),
              2);
}

// Two heads dropped beside the cart in frame 3 are taken one a step (sprite 698, then 58); the
// third, in frame 6, fills it: sound 99 and the cart is gone. A key beside it is left alone.
TEST(CorpseCart, ItTakesThreeHeadsOneAStepAndGoes)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_corpsCart_move, 600, 500, [] {
        Me()["mask_index"_v] = frameworktest::kBoxSprite;
        Me()["image_xscale"_v] = 4;
        Me()["image_yscale"_v] = 4;
    });
    run.at(
        3,
        [](Frame&) {
            itemtest::MakeItem(obj_item_humanHead, 560, 520);
            itemtest::MakeItem(obj_item_humanHead, 700, 600);
            itemtest::MakeItem(obj_item_key, 620, 470);
        },
        When::BeginStep);
    run.at(
        6, [](Frame&) { itemtest::MakeItem(obj_item_humanHead, 640, 560); }, When::BeginStep);
    std::vector<double> taken, sprite;
    std::vector<bool> stands;
    int keys = 0;
    for (int f : {3, 4, 5, 6})
    {
        run.at(f, [&](Frame&) {
            const bool there = instance_exists(obj_corpsCart_move).truthy();
            stands.push_back(there);
            if (there)
            {
                taken.push_back(of(obj_corpsCart_move)["item_changed_numb"_v].get().real());
                sprite.push_back(of(obj_corpsCart_move)["sprite_index"_v].get().real());
            }
            keys = instance_number(obj_item_key).toInt();
        });
    }
    run.frames(6);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(stands, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(taken, (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(sprite, (std::vector<double>{698, 58, 58}));
    EXPECT_EQ(keys, 1);
    const auto count = [&](int32_t sound) {
        return std::count_if(result.sounds.begin(), result.sounds.end(),
                             [&](const gametest::PlayedSound& s) { return s.sound == sound; });
    };
    EXPECT_EQ(count(134), 3);
    EXPECT_EQ(count(99), 1);
}

}  // namespace switch_spawner_test
