// The player's companions and the bodies around it, through the running game: the light that
// eases to the owner's stance, the detection volume that follows its owner (and stays where it
// was once the owner is gone), the floating health bar, the thrown body's rebounds, and the hand
// of a room without a player; the mask and the detection volume as the creature table sizes them.
#include "game/player/PlayerStage.h"

#include "game/core/Creatures.h"

#include "Files/Graphics/Surface.h"
#include "Files/Variable/GameGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace companions_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Num;

constexpr double kNear = 0.0001;

TEST(PlayerCompanions, TheLightEasesToTheStance)
{
    Value player;
    Value light;
    Value ownerless;
    std::map<int, std::vector<double>> seen;  // scale, alpha, x, y, ownerless scale
    GameRun run;
    playertest::Stage(run, {}, [&] {
        player = playertest::MakePlayer(500, 500);
        light = of(player)["player_light_id"_v];
        ownerless = instance_create_layer(100, 100, "Instances_light", obj_player_light);
        of(ownerless)["light_scale"_v] = 4;
    });
    // Walking in frames 2 and 3, running in 4 and 5.
    run.key(playertest::kRight, 2, 6).key(playertest::kRun, 4, 6).frames(5).every([&](Frame& f) {
        seen[f.number()] = {Num(light, "image_xscale"_v),
                            Num(light, "image_alpha"_v),
                            Num(light, "x"_v),
                            Num(light, "y"_v),
                            Num(ownerless, "image_xscale"_v),
                            Num(ownerless, "x"_v)};
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // A walking owner: from 2.1 towards 5 by a quarter of the gap, the alpha staying 0.4.
    EXPECT_NEAR(seen[1][0], 2.825, kNear);
    EXPECT_NEAR(seen[1][1], 0.4, kNear);
    EXPECT_NEAR(seen[2][0], 2.825 + (5 - 2.825) / 4, kNear);
    // 80 pixels above the owner.
    EXPECT_NEAR(seen[3][3], 500 - 80, kNear);
    // Running: small and strong, the scale a quarter of the gap a step, the alpha an eighth.
    EXPECT_NEAR(seen[4][0], seen[3][0] + (1.8 - seen[3][0]) / 4, kNear);
    EXPECT_NEAR(seen[4][1], 0.4 + (0.6 - 0.4) / 8, kNear);
    EXPECT_NEAR(seen[5][1], seen[4][1] + (0.6 - seen[4][1]) / 8, kNear);
    // Without an owner it stays put and eases towards 2.1.
    EXPECT_NEAR(seen[1][4], 4 + (2.1 - 4) / 4, kNear);
    EXPECT_DOUBLE_EQ(seen[5][5], 100);
}

TEST(PlayerCompanions, TheDetectionVolumeFollowsItsOwner)
{
    Value player;
    Value volume;
    Value unset;
    std::map<int, std::vector<double>> seen;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        player = playertest::MakePlayer(500, 500);
        volume = of(player)["player_collision_id"_v];
        unset = instance_create_layer(300, 200, "Instances_obj", obj_player_collision);
    });
    run.key(playertest::kDown, 2, 4);
    run.at(
        5, [&](Frame&) { frameworktest::Remove(player); }, When::BeginStep);
    run.frames(6).every([&](Frame& f) {
        const bool alive = instance_exists(player).truthy();
        seen[f.number()] = {Num(volume, "x"_v),
                            Num(volume, "y"_v),
                            alive ? Num(player, "x"_v) : -1,
                            alive ? Num(player, "y"_v) : -1,
                            Num(unset, "x"_v),
                            Num(unset, "y"_v)};
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // In a room without a grid manager the volume stands on its owner's position, a step behind
    // when it steps first.
    for (int frame = 2; frame <= 4; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_DOUBLE_EQ(seen[frame][0], 500);
        EXPECT_TRUE(seen[frame][1] == seen[frame][3] || seen[frame][1] == seen[frame - 1][3]);
    }
    // Once the owner is gone it stays at the last point it reached.
    EXPECT_DOUBLE_EQ(seen[6][0], seen[4][0]);
    EXPECT_DOUBLE_EQ(seen[6][1], seen[4][1]);
    EXPECT_NE(seen[4][1], 500);
    // A volume whose owner was never set stays at its creation point.
    EXPECT_DOUBLE_EQ(seen[6][4], 300);
    EXPECT_DOUBLE_EQ(seen[6][5], 200);
}

// The player's mask and its detection volume, as the data file gives them, are the sizes the
// creature table's row says, which the layout and the walker compute with.
TEST(PlayerCompanions, TheMaskAndTheDetectionVolumeStandAsTheTableSays)
{
    Value player;
    std::vector<double> mask, volume;
    GameRun run;
    playertest::Stage(run, {}, [&] { player = playertest::MakePlayer(500, 500); });
    run.frames(3).at(3, [&](Frame&) {
        const Value v = of(player)["player_collision_id"_v];
        for (const auto& [id, out] : {std::pair{player, &mask}, std::pair{v, &volume}})
        {
            *out = {Num(id, "bbox_left"_v),   Num(id, "bbox_top"_v), Num(id, "bbox_right"_v),
                    Num(id, "bbox_bottom"_v), Num(id, "x"_v),        Num(id, "y"_v)};
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(mask.size(), 6u);
    ASSERT_EQ(volume.size(), 6u);
    const auto expectBand = [](const std::vector<double>& box, const Band& band) {
        EXPECT_NEAR(box[4] - box[0], band.half, 1);
        EXPECT_NEAR(box[2] - box[4], band.half, 1);
        EXPECT_NEAR(box[5] - box[1], band.top, 1);
        EXPECT_NEAR(box[5] - box[3], band.low, 1);
    };
    SCOPED_TRACE("the mask");
    expectBand(mask, stats::obj_player.mask);
    SCOPED_TRACE("the detection volume");
    // The volume stands on its owner's feet.
    volume[4] = mask[4];
    volume[5] = mask[5];
    expectBand(volume, stats::obj_player.detection);
}

// A bar over a code-less owner with 3 of 3 hit points: the first copy counts as a change from 1,
// a loss in frame 4 shows it for another 220 steps and bursts on the first empty segment, and
// the bar goes in the step after its owner.
TEST(PlayerCompanions, TheFloatingHealthBar)
{
    Value owner;
    Value bar;
    std::map<int, std::vector<double>> seen;  // timer, alpha, hp, bursts
    std::map<int, bool> exists;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        owner = instance_create_layer(600, 400, "Instances_obj", obj_phone);
        of(owner)["hp"_v] = 3;
        of(owner)["hp_max"_v] = 3;
        bar = instance_create_layer(600, 400, "Instances_light", obj_gui_hpBar);
        of(bar)["target_id"_v] = owner;
        of(bar)["anchor_y"_v] = 100;
    });
    run.at(
        4, [&](Frame&) { of(owner)["hp"_v] = 2; }, When::BeginStep);
    run.at(
        7, [&](Frame&) { frameworktest::Remove(owner); }, When::BeginStep);
    run.frames(7).every([&](Frame& f) {
        exists[f.number()] = instance_exists(bar).truthy();
        if (exists[f.number()])
        {
            seen[f.number()] = {
                Num(bar, "hp_draw_timer"_v), Num(bar, "hpBar_now_alpha"_v), Num(bar, "hp"_v),
                static_cast<double>(instance_number(obj_effect_gui_hpBar_damage).toInt()),
                Num(bar, "y"_v)};
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(seen[1][0], 219);
    EXPECT_DOUBLE_EQ(seen[1][1], 1);
    EXPECT_DOUBLE_EQ(seen[1][2], 3);
    EXPECT_DOUBLE_EQ(seen[1][4], 500);
    // Full health leaves no empty segment: no burst yet.
    EXPECT_DOUBLE_EQ(seen[3][3], 0);
    EXPECT_DOUBLE_EQ(seen[4][0], 219 - 3 + 220);
    EXPECT_DOUBLE_EQ(seen[4][2], 2);
    // One burst, on the first empty segment, once.
    EXPECT_DOUBLE_EQ(seen[5][3], 1);
    EXPECT_DOUBLE_EQ(seen[6][3], 1);
    EXPECT_TRUE(exists[6]);
    EXPECT_FALSE(exists[7]);
}

// A body given speed 20 and friction 1 moves 19, 18, ... pixels; one that meets a wall turns
// its whole heading round and loses a third of its speed.
TEST(PlayerCompanions, TheThrownBodyRebounds)
{
    Value open;
    Value bouncing;
    std::map<int, std::vector<double>> seen;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        open = instance_create_layer(200, 300, "Instances_obj", obj_player_projectile);
        bouncing = instance_create_layer(200, 700, "Instances_obj", obj_player_projectile);
        for (const Value& body : {open, bouncing})
        {
            of(body)["move_speed"_v] = 20;
            of(body)["move_friction"_v] = 1;
            of(body)["move_angle"_v] = 0;
        }
        // A wall 50 pixels ahead of the second body's right edge.
        MakeBox(obj_wall, 270, 600, 32, 200);
    });
    run.frames(4).every([&](Frame& f) {
        seen[f.number()] = {Num(open, "x"_v), Num(bouncing, "x"_v), Num(bouncing, "move_speed"_v),
                            Num(bouncing, "move_angle"_v)};
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(seen[1][0], 219);
    EXPECT_DOUBLE_EQ(seen[2][0], 237);
    EXPECT_DOUBLE_EQ(seen[3][0], 254);
    // 19 + 18 would reach the wall: stopped in frame 3 (its right edge at 219 + 18 + 19 > 270).
    EXPECT_DOUBLE_EQ(seen[2][1], 237);
    EXPECT_DOUBLE_EQ(seen[3][1], 237);
    EXPECT_NEAR(seen[3][2], 17 / 1.5, kNear);
    EXPECT_NEAR(std::cos(seen[3][3] * M_PI / 180), -1, kNear);
    EXPECT_LT(seen[4][1], 237);
}

// The game-over room before the respawn: a hand with no player draws nothing and is no error
// (the room's drawing is the same as without the hand).
TEST(PlayerCompanions, AHandWithoutAPlayerDrawsNothing)
{
    const auto drawn = [](bool hand) {
        GameRun run;
        if (hand)
        {
            run.place(obj_player_hand, 500, 500);
        }
        std::vector<uint32_t> pixels;
        run.frames(2).at(
            2,
            [&](Frame&) {
                const int surface = runner::g_gameGlobals.applicationSurface;
                pixels =
                    runner::Surface_ReadPixels(surface, 0, 0, runner::Surface_GetWidth(surface),
                                               runner::Surface_GetHeight(surface));
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        return pixels;
    };
    const std::vector<uint32_t> without = drawn(false);
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(drawn(true) == without);
}

}  // namespace companions_test
