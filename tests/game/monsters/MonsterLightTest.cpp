// The rabbit monsters' companion lights through the running game: an owned light eases an eighth
// of the way to the scale and opacity its owner sets each step and carries its glow (purple at
// 0.5 and unturned, or blue at 0.15 and turned with it); an unowned one stays as made; a light
// whose owner is gone ends in its next Step and its glow in that step's End Step.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace monsterlight_test
{

using namespace monstertest;

// Each case plays its own run of five frames: the first sets up an owned and an unowned light, the
// first four are sampled, and the fifth shows what the owner's end took away. The checks wait
// until the run is over, on values the callbacks copied out.
TEST(MonsterLight, EasesToItsOwnersTargetsCarriesItsGlowAndEndsWithItsOwner)
{
    struct Case
    {
        const char* name;
        Obj type;
        double glowAlpha;
        // Compared with image_blend, whose low byte is red and high byte blue: 16711680 is 255 *
        // 65536, full blue, and 8388736 is 128 * 65536 + 128, equal blue and red.
        double glowColour;
        bool glowTurns;
    };
    const Case cases[] = {
        {"rabbit monster light", obj_npc_rabbit_monster_light, 0.5, 8388736, false},
        {"rabbit walker light", obj_npc_rabbitWalker_light, 0.15, 16711680, true},
    };
    constexpr int kOwnerGone = 5;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value owner, light, glow, unowned, unownedGlow;
        std::vector<double> scale, alpha, glowX, glowScale, glowAngle, glowAlpha, glowColour;
        double unownedScale = -1, unownedAlpha = -1;
        bool lightGone = false, glowGone = false, unownedThere = false, unownedGlowThere = false;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                // A plain wall serves as owner because the test writes the light's targets itself;
                // the light only needs an instance whose end it can notice.
                owner = MakeBox(obj_wall_unbreakable, 400, 400, 16, 16);
                light = instance_create_layer(500, 300, "Instances_light", c.type);
                // Set at BeginStep, so the light's Step in this same frame already eases towards
                // these targets and the first sample is 1.25, not 1.
                of(light)["target_id"_v] = owner;
                of(light)["target_scale"_v] = 3;
                of(light)["target_alpha"_v] = 0.9;
                of(light)["image_angle"_v] = 40;
                glow = of(light)["glow_id"_v];
                unowned = instance_create_layer(800, 300, "Instances_light", c.type);
                unownedGlow = of(unowned)["glow_id"_v];
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            // Before frame 1 the handles are unset, and from kOwnerGone on the light and glow are
            // expected to be gone, so neither may be read.
            if (f.number() < 1 || f.number() >= kOwnerGone)
            {
                return;
            }
            scale.push_back(of(light)["light_scale"_v].get().real());
            alpha.push_back(of(light)["image_alpha"_v].get().real());
            glowX.push_back(of(glow)["x"_v].get().real());
            glowScale.push_back(of(glow)["image_xscale"_v].get().real());
            glowAngle.push_back(of(glow)["image_angle"_v].get().real());
            glowAlpha.push_back(of(glow)["image_alpha"_v].get().real());
            glowColour.push_back(of(glow)["image_blend"_v].get().real());
        });
        // The light outlives its owner until its next Step, so frame 4 still gives a full sample.
        run.at(kOwnerGone - 1, [&](Frame&) { instance_destroy(owner); });
        run.at(kOwnerGone, [&](Frame&) {
            lightGone = !instance_exists(light).truthy();
            glowGone = !instance_exists(glow).truthy();
            unownedScale = of(unowned)["light_scale"_v].get().real();
            unownedAlpha = of(unowned)["image_alpha"_v].get().real();
            unownedThere = instance_exists(unowned).truthy();
            unownedGlowThere = instance_exists(unownedGlow).truthy();
        });
        run.frames(kOwnerGone);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // Frames 1 to 4 give four samples; the loops below index by this count.
        ASSERT_EQ(scale.size(), static_cast<size_t>(kOwnerGone - 1));
        // 1 -> 1.25 -> 1.46875 towards 3; 0.5 -> 0.55 -> 0.59375 towards 0.9.
        const double scales[] = {1.25, 1.46875};
        // Each step adds an eighth of what is left: 0.5 + 0.4 / 8 = 0.55, then 0.55 + 0.35 / 8 =
        // 0.59375.
        const double alphas[] = {0.55, 0.59375};
        for (size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(scale[i], scales[i], 1e-9);
            EXPECT_NEAR(alpha[i], alphas[i], 1e-6);
        }
        for (size_t i = 0; i < scale.size(); ++i)
        {
            SCOPED_TRACE(i);
            // The light's x, not the owner's 400.
            EXPECT_DOUBLE_EQ(glowX[i], 500);
            EXPECT_DOUBLE_EQ(glowScale[i], scale[i]);
            EXPECT_DOUBLE_EQ(glowAngle[i], c.glowTurns ? 40 : 0);
            EXPECT_NEAR(glowAlpha[i], c.glowAlpha, 1e-6);
            EXPECT_DOUBLE_EQ(glowColour[i], c.glowColour);
        }
        EXPECT_TRUE(lightGone);
        EXPECT_TRUE(glowGone);
        EXPECT_TRUE(unownedThere);
        EXPECT_TRUE(unownedGlowThere);
        // Still the values the owned light started easing from, after five steps without an owner.
        EXPECT_DOUBLE_EQ(unownedScale, 1);
        EXPECT_DOUBLE_EQ(unownedAlpha, 0.5);
    }
}

}  // namespace monsterlight_test
