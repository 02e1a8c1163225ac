// The baby rabbit monster and its teeth monsters through the running game: a player at 400 pixels
// (not 401) winds the baby up, alert in the 30th detected step and attacking in the 90th, and its
// attack releases teeth monsters with its sounds; a teeth monster idles 41 steps, then runs at
// the player at up to 7 a step, and explodes into its box (1, 2 by 2, aimed at the player) in its
// 260th Step, while one killed before only breaks.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace babymonster_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using monstertest::MakeBox;
using monstertest::Player;
using monstertest::SetGlobals;

TEST(BabyMonster, WindsUpToAlertAndAttackAndReleasesTeethMonsters)
{
    constexpr double kPlayerX = 960, kPlayerY = 540;
    constexpr int kFrames = 150;
    Value near, far;
    std::vector<std::string> nearState, farState;
    int firstTeeth = 0;
    Player player;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            SetGlobals();
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            player.make(kPlayerX, kPlayerY);
            near = instance_create_layer(kPlayerX - 400, kPlayerY, "Instances_obj",
                                         obj_npc_rabbit_babyMonster);
            far = instance_create_layer(kPlayerX + 401, kPlayerY, "Instances_obj",
                                        obj_npc_rabbit_babyMonster);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        nearState.push_back(of(near)["state"_v].get().text());
        farState.push_back(of(far)["state"_v].get().text());
        if (firstTeeth == 0 && instance_number(obj_npc_monster_teeth).toInt() > 0)
        {
            firstTeeth = f.number();
        }
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(nearState.size(), static_cast<size_t>(kFrames));
    for (size_t f = 0; f < nearState.size(); ++f)
    {
        SCOPED_TRACE(f + 1);
        EXPECT_EQ(nearState[f], f + 1 < 30 ? "idle" : f + 1 < 90 ? "alert" : "attack");
        EXPECT_EQ(farState[f], "idle");
    }
    // Teeth come out of the attack only, and with the attack's bite sound.
    EXPECT_GT(firstTeeth, 90);
    int alerts = 0, bites = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        alerts += s.sound == 55 ? 1 : 0;
        bites += s.sound == 12 ? 1 : 0;
    }
    EXPECT_GE(alerts, 1);
    EXPECT_GE(bites, 1);
}

TEST(TeethMonster, IdlesRunsAtThePlayerAndExplodesInIts260thStep)
{
    constexpr double kPlayerX = 1600, kPlayerY = 540;
    constexpr int kKill = 50, kFrames = 262;
    Value runner, victim;
    std::vector<std::string> state;
    std::vector<double> x, y;
    int runnerGoneAt = 0, victimGoneAt = 0;
    int boxesAtVictim = -1, explosionsAtVictim = -1;
    int boxes = 0, explosions = 0;
    bool boxRight = false;
    Player player;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            SetGlobals();
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            player.make(kPlayerX, kPlayerY);
            runner = instance_create_layer(400, kPlayerY, "Instances_obj", obj_npc_monster_teeth);
            victim = instance_create_layer(400, 900, "Instances_obj", obj_npc_monster_teeth);
        },
        When::BeginStep);
    run.at(
        kKill,
        [&](Frame&) {
            const Value box = MakeBox(obj_damage_collision, of(victim)["x"_v].get().real(),
                                      of(victim)["y"_v].get().real() - 50, 40, 40);
            of(box)["damage"_v] = 1;
            of(box)["damage_target"_v] = "enemy";
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        if (runnerGoneAt == 0)
        {
            if (instance_exists(runner).truthy())
            {
                state.push_back(of(runner)["state"_v].get().text());
                x.push_back(of(runner)["x"_v].get().real());
                y.push_back(of(runner)["y"_v].get().real());
            }
            else
            {
                runnerGoneAt = f.number();
                boxes = instance_number(obj_npc_teethMonster_hitBox).toInt();
                explosions = instance_number(obj_effect_teethExplode).toInt() +
                             instance_number(obj_effect_teethExplode2).toInt();
                for (Inst box : with(obj_npc_teethMonster_hitBox))
                {
                    boxRight =
                        box["damage"_v] == Value(1) && box["damage_target"_v] == Value("player") &&
                        box["image_xscale"_v] == Value(2) && box["image_yscale"_v] == Value(2) &&
                        std::abs(box["x"_v].get().real() - x.back()) <= 7;
                }
            }
        }
        if (victimGoneAt == 0 && !instance_exists(victim).truthy())
        {
            victimGoneAt = f.number();
            boxesAtVictim = instance_number(obj_npc_teethMonster_hitBox).toInt();
            explosionsAtVictim = instance_number(obj_effect_teethExplode).toInt() +
                                 instance_number(obj_effect_teethExplode2).toInt();
        }
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_GE(state.size(), 100u);
    // 41 idle Steps, the last of which hands over to the chase.
    for (size_t f = 0; f < 41; ++f)
    {
        ASSERT_EQ(state[f], f < 40 ? "idle" : "chase") << "step " << f + 1;
        ASSERT_DOUBLE_EQ(x[f], x[0]) << "step " << f + 1;
    }
    for (size_t f = 43; f < 100; ++f)
    {
        const double d = std::hypot(x[f] - x[f - 1], y[f] - y[f - 1]);
        EXPECT_LE(d, 7 + 1e-3) << "step " << f + 1;
    }
    EXPECT_GT(x[99] - x[41], 50 * 5);
    EXPECT_EQ(victimGoneAt, kKill);
    EXPECT_EQ(boxesAtVictim, 0);
    EXPECT_EQ(explosionsAtVictim, 0);
    EXPECT_EQ(runnerGoneAt, 260);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(explosions, 2);
    EXPECT_TRUE(boxRight);
}

}  // namespace babymonster_test
