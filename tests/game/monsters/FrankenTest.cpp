// Franken and the sick franken through the running game: franken goes for a detectable player
// within 700 pixels along the grid at 11 x chase_speed a step, landing its jumps with a box of 5
// (7 by 4, aimed at the player) and the landing sound; farther away it idles; a hidden player is
// not found. A sick franken wakes into franken on "Instances_prop" when the blood flowers equal
// its number or its link is not on, and sleeps on otherwise.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace franken_test
{

using namespace monstertest;

wadgen::GameRoom RoomWithProps()
{
    wadgen::GameRoom room;
    room.name = "room_franken";
    room.layers = {{"Instances_gui", 100}, {"Instances_light", 200}, {"Instances_effect", 300},
                   {"Instances_obj", 400}, {"Instances_prop", 450},  {"Instances_handle", 500}};
    return room;
}

TEST(Franken, GoesForADetectablePlayerWithin700AndSlamsItsBox)
{
    constexpr double kPlayerX = 1400, kPlayerY = 540;
    struct Case
    {
        double detection;  // the player's detection_scale
        double dx;         // franken from the player
        bool attacks;
    };
    const Case cases[] = {{1, -700, true}, {1, -701, false}, {0, -600, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << " at detection " << c.detection);
        Value franken;
        std::vector<std::string> state;
        std::vector<double> x, y;
        bool boxSeen = false, boxRight = false;
        Player player;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            // Made before the player, franken steps first and sees the detection set below.
            franken =
                instance_create_layer(kPlayerX + c.dx, kPlayerY, "Instances_obj", obj_npc_franken);
            player.make(kPlayerX, kPlayerY);
        });
        // The player's own Step sets its detection each step: this sets it before.
        run.every(
            [&](Frame& f) {
                if (f.number() >= 1 && player.body.isNumber())
                {
                    of(player.body)["detection_scale"_v] = c.detection;
                }
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() < 1)
            {
                return;
            }
            state.push_back(of(franken)["state"_v].get().text());
            x.push_back(of(franken)["x"_v].get().real());
            y.push_back(of(franken)["y"_v].get().real());
            for (Inst box : with(obj_npc_franken_attack))
            {
                if (!boxSeen)
                {
                    boxSeen = true;
                    boxRight =
                        box["damage"_v] == Value(5) && box["damage_target"_v] == Value("player") &&
                        box["image_xscale"_v] == Value(7) && box["image_yscale"_v] == Value(4) &&
                        std::abs(box["x"_v].get().real() - x.back()) < 12;
                }
            }
        });
        run.frames(50);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(state.size(), 50u);
        int landings = 0;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            landings += s.sound == 135 ? 1 : 0;
        }
        if (!c.attacks)
        {
            for (size_t f = 0; f < state.size(); ++f)
            {
                ASSERT_EQ(state[f], "idle") << "step " << f + 1;
            }
            EXPECT_DOUBLE_EQ(x.back(), x.front());
            EXPECT_FALSE(boxSeen);
            EXPECT_EQ(landings, 0);
            continue;
        }
        EXPECT_EQ(state[0], "attack");
        // Along a path planned afresh each step from where it stands: at most 11 a step (the
        // path starts at its own cell), closing in on the player all the way.
        for (size_t f = 1; f < 20; ++f)
        {
            const double d = std::hypot(x[f] - x[f - 1], y[f] - y[f - 1]);
            EXPECT_LE(d, 11 + 1e-3) << "step " << f + 1;
            EXPECT_GT(x[f] - x[f - 1], 9) << "step " << f + 1;
        }
        EXPECT_TRUE(boxSeen);
        EXPECT_TRUE(boxRight);
        EXPECT_GE(landings, 1);
    }
}

TEST(SickFranken, WakesIntoFrankenWhenItsFlowersMatchOrItsLinkIsOff)
{
    constexpr int kFlowers = 5;
    struct Case
    {
        const char* name;
        double flowerNumb;  // 0 keeps the default of 3
        int link;           // -1: none; else the linked box's activate
        int wakesAt;        // 0: sleeps on
    };
    const Case cases[] = {
        {"three blood flowers", 0, -1, kFlowers},
        {"waiting for two, past it", 2, -1, 0},
        {"linked to one that is off", 0, 0, 1},
        {"linked to one that is on", 2, 1, 0},
    };
    struct Seen
    {
        Value id;
        double x = 0, y = 0;
        int goneAt = 0;
        int frankens = 0;
        std::string layer;
    };
    std::vector<Seen> seen(std::size(cases));
    Player player;
    GameRun run;
    run.room(RoomWithProps());
    Stage(run, {}, [&] {
        player.make(1700, 900);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            Seen& s = seen[i];
            s.x = 300 + 300 * i;
            s.y = 500;
            s.id = instance_create_layer(s.x, s.y, "Instances_obj", obj_npc_franken_sick);
            if (cases[i].flowerNumb > 0)
            {
                of(s.id)["activate_flowerNumb"_v] = cases[i].flowerNumb;
            }
            if (cases[i].link >= 0)
            {
                const Value link = MakeBox(obj_wall_unbreakable, 100, 100 + 40 * i, 16, 16);
                of(link)["activate"_v] = cases[i].link == 1;
                of(s.id)["target_id"_v] = link;
            }
        }
    });
    run.at(
        kFlowers, [&](Frame&) { global["bloodFlower"_v] = 3; }, When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            Seen& s = seen[i];
            if (f.number() < 1 || s.goneAt != 0 || instance_exists(s.id).truthy())
            {
                continue;
            }
            s.goneAt = f.number();
            for (Inst franken : with(obj_npc_franken))
            {
                if (franken["x"_v] == Value(s.x) && franken["y"_v] == Value(s.y))
                {
                    ++s.frankens;
                    s.layer = layer_get_name(franken["layer"_v]).text();
                }
            }
        }
    });
    run.frames(kFlowers + 1);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].goneAt, cases[i].wakesAt);
        if (cases[i].wakesAt != 0)
        {
            EXPECT_EQ(seen[i].frankens, 1);
            EXPECT_EQ(seen[i].layer, "Instances_prop");
        }
    }
}

}  // namespace franken_test
