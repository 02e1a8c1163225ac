// The creatures' attacks on the real player: each creature that bites, slashes, casts or lands
// on its prey, left to its own state machine by day or at full night as it hunts, takes a hit
// point from a player standing where the attack reaches, through the player's own hit rule and
// the data file's own masks.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>

namespace attacks_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using monstertest::SetGlobals;

constexpr double kX = 900;
constexpr double kY = 700;

// What else the case needs besides the creature and the player.
enum class Scene
{
    Plain,
    CrimeAtCreature,  // a crime marker at the creature's feet, which angers a cat guard for good
    PlayerInWater,    // the player stands in shallow water, where it leaves trackers at night
};

struct Attack
{
    const char* name;
    Obj creature;
    double dx, dy;  // the player from the creature's feet
    bool night;     // at full night, else by day
    Scene scene = Scene::Plain;
};

struct Outcome
{
    double hpBefore = -1;
    double hpAfter = -1;
};

// The creature, then the player (so that a hit box a creature makes in its Step meets the
// player's test of the same step), with the light manager at the darkness of the case and the
// navigation grids; the run ends in the frame the player loses a hit point.
Outcome RunAttack(const Attack& a, int frames)
{
    Outcome out;
    Value player = noone;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            SetGlobals();
            const Value light = instance_create_layer(0, 0, "Instances_light", obj_light_manager);
            of(light)["shadow_alpha"_v] = a.night ? 1 : 0;
            of(light)["target_shadow_alpha"_v] = a.night ? 1 : 0;
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            if (a.scene == Scene::PlayerInWater)
            {
                // The volume's 128 x 128 box hangs from its origin.
                instance_create_layer(kX + a.dx - 64, kY + a.dy - 64, "Instances_obj",
                                      obj_water_slowCollition);
            }
            instance_create_layer(kX, kY, "Instances_obj", a.creature);
            if (a.scene == Scene::CrimeAtCreature)
            {
                instance_create_layer(kX, kY, "Instances_obj", obj_crime_target);
            }
            player = playertest::MakeGamePlayer(kX + a.dx, kY + a.dy);
            out.hpBefore = of(player)["hp"_v].get().real();
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (!instance_exists(player).truthy())
        {
            return;
        }
        out.hpAfter = of(player)["hp"_v].get().real();
        if (out.hpAfter < out.hpBefore)
        {
            f.end();
        }
    });
    run.frames(frames).smallWindow().noPixels();
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return out;
}

TEST(Attacks, EachCreatureHurtsTheRealPlayerItReaches)
{
    const Attack attacks[] = {
        // The fox hunters chase to the player and strike 90 above their feet.
        {"fox biter", obj_npc_foxBiter, 60, 0, true},
        {"fox police", obj_npc_foxPolice, 60, 0, true},
        // The witch stops far off and casts at the point it aimed at.
        {"fox witch", obj_npc_foxWitch, 500, 0, true},
        {"fox screamer", obj_npc_foxScreamer, 300, 0, true},
        // The rabbit monster bites within 20 on both axes, 90 in front of it.
        {"rabbit monster", obj_npc_rabbit_monster, 15, 0, true},
        {"rabbit monster, player behind and below", obj_npc_rabbit_monster, -15, 15, true},
        {"rabbit walker", obj_npc_rabbitWalker, 15, 0, true},
        // The cat biter bites within 200, its sweep 200 above its feet.
        {"cat biter beside", obj_npc_catBiter, 190, 0, true},
        {"cat biter, player below", obj_npc_catBiter, 0, 190, true},
        // The fish monster bites within 20 on both axes, 200 above its feet.
        {"fish monster", obj_npc_fishMonster, 15, 10, true},
        {"franken", obj_npc_franken, 300, 0, true},
        // The leapers land on the player with their box at their feet.
        {"thorn snail", obj_npc_thornSnail, 150, 0, false},
        {"small flesh monster", obj_npc_fleshMonster_small, 150, 0, false},
        {"big flesh monster", obj_npc_fleshMonster_big, 150, 0, false},
        // The saw human's saw, on its body bone 150 above its feet, hurts a player beside it.
        {"saw human", obj_npc_sawHuman, 60, 0, false},
        // The cat guard, angered for good by a crime by day, chases and slashes 64 in front of it
        // and 90 above its feet.
        {"cat guard, angered by day", obj_npc_catGuard, 200, 0, false, Scene::CrimeAtCreature},
        // The water mouth swims to the trackers a player wading at night leaves at its feet and
        // bites at its own feet.
        {"water mouth", obj_npc_waterMouth, 300, 0, true, Scene::PlayerInWater},
        // The teeth monster runs to the player and, 260 steps after its birth, bursts with its
        // box at its feet.
        {"teeth monster", obj_npc_monster_teeth, 150, 0, false},
        // The ship undertaker throws its head at the player's body from 150 above its feet; the
        // head bursts on the spot it aimed at.
        {"ship undertaker", obj_npc_shipUndertaker, 400, 0, true},
        {"ship undertaker, player above", obj_npc_shipUndertaker, 300, -250, true},
        // The corn teeth shoot a tooth from 300 above them at a player nearer than 600.
        {"corn teeth", obj_npc_corn_teeth, 400, 0, true},
        {"corn teeth, player below", obj_npc_corn_teeth, -200, 350, true},
    };
    for (const Attack& a : attacks)
    {
        SCOPED_TRACE(a.name);
        const Outcome out = RunAttack(a, 900);
        EXPECT_GT(out.hpBefore, 0);
        EXPECT_EQ(out.hpAfter, out.hpBefore - 1) << "never hurt in 900 frames";
    }
}

