// The thorn snail of the lake where a fish trades for its shells, met by day in its room as the
// shipped data file lays it out, set down among the fish villagers beside that trader, the real
// player standing still beside it. While the lake's fish villagers wander nearer to it than the
// player, they are its prey: it leaps at them and takes no heart of the player 200 pixels off.
// Once they are gone (with the room's other creatures), the player is its prey: standing still
// within its leap on any side of it, the player is landed on within four passes of the snail's
// animation (the one it is in, a crawl back and two leaps), however its leaps of one length fall
// to and fro over the player.
#include "game/monsters/HunterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace thornsnail_meet_test
{

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr const char* kRoom = "map_heartLake_5";
constexpr int kStart = 5;              // the player stands beside the snail
constexpr int kAmongFish = 240;        // frames it stands there while the fish are about
constexpr int kLeap = 60;              // frames of one pass of the snail's leaping animation
constexpr int kPasses = 4;             // passes within which a player standing near is landed on
constexpr double kFishApart = 200;     // the player's distance while the fish are about
constexpr double kBesideTrader = 120;  // the snail set down below and right of the fish trader

struct Stand
{
    const char* name;
    double dx, dy;  // from the snail
};

TEST(ThornSnailMeet, ItsPreyIsTheNearestFishThenThePlayerWhoItLandsOn)
{
    const Stand stands[] = {
        {"100 left", -100, 0},  {"200 left", -200, 0}, {"280 right", 280, 0},
        {"100 above", 0, -100}, {"100 below", 0, 100},
    };
    struct Seen
    {
        int hurtAfter = 0;  // frames from standing there to the first heart lost
        std::string trace;
    };
    std::vector<Seen> seen(std::size(stands));
    // Its choices while the fish are about: how many, how many of the nearest prey (within what
    // a step of it and of them may change), how many of them a fish nearer than the player.
    int choices = 0, nearest = 0, fishChosen = 0, fishBefore = 0;
    double lastChoice = 9999, hpAtStart = 0, hpAmongFish = 0, hpBefore = 0;
    size_t next = 0;
    int stoodAt = 0;
    Value snail = noone;
    GameRun run;
    run.tableRoom(kRoom, {{kRoom, "obj_game_manager"}}).smallWindow();
    run.frames(kStart + kAmongFish + static_cast<int>(std::size(stands)) * kPasses * kLeap + kLeap);
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        for (Inst manager : with(obj_light_manager))
        {
            manager["shadow_alpha"_v] = 0;
            manager["target_shadow_alpha"_v] = 0;
        }
    });
    run.every([&](Frame& f) {
        call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
        if (f.number() < kStart || !instance_exists(obj_player).truthy() ||
            !instance_exists(obj_npc_thornSnail).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        if (f.number() == kStart)
        {
            snail = instance_find(obj_npc_thornSnail, 0);
            fishBefore = instance_number(obj_npc_fish).toInt();
            // The snail stands on the way, the fish behind a wall past it: it is set down among
            // them, beside the trader that takes its shells, where they wander nearer than the
            // player.
            const Value trader = instance_find(obj_npc_fish, 0);
            of(snail)["x"_v] = Num(trader, "x"_v) + kBesideTrader;
            of(snail)["y"_v] = Num(trader, "y"_v) + kBesideTrader;
            of(player)["x"_v] = Num(snail, "x"_v) - kFishApart;
            of(player)["y"_v] = Num(snail, "y"_v);
            hpAtStart = Num(player, "hp"_v);
            return;
        }
        const double sx = Num(snail, "x"_v), sy = Num(snail, "y"_v);
        const double px = Num(player, "x"_v), py = Num(player, "y"_v);
        if (f.number() < kStart + kAmongFish)
        {
            // A new choice, made at the end of its animation's last pass: a prey that far.
            const double chosen = Num(snail, "to_target_dist"_v);
            if (chosen < 9999 && chosen != lastChoice)
            {
                double nearestFish = 1e9;
                for (Inst fish : with(obj_npc_fish))
                {
                    nearestFish = std::min(nearestFish, std::hypot(fish["x"_v].get().real() - sx,
                                                                   fish["y"_v].get().real() - sy));
                }
                const double toPlayer = std::hypot(px - sx, py - sy);
                constexpr double kStep = 20;
                ++choices;
                nearest += std::abs(chosen - std::min(nearestFish, toPlayer)) <= kStep ? 1 : 0;
                fishChosen +=
                    nearestFish < toPlayer - kStep && std::abs(chosen - nearestFish) <= kStep;
            }
            lastChoice = chosen;
            hpAmongFish = Num(player, "hp"_v);
            return;
        }
        if (f.number() == kStart + kAmongFish)
        {
            TakeOutAllBut(snail);
        }
        if (next == std::size(stands))
        {
            f.end();
            return;
        }
        Seen& s = seen[next];
        if (stoodAt == 0)
        {
            of(player)["x"_v] = sx + stands[next].dx;
            of(player)["y"_v] = sy + stands[next].dy;
            of(player)["hp"_v] = of(player)["hp_max"_v].get();
            hpBefore = Num(player, "hp"_v);
            stoodAt = f.number();
            return;
        }
        if (f.number() % 10 == 0)
        {
            std::string animation;
            for ([[maybe_unused]] Inst self : with(snail))
            {
                animation = skeleton_animation_get().text();
            }
            s.trace += std::to_string(f.number() - stoodAt) + " " + animation + " snail " +
                       std::to_string(std::lround(sx)) + "," + std::to_string(std::lround(sy)) +
                       " player " + std::to_string(std::lround(px)) + "," +
                       std::to_string(std::lround(py)) + "\n";
        }
        const bool hurt = Num(player, "hp"_v) < hpBefore;
        if (hurt)
        {
            s.hurtAfter = f.number() - stoodAt;
        }
        if (hurt || f.number() - stoodAt >= kPasses * kLeap)
        {
            ++next;
            stoodAt = 0;
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_NE(snail, Value(noone)) << "no thorn snail in " << kRoom;
    ASSERT_GT(fishBefore, 0) << "no fish at the lake by day";
    EXPECT_GT(choices, 0);
    EXPECT_EQ(nearest, choices) << "a choice of a prey other than the nearest";
    EXPECT_GT(fishChosen, 0) << "it never chose a fish nearer than the player";
    EXPECT_EQ(hpAmongFish, hpAtStart) << "a heart lost while the fish were its prey";
    for (size_t i = 0; i < std::size(stands); ++i)
    {
        SCOPED_TRACE(stands[i].name);
        EXPECT_NE(seen[i].hurtAfter, 0) << "never landed on\n" << seen[i].trace;
    }
}

}  // namespace thornsnail_meet_test
