// The ghosts that leave a destroyed heart, through the running game: each drifts out by a sixteenth
// of the way a step, faces a random side and fades in its Draw until it is gone after 450 drawn
// frames; the human ghosts show one of six pictures with no animation, the rabbit ghost one of its
// three skins; the blend mode is normal again after every ghost's Draw.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace flowers_ghost_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// A ghost of the type made at (500, 500) in frame 1 with its target 600 to the right; `frames`
// frames run. The ghost is returned through `ghost`.
GameRun GhostRun(Obj type, int frames, Value* ghost)
{
    GameRun run;
    run.frames(frames);
    run.at(
        1,
        [type, ghost](Frame&) {
            *ghost = instance_create_layer(500, 500, "Instances_obj", type);
            of(*ghost)["target_x"_v] = 1100;
            of(*ghost)["target_y"_v] = 500;
        },
        When::BeginStep);
    return run;
}

TEST(GhostsInHearts, TheyDriftOutBySixteenthsAndFadeOutAfter450DrawnFrames)
{
    Value ghost;
    GameRun run = GhostRun(obj_ghostInHeart_foxP, 452, &ghost);
    std::vector<double> firstX;  // after each Step of frames 1 to 101
    std::vector<double> alpha;   // after the Draws of frames 1 and 2
    double facing = 0;
    bool aliveAt450Step = false, aliveAt451 = true;
    int blend = -1;
    run.every([&](Frame& f) {
        if (f.number() <= 101)
        {
            firstX.push_back(Num(ghost, "first_x"_v));
        }
        if (f.number() == 1)
        {
            facing = Num(ghost, "image_xscale"_v);
        }
        if (f.number() == 450)
        {
            aliveAt450Step = instance_exists(ghost).truthy();
        }
        if (f.number() == 451)
        {
            aliveAt451 = instance_exists(ghost).truthy();
        }
    });
    run.every(
        [&](Frame& f) {
            if (f.number() <= 2)
            {
                alpha.push_back(Num(ghost, "ghost_alpha"_v));
                blend = gpu_get_blendmode().toInt();
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(firstX.size(), 101u);
    EXPECT_DOUBLE_EQ(firstX[0], 537.5);  // 500 + 600 / 16
    EXPECT_LT(std::abs(firstX[99] - 1100), 1.0);
    EXPECT_TRUE(facing == -1 || facing == 1);
    ASSERT_EQ(alpha.size(), 2u);
    EXPECT_NEAR(alpha[0], 0.9 - 0.002, 1e-9);
    EXPECT_NEAR(alpha[1], 0.9 - 0.004, 1e-9);
    EXPECT_EQ(blend, 0);
    // 450 Draws spend 0.9: the 450th, in frame 450, is the ghost's last.
    EXPECT_TRUE(aliveAt450Step);
    EXPECT_FALSE(aliveAt451);
}

TEST(GhostsInHearts, HumansShowOneOfSixPicturesAndStartNoAnimation)
{
    const std::set<double> pictures = {655, 412, 142, 231, 277, 42};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        Value human;
        double sprite = -1;
        std::string animation = "?";
        GameRun run = GhostRun(obj_ghostInHeart_human, 2, &human);
        run.at(2, [&](Frame&) {
            sprite = Num(human, "sprite_index"_v);
            for ([[maybe_unused]] Inst h : with(human))
            {
                animation = skeleton_animation_get().text();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(pictures.count(sprite), 1u) << sprite;
        EXPECT_EQ(animation, "");
    }
}

// The rabbit ghost wears one of the three skins of its rig.
TEST(GhostsInHearts, TheRabbitWearsOneOfItsThreeSkins)
{
    const std::set<std::string> skins = {"skin_default_1", "skin_default_2", "skin_default_3"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        Value rabbit;
        std::string skin;
        GameRun run = GhostRun(obj_ghostInHeart_rabbit, 2, &rabbit);
        run.at(2, [&](Frame&) {
            for ([[maybe_unused]] Inst r : with(rabbit))
            {
                skin = skeleton_skin_get().text();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(skins.count(skin), 1u) << skin;
    }
}

}  // namespace flowers_ghost_test
