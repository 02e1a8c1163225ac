// The fish monster and the water's marks through the running game: a player wading upright at
// full night leaves a water tracker at its feet every 10 steps, which alerts a fish monster within
// 1000 pixels (it cries once, then searches the spot); by day, crouching or out of reach nothing
// happens. The fish sees only at short range (260 pixels on its first step, 360 after), bites
// 14 steps after it stops with a box of 3 that lasts two steps, and turns into its day form when
// the night lifts: the dead-fish placeholder it rose from, or a fish villager with what it carried.
// Over ten nights and days in a water room nothing it makes is left behind.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace fishmonster_test
{

using namespace monstertest;

TEST(FishMonster, HearsTheTrackersOfAPlayerWadingUprightAtFullNight)
{
    constexpr double kPlayerX = 400, kPlayerY = 600;
    struct Case
    {
        const char* name;
        double level;
        bool crouch;
        double dx;  // the fish from the player
        bool trackers;
        bool alerted;
    };
    const Case cases[] = {
        {"full night, 1000 away", 1, false, 1000, true, true},
        {"within the tolerance of full night", 0.999995, false, 1000, true, true},
        {"1001 away", 1, false, 1001, true, false},
        {"crouching", 1, true, 1000, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value fish;
        Player player;
        std::vector<std::string> state;
        std::vector<double> made;  // frames of the trackers' making
        std::set<double> seen;
        bool atFeet = true;
        double heardX = 0, heardY = 0;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
            MakeBox(obj_water_slowCollition, 960, 600, 1920, 600);
            fish = instance_create_layer(kPlayerX + c.dx, kPlayerY, "Instances_obj",
                                         obj_npc_fishMonster);
            player.make(kPlayerX, kPlayerY);
        });
        HoldDarkness(run, c.level);
        run.every(
            [&](Frame& f) {
                if (f.number() >= 1 && c.crouch)
                {
                    of(player.body)["move_state"_v] = "crouch";
                }
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() < 1)
            {
                return;
            }
            player.move(kPlayerX, kPlayerY);
            for (Inst t : with(obj_npc_fishMonster_waterTracker))
            {
                if (seen.insert(t["id"_v].get().real()).second)
                {
                    made.push_back(f.number());
                    atFeet = atFeet && t["x"_v] == Value(kPlayerX) && t["y"_v] == Value(kPlayerY);
                }
            }
            state.push_back(Text(fish, "state"_v));
            if (state.back() == "alert")
            {
                heardX = of(fish)["audio_trace_x"_v].get().real();
                heardY = of(fish)["audio_trace_y"_v].get().real();
            }
        });
        run.frames(24);
        const GameResult result = run.start();
        ExpectClean(result);
        ASSERT_EQ(state.size(), 24u);
        if (!c.trackers)
        {
            EXPECT_TRUE(made.empty());
        }
        else
        {
            EXPECT_EQ(made, (std::vector<double>{10, 20}));
            EXPECT_TRUE(atFeet);
        }
        std::vector<int> cries;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            if (s.sound == 42)
            {
                cries.push_back(s.frame);
            }
        }
        if (!c.alerted)
        {
            EXPECT_EQ(state[9], "idle");
            EXPECT_EQ(state[12], "idle");
            EXPECT_TRUE(cries.empty());
            continue;
        }
        // Alerted in the tracker's step, the alert's three steps, then the search of the spot.
        EXPECT_EQ(state[8], "idle");
        EXPECT_EQ(state[9], "alert");
        EXPECT_EQ(state[10], "alert");
        EXPECT_EQ(state[11], "search_area");
        EXPECT_EQ(heardX, kPlayerX);
        EXPECT_EQ(heardY, kPlayerY);
        EXPECT_EQ(cries.size(), 1u);
    }
}

// It sees the player by distance alone: 260 pixels on its first step, 360 from its second.
TEST(FishMonster, SeesThePlayerAtShortRangeOnly)
{
    struct Case
    {
        double dx;
        int chasesFrom;  // 0: never within the first frames
    };
    const Case cases[] = {{250, 1}, {270, 2}, {350, 2}, {370, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dx);
        Value fish;
        Player player;
        std::vector<std::string> state;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            fish = instance_create_layer(1000 + c.dx, 600, "Instances_obj", obj_npc_fishMonster);
            player.make(1000, 600);
        });
        run.every([&](Frame& f) {
            if (f.number() >= 1)
            {
                player.move(1000, 600);
                state.push_back(Text(fish, "state"_v));
            }
        });
        run.frames(3);
        const GameResult result = run.start();
        ExpectClean(result);
        ASSERT_EQ(state.size(), 3u);
        for (int f = 1; f <= 3; ++f)
        {
            SCOPED_TRACE(f);
            const bool chasing = c.chasesFrom > 0 && f >= c.chasesFrom;
            EXPECT_EQ(state[f - 1] == "idle", !chasing) << state[f - 1];
        }
    }
}

