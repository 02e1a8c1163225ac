// The villagers' walk through the running game: each idles 91 steps, then walks on its grid at
// its own speed to a target drawn from its own box around its start (the rabbits and the sheep
// half their ranges, the fish and the cat guard the whole ranges, the baby a fixed box kept 200 px
// inside the room), and idles again when it arrives.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace wander_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kX = 1000, kY = 700;

struct WanderCase
{
    const char* name;
    Obj villager;
    double halfX, halfY;  // the box around the start
    double speed;
};

TEST(Wander, IdlesNinetyOneStepsThenWalksAtItsSpeedIntoItsBox)
{
    const WanderCase cases[] = {
        {"rabbit", obj_npc_rabbit, 400, 200, 7},
        {"rabbit worker", obj_npc_rabbit_worker, 400, 200, 7},
        {"sheep worker", obj_npc_sheepWorker, 400, 200, 5},
        {"fish", obj_npc_fish, 800, 400, 7},
        {"cat guard", obj_npc_catGuard, 800, 400, 9},
        {"baby rabbit", obj_npc_rabbit_baby, 300, 200, 4},
    };
    constexpr int kFrames = 91 + 20;
    for (const WanderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value villager;
        std::vector<std::string> states;
        std::vector<double> xs, ys;
        double tx = 0, ty = 0, roomW = 0, roomH = 0;
        GameRun run;
        run.smallWindow().noPixels();
        run.place(c.villager, kX, kY);
        run.at(
            1,
            [&](Frame&) {
                villagertest::SetGlobals();
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                villagertest::HoldDarkness(0, 0);
                villager = instance_find(c.villager, 0);
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() < 1)
            {
                return;
            }
            states.push_back(of(villager)["state"_v].get().text());
            xs.push_back(of(villager)["x"_v].get().real());
            ys.push_back(of(villager)["y"_v].get().real());
            // A baby that sat down drew no target.
            if (f.number() == 92 && states.back() == "wander")
            {
                tx = of(villager)["target_x"_v].get().real();
                ty = of(villager)["target_y"_v].get().real();
                for (Inst self : with(villager))
                {
                    roomW = self["room_width"_v].get().real();
                    roomH = self["room_height"_v].get().real();
                }
            }
        });
        run.frames(kFrames);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(states.size(), static_cast<size_t>(kFrames));
        for (int f = 0; f < 90; ++f)
        {
            EXPECT_EQ(states[f], "idle") << "frame " << f + 1;
        }
        const std::string next = states[90];
        if (c.villager.index == obj_npc_rabbit_baby.index)
        {
            EXPECT_TRUE(next == "wander" || next == "sit") << next;
            if (next == "sit")
            {
                continue;
            }
        }
        else
        {
            EXPECT_EQ(next, "wander");
        }
        EXPECT_LE(std::abs(tx - kX), c.halfX);
        EXPECT_LE(std::abs(ty - kY), c.halfY);
        if (c.villager.index == obj_npc_rabbit_baby.index)
        {
            EXPECT_GE(tx, 200);
            EXPECT_LE(tx, roomW - 200);
            EXPECT_GE(ty, 200);
            EXPECT_LE(ty, roomH - 200);
        }
        // The walk is planned afresh from where it stands each step, through the centres of the
        // grid's cells, so single steps stray a little from the path speed; on average they keep
        // it, nearer their own speed than halfway to the next speed of another kind (2 apart at
        // the least).
        std::vector<double> steps;
        for (size_t f = 92; f < xs.size(); ++f)
        {
            const double d = std::hypot(xs[f] - xs[f - 1], ys[f] - ys[f - 1]);
            if (d > 0)
            {
                steps.push_back(d);
            }
        }
        ASSERT_FALSE(steps.empty());
        double sum = 0;
        for (const double d : steps)
        {
            sum += d;
        }
        EXPECT_NEAR(sum / static_cast<double>(steps.size()), c.speed, 0.9);
    }
}

}  // namespace wander_test
