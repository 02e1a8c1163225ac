// Night flowers through the running game: the bud opens the moment the darkness target reaches
// full night and the flower stays open when it falls; each picked flower adds one to the room's
// count and leaves a withered flower that squashes in; the crystal rests 200 pixels up until its
// 60th drawn frame and then picks a height 160 to 260 pixels up.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace flowers_night_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

int Count(Obj type)
{
    return instance_number(type).toInt();
}

// The target runs 0.99 (frame 1), 1 less 0.000001 (frame 2), 0 (frame 3).
TEST(FlowersNight, TheBudOpensAtFullNightAndTheFlowerStaysOpen)
{
    const double targets[] = {0.99, 1 - 0.000001, 0};
    std::map<int, int> buds, flowers;
    std::map<int, double> budX, budY;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(3);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            instance_create_layer(600, 500, "Instances_obj", obj_nightFlower_dead);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) { of(obj_light_manager)["target_shadow_alpha"_v] = targets[f.number() - 1]; },
        When::BeginStep);
    run.every([&](Frame& f) {
        buds[f.number()] = Count(obj_nightFlower_dead);
        flowers[f.number()] = Count(obj_nightFlower);
        if (flowers[f.number()] == 1)
        {
            const Value flower = instance_find(obj_nightFlower, 0);
            budX[f.number()] = Num(flower, "x"_v);
            budY[f.number()] = Num(flower, "y"_v);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(buds[1], 1);
    EXPECT_EQ(flowers[1], 0);
    EXPECT_EQ(buds[2], 0);
    EXPECT_EQ(flowers[2], 1);
    EXPECT_DOUBLE_EQ(budX[2], 600);
    EXPECT_DOUBLE_EQ(budY[2], 500);
    EXPECT_EQ(flowers[3], 1);
    EXPECT_EQ(buds[3], 0);
}

// Three flowers picked in frame 2 give a count of 3, three withered flowers and three pick
// bursts, and take their lights with them; a withered flower starts at 0.2 by 5 and eases an
// eighth of the way to 1 by 1 in its first step.
TEST(FlowersNight, EachPickCountsOneAndLeavesAWitheredFlower)
{
    std::vector<Value> flowers(3), lights(3);
    double count = -1;
    int withered = 0, bursts = 0, lightsLeft = -1;
    double xscale = 0, yscale = 0, xscaleAfter = 0, yscaleAfter = 0;
    GameRun run;
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            global["nightFlower"_v] = 0;
            for (size_t i = 0; i < flowers.size(); ++i)
            {
                flowers[i] =
                    instance_create_layer(300 + 400.0 * i, 600, "Instances_obj", obj_nightFlower);
                lights[i] = of(flowers[i])["light"_v];
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (const Value& f : flowers)
            {
                instance_destroy(f);
            }
            count = global["nightFlower"_v].get().real();
            withered = Count(obj_nightFlower_realDead);
            bursts = Count(obj_effect_nightFlower_pick);
            lightsLeft = 0;
            for (const Value& l : lights)
            {
                lightsLeft += instance_exists(l).truthy() ? 1 : 0;
            }
            const Value w = instance_find(obj_nightFlower_realDead, 0);
            xscale = Num(w, "image_xscale"_v);
            yscale = Num(w, "image_yscale"_v);
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        const Value w = instance_find(obj_nightFlower_realDead, 0);
        xscaleAfter = Num(w, "image_xscale"_v);
        yscaleAfter = Num(w, "image_yscale"_v);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(count, 3);
    EXPECT_EQ(withered, 3);
    EXPECT_EQ(bursts, 3);
    EXPECT_EQ(lightsLeft, 0);
    // The image scales are kept in single precision.
    EXPECT_NEAR(xscale, 0.2, 1e-6);
    EXPECT_NEAR(yscale, 5, 1e-6);
    EXPECT_NEAR(xscaleAfter, 0.2 + 0.8 / 8, 1e-6);
    EXPECT_NEAR(yscaleAfter, 5 - 4.0 / 8, 1e-6);
}

// With its count of drawn frames moved to 57 after its first Draw, the crystal keeps its rest
// 200 pixels up in the 58th and 59th drawn frames and takes a new target in the 60th; the light
// sits on the crystal.
TEST(FlowersNight, TheCrystalTakesANewHeightEverySixtyDrawnFrames)
{
    Value flower;
    std::map<int, double> timer, target, crystal, lightY;
    GameRun run;
    run.frames(4);
    run.at(
        1,
        [&](Frame&) { flower = instance_create_layer(800, 700, "Instances_obj", obj_nightFlower); },
        When::BeginStep);
    run.at(
        2, [&](Frame&) { of(flower)["crystal_wiggle_timer"_v] = 57; }, When::BeginStep);
    run.every(
        [&](Frame& f) {
            timer[f.number()] = Num(flower, "crystal_wiggle_timer"_v);
            target[f.number()] = Num(flower, "target_crystal_y"_v);
            crystal[f.number()] = Num(flower, "crystal_y"_v);
            lightY[f.number()] = Num(of(flower)["light"_v], "y"_v);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(timer[1], 1);
    EXPECT_DOUBLE_EQ(timer[2], 58);
    EXPECT_DOUBLE_EQ(timer[3], 59);
    EXPECT_DOUBLE_EQ(target[3], 500);
    EXPECT_DOUBLE_EQ(crystal[3], 500);
    EXPECT_DOUBLE_EQ(timer[4], 0);
    EXPECT_GE(target[4], 700 - 260);
    EXPECT_LE(target[4], 700 - 160);
    EXPECT_DOUBLE_EQ(crystal[4], 500 + (target[4] - 500) / 32);
    EXPECT_DOUBLE_EQ(lightY[4], crystal[4]);
}

}  // namespace flowers_night_test
