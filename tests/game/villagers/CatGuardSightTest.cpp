// The angry cat guard's sight through the running game: the player's tracker within 620 px is
// seen through walls, one farther only along its rays (cast along its heading) and not behind an
// unbreakable wall; what it sees it chases on the walking grid at speed 16.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

#include <string>

namespace cat_sight_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kX = 600, kY = 700;

struct SightCase
{
    const char* name;
    double distance;  // of the player's tracker, to the right
    bool wall;        // an unbreakable wall half way
    bool chases;
};

TEST(CatGuardSight, SeesThroughWallsWithin620AndAlongItsRaysBeyond)
{
    const SightCase cases[] = {
        {"600, open", 600, false, true},
        {"600, behind a wall", 600, true, true},
        {"800, open", 800, false, true},
        {"800, behind a wall", 800, true, false},
    };
    for (const SightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value guard;
        std::string state;
        double startX = 0, laterX = 0;
        monstertest::Player player;
        GameRun run;
        run.place(obj_npc_catGuard, kX, kY, [] { Inst(Context::self())["angry"_v] = true; });
        run.at(
            1,
            [&](Frame&) {
                villagertest::SetGlobals();
                if (c.wall)
                {
                    monstertest::MakeBox(obj_wall_unbreakable, kX + c.distance / 2, kY - 200, 32,
                                         800);
                }
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                villagertest::HoldDarkness(0, 0);
                guard = instance_find(obj_npc_catGuard, 0);
                player.make(kX + c.distance, kY, 120);
            },
            When::BeginStep);
        run.at(1, [&](Frame&) { state = of(guard)["state"_v].get().text(); });
        run.at(2, [&](Frame&) { startX = of(guard)["x"_v].get().real(); });
        run.at(8, [&](Frame&) { laterX = of(guard)["x"_v].get().real(); });
        run.frames(8);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(state == "chase", c.chases) << state;
        if (c.distance <= 620 && !c.wall)
        {
            // Six steps of the chase at 16 a step towards the player, who stays in sight.
            EXPECT_GT(laterX - startX, 6 * 16 - 16);
            EXPECT_LE(laterX - startX, 6 * 16 + 1);
        }
    }
}

}  // namespace cat_sight_test
