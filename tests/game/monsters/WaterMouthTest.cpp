// The water mouth through the running game: it hears only the first water tracker (in instance
// order) within 600 pixels and swims to it at 10 x chase_speed a step (at most 10), goes home when
// no tracker is left, bites the spot with a box of 1 for the player that lasts 20 steps and
// flares its light to 5, which eases back to 2 by an eighth a step. Its placeholder turns into it
// at full night (not a marked one on "veryVery_easy") and it turns back on its home point by day,
// taking its light and emitter with it.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace watermouth_test
{

using namespace monstertest;

constexpr double kX = 900, kY = 600;

TEST(WaterMouth, HearsTheFirstTrackerWithin600AndSwimsToIt)
{
    struct Case
    {
        const char* name;
        std::vector<double> trackers;  // their distances to the right, in making order
        const char* difficulty;
        const char* state;  // after the first step
        double moved;       // to the right in it
    };
    const Case cases[] = {
        {"at 600", {600}, "normal", "chase", 10},
        {"at 601", {601}, "normal", "idle", 0},
        {"a far first hides a near second", {700, 100}, "normal", "idle", 0},
        {"none", {}, "normal", "return", 0},
        {"at 600 on veryVery_easy", {600}, "veryVery_easy", "chase", 7.7},
        {"at 600 on hard", {600}, "hard", "chase", 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value mouth;
        std::string state, animation;
        double x = 0;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                SetGlobals(c.difficulty, c.difficulty == std::string("veryVery_easy") ? 0.77
                                         : c.difficulty == std::string("hard")        ? 1.3
                                                                                      : 1.0);
                for (const double d : c.trackers)
                {
                    instance_create_layer(kX + d, kY, "Instances_obj",
                                          obj_npc_fishMonster_waterTracker);
                }
                mouth = instance_create_layer(kX, kY, "Instances_obj", obj_npc_waterMouth);
            },
            When::BeginStep);
        run.at(1, [&](Frame&) {
            state = of(mouth)["state"_v].get().text();
            x = of(mouth)["x"_v].get().real();
        });
        run.frames(1);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(state, c.state);
        // Positions are kept in single precision.
        EXPECT_NEAR(x - kX, c.moved, 1e-4);
    }
}

TEST(WaterMouth, BitesTheSpotAndFlaresItsLight)
{
    Value mouth, light;
    std::vector<std::string> state;
    int boxAt = 0, boxGoneAt = 0;
    bool boxRight = false;
    std::vector<double> lightScale;
    GameRun run;
    Stage(run, {}, [&] {
        instance_create_layer(kX + 10, kY, "Instances_obj", obj_npc_fishMonster_waterTracker);
        mouth = instance_create_layer(kX, kY, "Instances_obj", obj_npc_waterMouth);
        light = of(mouth)["main_light_id"_v];
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        state.push_back(of(mouth)["state"_v].get().text());
        const bool box = instance_exists(obj_npc_waterMouth_attack).truthy();
        if (box && boxAt == 0)
        {
            boxAt = f.number();
            const Value b = instance_find(obj_npc_waterMouth_attack, 0);
            boxRight = of(b)["damage"_v] == Value(1) &&
                       of(b)["damage_target"_v] == Value("player") &&
                       of(b)["image_xscale"_v] == Value(3) && of(b)["image_yscale"_v] == Value(4);
        }
        if (boxAt > 0 && boxGoneAt == 0 && !box)
        {
            boxGoneAt = f.number();
        }
        if (boxAt > 0 && lightScale.size() < 2)
        {
            lightScale.push_back(of(light)["image_xscale"_v].get().real());
        }
    });
    run.frames(40);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_EQ(state.size(), 40u);
    // Within 20 pixels the chase ends in its first step and the bite follows.
    EXPECT_EQ(state[0], "attack");
    ASSERT_GT(boxAt, 0);
    EXPECT_TRUE(boxRight);
    // Made in a drawing, the box's alarm of 20 ends it in its 20th step.
    EXPECT_EQ(boxGoneAt - boxAt + 1, 20);
    // The light's first Step after the bite: 5 eased an eighth of the way to 2.
    ASSERT_EQ(lightScale.size(), 2u);
    EXPECT_NEAR(lightScale[0], 4.625, 1e-9);
    EXPECT_NEAR(lightScale[1], 4.625 + (2 - 4.625) / 8, 1e-9);
    // After the attack's end it goes home.
    EXPECT_EQ(state.back(), "return");
}

TEST(WaterMouth, AlternatesWithItsPlaceholderOnOneSpot)
{
    struct Case
    {
        const char* name;
        bool manager;
        double night;
        const char* difficulty;
        bool marked;
        bool rises;
    };
    const Case cases[] = {
        {"full night", true, 1, "normal", false, true},
        {"within the tolerance", true, 0.999995, "normal", false, true},
        {"not quite night", true, 0.99, "normal", false, false},
        {"marked, veryVery_easy", true, 1, "veryVery_easy", true, false},
        {"unmarked, veryVery_easy", true, 1, "veryVery_easy", false, true},
        {"marked, normal", true, 1, "normal", true, true},
        {"no light manager", false, 1, "normal", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double level = c.night;
        int mouthsAtNight = -1, mouths = -1, placeholders = -1, lights = -1, emitters = -1;
        double px = 0, py = 0;
        GameRun run;
        run.atStart([&] { SetGlobals(c.difficulty); });
        if (c.manager)
        {
            run.place(obj_light_manager);
        }
        run.place(obj_npc_waterMouth_creater, kX, kY,
                  [&] { Inst(Context::self())["difficulty_destroy"_v] = c.marked; });
        run.every(
            [&](Frame& f) {
                if (f.number() >= 1 && c.manager)
                {
                    of(obj_light_manager)["shadow_alpha"_v] = level;
                    of(obj_light_manager)["target_shadow_alpha"_v] = level;
                }
            },
            When::BeginStep);
        run.at(2, [&](Frame&) {
            mouthsAtNight = instance_number(obj_npc_waterMouth).toInt();
            // It swims off its spot towards a tracker before the day comes.
            instance_create_layer(kX + 300, kY, "Instances_obj", obj_npc_fishMonster_waterTracker);
        });
        run.at(8, [&](Frame&) { level = 0; });
        run.at(9, [&](Frame&) {
            mouths = instance_number(obj_npc_waterMouth).toInt();
            placeholders = instance_number(obj_npc_waterMouth_creater).toInt();
            lights = instance_number(obj_npc_waterMouth_light).toInt();
            emitters = 0;
            for (int i = 0; i < 64; ++i)
            {
                emitters += audio_emitter_exists(i).truthy() ? 1 : 0;
            }
            if (placeholders == 1)
            {
                px = of(obj_npc_waterMouth_creater)["x"_v].get().real();
                py = of(obj_npc_waterMouth_creater)["y"_v].get().real();
            }
        });
        run.frames(9);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(mouthsAtNight, c.rises ? 1 : 0);
        EXPECT_EQ(placeholders, 1);
        EXPECT_EQ(px, kX);
        EXPECT_EQ(py, kY);
        if (c.manager)
        {
            EXPECT_EQ(mouths, 0);
            EXPECT_EQ(lights, 0);
            EXPECT_EQ(emitters, 0);
        }
    }
}

}  // namespace watermouth_test
