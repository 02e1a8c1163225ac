// The monsters' missiles and the bow trap through the running game, against the real player:
// the flying tooth and the ship undertaker's head bomb each carry the red teeth light and a trail
// of blood tied to them, one unit deeper, aim at the player's body 100 above its feet and hang
// where they were made until their light joins them (the tooth's at 40 steps on itself, the
// bomb's at 50, 90 above it), then fly there at 8 x chase_speed a step. The tooth arms its hit box
// at 50 and bursts where a player uses it up, or once its 170 steps are over; the bomb bursts on
// the spot it aimed at, or when its thrower is gone, into the teeth blast and the two teeth
// explosions 90 above it. The bow trap warns at its bow 90 steps after a player came within its
// range and shoots an arrow at the player 30 steps later; a player out of range is left alone.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hazards_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using monstertest::SetGlobals;

void ExpectClean(const GameResult& result)
{
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
}

double Real(const Value& id, Var var)
{
    return of(id)[var].get().real();
}

// Where an instance of type was first seen, and in which frame.
struct Seen
{
    int frame = 0;
    double x = 0, y = 0;
    Value id = noone;

    void look(Obj type, int now)
    {
        if (frame == 0 && instance_exists(type).truthy())
        {
            id = instance_find(type, 0);
            frame = now;
            x = Real(id, "x"_v);
            y = Real(id, "y"_v);
        }
    }
};

struct MissileCase
{
    const char* name;
    Obj type;
    int lightFrom;   // the step from which it flies and its light rides on it
    double lightDy;  // the light above it
    Obj burst;       // the effect its end makes
    double burstDy;  // above its last place
};

