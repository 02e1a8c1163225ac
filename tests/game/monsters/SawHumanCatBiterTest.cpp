// The saw human and the cat biter through the running game: whom they notice at which distance,
// how fast they close in, the hit boxes they strike with, what hurts them and what they leave.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sawhuman_catbiter_test
{

using namespace monstertest;

// Saw humans at 660, 661 and 901 pixels from the player: after its spawn delay the first runs at
// the player, 6 pixels a step; the second stands, its glow on; the third stands in the dark. Each
// makes its one-step saw box (damage 1, 3 by 3, aimed at the player) in its 30th, 60th and 90th
// Step. A weapon's box of 6 ends the second, and its saw box, saw effect and glow with it.
TEST(SawHuman, RunsAtAPlayerWithin660AndSawsEveryThirtySteps)
{
    constexpr double kPlayerX = 960, kPlayerY = 540;
    struct Case
    {
        const char* name;
        double dx, dy;
        bool runs;
        bool lit;
    };
    const Case cases[] = {
        {"at 660", -660, 0, true, true},
        {"at 661", 661, 0, false, true},
        {"at 901", 0, 901, false, false},
    };
    constexpr int kKill = 95, kFrames = 96;
    struct Seen
    {
        Value id;
        std::vector<std::string> state;
        std::vector<double> x, y;
        bool activate = false;
        bool endsWithItsCompanions = false;
        double hpAfterPlayerBox = -1;
    };
    std::vector<Seen> seen(std::size(cases));
    std::vector<int> boxes;
    bool boxesRight = true;
    Value companions[3];
    GameRun run;
    Stage(run, {}, [&] {
        playertest::MakeGamePlayer(kPlayerX, kPlayerY);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            seen[i].id = instance_create_layer(kPlayerX + cases[i].dx, kPlayerY + cases[i].dy,
                                               "Instances_obj", obj_npc_sawHuman);
        }
    });
    run.every([&](Frame& f) {
        if (f.number() < 1 || f.number() >= kKill)
        {
            return;
        }
        for (Seen& s : seen)
        {
            s.state.push_back(of(s.id)["state"_v].get().text());
            s.x.push_back(of(s.id)["x"_v].get().real());
            s.y.push_back(of(s.id)["y"_v].get().real());
            s.activate = of(s.id)["activate"_v].get().truthy();
        }
        boxes.push_back(instance_number(obj_npc_sawHuman_attack).toInt());
        for (Inst box : with(obj_npc_sawHuman_attack))
        {
            boxesRight = boxesRight && box["damage"_v] == Value(1) &&
                         box["damage_target"_v] == Value("player") &&
                         box["image_xscale"_v] == Value(3) && box["image_yscale"_v] == Value(3) &&
                         box["sprite_index"_v] == Value(672);
        }
    });
    run.at(
        kKill,
        [&](Frame&) {
            const Value victim = seen[1].id;
            companions[0] = of(victim)["hitBox_id"_v];
            companions[1] = of(victim)["saw_ef_inst"_v];
            companions[2] = of(victim)["mainGlow"_v];
            HitBox(of(victim)["x"_v].get().real(), kPlayerY - 200, 60, 300, 6, "enemy");
            HitBox(of(seen[2].id)["x"_v].get().real(), kPlayerY + 901 - 200, 60, 300, 6, "player");
        },
        When::BeginStep);
    run.at(kKill, [&](Frame&) {
        seen[1].endsWithItsCompanions = !instance_exists(seen[1].id).truthy();
        for (const Value& c : companions)
        {
            seen[1].endsWithItsCompanions = seen[1].endsWithItsCompanions &&
                                            (c == Value(noone) || !instance_exists(c).truthy());
        }
        seen[2].hpAfterPlayerBox = of(seen[2].id)["hp"_v].get().real();
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    ASSERT_EQ(boxes.size(), static_cast<size_t>(kKill - 1));
    for (size_t f = 0; f < boxes.size(); ++f)
    {
        const int step = static_cast<int>(f) + 1;
        EXPECT_EQ(boxes[f], step % 30 == 0 ? 3 : 0) << "step " << step;
    }
    EXPECT_TRUE(boxesRight);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Seen& s = seen[i];
        EXPECT_EQ(s.activate, cases[i].lit);
        // The spawn delay: 91 Steps standing; the run starts in the 92nd.
        for (size_t f = 0; f < 91; ++f)
        {
            ASSERT_EQ(s.state[f], "idle") << "step " << f + 1;
            ASSERT_DOUBLE_EQ(s.x[f], s.x[0]) << "step " << f + 1;
        }
        if (!cases[i].runs)
        {
            EXPECT_EQ(s.state.back(), "idle");
            EXPECT_DOUBLE_EQ(s.x.back(), s.x[0]);
            EXPECT_DOUBLE_EQ(s.y.back(), s.y[0]);
            continue;
        }
        EXPECT_EQ(s.state[91], "run");
        EXPECT_DOUBLE_EQ(s.x[91], s.x[0]);
        for (size_t f = 92; f < s.x.size(); ++f)
        {
            EXPECT_NEAR(s.x[f] - s.x[f - 1], 6, 1e-6) << "step " << f + 1;
            EXPECT_DOUBLE_EQ(s.y[f], s.y[0]);
        }
    }
    EXPECT_TRUE(seen[1].endsWithItsCompanions);
    EXPECT_DOUBLE_EQ(seen[2].hpAfterPlayerBox, 6);
}

// Cat biters at 400 pixels from the player chase it at 13 x chase_speed - 0.5 a step; one at 150
// attacks at once and its bite lands one box (damage 2, 2 by 11, aimed at the player) 200 above
// it with sound 77; one at 700 stays idle. A weapon's box does not hurt them; one that ends
// leaves one dead cat guard facing its way.
TEST(CatBiter, ChasesBitesAndCannotBeHurt)
{
    constexpr double kPlayerX = 960, kPlayerY = 540;
    struct Case
    {
        double chaseSpeed;
        double step;
    };
    const Case cases[] = {{1.0, 12.5}, {1.3, 16.4}, {0.77, 9.51}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chaseSpeed);
        Value chaser, biter, idler;
        std::vector<double> chaserX;
        std::vector<std::string> chaserState, biterState, idlerState;
        bool bitten = false, boxRight = false;
        double boxY = 0, biterY = 0;
        int bites = 0;
        Value weapon;
        bool weaponLeft = false, idlerLived = false;
        bool idlerThere = false;
        int corpses = -1;
        double corpseXscale = 0, idlerXscale = 0;
        // The stand-in stays put where the biter's bite lands: the real player's own hit rule
        // would knock it back mid-chase and bend the chaser's path off the row it measures. The
        // bite on the real player is the attack table's (AttacksTest).
        Player player;
        GameRun run;
        Stage(run, {.difficulty = "normal", .chaseSpeed = c.chaseSpeed}, [&] {
            player.make(kPlayerX, kPlayerY);
            chaser =
                instance_create_layer(kPlayerX - 400, kPlayerY, "Instances_obj", obj_npc_catBiter);
            biter =
                instance_create_layer(kPlayerX + 150, kPlayerY, "Instances_obj", obj_npc_catBiter);
            idler =
                instance_create_layer(kPlayerX, kPlayerY + 700, "Instances_obj", obj_npc_catBiter);
            weapon = HitBox(kPlayerX, kPlayerY + 700 - 100, 300, 300, 9, "enemy");
        });
        run.every([&](Frame& f) {
            if (f.number() < 1 || f.number() > 30)
            {
                return;
            }
            chaserX.push_back(of(chaser)["x"_v].get().real());
            chaserState.push_back(of(chaser)["state"_v].get().text());
            biterState.push_back(of(biter)["state"_v].get().text());
            idlerState.push_back(of(idler)["state"_v].get().text());
            for (Inst box : with(obj_npc_catBiter_attack))
            {
                if (!bitten)
                {
                    bitten = true;
                    boxY = box["y"_v].get().real();
                    biterY = of(biter)["y"_v].get().real();
                    boxRight =
                        box["damage"_v] == Value(2) && box["damage_target"_v] == Value("player") &&
                        box["image_xscale"_v] == Value(2) && box["image_yscale"_v] == Value(11);
                }
            }
        });
        run.at(30, [&](Frame&) {
            weaponLeft = instance_exists(weapon).truthy();
            idlerLived = instance_exists(idler).truthy();
            idlerXscale = of(idler)["image_xscale"_v].get().real();
            instance_destroy(idler);
            idlerThere = instance_exists(idler).truthy();
            corpses = instance_number(obj_npc_catGuard_dead).toInt();
            if (corpses > 0)
            {
                corpseXscale = of(obj_npc_catGuard_dead)["image_xscale"_v].get().real();
            }
        });
        run.frames(30);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            bites += s.sound == 77 ? 1 : 0;
        }
        ASSERT_EQ(chaserX.size(), 30u);
        EXPECT_EQ(chaserState[0], "chase");
        // It chases while it is more than 200 away.
        for (size_t f = 1; f < chaserX.size() && kPlayerX - chaserX[f] > 200 + c.step; ++f)
        {
            EXPECT_EQ(chaserState[f], "chase") << "step " << f + 1;
            EXPECT_NEAR(chaserX[f] - chaserX[f - 1], c.step, 1e-3) << "step " << f + 1;
        }
        EXPECT_EQ(biterState[0], "attack");
        EXPECT_TRUE(bitten);
        EXPECT_TRUE(boxRight);
        EXPECT_DOUBLE_EQ(boxY, biterY - 200);
        EXPECT_GE(bites, 1);
        EXPECT_EQ(idlerState[0], "idle");
        EXPECT_EQ(idlerState.back(), "idle");
        EXPECT_FALSE(idlerThere);
        EXPECT_EQ(corpses, 1);
        EXPECT_DOUBLE_EQ(corpseXscale, idlerXscale);
        EXPECT_TRUE(weaponLeft);
        EXPECT_TRUE(idlerLived);
    }
}

