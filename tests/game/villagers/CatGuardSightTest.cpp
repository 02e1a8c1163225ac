// The angry cat guard's sight through the running game: the player's tracker within 620 px is
// seen through walls, one farther only along its rays (cast along its heading) and not behind an
// unbreakable wall; what it sees it chases on the walking grid at speed 16.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
        run.frames(8).noPixels();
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

namespace cat_attack_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// An angry guard beside the player chases, attacks and slashes: a hit box of 2 damage aimed at the
// player 64 px ahead and 90 px up, which stands 14 steps after the guard stops to attack, sounds
// 104 and 125, and after the attack's end it idles angry.
TEST(CatGuardAttack, SlashesAheadOfItThenIdlesAngry)
{
    constexpr double kX = 600, kY = 700;
    Value guard;
    std::vector<std::string> states;
    bool slashRight = false;
    int slashes = 0;
    int stoppedAt = 0, slashAt = 0;
    monstertest::Player player;
    GameRun run;
    run.place(obj_npc_catGuard, kX, kY, [] { Inst(Context::self())["angry"_v] = true; });
    run.at(
        1,
        [&](Frame&) {
            villagertest::SetGlobals();
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            villagertest::HoldDarkness(0, 0);
            guard = instance_find(obj_npc_catGuard, 0);
            player.make(kX + 30, kY, 60);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        states.push_back(of(guard)["state"_v].get().text());
        stoppedAt = stoppedAt == 0 && states.back() == "attack" ? f.number() : stoppedAt;
        for (Inst box : with(obj_npc_catGuard_attack))
        {
            slashAt = slashAt == 0 ? f.number() : slashAt;
            ++slashes;
            const double ahead =
                of(guard)["x"_v].get().real() + of(guard)["image_xscale"_v].get().real() * 64;
            slashRight =
                box["damage"_v] == Value(2) && box["damage_target"_v] == Value("player") &&
                std::abs(box["x"_v].get().real() - ahead) < 1 &&
                std::abs(box["y"_v].get().real() - (of(guard)["y"_v].get().real() - 90)) < 1;
        }
    });
    run.frames(60);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const auto seen = [&](const char* s) {
        return std::find(states.begin(), states.end(), s) != states.end();
    };
    EXPECT_TRUE(seen("attack"));
    EXPECT_TRUE(seen("idle_angry"));
    EXPECT_GT(slashes, 0);
    EXPECT_EQ(slashAt - stoppedAt, 14);
    EXPECT_TRUE(slashRight);
    bool slashSound = false, jumpSound = false;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        slashSound = slashSound || s.sound == 104;
        jumpSound = jumpSound || s.sound == 125;
    }
    EXPECT_TRUE(slashSound);
    EXPECT_TRUE(jumpSound);
}

}  // namespace cat_attack_test
