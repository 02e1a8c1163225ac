// The ship doctor through the running game: every hit box on its body kills it (1 hit point);
// it dies by itself once the darkness level reaches its patience (1 by default, reached within
// 0.00001); its death deepens the darkness target by 0.1, shows the scene fringe and releases the
// ship undertaker for certain when that target is at or past its patience (none for a marked
// doctor on "veryVery_easy"), with an even chance below it.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shipdoctor_test
{

using namespace monstertest;

Value MakeDoctor(double x, double y, double patience)
{
    const Value id = instance_create_layer(x, y, "Instances_obj", obj_npc_shipDortor);
    of(id)["mask_index"_v] = kBoxSprite;
    of(id)["paitiance"_v] = patience;
    return id;
}

TEST(ShipDoctor, DiesOnceTheDarknessReachesItsPatience)
{
    struct Case
    {
        const char* name;
        bool manager;
        double patience, level;
        bool dies;
    };
    const Case cases[] = {
        {"full night", true, 1, 1, true},
        {"within the tolerance of full night", true, 1, 0.999995, true},
        {"not quite night", true, 1, 0.99, false},
        {"a patience of 0.5 reached", true, 0.5, 0.5, true},
        {"a patience of 0.5 not reached", true, 0.5, 0.49, false},
        {"no light manager", false, 1, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value doctor;
        bool alive = true;
        double target = -1;
        int fringes = 0;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            if (c.manager)
            {
                instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
            }
        });
        run.at(1, [&](Frame&) { doctor = MakeDoctor(1000, 600, c.patience); });
        HoldDarkness(run, c.level);
        run.at(2, [&](Frame&) {
            alive = instance_exists(doctor).truthy();
            if (c.manager)
            {
                target = of(obj_light_manager)["target_shadow_alpha"_v].get().real();
            }
            fringes = instance_number(obj_shader_sceneFringe_creater).toInt();
        });
        run.frames(2);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(alive, !c.dies);
        EXPECT_EQ(fringes, c.dies ? 1 : 0);
        if (c.manager)
        {
            EXPECT_NEAR(target, c.level + (c.dies ? 0.1 : 0), 1e-9);
        }
    }
}

// Forty doctors killed by hit boxes in one step (each its own box, aimed at anything but it):
// the undertakers released follow the darkness target each death leaves.
TEST(ShipDoctor, ReleasesTheUndertakerByTheDarknessItsDeathLeaves)
{
    constexpr int kDoctors = 40;
    enum Odds
    {
        None,
        Some,  // an even chance each: neither none nor all of forty
        All,
    };
    struct Case
    {
        const char* name;
        bool manager;
        double target;    // the darkness target before the deaths
        double patience;  // every doctor's
        const char* difficulty;
        bool marked;
        Odds odds;
    };
    const Case cases[] = {
        {"below the patience", true, 0, 100, "normal", false, Some},
        {"below the patience, marked, veryVery_easy", true, 0, 100, "veryVery_easy", true, Some},
        {"at the patience", true, 0.9, 1, "normal", false, All},
        {"past the patience, marked", true, 1, 1, "normal", true, All},
        {"past the patience, veryVery_easy", true, 1, 1, "veryVery_easy", false, All},
        {"past the patience, marked, veryVery_easy", true, 1, 1, "veryVery_easy", true, None},
        // With no light manager the target counts as 0.
        {"no light manager", false, 0, 1, "normal", false, Some},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int doctors = -1, undertakers = -1, fringes = -1;
        double target = -1;
        GameRun run;
        Stage(run, {.difficulty = c.difficulty, .grids = true}, [&] {
            if (c.manager)
            {
                instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
            }
        });
        run.at(1, [&](Frame&) {
            if (c.manager)
            {
                of(obj_light_manager)["shadow_alpha"_v] = 0;
                of(obj_light_manager)["target_shadow_alpha"_v] = c.target;
            }
            for (int i = 0; i < kDoctors; ++i)
            {
                const double x = 200 + 80 * (i % 20);
                const double y = 400 + 300 * (i / 20);
                const Value doctor = MakeDoctor(x, y, c.patience);
                of(doctor)["difficulty_destroy"_v] = c.marked;
                HitBox(x + 8, y + 8, 8, 8, 1, i % 2 == 0 ? "player" : "enemy");
            }
        });
        run.at(2, [&](Frame&) {
            doctors = instance_number(obj_npc_shipDortor).toInt();
            undertakers = instance_number(obj_npc_shipUndertaker).toInt();
            fringes = instance_number(obj_shader_sceneFringe_creater).toInt();
            if (c.manager)
            {
                target = of(obj_light_manager)["target_shadow_alpha"_v].get().real();
            }
        });
        run.frames(2);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(doctors, 0);
        EXPECT_EQ(fringes, kDoctors);
        if (c.manager)
        {
            EXPECT_NEAR(target, c.target + 0.1 * kDoctors, 1e-6);
        }
        switch (c.odds)
        {
            case None:
                EXPECT_EQ(undertakers, 0);
                break;
            case All:
                EXPECT_EQ(undertakers, kDoctors);
                break;
            case Some:
                EXPECT_GT(undertakers, 0);
                EXPECT_LT(undertakers, kDoctors);
                break;
        }
    }
}

// A hit shows one bleed effect 150 pixels above the doctor, on the step of the hit.
TEST(ShipDoctor, BleedsOnceAboveItselfWhenHit)
{
    std::vector<int> bleeds;
    double y = 0;
    GameRun run;
    Stage(run, {.grids = true}, [&] { MakeDoctor(1000, 600, 1); });
    run.at(1, [&](Frame&) { HitBox(1008, 608, 8, 8, 0, "player"); });
    run.every([&](Frame&) {
        bleeds.push_back(instance_number(obj_effect_npcBleed).toInt());
        for (Inst b : with(obj_effect_npcBleed))
        {
            y = b["y"_v].get().real();
        }
    });
    run.frames(3);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_EQ(bleeds.size(), 3u);
    EXPECT_EQ(bleeds[0], 0);
    EXPECT_EQ(bleeds[1], 1);
    EXPECT_EQ(y, 450);
}

}  // namespace shipdoctor_test