// Its facing and hand follow its direction of motion: right up to 90 and past 270, left
// between; the hand 50 pixels from its origin that way.
TEST(FishMonster, FacesAndHoldsItsHandAlongItsDirection)
{
    struct Case
    {
        double direction;
        double xscale;
        double handX, handY;  // from the fish
    };
    const Case cases[] = {
        {0, 1, 50, 0}, {90, 1, 0, -50}, {180, -1, -50, 0}, {270, -1, 0, 50}, {271, 1, 0.87, 49.99}};
    std::vector<Value> fishes;
    std::vector<double> xscale, handX, handY;
    GameRun run;
    Stage(run, {.grids = true}, [&] {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            fishes.push_back(instance_create_layer(300 + 300 * static_cast<double>(i), 600,
                                                   "Instances_obj", obj_npc_fishMonster));
        }
    });
    run.at(
        2,
        [&](Frame&) {
            for (size_t i = 0; i < fishes.size(); ++i)
            {
                of(fishes[i])["direction"_v] = cases[i].direction;
            }
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        for (const Value& fish : fishes)
        {
            xscale.push_back(of(fish)["image_xscale"_v].get().real());
            const Value hand = of(fish)["hand_id"_v];
            handX.push_back((of(hand)["x"_v] - of(fish)["x"_v]).real());
            handY.push_back((of(hand)["y"_v] - of(fish)["y"_v]).real());
        }
    });
    run.frames(2);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_EQ(xscale.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].direction);
        EXPECT_EQ(xscale[i], cases[i].xscale);
        EXPECT_NEAR(handX[i], cases[i].handX, 0.01);
        EXPECT_NEAR(handY[i], cases[i].handY, 0.01);
    }
}

// Its bite: "event_mouth" "close" makes a hit box of 3 for the player, 3.2 x 3.2, 200 pixels
// above it on its layer, which lasts two steps when it meets nothing.
TEST(FishMonster, BitesWithABoxOfThreeThatLastsTwoSteps)
{
    Value fish;
    std::vector<int> boxes;
    bool boxRight = false;
    GameRun run;
    Stage(run, {.grids = true},
          [&] { fish = instance_create_layer(1000, 600, "Instances_obj", obj_npc_fishMonster); });
    run.at(1, [&](Frame&) {
        for (Inst self : with(fish))
        {
            (void)self;
            instance_create_layer(1000, 400, "Instances_obj", obj_npc_fishMonster_attack);
        }
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        boxes.push_back(instance_number(obj_npc_fishMonster_attack).toInt());
        for (Inst b : with(obj_npc_fishMonster_attack))
        {
            boxRight = b["damage"_v] == Value(3) && b["damage_target"_v] == Value("player") &&
                       b["image_xscale"_v] == Value(3.2) && b["image_yscale"_v] == Value(3.2);
        }
    });
    run.frames(4);
    const GameResult result = run.start();
    ExpectClean(result);
    EXPECT_TRUE(boxRight);
    EXPECT_EQ(boxes, (std::vector<int>{1, 1, 0, 0}));
}

// Out of the water at full night, a fish monster that has caught up with the player stops to
// attack, and its bite stands 14 steps later.
TEST(FishMonster, BitesFourteenStepsAfterItStops)
{
    const double night = 1;
    Value fish;
    Player player;
    int stoppedAt = 0, biteAt = 0;
    GameRun run;
    Stage(run, {.grids = true}, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
        fish = instance_create_layer(1000, 600, "Instances_obj", obj_npc_fishMonster);
        player.make(1150, 600, 120);
    });
    HoldDarkness(run, night);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        if (stoppedAt == 0 && Text(fish, "state"_v) == "attack")
        {
            stoppedAt = f.number();
        }
        if (biteAt == 0 && instance_exists(obj_npc_fishMonster_attack).truthy())
        {
            biteAt = f.number();
        }
    });
    run.frames(60);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_GT(stoppedAt, 0) << "never stopped to attack";
    ASSERT_GT(biteAt, 0) << "never bit";
    EXPECT_EQ(biteAt - stoppedAt, 14);
}