// A franken's landing box, laid at its feet, hurts the real player whose feet it lands on or
// beside: a few dozen pixels short of them as well as past them, as a player that keeps walking
// while it leaps is landed on; not one a body's height above its feet.
TEST(Attacks, AFrankensLandingHurtsAPlayerItLandsBesideAboveOrBelow)
{
    struct Case
    {
        double dy;  // the player's feet from the landing's
        bool hurt;
    };
    for (const Case c : {Case{-100, false}, Case{-50, true}, Case{-25, true}, Case{0, true},
                         Case{25, true}, Case{100, true}})
    {
        SCOPED_TRACE(testing::Message() << "player " << c.dy << " from the landing");
        Value player = noone;
        double before = -1, after = -1;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                SetGlobals();
                player = playertest::MakeGamePlayer(kX + 60, kY + c.dy);
                before = of(player)["hp"_v].get().real();
                instance_create_layer(kX, kY, "Instances_obj", obj_npc_franken_attack);
            },
            When::BeginStep);
        run.every([&](Frame&) {
            if (instance_exists(player).truthy())
            {
                after = of(player)["hp"_v].get().real();
            }
        });
        run.frames(8).smallWindow().noPixels();
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_GT(before, 0);
        EXPECT_EQ(after, c.hurt ? before - 1 : before);
    }
}

// The rabbit hunters chase the food they see before the player, and their bite, which food takes
// whatever it is aimed at, eats it where their chase ends: at the food's origin, over the box
// that hangs below it. Each runs at full night with a piece of food on open floor in front of it
// and no player about, and the food is gone within the frames of a few bites.
TEST(Attacks, TheRabbitHuntersEatTheFoodTheyChase)
{
    struct Case
    {
        const char* name;
        Obj creature;
        Obj food;
    };
    const Case cases[] = {
        {"rabbit walker, meat", obj_npc_rabbitWalker, obj_item_meat},
        {"rabbit walker, carrot", obj_npc_rabbitWalker, obj_item_carrot},
        {"rabbit monster, meat", obj_npc_rabbit_monster, obj_item_meat},
        {"rabbit monster, carrot", obj_npc_rabbit_monster, obj_item_carrot},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value food = noone;
        int eatenAt = 0;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                SetGlobals();
                const Value light =
                    instance_create_layer(0, 0, "Instances_light", obj_light_manager);
                of(light)["shadow_alpha"_v] = 1;
                of(light)["target_shadow_alpha"_v] = 1;
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                instance_create_layer(kX, kY, "Instances_obj", c.creature);
                food = instance_create_layer(kX + 200, kY, "Instances_obj", c.food);
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() > 1 && !instance_exists(food).truthy())
            {
                eatenAt = f.number();
                f.end();
            }
        });
        run.frames(900).smallWindow().noPixels();
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_NE(eatenAt, 0) << "the food still lies there after 900 frames";
    }
}

}  // namespace attacks_test
