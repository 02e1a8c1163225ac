// The screaming ghost through the running game. In the shipped rooms that chain it to the player
// (its default hold), the real player walking away drags it along: once it has come within the
// chain's 400 pixels it trails the player by no more than a step or two beyond them, while a
// ghost left unchained stands where it was placed. It fades in to its ghost_alpha while its
// activate holds and out when that ends.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace screaming_ghost_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kChain = 400;

// The distance runs between the two instances' x/y positions, not between the edges of their
// sprites.
double Distance(const Value& a, const Value& b)
{
    return point_distance(of(a)["x"_v], of(a)["y"_v], of(b)["x"_v], of(b)["y"_v]).real();
}

TEST(ScreamingGhost, AChainedGhostIsDraggedAlongByTheWalkingPlayer)
{
    struct Case
    {
        const char* room;
        bool chained;
    };
    // The last case is the control: its ghost must read as unchained and stay put while the player
    // walks just as far.
    const Case cases[] = {
        {"map_re_1_heartLake", true},
        {"map_re_5_market", true},
        {"map_forget_3", false},
    };
    constexpr int kWalkFrom = 3;
    constexpr int kFrames = 200;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.room);
        Value ghost = noone;
        bool chained = false;
        double startX = 0, startY = 0, firstNear = 0, farthestAfter = 0, moved = 0, playerMoved = 0,
               playerStart = 0;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow().noPixels();
        run.frames(kFrames);
        // The start positions are taken one frame before the key goes down, so the sampling below,
        // which begins at kWalkFrom, already has them to measure from.
        run.at(kWalkFrom - 1, [&](Frame&) {
            ghost = instance_find(obj_ghost_alice_screaming, 0);
            chained = of(ghost)["chained"_v].get().truthy();
            startX = of(ghost)["x"_v].get().real();
            startY = of(ghost)["y"_v].get().real();
            playerStart = of(obj_player)["x"_v].get().real();
        });
        run.every([&](Frame& f) {
            // Once either instance is gone, the frame is skipped and the results keep their last
            // sampled values.
            if (f.number() < kWalkFrom || !instance_exists(ghost).truthy() ||
                !instance_exists(obj_player).truthy())
            {
                return;
            }
            const double d = Distance(ghost, instance_find(obj_player, 0));
            // A chained ghost may start farther away than the chain is long, so distances count
            // only from the first frame within 400. Frames sampled here are numbered 3 or higher,
            // which leaves 0 free to mean "never near".
            if (firstNear == 0 && d <= kChain)
            {
                firstNear = f.number();
            }
            if (firstNear != 0)
            {
                farthestAfter = std::max(farthestAfter, d);
            }
            // This is the net displacement from the start, overwritten each frame, so the checks
            // see the last sample and not the length of the path.
            moved = std::hypot(of(ghost)["x"_v].get().real() - startX,
                               of(ghost)["y"_v].get().real() - startY);
            playerMoved = std::fabs(of(obj_player)["x"_v].get().real() - playerStart);
        });
        run.key('D', kWalkFrom, kFrames);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_TRUE(ghost != Value(noone)) << "no screaming ghost in the room";
        EXPECT_EQ(chained, c.chained);
        // This also guards the unchained case: had no frame been sampled, moved would still be 0
        // and pass there, but playerMoved would be 0 too and fail here.
        EXPECT_GT(playerMoved, 300) << "the player did not walk";
        if (c.chained)
        {
            ASSERT_NE(firstNear, 0) << "the ghost never came within the chain's length";
            // The 40 pixels are slack for the ghost trailing the walk: a farthest distance of 430
            // passes, 441 fails.
            EXPECT_LE(farthestAfter, kChain + 40);
            EXPECT_GT(moved, 100);
        }
        else
        {
            EXPECT_EQ(moved, 0);
        }
    }
}

TEST(ScreamingGhost, FadesInWhileActivatedAndOutWhenNot)
{
    Value ghost;
    // Each initial value fails its check below if its callback never runs: 0 is not near 0.9, 1 is
    // not near 0, and 1 is not less than 0.
    double shownAt30 = 0, hiddenAt60 = 1, fallingAt32 = 1, shownAt31 = 0;
    GameRun run;
    run.frames(60);
    run.at(
        1,
        [&](Frame&) {
            ghost = instance_create_layer(900, 500, "Instances_obj", obj_ghost_alice_screaming);
        },
        When::BeginStep);
    run.at(30, [&](Frame&) { shownAt30 = of(ghost)["now_ghost_alpha"_v].get().real(); });
    run.at(31, [&](Frame&) {
        // The alpha is read before activate is cleared, so it is the last value of the activated
        // ghost, and frame 32 must already lie below it.
        shownAt31 = of(ghost)["now_ghost_alpha"_v].get().real();
        of(ghost)["activate"_v] = false;
    });
    run.at(32, [&](Frame&) { fallingAt32 = of(ghost)["now_ghost_alpha"_v].get().real(); });
    run.at(60, [&](Frame&) { hiddenAt60 = of(ghost)["now_ghost_alpha"_v].get().real(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(shownAt30, 0.9, 0.02);
    EXPECT_LT(fallingAt32, shownAt31);
    EXPECT_NEAR(hiddenAt60, 0, 0.02);
}

}  // namespace screaming_ghost_test
