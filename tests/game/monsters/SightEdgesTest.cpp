// The hunters' sight against the real player's detection volume: a player level with a hunter,
// straight ahead on its heading, is seen out to the hunter's sight length, standing or
// crouching, and not past it.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sight_edges_test
{

using namespace monstertest;

constexpr double kX = 600;
constexpr double kY = 1500;

struct Hunter
{
    const char* name;
    Obj type;
    double length;  // its sight length
    double before;  // search_direction before a call that looks along heading 0
};

struct Place
{
    const char* name;
    double share;   // the player's distance: this share of the sight length
    double beyond;  // and this much more
    bool crouching;
    bool seen;
};

TEST(SightEdges, ALevelPlayerIsSeenOutToTheSightLength)
{
    // The sweeping hunters turn (1.5 or 1 degree) before they look; the others ease their heading
    // towards their motion direction (0 here) or turn only when they saw nothing.
    const Hunter hunters[] = {
        {"fox biter", obj_npc_foxBiter, 1300, -1.5},
        {"fox police", obj_npc_foxPolice, 1100, 0},
        {"fox witch", obj_npc_foxWitch, 1400, -1},
        {"rabbit monster", obj_npc_rabbit_monster, 900, 0},
        {"rabbit walker", obj_npc_rabbitWalker, 900, 0},
        {"rabbit archer", obj_npc_rabbitArcher, 900, 0},
        {"ship undertaker", obj_npc_shipUndertaker, 900, 0},
    };
    const Place places[] = {
        {"at the sight length", 1, 0, false, true},
        {"crouching at the sight length", 1, 0, true, true},
        {"halfway", 0.5, 0, false, true},
        {"crouching halfway", 0.5, 0, true, true},
        {"10 past the sight length", 1, 10, false, false},
    };
    struct Look
    {
        std::string name;
        bool expected;
        bool seen;
    };
    std::vector<Look> looks;
    GameRun run;
    Stage(run, {.grids = true}, [&] {});
    run.at(2, [&](Frame&) {
        for (const Hunter& h : hunters)
        {
            for (const Place& p : places)
            {
                const double distance = h.length * p.share + p.beyond;
                const Value hunter = instance_create_layer(kX, kY, "Instances_obj", h.type);
                const Value player = playertest::MakeGamePlayer(kX + distance, kY);
                const Value volume = of(player)["player_collision_id"_v];
                if (p.crouching)
                {
                    // What the player's Step writes on its volume while it crouches.
                    of(volume)["image_xscale"_v] = 0.5;
                    of(volume)["image_yscale"_v] = 0.5;
                }
                Value result = noone;
                // Twice: a hunter that looks from where it stood the step before has stood here.
                for (int call = 0; call < 2; ++call)
                {
                    of(hunter)["search_direction"_v] = h.before;
                    of(hunter)["direction"_v] = 0;
                    for ([[maybe_unused]] Inst self : with(hunter))
                    {
                        result = call_method(of(hunter)["search_eye"_v]);
                    }
                }
                looks.push_back({std::string(h.name) + ", " + p.name, p.seen,
                                 result == of(volume)["id"_v].get()});
                instance_destroy(hunter, false);
                instance_destroy(player, false);
                instance_destroy(volume, false);
            }
        }
    });
    run.frames(2);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(looks.size(), std::size(hunters) * std::size(places));
    for (const Look& l : looks)
    {
        EXPECT_EQ(l.seen, l.expected) << l.name;
    }
}

}  // namespace sight_edges_test
