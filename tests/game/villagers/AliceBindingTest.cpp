// The bound character through the running game: once the ends of its tether are 500 pixels or
// more apart the tether pulls it toward its leader, 9.8 pixels a frame after friction; once they
// are closer it slides on, 0.2 slower each frame, 245 pixels over 49 frames, and stands.
#include "game/lighting/LightingScene.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace alice_binding_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kX = 400, kY = 600;

struct Track
{
    std::vector<double> x, y;
    std::vector<double> xscale;
};

// The bound character's place after each of frames 1 to n, with the leader made by lead.
Track Follow(int frames, const std::function<Value()>& lead, bool retarget = false)
{
    Track t;
    Value bound;
    GameRun run;
    run.frames(frames);
    run.at(
        1,
        [&](Frame&) {
            playertest::SetGameGlobals();
            const Value leader = lead();
            bound = instance_create_layer(kX, kY, "Instances_obj", obj_npc_alice_binding);
            if (retarget)
            {
                of(bound)["target_obj"_v] = leader;
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            t.x.push_back(of(bound)["x"_v].get().real());
            t.y.push_back(of(bound)["y"_v].get().real());
            t.xscale.push_back(of(bound)["image_xscale"_v].get().real());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return t;
}

// The steps between frames.
std::vector<double> Steps(const std::vector<double>& at)
{
    std::vector<double> out;
    for (size_t i = 1; i < at.size(); ++i)
    {
        out.push_back(at[i] - at[i - 1]);
    }
    return out;
}

TEST(AliceBinding, TheTetherPullsItTowardTheLeaderAndItSlidesOut)
{
    // The leader 800 pixels to the right: the tether's ends stay 500 or more apart until the
    // figure has come within about 500 pixels of it.
    const Track t = Follow(100, [] { return playertest::MakePlayer(kX + 800, kY); });
    const std::vector<double> steps = Steps(t.x);
    ASSERT_GE(steps.size(), 90u);
    // Frame 1 only sets the pull; from then on 9.8 a frame while pulled.
    EXPECT_DOUBLE_EQ(t.x[0], kX);
    size_t i = 0;
    while (i < steps.size() && std::abs(steps[i] - 9.8) < 1e-3)
    {
        ++i;
    }
    ASSERT_GT(i, 10u);
    // The last pulled frame left the ends under 500 pixels apart only after it moved.
    const double lastPulled = t.x[i - 1];
    const double endsApart = std::hypot(kX + 800 - lastPulled, 10);
    EXPECT_GE(endsApart, 500 - 1e-5);
    EXPECT_LT(std::hypot(kX + 800 - t.x[i], 10), 500);
    // Positions are kept in single precision. Then 9.8, 9.6, ... 0.2: 49 frames, 245 pixels, and
    // still.
    for (int k = 0; k < 49; ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_LT(i - 1 + k, steps.size());
        EXPECT_NEAR(steps[i - 1 + k], 9.8 - 0.2 * k, 1e-3);
    }
    EXPECT_NEAR(t.x.back() - lastPulled, 245, 1e-3);
    EXPECT_NEAR(steps.back(), 0, 1e-3);
    EXPECT_DOUBLE_EQ(t.y.back(), kY);
    EXPECT_DOUBLE_EQ(t.xscale.back(), 1);
}

TEST(AliceBinding, FollowsTheLeaderItIsGivenAndNoneWithoutOne)
{
    struct Case
    {
        const char* name;
        bool player;    // a player stands 800 pixels to the left
        bool other;     // the room names another leader, 800 pixels up
        double dx, dy;  // after 5 frames
        double xscale;
    };
    const Case cases[] = {
        {"the player to the left", true, false, -4 * 9.8, 0, -1},
        {"another leader above", false, true, 0, -4 * 9.8, 1},
        {"no leader", false, false, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Track t = Follow(
            5,
            [&]() -> Value {
                if (c.player)
                {
                    return playertest::MakePlayer(kX - 800, kY);
                }
                if (c.other)
                {
                    return instance_create_layer(kX, kY - 800, "Instances_obj", obj_npc_hand);
                }
                return Value(noone);
            },
            c.other || !c.player);
        EXPECT_NEAR(t.x.back() - kX, c.dx, 1e-3);
        EXPECT_NEAR(t.y.back() - kY, c.dy, 1e-3);
        EXPECT_DOUBLE_EQ(t.xscale.back(), c.xscale);
    }
}

TEST(AliceBinding, TheTetherGrowsInStepsOf71Pixels)
{
    // The tether (sprite 484, a 16 pixel box) runs from 90 pixels above the figure toward 100
    // above the leader; a leader 10 pixels lower makes it level. Its drawn length is 16 times
    // its scale.
    struct Case
    {
        double apart;  // between the tether's ends
        double scale;
    };
    const Case cases[] = {{20, 0.1}, {60, 0.4}, {150, 0.7}, {200, 1.0}, {300, 1.3}, {450, 1.9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.apart);
        int length = -1;
        GameRun run;
        run.room(lightingtest::SceneRoom());
        run.at(
            1,
            [&](Frame&) {
                const Value leader =
                    instance_create_layer(kX + c.apart, kY + 10, "Instances_obj", obj_npc_hand);
                const Value bound =
                    instance_create_layer(kX, kY, "Instances_obj", obj_npc_alice_binding);
                of(bound)["target_obj"_v] = leader;
            },
            When::BeginStep);
        run.at(
            1,
            [&](Frame& f) {
                length = 0;
                for (int px = static_cast<int>(kX); px < static_cast<int>(kX) + 100; ++px)
                {
                    length += std::abs(lightingtest::Red(f.surfacePixel(px, kY - 82)) -
                                       lightingtest::kGroundLevel) > 8;
                }
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_NEAR(length, 16 * c.scale, 1);
    }
}

}  // namespace alice_binding_test