// Night and day: a placeholder rises as a monster that knows it came from one and turns back
// into a placeholder; a monster given a villager's wander box and trades becomes a villager with
// them. Full night holds within 0.00001; with no light manager nothing changes.
TEST(FishMonster, TurnsIntoItsDayFormWhenTheNightLifts)
{
    struct Case
    {
        const char* name;
        bool manager;
        double day;        // the level from frame 4 on
        bool placeholder;  // it rose from a dead fish, else it was made as from a villager
        bool turns;
    };
    const Case cases[] = {
        {"placeholder at 0.99", true, 0.99, true, true},
        {"villager at 0", true, 0, false, true},
        {"villager within the tolerance", true, 0.999995, false, false},
        {"no light manager", false, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double level = 1;
        bool rose = false, markedDead = false;
        int monsters = -1, fishes = -1, deads = -1, lights = -1, hands = -1;
        Value villager;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            if (c.manager)
            {
                instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
            }
            if (c.placeholder)
            {
                instance_create_layer(1000, 600, "Instances_obj", obj_npc_fish_dead);
                return;
            }
            const Value m = instance_create_layer(1000, 600, "Instances_obj", obj_npc_fishMonster);
            of(m)["image_xscale"_v] = -1;
            of(m)["input_item"_v] = 558;
            of(m)["return_item"_v] = 313;
            of(m)["item_change_limit"_v] = 3;
            of(m)["item_changed_numb"_v] = 1;
            of(m)["fish_wander_range_x"_v] = 500;
            of(m)["fish_wander_range_y"_v] = 250;
        });
        HoldDarkness(run, level);
        run.at(2, [&](Frame&) {
            rose = instance_number(obj_npc_fishMonster) == Value(1);
            if (rose)
            {
                markedDead = of(obj_npc_fishMonster)["is_fish_dead"_v] == Value(true);
            }
            level = c.day;
        });
        run.at(3, [&](Frame&) {
            monsters = instance_number(obj_npc_fishMonster).toInt();
            fishes = instance_number(obj_npc_fish).toInt();
            deads = instance_number(obj_npc_fish_dead).toInt();
            lights = instance_number(obj_npc_fishMonster_light).toInt();
            hands = instance_number(obj_npc_hand).toInt();
            if (fishes == 1)
            {
                villager = instance_find(obj_npc_fish, 0);
                EXPECT_EQ(of(villager)["wander_range_x"_v].get().real(), 500);
                EXPECT_EQ(of(villager)["wander_range_y"_v].get().real(), 250);
                EXPECT_EQ(of(villager)["input_item"_v].get().real(), 558);
                EXPECT_EQ(of(villager)["return_item"_v].get().real(), 313);
                EXPECT_EQ(of(villager)["item_change_limit"_v].get().real(), 3);
                EXPECT_EQ(of(villager)["item_changed_numb"_v].get().real(), 1);
            }
        });
        run.frames(3);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_TRUE(rose);
        EXPECT_EQ(markedDead, c.placeholder);
        if (!c.turns)
        {
            EXPECT_EQ(monsters, 1);
            EXPECT_EQ(fishes + deads, 0);
            continue;
        }
        EXPECT_EQ(monsters, 0);
        EXPECT_EQ(fishes, c.placeholder ? 0 : 1);
        EXPECT_EQ(deads, c.placeholder ? 1 : 0);
        // Its light and hand went with it.
        EXPECT_EQ(lights, 0);
        EXPECT_EQ(hands, 0);
    }
}

// Ten nights and days in a water room with a placeholder and a wading player: the instances (but
// the ripples and the player's damage flashes, which may outlive a day), lists and sound emitters
// stand where they stood after the first.
TEST(FishMonster, LeavesNothingBehindOverTenNightsAndDays)
{
    struct Count
    {
        int instances = 0, lists = 0, emitters = 0;
    };
    Count early, late;
    double level = 0;
    Player player;
    constexpr int kCycle = 60;  // 30 steps of night, then 30 of day
    auto probe = [](Count& n) {
        // Ripples live longer than a day, and so may the flashes of the bites the player takes.
        n.instances = instance_number(-3).toInt() -
                      instance_number(obj_npc_fishMonster_water).toInt() -
                      instance_number(obj_light_damageFlash).toInt();
        for (int i = 0; i < 512; ++i)
        {
            n.lists += ds_exists(i, 2).truthy() ? 1 : 0;
            n.emitters += audio_emitter_exists(i).truthy() ? 1 : 0;
        }
    };
    GameRun run;
    run.smallWindow().noPixels();
    Stage(run, {.grids = true}, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
        MakeBox(obj_water_slowCollition, 960, 600, 1920, 600);
        instance_create_layer(1400, 600, "Instances_obj", obj_npc_fish_dead);
        player.make(400, 600);
    });
    HoldDarkness(run, level);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        player.move(400, 600);
        of(player.body)["hp"_v] = 5;
        level = (f.number() % kCycle) < kCycle / 2 ? 1 : 0;
        // At the end of a day: the room as it rests between nights.
        if (f.number() == 2 * kCycle - 1)
        {
            probe(early);
        }
        if (f.number() == 10 * kCycle - 1)
        {
            probe(late);
        }
    });
    run.frames(10 * kCycle);
    const GameResult result = run.start();
    ExpectClean(result);
    EXPECT_GT(early.instances, 0);
    EXPECT_EQ(late.instances, early.instances);
    EXPECT_EQ(late.lists, early.lists);
    EXPECT_EQ(late.emitters, early.emitters);
}

}  // namespace fishmonster_test
