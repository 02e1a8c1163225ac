// The toggle flower through the running game, with the game manager that zeroes the flower counts
// at Room Start: a lit flower holds one blood flower back, and each later switch moves the
// darkness target by its `shadow_alpha_add`.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace switch_flower_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

Inst Me()
{
    return Inst(Context::self());
}

struct FlowerCase
{
    const char* what;
    bool litAtStart;
    double add;                    // shadow_alpha_add
    std::vector<double> flowers;   // bloodFlower at frames 2, 4 and 6
    std::vector<double> darkness;  // the light manager's target then
    std::vector<bool> treeWall;    // whether a one-key red door still stands then
};

// From frame 3 the flower is put out, from frame 5 lit again.
TEST(ToggleFlower, ALitFlowerHoldsOneBloodFlowerBackFromTheRoomsStart)
{
    const FlowerCase cases[] = {
        {"lit from the start", true, 0.5, {-1, 0, -1}, {0.5, 1, 0.5}, {true, true, true}},
        {"put out by the room: no darkness in its first step",
         false,
         0.5,
         {0, 0, -1},
         {0.5, 0.5, 0},
         {true, true, true}},
        {"a flower that moves no darkness",
         true,
         0,
         {-1, 0, -1},
         {0.5, 0.5, 0.5},
         {true, true, true}},
    };
    for (const FlowerCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        run.place(obj_game_manager);
        run.place(obj_light_manager, 0, 0, [] { Me()["target_shadow_alpha"_v] = 0.5; });
        run.place(obj_toggleFlower, 600, 600, [&c] {
            Me()["activate"_v] = c.litAtStart;
            Me()["shadow_alpha_add"_v] = c.add;
        });
        run.place(obj_treeWall_1_h, 1200, 600);
        const auto flower = [] { return instance_find(obj_toggleFlower, 0); };
        // The room that starts the flower put out lights it at frame 5 as well.
        run.at(
            3, [&](Frame&) { of(flower())["activate"_v] = false; }, When::BeginStep);
        run.at(
            5, [&](Frame&) { of(flower())["activate"_v] = true; }, When::BeginStep);
        std::vector<double> flowers, darkness;
        std::vector<bool> wall;
        for (int frame : {2, 4, 6})
        {
            run.at(frame, [&](Frame&) {
                flowers.push_back(global["bloodFlower"_v].get().real());
                darkness.push_back(of(obj_light_manager)["target_shadow_alpha"_v].get().real());
                wall.push_back(instance_exists(obj_treeWall_1_h).truthy());
            });
        }
        run.frames(6);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(flowers, c.flowers);
        EXPECT_EQ(darkness, c.darkness);
        EXPECT_EQ(wall, c.treeWall);
    }
}

}  // namespace switch_flower_test
