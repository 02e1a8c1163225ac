// The corn teeth through the running game: with the player's volume nearer than 600 pixels it
// plays its attack, whose keys warn (sound 30 and the warning effect) and then shoot teeth (sound
// 90) from 300 pixels above it; at 600 it stays idle; it never moves and a weapon cannot hurt it.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cornteeth_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using monstertest::MakeBox;
using monstertest::Player;
using monstertest::SetGlobals;

std::string Animation(const Value& id)
{
    std::string name;
    for ([[maybe_unused]] Inst self : with(id))
    {
        name = skeleton_animation_get().text();
    }
    return name;
}

TEST(CornTeeth, AttacksAPlayerNearerThan600WithWarningAndTeeth)
{
    constexpr double kPlayerX = 960, kPlayerY = 540;
    constexpr int kFrames = 70;
    Value near, far, weapon;
    std::vector<std::string> nearAnimation, farAnimation;
    bool nearStill = true;
    bool warned = false, shot = false;
    double warnDistance = -1, shotDistance = -1;
    int shotAt = 0, warnedAt = 0;
    bool weaponLeft = false;
    Player player;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            SetGlobals();
            player.make(kPlayerX, kPlayerY);
            near = instance_create_layer(kPlayerX - 599, kPlayerY, "Instances_obj",
                                         obj_npc_corn_teeth);
            far = instance_create_layer(kPlayerX, kPlayerY + 600, "Instances_obj",
                                        obj_npc_corn_teeth);
            weapon = MakeBox(obj_damage_collision, kPlayerX - 599, kPlayerY - 100, 200, 200);
            of(weapon)["damage"_v] = 9;
            of(weapon)["damage_target"_v] = "enemy";
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        nearAnimation.push_back(Animation(near));
        farAnimation.push_back(Animation(far));
        nearStill = nearStill && of(near)["x"_v] == Value(kPlayerX - 599) &&
                    of(near)["y"_v] == Value(kPlayerY);
        const double ax = kPlayerX - 599, ay = kPlayerY - 300;
        for (Inst e : with(obj_effect_beforeAttack))
        {
            if (!warned)
            {
                warned = true;
                warnedAt = f.number();
                warnDistance = std::hypot(e["x"_v].get().real() - ax, e["y"_v].get().real() - ay);
            }
        }
        for (Inst t : with(obj_teeth_projectile))
        {
            if (!shot)
            {
                shot = true;
                shotAt = f.number();
                shotDistance = std::hypot(t["x"_v].get().real() - ax, t["y"_v].get().real() - ay);
            }
        }
        weaponLeft = instance_exists(weapon).truthy();
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(nearAnimation.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(nearAnimation[0], "attack");
    EXPECT_TRUE(nearStill);
    for (size_t f = 0; f < farAnimation.size(); ++f)
    {
        ASSERT_EQ(farAnimation[f], "idle") << "step " << f + 1;
    }
    // The warning first, at the spot 300 above it; then the teeth from there.
    EXPECT_TRUE(warned);
    EXPECT_TRUE(shot);
    EXPECT_LT(warnedAt, shotAt);
    EXPECT_LT(warnDistance, 1e-6);
    EXPECT_LT(shotDistance, 60);
    int warnings = 0, shots = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        warnings += s.sound == 30 ? 1 : 0;
        shots += s.sound == 90 ? 1 : 0;
    }
    EXPECT_GE(warnings, 1);
    EXPECT_GE(shots, 1);
    EXPECT_TRUE(weaponLeft);
}

}  // namespace cornteeth_test
