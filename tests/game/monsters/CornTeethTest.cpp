// The corn teeth through the running game: with the player's volume nearer than 600 pixels it
// plays its attack, whose keys warn (sound 30 and the warning effect) and then shoot teeth (sound
// 90) from 300 pixels above it; at 600 it stays idle; it never moves and a weapon cannot hurt it.
// A dead corn rises as corn teeth at full night, in its place and on its layer.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cornteeth_test
{

using namespace monstertest;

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
    Stage(run, {}, [&] {
        player.make(kPlayerX, kPlayerY);
        near = instance_create_layer(kPlayerX - 599, kPlayerY, "Instances_obj", obj_npc_corn_teeth);
        far = instance_create_layer(kPlayerX, kPlayerY + 600, "Instances_obj", obj_npc_corn_teeth);
        weapon = HitBox(kPlayerX - 599, kPlayerY - 100, 200, 200, 9, "enemy");
    });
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

// Dead corns on two layers under a darkness just short of full night stay dead; at a darkness
// within the runner's epsilon of 1 each becomes one corn teeth where it stood, on its own layer.
TEST(CornDead, RisesAsCornTeethAtFullNightInItsPlace)
{
    struct Case
    {
        double x, y;
        const char* layer;
    };
    const Case cases[] = {{500, 700, "Instances_obj"}, {1300, 650, "Instances_effect"}};
    constexpr int kNight = 5;
    struct Count
    {
        int dead = 0, teeth = 0;
    };
    std::vector<Count> counts;
    std::vector<std::string> teethAt;
    GameRun run;
    Stage(run, {}, [&] {
        instance_create_layer(0, 0, "Instances_light", obj_light_manager);
        for (const Case& c : cases)
        {
            instance_create_layer(c.x, c.y, c.layer, obj_npc_corn_dead);
        }
    });
    run.every(
        [&](Frame& f) {
            if (f.number() < 1)
            {
                return;
            }
            // The level and its target held together, so that the manager's easing keeps it.
            const double level = f.number() < kNight ? 0.9999 : 1 - 5e-6;
            of(obj_light_manager)["shadow_alpha"_v] = level;
            of(obj_light_manager)["target_shadow_alpha"_v] = level;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        counts.push_back({instance_number(obj_npc_corn_dead).toInt(),
                          instance_number(obj_npc_corn_teeth).toInt()});
        if (f.number() == kNight)
        {
            for (Inst teeth : with(obj_npc_corn_teeth))
            {
                teethAt.push_back(std::to_string(std::lround(teeth["x"_v].get().real())) + "," +
                                  std::to_string(std::lround(teeth["y"_v].get().real())) + " " +
                                  layer_get_name(teeth["layer"_v]).text());
            }
        }
    });
    run.frames(kNight + 2);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(counts.size(), static_cast<size_t>(kNight + 2));
    for (size_t f = 0; f < counts.size(); ++f)
    {
        SCOPED_TRACE(f + 1);
        const bool night = static_cast<int>(f + 1) >= kNight;
        EXPECT_EQ(counts[f].dead, night ? 0 : 2);
        EXPECT_EQ(counts[f].teeth, night ? 2 : 0);
    }
    std::sort(teethAt.begin(), teethAt.end());
    EXPECT_EQ(teethAt,
              (std::vector<std::string>{"1300,650 Instances_effect", "500,700 Instances_obj"}));
}

}  // namespace cornteeth_test
