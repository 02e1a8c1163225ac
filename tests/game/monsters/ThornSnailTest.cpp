// The thorn snail through the running game: every kind of hit box hurts it, a player's bite as
// much as a weapon, and at 0 of its 5 hit points it leaves its shell; while a thorn snail's own
// landing box lies on it, no box hurts it.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

namespace thornsnail_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using monstertest::MakeBox;
using monstertest::SetGlobals;

TEST(ThornSnail, AnyBoxHurtsItButNoneWhileASnailsBoxLiesOnIt)
{
    constexpr double kY = 600;
    // The body bone is where the last drawn pose put it: from the third Step on.
    constexpr int kHit = 4;
    Value open, covered;
    double openHpBeforeLast = -1, coveredHp = -1;
    bool openGone = false, coveredThere = false;
    int shells = -1;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            SetGlobals();
            open = instance_create_layer(400, kY, "Instances_obj", obj_npc_thornSnail);
            covered = instance_create_layer(1400, kY, "Instances_obj", obj_npc_thornSnail);
        },
        When::BeginStep);
    const auto hit = [](double x, double damage) {
        const Value box = MakeBox(obj_damage_collision, x, kY, 60, 600);
        of(box)["damage"_v] = damage;
        of(box)["damage_target"_v] = "player";
    };
    run.at(
        kHit,
        [&](Frame&) {
            hit(of(open)["x"_v].get().real(), 4);
            const double cx = of(covered)["x"_v].get().real();
            MakeBox(obj_npc_thornSnail_attack, cx + 200, kY, 600, 600);
            hit(cx, 5);
        },
        When::BeginStep);
    run.at(kHit, [&](Frame&) {
        openHpBeforeLast = of(open)["hp"_v].get().real();
        coveredHp = of(covered)["hp"_v].get().real();
    });
    run.at(
        kHit + 1, [&](Frame&) { hit(of(open)["x"_v].get().real(), 1); }, When::BeginStep);
    run.at(kHit + 1, [&](Frame&) {
        openGone = !instance_exists(open).truthy();
        coveredThere = instance_exists(covered).truthy();
        shells = instance_number(obj_item_thornSnailShell).toInt();
    });
    run.frames(kHit + 1);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(openHpBeforeLast, 1);
    EXPECT_DOUBLE_EQ(coveredHp, 5);
    EXPECT_TRUE(openGone);
    EXPECT_TRUE(coveredThere);
    EXPECT_EQ(shells, 1);
}

}  // namespace thornsnail_test
