// The dash through the running game: the jump key throws the marker along the player's heading
// once jump_level is above 0; the marker flies 13 steps (40 pixels a step less 0.5 each step) and
// changes places with the player, with its sounds, bursts, trail and flash; a wall stops it along
// the blocked axis only; the jump key does nothing at jump_level 0.
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dash_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Num;

constexpr double kNear = 0.0001;
constexpr double kStartX = 400;
constexpr double kStartY = 600;
// 39.5 + 39 + ... + 33.5 over the 13 steps.
constexpr double kFlight = 474.5;
constexpr double kThrowSound = 39;
constexpr double kArrivalSound = 24;

struct Flight
{
    std::map<int, int> markers;  // frame -> markers flying
    std::map<int, std::pair<double, double>> player;
    std::vector<std::pair<double, double>> bursts;
    double trailX = 0, trailY = 0;
    bool trailStopped = false;
    std::string skin;
    double cooldown = 0;
    std::vector<double> flashX;  // where each flash of light appeared
    GameResult result;
};

// A standing player heading `angle` dashes in frame 2; jump held in frames 2 to 4.
Flight Dash(double angle, double jumpLevel, bool wall)
{
    Flight out;
    Value player;
    std::set<double> flashes;
    GameRun run;
    playertest::Stage(run, {"normal", 1, jumpLevel}, [&] {
        player = playertest::MakePlayer(kStartX, kStartY);
        of(player)["move_angle"_v] = angle;
        if (wall)
        {
            // A wall across the path, 300 pixels to the right.
            MakeBox(obj_wall, kStartX + 300, kStartY - 1000, 32, 2000);
        }
    });
    run.key(playertest::kJump, 2, 5).frames(17).every([&](Frame& f) {
        out.markers[f.number()] = instance_number(obj_player_jumper).toInt();
        out.player[f.number()] = {Num(player, "x"_v), Num(player, "y"_v)};
        for (Inst flash : with(obj_light_damageFlash))
        {
            if (flashes.insert(flash["id"_v].get().real()).second)
            {
                out.flashX.push_back(flash["x"_v].get().real());
            }
        }
        if (f.number() == 3)
        {
            out.cooldown = Num(player, "jump_cooltimer"_v);
        }
        if (f.number() == 17)
        {
            for (Inst burst : with(obj_effect_item_rabbitFootJump))
            {
                out.bursts.emplace_back(burst["x"_v].get().real(), burst["y"_v].get().real());
            }
            for (Inst trail : with(obj_effect_item_rabbitFootGlow))
            {
                out.trailX = trail["x"_v].get().real();
                out.trailY = trail["y"_v].get().real();
                out.trailStopped = trail["destroy_activate"_v].get().truthy();
            }
            for ([[maybe_unused]] Inst p : with(player))
            {
                out.skin = skeleton_skin_get().text();
            }
        }
    });
    out.result = run.start();
    return out;
}

int FrameOf(const GameResult& result, double sound)
{
    for (const gametest::PlayedSound& s : result.sounds)
    {
        if (s.sound == sound)
        {
            return s.frame;
        }
    }
    return 0;
}

TEST(PlayerDash, TheMarkerFlies13StepsAndSwapsWithThePlayer)
{
    const Flight f = Dash(0, 1, false);
    ASSERT_TRUE(f.result.ranClean()) << f.result.printed << f.result.errors;
    // One marker, thrown in frame 2 and gone in the step of the swap, 13 steps later.
    int first = 0;
    int last = 0;
    for (const auto& [frame, n] : f.markers)
    {
        EXPECT_LE(n, 1) << frame;
        if (n > 0)
        {
            first = first == 0 ? frame : first;
            last = frame;
        }
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last - first + 1, 13);
    // The player stands still until the swap, then lands where the marker was.
    EXPECT_DOUBLE_EQ(f.player.at(last).first, kStartX);
    EXPECT_NEAR(f.player.at(last + 1).first, kStartX + kFlight, kNear);
    EXPECT_NEAR(f.player.at(last + 1).second, kStartY, kNear);
    // The cooldown of 40 steps counts the step of the throw.
    EXPECT_DOUBLE_EQ(f.cooldown, 38);
    EXPECT_EQ(FrameOf(f.result, kThrowSound), 2);
    EXPECT_EQ(FrameOf(f.result, kArrivalSound), last + 1);
    // A burst 100 pixels above where the player stood and above where it landed; the trail is
    // told to stop and stays at the point the player left; the flash is there too.
    ASSERT_EQ(f.bursts.size(), 2u);
    EXPECT_NEAR(f.bursts[0].first + f.bursts[1].first, 2 * kStartX + kFlight, kNear);
    EXPECT_NEAR(f.bursts[0].second, kStartY - 100, kNear);
    EXPECT_NEAR(f.bursts[1].second, kStartY - 100, kNear);
    EXPECT_TRUE(f.trailStopped);
    EXPECT_NEAR(f.trailX, kStartX, kNear);
    EXPECT_NEAR(f.trailY, kStartY, kNear);
    ASSERT_EQ(f.flashX.size(), 1u);
    EXPECT_NEAR(f.flashX[0], kStartX, kNear);
    EXPECT_EQ(f.skin, "skin_rabbit");
}

TEST(PlayerDash, AWallStopsOnlyTheBlockedAxis)
{
    const Flight f = Dash(45, 1, true);
    ASSERT_TRUE(f.result.ranClean()) << f.result.printed << f.result.errors;
    const auto [x, y] = f.player.at(17);
    // Up the full way; to the right only as far as the wall lets the marker.
    EXPECT_NEAR(y, kStartY - kFlight * std::sqrt(0.5), kNear);
    EXPECT_GT(x, kStartX + 200);
    EXPECT_LT(x, kStartX + 300);
}

TEST(PlayerDash, NoDashWithoutTheUpgrade)
{
    const Flight f = Dash(0, 0, false);
    ASSERT_TRUE(f.result.ranClean()) << f.result.printed << f.result.errors;
    for (const auto& [frame, n] : f.markers)
    {
        EXPECT_EQ(n, 0) << frame;
    }
    EXPECT_DOUBLE_EQ(f.player.at(17).first, kStartX);
    EXPECT_EQ(FrameOf(f.result, kThrowSound), 0);
    EXPECT_EQ(f.skin, "skin_default");
}

}  // namespace dash_test