// Cat biters that see no detection volume within 600 pixels idle 119 steps and patrol in the 120th.
// A leg heads once for a whole-pixel point of the box of 600 by 400 around where the cat rose, at
// 9.5 pixels a step, and ends within 15 pixels of it or after 120 steps; a leg whose point lies
// within 15 pixels (a box of 0 by 0) ends on its first step. After a leg the cat slides on along
// its heading for 18 steps, 85.5 pixels in all, and idles 120 steps to its next leg.
TEST(CatBiter, PatrolsStraightLegsAroundWhereItRose)
{
    constexpr double kX = 600, kY = 600;
    constexpr int kFrames = 262;
    struct Seen
    {
        Value id;
        std::vector<std::string> state;
        std::vector<double> x, y, targetX, targetY;
    };
    Seen wide, still;
    GameRun run;
    Stage(run, {}, [&] {
        playertest::MakeGamePlayer(5000, 5000);
        wide.id = instance_create_layer(kX, kY, "Instances_obj", obj_npc_catBiter);
        still.id = instance_create_layer(kX, kY + 1200, "Instances_obj", obj_npc_catBiter);
        of(still.id)["patrol_range_x"_v] = 0;
        of(still.id)["patrol_range_y"_v] = 0;
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        for (Seen* s : {&wide, &still})
        {
            s->state.push_back(of(s->id)["state"_v].get().text());
            s->x.push_back(of(s->id)["x"_v].get().real());
            s->y.push_back(of(s->id)["y"_v].get().real());
            s->targetX.push_back(of(s->id)["patrol_target_x"_v].get().real());
            s->targetY.push_back(of(s->id)["patrol_target_y"_v].get().real());
        }
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(wide.state.size(), static_cast<size_t>(kFrames));
    // Index i holds step i + 1.
    for (const Seen* s : {&wide, &still})
    {
        for (size_t i = 0; i < 119; ++i)
        {
            ASSERT_EQ(s->state[i], "idle") << "step " << i + 1;
            ASSERT_DOUBLE_EQ(s->x[i], s->x[0]) << "step " << i + 1;
        }
    }

    // The wide box: the leg begins in step 120.
    constexpr size_t p = 119;
    EXPECT_EQ(wide.state[p], "patrol");
    const double tx = wide.targetX[p], ty = wide.targetY[p];
    EXPECT_DOUBLE_EQ(tx, std::floor(tx));
    EXPECT_DOUBLE_EQ(ty, std::floor(ty));
    EXPECT_LE(std::fabs(tx - kX), 600);
    EXPECT_LE(std::fabs(ty - kY), 400);
    const double heading = std::atan2(ty - kY, tx - kX);
    size_t end = p;
    while (end < wide.state.size() && wide.state[end] == "patrol")
    {
        ++end;
    }
    ASSERT_LT(end + 19, wide.state.size());
    // Every step of the leg, the one that ends it too, goes 9.5 pixels along the heading.
    for (size_t i = p; i <= end; ++i)
    {
        SCOPED_TRACE(i + 1);
        // Positions are kept in single precision.
        EXPECT_NEAR(wide.x[i] - wide.x[i - 1], 9.5 * std::cos(heading), 1e-3);
        EXPECT_NEAR(wide.y[i] - wide.y[i - 1], 9.5 * std::sin(heading), 1e-3);
        EXPECT_DOUBLE_EQ(wide.targetX[i], tx);
        EXPECT_DOUBLE_EQ(wide.targetY[i], ty);
    }
    const int legSteps = static_cast<int>(end - p + 1);
    // The distance is measured where the step begins, before that step's move.
    const double left = std::hypot(wide.x[end - 1] - tx, wide.y[end - 1] - ty);
    EXPECT_TRUE(left < 15 || legSteps == 120) << legSteps << " steps, " << left << " left";
    if (legSteps < 120)
    {
        EXPECT_GE(std::hypot(wide.x[end - 2] - tx, wide.y[end - 2] - ty), 15);
    }
    EXPECT_EQ(wide.state[end], "idle");
    EXPECT_NEAR(std::hypot(wide.x[end + 18] - wide.x[end], wide.y[end + 18] - wide.y[end]), 85.5,
                1e-2);
    EXPECT_DOUBLE_EQ(wide.x[end + 19], wide.x[end + 18]);
    EXPECT_DOUBLE_EQ(wide.y[end + 19], wide.y[end + 18]);

    // The box of 0 by 0: its point is where it rose, so the leg of step 120 ends at once, heading
    // right (the direction to its own place); it slides on and idles on.
    EXPECT_EQ(still.state[p], "idle");
    EXPECT_DOUBLE_EQ(still.targetX[p], kX);
    EXPECT_DOUBLE_EQ(still.targetY[p], kY + 1200);
    EXPECT_DOUBLE_EQ(still.x[p], kX + 9.5);
    EXPECT_DOUBLE_EQ(still.x[p + 18], kX + 95);
    for (size_t i = p + 18; i < p + 120; ++i)
    {
        ASSERT_EQ(still.state[i], "idle") << "step " << i + 1;
        ASSERT_DOUBLE_EQ(still.x[i], kX + 95) << "step " << i + 1;
    }
    // 120 steps after that leg it patrols again, back to its point.
    EXPECT_EQ(still.state[p + 120], "patrol");
    EXPECT_NEAR(still.x[p + 120], kX + 95 - 9.5, 1e-9);
}

}  // namespace sawhuman_catbiter_test
