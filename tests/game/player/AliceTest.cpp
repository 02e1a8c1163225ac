// The second controllable character through the running game: walk and run only, hits through
// the shared damage step with no invincibility, death to the game-over room without a death
// count, and the chain of a scene character that pulls it back ever faster once it strays.
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace alice_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Animation;
using playertest::Num;

constexpr double kNear = 0.0001;

// A hit box of damage 1 meant for the player, over the body of the character at (x, y).
void HitBoxOver(double x, double y)
{
    const Value box = MakeBox(obj_damage_collision, x, y - 60, 16, 16);
    of(box)["damage"_v] = 1;
    of(box)["damage_target"_v] = "player";
}

TEST(SecondCharacter, WalksRunsTakesHitsAndDies)
{
    Value walker;
    Value hurt;
    Value dying;
    std::map<int, std::vector<double>> seen;  // walker x, hurt hp
    std::map<int, std::string> state;
    std::map<int, double> room;
    double deaths = -1;
    double invenMax = -1;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        walker = playertest::MakePlayer(200, 300, obj_player_alice);
        hurt = playertest::MakePlayer(200, 600, obj_player_alice);
        dying = playertest::MakePlayer(200, 900, obj_player_alice);
        for (const Value& a : {hurt, dying})
        {
            of(a)["move_lock"_v] = true;
            of(a)["hp_max"_v] = 5;
        }
        of(hurt)["hp"_v] = 5;
        of(dying)["hp"_v] = 1;
        global["inven_max"_v] = 6;
    });
    run.at(
        2, [&](Frame&) { HitBoxOver(200, 600); }, When::BeginStep);
    run.at(
        3, [&](Frame&) { HitBoxOver(of(hurt)["x"_v].get().real(), 600); }, When::BeginStep);
    run.at(
        4, [&](Frame&) { HitBoxOver(200, 900); }, When::BeginStep);
    // Right held from frame 2, run and crouch together in frame 3.
    run.key(playertest::kRight, 2).key(playertest::kRun, 3, 4).key(playertest::kCrouch, 2, 4);
    run.frames(5).every([&](Frame& f) {
        room[f.number()] = global["room"_v].get().real();
        if (f.number() <= 3)
        {
            seen[f.number()] = {Num(walker, "x"_v), Num(hurt, "hp"_v)};
            state[f.number()] = of(walker)["move_state"_v].get().text();
        }
        if (f.number() == 5)
        {
            deaths = global["playerDeathCount"_v].get().real();
            invenMax = global["inven_max"_v].get().real();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // No crouch stance: 7.3 a step walking, 12.3 running.
    EXPECT_EQ(state[2], "walk");
    EXPECT_NEAR(seen[2][0] - 200, 7.3, kNear);
    EXPECT_EQ(state[3], "run");
    EXPECT_NEAR(seen[3][0] - seen[2][0], 12.3, kNear);
    // Hits in two steps in a row both count: no invincibility.
    EXPECT_DOUBLE_EQ(seen[2][1], 4);
    EXPECT_DOUBLE_EQ(seen[3][1], 3);
    // Death: the game-over room, the inventory size of the room start, no death counted.
    EXPECT_DOUBLE_EQ(room[5], map_gameOver.index);
    EXPECT_NE(room[3], map_gameOver.index);
    EXPECT_DOUBLE_EQ(deaths, 0);
    EXPECT_DOUBLE_EQ(invenMax, 4);
}

// A locked, chained character 450 pixels from its holder: the pull grows by a pixel a frame and
// moves it n (n + 1) / 2 pixels in n frames; it drops to nothing once the holder is near.
TEST(SecondCharacter, TheChainPullsItBack)
{
    constexpr double kX = 400;
    constexpr double kY = 500;
    Value alice;
    Value holder;
    std::map<int, double> x;
    std::map<int, double> pull;
    std::map<int, std::string> animation;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        alice = playertest::MakePlayer(kX, kY, obj_player_alice);
        holder = instance_create_layer(kX + 450, kY - 10, "Instances_obj", obj_phone);
        of(alice)["move_lock"_v] = true;
        of(alice)["chained"_v] = true;
        of(alice)["target_obj"_v] = holder;
    });
    run.at(
        7, [&](Frame&) { of(holder)["x"_v] = of(alice)["x"_v] + Value(100); }, When::BeginStep);
    run.frames(8).every([&](Frame& f) {
        x[f.number()] = Num(alice, "x"_v);
        pull[f.number()] = Num(alice, "move_x_speed_add"_v);
        animation[f.number()] = Animation(alice);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(animation[2], "idle_binding");
    // Frame n's End Step comes after n - 1 drawn frames. The holder's point lies 10 pixels
    // higher (a direction of about 1.3 degrees): the pull is nearly all along x.
    for (int frame = 1; frame <= 6; ++frame)
    {
        SCOPED_TRACE(frame);
        const double n = frame - 1;
        EXPECT_NEAR(x[frame] - kX, n * (n + 1) / 2, 0.02 * n * (n + 1) / 2 + kNear);
    }
    // Near the holder the pull stops at once.
    EXPECT_DOUBLE_EQ(pull[8], 0);
    EXPECT_DOUBLE_EQ(x[8], x[7]);
}

}  // namespace alice_test
