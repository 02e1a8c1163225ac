// The ship undertaker through the running game: it sees the player within 900 pixels inside 120
// degrees of its heading (anywhere within 120 pixels), ends its chase at once within 900 across
// and 500 up or down, and its attack throws a head bomb tied to it and the burst of its throw 150
// pixels above it, which the effect base ends 60 steps later. It hears noise traces and searches
// where they were; four hits aimed at enemies kill it, and its death deepens the night by 0.3 and
// drops its item and meat.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shipundertaker_test
{

using namespace monstertest;

constexpr double kX = 900, kY = 600;
constexpr double kSfxVol = 0.6;

TEST(ShipUndertaker, SeesThePlayerInItsConeAndThrowsItsHeadBombWithItsBurst)
{
    struct Case
    {
        const char* name;
        double dx;  // the player from the undertaker (its heading starts at 0, to the right)
        bool seen;
    };
    const Case cases[] = {
        {"ahead, 700", 700, true},
        {"behind, 110", -110, true},
        {"behind, 300", -300, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value undertaker;
        Player player;
        std::vector<std::string> state;
        int bombAt = 0, burstAt = 0, burstGoneAt = 0;
        bool bombTied = false, burstPlaced = false;
        double readyGain = 0, fireGain = 0;
        Value burst;
        GameRun run;
        Stage(run, {}, [&] {
            global["sfx_vol"_v] = kSfxVol;
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            undertaker = instance_create_layer(kX, kY, "Instances_obj", obj_npc_shipUndertaker);
            player.make(kX + c.dx, kY);
        });
        run.every([&](Frame& f) {
            if (f.number() < 1)
            {
                return;
            }
            player.move(kX + c.dx, kY);
            state.push_back(Text(undertaker, "state"_v));
            readyGain = audio_sound_get_gain(14).real();
            fireGain = audio_sound_get_gain(141).real();
            if (bombAt == 0 && instance_exists(obj_shipUndertaker_headBomb).truthy())
            {
                bombAt = f.number();
                const Value bomb = instance_find(obj_shipUndertaker_headBomb, 0);
                bombTied = of(bomb)["target_id"_v] == of(undertaker)["id"_v];
            }
            if (burstAt == 0 && instance_exists(obj_npc_shipUndertaker_attack).truthy())
            {
                burstAt = f.number();
                burst = instance_find(obj_npc_shipUndertaker_attack, 0);
                burstPlaced = of(burst)["x"_v] == of(undertaker)["x"_v] &&
                              of(burst)["y"_v] == of(undertaker)["y"_v] - Value(150);
            }
            if (burstAt > 0 && burstGoneAt == 0 && !instance_exists(burst).truthy())
            {
                burstGoneAt = f.number();
            }
        });
        run.frames(90);
        const GameResult result = run.start();
        ExpectClean(result);
        ASSERT_EQ(state.size(), 90u);
        if (!c.seen)
        {
            EXPECT_EQ(state[0], "idle");
            EXPECT_EQ(bombAt, 0);
            EXPECT_EQ(burstAt, 0);
            continue;
        }
        // Seen in its first step, the chase ends there, within 900 x 500 of the player.
        EXPECT_EQ(state[0], "attack");
        ASSERT_GT(bombAt, 0);
        EXPECT_TRUE(bombTied);
        EXPECT_EQ(burstAt, bombAt);
        EXPECT_TRUE(burstPlaced);
        // The throw comes in a drawing (the animation's key), so the burst's first Step is in the
        // frame the test first sees it; the base ends it in its 60th.
        EXPECT_EQ(burstGoneAt - burstAt + 1, 60);
        bool fire = false, ready = false;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            ready = ready || s.sound == 14;
            fire = fire || (s.sound == 141 && s.frame >= bombAt - 1 && s.frame <= bombAt);
        }
        EXPECT_TRUE(ready);
        EXPECT_TRUE(fire);
        // The wind-up and the throw set their sounds' gain to the effect volume.
        EXPECT_NEAR(readyGain, kSfxVol, 1e-6);
        EXPECT_NEAR(fireGain, kSfxVol, 1e-6);
    }
}

TEST(ShipUndertaker, HearsANoiseTraceAndSearchesWhereItWas)
{
    Value undertaker;
    std::vector<std::string> state;
    double heardX = 0, heardY = 0;
    GameRun run;
    Stage(run, {.grids = true}, [&] {
        undertaker = instance_create_layer(kX, kY, "Instances_obj", obj_npc_shipUndertaker);
    });
    run.at(2, [&](Frame&) { MakeBox(obj_audio_trace, kX + 300, kY - 200, 32, 32); });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        state.push_back(Text(undertaker, "state"_v));
        if (state.back() == "search_area" && heardX == 0)
        {
            heardX = of(undertaker)["audio_trace_x"_v].get().real();
            heardY = of(undertaker)["audio_trace_y"_v].get().real();
        }
    });
    run.frames(4);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_EQ(state.size(), 4u);
    EXPECT_EQ(state[1], "idle");
    EXPECT_EQ(state[2], "search_area");
    EXPECT_EQ(heardX, kX + 300 - 16);
    EXPECT_EQ(heardY, kY - 200 - 16);
}

// One hit a step, aimed at enemies: the fourth kills it. Boxes aimed at the player leave it be.
TEST(ShipUndertaker, DiesOfFourHitsDeepeningTheNightAndDroppingItsItemAndMeat)
{
    struct Case
    {
        const char* name;
        const char* target;
        bool dies;
    };
    const Case cases[] = {{"aimed at enemies", "enemy", true},
                          {"aimed at all", "all", true},
                          {"aimed at the player", "player", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value undertaker;
        std::vector<double> hp;
        int meat = -1, carrots = -1, fringes = -1;
        double target = -1;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
            undertaker = instance_create_layer(kX, kY, "Instances_obj", obj_npc_shipUndertaker);
            of(undertaker)["return_item"_v] = obj_item_carrot;
            of(obj_light_manager)["target_shadow_alpha"_v] = 0.5;
        });
        run.every([&](Frame& f) {
            if (f.number() < 1 || f.number() > 4)
            {
                return;
            }
            hp.push_back(instance_exists(undertaker).truthy() ? of(undertaker)["hp"_v].get().real()
                                                              : -1);
            if (f.number() < 4 && instance_exists(undertaker).truthy())
            {
                HitBox(kX, kY - 100, 40, 40, 1, c.target);
            }
        });
        run.at(1, [&](Frame&) { HitBox(kX, kY - 100, 40, 40, 1, c.target); });
        run.at(5, [&](Frame&) {
            meat = instance_number(obj_item_meat).toInt();
            carrots = instance_number(obj_item_carrot).toInt();
            fringes = instance_number(obj_shader_sceneFringe_creater).toInt();
            target = of(obj_light_manager)["target_shadow_alpha"_v].get().real();
            hp.push_back(instance_exists(undertaker).truthy() ? of(undertaker)["hp"_v].get().real()
                                                              : -1);
        });
        run.frames(5);
        const GameResult result = run.start();
        ExpectClean(result);
        if (!c.dies)
        {
            EXPECT_EQ(hp, (std::vector<double>{4, 4, 4, 4, 4}));
            EXPECT_EQ(meat, 0);
            EXPECT_EQ(fringes, 0);
            continue;
        }
        EXPECT_EQ(hp, (std::vector<double>{4, 3, 2, 1, -1}));
        EXPECT_EQ(meat, 1);
        EXPECT_EQ(carrots, 1);
        EXPECT_EQ(fringes, 1);
        EXPECT_NEAR(target, 0.8, 1e-9);
    }
}

}  // namespace shipundertaker_test
