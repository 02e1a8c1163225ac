// The stove and the breaking urn through the running game: the stove's two looks, its lighting
// sound and fire effect 120 pixels above it each time it catches fire, and the end of that effect
// when it goes out or is destroyed; the urn's easing rise, its rattle sound once at step 180 and
// its burst at step 280.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace props_stove_urn_test
{

using namespace game;
using frameworktest::CountAt;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kOut = 172;
constexpr double kBurning = 323;

long SoundsIn(const GameResult& result, int32_t sound, int frame)
{
    return std::count_if(result.sounds.begin(), result.sounds.end(), [&](const auto& s) {
        return s.sound == sound && (frame == 0 || s.frame == frame);
    });
}

// An unlit stove shows 172 from its first step and makes nothing; one placed burning (it and its
// fire volume burning) shows 323, plays sound 81 once and makes one fire effect 120 pixels above
// it. The stove burns as its volume does: the volume put out after the steps of frame 2, the stove
// shows 172 in frame 3 and tells its effect to end; the volume alight again after the steps of
// frame 4, the stove plays and makes a new effect in frame 5; destroyed in frame 7 it tells that
// one to end.
TEST(PropsStove, ItShowsItsFireAndLightsAgainAfterGoingOut)
{
    Value unlit, stove, firstEffect, secondEffect;
    std::map<int, double> unlitSprite, sprite;
    std::map<int, int> effects;
    int unlitEffects = -1;
    bool firstEnded = false, secondEnded = false;
    double gain = 0;
    GameRun run;
    run.frames(7);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 0.5;
            unlit = instance_create_layer(300, 600, "Instances_obj", obj_stove);
            stove = instance_create_layer(900, 600, "Instances_obj", obj_stove);
            of(stove)["fire"_v] = true;
            of(of(stove)["fireCollision"_v])["fire"_v] = true;
        },
        When::BeginStep);
    run.at(2, [&](Frame&) { of(of(stove)["fireCollision"_v])["fire"_v] = false; });
    run.at(4, [&](Frame&) { of(of(stove)["fireCollision"_v])["fire"_v] = 1; });
    run.at(
        7, [&](Frame&) { instance_destroy(stove); }, When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 7)
        {
            unlitSprite[f.number()] = Num(unlit, "sprite_index"_v);
            sprite[f.number()] = Num(stove, "sprite_index"_v);
            effects[f.number()] = CountAt(obj_effect_torchFire, 900, 480);
        }
        if (f.number() == 1)
        {
            firstEffect = of(stove)["ef_fire"_v];
            unlitEffects = CountAt(obj_effect_torchFire, 300, 480);
            gain = audio_sound_get_gain(81).real();
        }
        if (f.number() == 3)
        {
            firstEnded = instance_exists(firstEffect).truthy() &&
                         of(firstEffect)["destroy_activate"_v].get().truthy();
        }
        if (f.number() == 5)
        {
            secondEffect = of(stove)["ef_fire"_v];
        }
        if (f.number() == 7)
        {
            secondEnded = instance_exists(secondEffect).truthy() &&
                          of(secondEffect)["destroy_activate"_v].get().truthy();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(unlitSprite[1], kOut);
    EXPECT_DOUBLE_EQ(unlitSprite[6], kOut);
    EXPECT_EQ(unlitEffects, 0);
    EXPECT_DOUBLE_EQ(sprite[1], kBurning);
    EXPECT_DOUBLE_EQ(sprite[2], kBurning);
    EXPECT_EQ(effects[1], 1);
    EXPECT_EQ(effects[2], 1);
    EXPECT_EQ(SoundsIn(result, 81, 1), 1);
    EXPECT_DOUBLE_EQ(gain, 0.5);
    EXPECT_DOUBLE_EQ(sprite[3], kOut);
    EXPECT_TRUE(firstEnded);
    EXPECT_DOUBLE_EQ(sprite[5], kBurning);
    EXPECT_NE(secondEffect, firstEffect);
    EXPECT_EQ(SoundsIn(result, 81, 5), 1);
    EXPECT_EQ(SoundsIn(result, 81, 0), 2);
    EXPECT_TRUE(secondEnded);
}

// The urn eases up a thirty-second of the way to 300 pixels above its start each step; its count,
// moved to 178 and later to 278, gives the rattle sound 13 once at step 180 and the burst at step
// 280: sound 148, the break effect, and the urn gone.
TEST(PropsUrn, ItRisesRattlesOnceAndBurstsAtItsTwoHundredEightiethStep)
{
    Value urn;
    double firstY = 0;
    int rattleFrame = 0;
    bool goneAt6 = false, presentAt5 = false;
    int breaks = 0, rains = 0;
    GameRun run;
    run.frames(7);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            urn = instance_create_layer(800, 700, "Instances_effect", obj_urn_break);
            rains = instance_number(obj_effect_urn_bloodRain_up).toInt();
        },
        When::BeginStep);
    run.at(1, [&](Frame&) {
        firstY = Num(urn, "y"_v);
        of(urn)["timer"_v] = 178;
    });
    run.at(4, [&](Frame&) { of(urn)["timer"_v] = 278; });
    run.every([&](Frame& f) {
        if (f.number() == 5)
        {
            presentAt5 = instance_exists(urn).truthy();
        }
        if (f.number() == 6)
        {
            goneAt6 = !instance_exists(urn).truthy();
            breaks = instance_number(obj_effect_urn_break).toInt();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(rains, 1);
    EXPECT_DOUBLE_EQ(firstY, 700 - 300.0 / 32);
    for (const auto& s : result.sounds)
    {
        if (s.sound == 13)
        {
            rattleFrame = s.frame;
        }
    }
    EXPECT_EQ(SoundsIn(result, 13, 0), 1);
    EXPECT_EQ(rattleFrame, 3);
    EXPECT_TRUE(presentAt5);
    EXPECT_TRUE(goneAt6);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(SoundsIn(result, 148, 6), 1);
}

}  // namespace props_stove_urn_test