TEST(Hazards, AMissileCarriesItsLightAndTrailFliesAtThePlayerAndBurstsOnIt)
{
    constexpr double kX = 600, kY = 400;               // where it is made
    constexpr double kPlayerX = 1000, kPlayerY = 600;  // the player's feet
    constexpr double kAimX = kPlayerX, kAimY = kPlayerY - 100;
    const MissileCase cases[] = {
        {"tooth", obj_teeth_projectile, 40, 0, obj_effect_cornTeeth_explode, 0},
        {"head bomb", obj_shipUndertaker_headBomb, 50, -90, obj_effect_teethExplode2, -90},
    };
    for (const MissileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value missile = noone, player = noone, light = noone;
        bool lightTied = false, bleedTied = false, bleedBehind = false;
        double hpBefore = 0, hpAfter = 0;
        std::vector<double> xs, ys, timers;
        bool lightOnIt = true, lightGoneWithIt = false;
        double lastX = 0, lastY = 0;
        Seen box, blast, flash, burst;
        double boxDamage = 0;
        std::string boxTarget;
        int gone = 0, hurtAt = 0;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                SetGlobals();
                player = playertest::MakeGamePlayer(kPlayerX, kPlayerY);
                hpBefore = Real(player, "hp"_v);
                missile = instance_create_layer(kX, kY, "Instances_obj", c.type);
                light = of(missile)["main_light_id"_v];
                lightTied = of(light)["object_index"_v] == Value(obj_light_monster_teeth) &&
                            of(light)["target_id"_v] == of(missile)["id"_v];
                const Value bleed = of(missile)["bleed_ef_id"_v];
                bleedTied = of(bleed)["object_index"_v] == Value(obj_effect_shipUndertaker_bleed) &&
                            of(bleed)["target_id"_v] == of(missile)["id"_v];
                bleedBehind = Real(bleed, "depth"_v) == Real(missile, "depth"_v) + 1;
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() < 1 || gone != 0)
            {
                return;
            }
            hpAfter = Real(player, "hp"_v);
            if (hurtAt == 0 && hpAfter < hpBefore)
            {
                hurtAt = f.number();
            }
            box.look(obj_teeth_projectile_hitBox, f.number());
            if (box.frame == f.number())
            {
                boxDamage = Real(box.id, "damage"_v);
                boxTarget = of(box.id)["damage_target"_v].get().text();
            }
            if (!instance_exists(missile).truthy())
            {
                gone = f.number();
                lightGoneWithIt = !instance_exists(light).truthy();
                blast.look(obj_npc_teethMonster_hitBox, f.number());
                flash.look(obj_effect_teethExplode, f.number());
                burst.look(c.burst, f.number());
                return;
            }
            lastX = Real(missile, "x"_v);
            lastY = Real(missile, "y"_v);
            xs.push_back(lastX);
            ys.push_back(lastY);
            timers.push_back(Real(missile, "attack_timer"_v));
            if (timers.back() >= c.lightFrom)
            {
                lightOnIt = lightOnIt && Real(light, "x"_v) == lastX &&
                            Real(light, "y"_v) == lastY + c.lightDy;
            }
        });
        run.frames(160).smallWindow().noPixels();
        ExpectClean(run.start());
        EXPECT_TRUE(lightTied);
        EXPECT_TRUE(bleedTied);
        EXPECT_TRUE(bleedBehind);
        ASSERT_GT(xs.size(), static_cast<size_t>(c.lightFrom));
        // Still until its light joins it, then 8 a step straight at the player's body.
        for (int step = 1; step < c.lightFrom; ++step)
        {
            ASSERT_EQ(timers[step - 1], step);
            ASSERT_EQ(xs[step - 1], kX) << "step " << step;
            ASSERT_EQ(ys[step - 1], kY) << "step " << step;
        }
        const double heading = std::atan2(kAimY - kY, kAimX - kX);
        for (size_t i = c.lightFrom; i + 1 < xs.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            const double dx = xs[i] - xs[i - 1], dy = ys[i] - ys[i - 1];
            const double moved = std::hypot(dx, dy);
            if (moved > 1e-9)
            {
                EXPECT_NEAR(std::atan2(dy, dx), heading, 1e-3);
            }
            EXPECT_LE(moved, 8 + 1e-3);
        }
        EXPECT_TRUE(lightOnIt);
        ASSERT_GT(gone, 0) << "never ended";
        // The light goes in the same step.
        EXPECT_TRUE(lightGoneWithIt);
        // It ended on the player, taking one hit point.
        EXPECT_EQ(hpAfter, hpBefore - 1);
        ASSERT_EQ(burst.frame, gone);
        if (c.type == obj_teeth_projectile)
        {
            // Armed in its 50th step, with 1 hit point for the player; it bursts where it was.
            EXPECT_EQ(box.frame, 50);
            EXPECT_EQ(boxDamage, 1);
            EXPECT_EQ(boxTarget, "player");
            EXPECT_LE(std::hypot(burst.x - lastX, burst.y - lastY), 8 + 1e-3);
            EXPECT_EQ(blast.frame, 0);
        }
        else
        {
            // The bomb lands on the spot it aimed at and bursts 90 above it; the player, whose
            // Step follows the bomb's, uses the blast up in that step.
            EXPECT_EQ(box.frame, 0);
            EXPECT_EQ(hurtAt, gone);
            for (const Seen* s : {&flash, &burst})
            {
                EXPECT_EQ(s->frame, gone);
                EXPECT_NEAR(s->x, kAimX, 1e-3);
                EXPECT_NEAR(s->y, kAimY - 90, 1e-3);
            }
        }
    }
}

