// The baby rabbit monster and its teeth monsters through the running game: a player at 400 pixels
// (not 401) winds the baby up, alert in the 30th detected step and attacking in the 90th; each pass
// of its attack animation releases one teeth monster with its sounds, and the end of a pass leaves
// it "alert" for one step before the next pass begins; a teeth monster idles 41 steps, then runs
// at the player at up to 7 a step, and explodes into its box (1, 2 by 2, aimed at the player) in
// its 260th Step, while one killed before only breaks.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace babymonster_test
{

using namespace monstertest;

TEST(BabyMonster, WindsUpToAlertAndAttackAndReleasesTeethMonsters)
{
    constexpr double kPlayerX = 960, kPlayerY = 540;
    constexpr int kFrames = 200;
    Value near, far;
    std::vector<std::string> nearState, farState;
    // The step in which each teeth monster was first seen.
    std::vector<int> teethAt;
    std::set<double> teethSeen;
    Player player;
    GameRun run;
    Stage(run, {.grids = true}, [&] {
        player.make(kPlayerX, kPlayerY);
        near = instance_create_layer(kPlayerX - 400, kPlayerY, "Instances_obj",
                                     obj_npc_rabbit_babyMonster);
        far = instance_create_layer(kPlayerX + 401, kPlayerY, "Instances_obj",
                                    obj_npc_rabbit_babyMonster);
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        nearState.push_back(of(near)["state"_v].get().text());
        farState.push_back(of(far)["state"_v].get().text());
        for (Inst teeth : with(obj_npc_monster_teeth))
        {
            if (teethSeen.insert(teeth["id"_v].get().real()).second)
            {
                teethAt.push_back(f.number());
            }
        }
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(nearState.size(), static_cast<size_t>(kFrames));
    // From the 90th step on it attacks, but for the one "alert" step that ends each pass.
    std::vector<int> passEnds;
    for (size_t f = 0; f < nearState.size(); ++f)
    {
        SCOPED_TRACE(f + 1);
        const int step = static_cast<int>(f + 1);
        EXPECT_EQ(farState[f], "idle");
        if (step < 90)
        {
            EXPECT_EQ(nearState[f], step < 30 ? "idle" : "alert");
            continue;
        }
        if (nearState[f] == "alert")
        {
            passEnds.push_back(step);
            continue;
        }
        EXPECT_EQ(nearState[f], "attack");
    }
    ASSERT_EQ(passEnds.size(), 2u) << "two passes end within " << kFrames << " steps";
    EXPECT_GT(passEnds[0], 90);
    // Teeth come out of the attack only, one a pass: one by the end of the first pass, one in the
    // next.
    ASSERT_EQ(teethAt.size(), 2u);
    EXPECT_GT(teethAt[0], 90);
    EXPECT_LE(teethAt[0], passEnds[0]);
    EXPECT_GT(teethAt[1], passEnds[0]);
    EXPECT_LE(teethAt[1], passEnds[1]);
    // The alert sound; the bite at the start of every pass and with every released teeth monster.
    int alerts = 0;
    std::vector<int> bites;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        alerts += s.sound == 55 ? 1 : 0;
        if (s.sound == 12)
        {
            bites.push_back(s.frame);
        }
    }
    EXPECT_GE(alerts, 1);
    for (const int end : passEnds)
    {
        SCOPED_TRACE(end);
        EXPECT_TRUE(std::find(bites.begin(), bites.end(), end + 1) != bites.end())
            << "a new pass begins with the bite";
    }
    EXPECT_GE(bites.size(), 4u);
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
    Stage(run, {.grids = true}, [&] {
        player.make(kPlayerX, kPlayerY);
        runner = instance_create_layer(400, kPlayerY, "Instances_obj", obj_npc_monster_teeth);
        victim = instance_create_layer(400, 900, "Instances_obj", obj_npc_monster_teeth);
    });
    run.at(
        kKill,
        [&](Frame&) {
            HitBox(of(victim)["x"_v].get().real(), of(victim)["y"_v].get().real() - 50, 40, 40, 1,
                   "enemy");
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