TEST(Hazards, AMissileWithoutAPlayerEndsWithItsTimeAndAHeadBombWithItsThrower)
{
    constexpr double kY = 500;
    constexpr int kThrowerGone = 10;
    Value tooth = noone, bomb = noone, thrower = noone;
    int toothGone = 0, bombGone = 0;
    double toothX = 0;
    Seen toothBurst, blast;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            SetGlobals();
            tooth = instance_create_layer(100, kY, "Instances_obj", obj_teeth_projectile);
            thrower = instance_create_layer(1500, kY, "Instances_obj", obj_crime_target);
            bomb = instance_create_layer(1500, kY, "Instances_obj", obj_shipUndertaker_headBomb);
            of(bomb)["target_id"_v] = of(thrower)["id"_v];
        },
        When::BeginStep);
    run.at(kThrowerGone, [&](Frame&) { instance_destroy(thrower); });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        if (toothGone == 0)
        {
            if (instance_exists(tooth).truthy())
            {
                toothX = Real(tooth, "x"_v);
            }
            else
            {
                toothGone = f.number();
                toothBurst.look(obj_effect_cornTeeth_explode, f.number());
            }
        }
        if (bombGone == 0 && !instance_exists(bomb).truthy())
        {
            bombGone = f.number();
            blast.look(obj_npc_teethMonster_hitBox, f.number());
        }
    });
    run.frames(180).smallWindow().noPixels();
    ExpectClean(run.start());
    // With nobody to aim at the tooth flies to the right from its 40th step and ends in its 171st.
    EXPECT_EQ(toothGone, 171);
    EXPECT_EQ(toothBurst.frame, 171);
    EXPECT_NEAR(toothBurst.x, 100 + 8 * (171 - 40 + 1), 1e-3);
    EXPECT_NEAR(toothX, 100 + 8 * (170 - 40 + 1), 1e-3);
    // The bomb, still hanging, bursts in the step after its thrower went.
    EXPECT_EQ(bombGone, kThrowerGone + 1);
    EXPECT_EQ(blast.frame, kThrowerGone + 1);
    EXPECT_NEAR(blast.x, 1500, 1e-3);
    EXPECT_NEAR(blast.y, kY - 90, 1e-3);
}

TEST(Hazards, TheBowTrapWarnsThenShootsAPlayerInRangeAndLeavesOneOutOfRange)
{
    struct Case
    {
        const char* name;
        double dx;  // the player's feet from the trap's, on one row
        bool shoots;
    };
    const Case cases[] = {
        {"in range", 700, true},
        {"in range, to the left", -400, true},
        {"out of range", 850, false},
    };
    constexpr double kX = 960, kY = 700;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value trap = noone, player = noone;
        double hpBefore = 0, hpAfter = 0, maxTimer = 0;
        Seen warning, arrow;
        std::string arrowTarget;
        double arrowSpeed = 0;
        int hurtAt = 0;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                SetGlobals();
                trap = instance_create_layer(kX, kY, "Instances_obj", obj_arrowLauncher);
                player = playertest::MakeGamePlayer(kX + c.dx, kY);
                hpBefore = Real(player, "hp"_v);
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() < 1)
            {
                return;
            }
            maxTimer = std::max(maxTimer, Real(trap, "attack_timer"_v));
            warning.look(obj_effect_beforeAttack, f.number());
            arrow.look(obj_arrow, f.number());
            if (arrow.frame == f.number())
            {
                arrowTarget = of(arrow.id)["damage_target"_v].get().text();
                arrowSpeed = Real(arrow.id, "move_speed"_v);
            }
            hpAfter = Real(player, "hp"_v);
            if (hurtAt == 0 && hpAfter < hpBefore)
            {
                hurtAt = f.number();
            }
        });
        run.frames(c.shoots ? 170 : 130).smallWindow().noPixels();
        ExpectClean(run.start());
        if (!c.shoots)
        {
            EXPECT_EQ(maxTimer, 0);
            EXPECT_EQ(warning.frame, 0);
            EXPECT_EQ(arrow.frame, 0);
            EXPECT_EQ(hpAfter, hpBefore);
            continue;
        }
        // The warning at the bow, 100 above the trap's feet, in its 90th step; the arrow 30 later.
        EXPECT_EQ(warning.frame, 90);
        EXPECT_NEAR(warning.x, kX, 1e-3);
        EXPECT_NEAR(warning.y, kY - 100, 1e-3);
        EXPECT_EQ(arrow.frame, 120);
        EXPECT_EQ(arrowTarget, "player");
        EXPECT_GT(arrowSpeed, 0);
        ASSERT_GT(hurtAt, 120);
        EXPECT_EQ(hpAfter, hpBefore - 1);
    }
}

}  // namespace hazards_test
