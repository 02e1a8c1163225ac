// The water trackers and ripples through the running game: a tracker stays where it was made,
// widens by 0.04 and 0.02 a step, fades by 0.05 and is gone after 20 steps on one of the first
// five frames of its sprite; a ripple grows by 0.015 x chase_speed (as it stood at the ripple's
// making) for 260 steps, fades over its last hundred and takes the darkness colour, light blue
// by day and dark red at full night, while a light manager is there.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace watermarks_test
{

using namespace monstertest;

TEST(WaterMarks, ATrackerSpreadsFadesAndIsGoneAfter20Steps)
{
    Value tracker;
    std::vector<double> xscale, yscale, alpha;
    int goneAt = 0;
    bool still = true, frameRight = false;
    GameRun run;
    Stage(run, {}, [&] {
        tracker =
            instance_create_layer(700, 500, "Instances_obj", obj_npc_fishMonster_waterTracker);
        const double frame = of(tracker)["image_index"_v].get().real();
        frameRight = frame >= 0 && frame <= 4 && frame == std::floor(frame);
    });
    run.every([&](Frame& f) {
        if (f.number() < 1 || goneAt > 0)
        {
            return;
        }
        if (!instance_exists(tracker).truthy())
        {
            goneAt = f.number();
            return;
        }
        xscale.push_back(of(tracker)["image_xscale"_v].get().real());
        yscale.push_back(of(tracker)["image_yscale"_v].get().real());
        alpha.push_back(of(tracker)["image_alpha"_v].get().real());
        still = still && of(tracker)["x"_v] == Value(700) && of(tracker)["y"_v] == Value(500);
    });
    run.frames(24);
    const GameResult result = run.start();
    ExpectClean(result);
    EXPECT_TRUE(frameRight);
    EXPECT_TRUE(still);
    EXPECT_EQ(goneAt, 20);
    ASSERT_EQ(xscale.size(), 19u);
    for (size_t n = 0; n < xscale.size(); ++n)
    {
        SCOPED_TRACE(n + 1);
        const double steps = static_cast<double>(n + 1);
        EXPECT_NEAR(xscale[n], 1 + 0.04 * steps, 1e-5);
        EXPECT_NEAR(yscale[n], 0.5 + 0.02 * steps, 1e-5);
        EXPECT_NEAR(alpha[n], 1 - 0.05 * steps, 1e-5);
    }
}

TEST(WaterMarks, ARippleGrowsByTheChaseSpeedAtItsMakingFor260Steps)
{
    struct Case
    {
        double chaseSpeed;
        double finalScale;
    };
    const Case cases[] = {{1, 4.4}, {1.3, 5.57}, {0.77, 3.503}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chaseSpeed);
        Value ripple;
        double lastScale = 0, alphaAt159 = 0, alphaAt160 = 0, alphaAt200 = 0;
        int goneAt = 0;
        GameRun run;
        run.smallWindow().noPixels();
        Stage(run, {.difficulty = "normal", .chaseSpeed = c.chaseSpeed}, [&] {
            ripple = instance_create_layer(700, 500, "Instances_obj", obj_npc_fishMonster_water);
        });
        // A later change of the speed leaves the living ripple alone.
        run.at(2, [&](Frame&) { global["chase_speed"_v] = 2; });
        run.every([&](Frame& f) {
            if (f.number() < 1 || goneAt > 0)
            {
                return;
            }
            if (!instance_exists(ripple).truthy())
            {
                goneAt = f.number();
                return;
            }
            lastScale = of(ripple)["image_xscale"_v].get().real();
            const double a = of(ripple)["image_alpha"_v].get().real();
            alphaAt159 = f.number() == 159 ? a : alphaAt159;
            alphaAt160 = f.number() == 160 ? a : alphaAt160;
            alphaAt200 = f.number() == 200 ? a : alphaAt200;
        });
        run.frames(262);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(goneAt, 260);
        // Its last look, in its 259th step: one growth short of the end.
        EXPECT_NEAR(lastScale, c.finalScale - 0.015 * c.chaseSpeed, 1e-4);
        EXPECT_NEAR(alphaAt159, 1, 1e-5);
        EXPECT_NEAR(alphaAt160, 0.99, 1e-5);
        EXPECT_NEAR(alphaAt200, 0.59, 1e-5);
    }
}

TEST(WaterMarks, ARippleTakesTheDarknessColour)
{
    struct Case
    {
        const char* name;
        bool manager;
        double level;
        double blend;
    };
    const Case cases[] = {
        {"day", true, 0, 0xffffb591u},
        {"full night", true, 1, 64},
        {"within the tolerance of full night", true, 0.999995, 64},
        {"dusk", true, 0.99, 0xffffb591u},
        {"no light manager", false, 1, 16777215},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value ripple;
        double atMaking = -1, later = -1;
        GameRun run;
        Stage(run, {}, [&] {
            if (c.manager)
            {
                instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
                of(obj_light_manager)["shadow_alpha"_v] = c.level;
                of(obj_light_manager)["target_shadow_alpha"_v] = c.level;
            }
            ripple = instance_create_layer(700, 500, "Instances_obj", obj_npc_fishMonster_water);
            atMaking = of(ripple)["image_blend"_v].get().real();
        });
        // A living ripple follows the darkness: full night from the third step on.
        run.at(
            3,
            [&](Frame&) {
                if (c.manager)
                {
                    of(obj_light_manager)["shadow_alpha"_v] = 1;
                    of(obj_light_manager)["target_shadow_alpha"_v] = 1;
                }
            },
            When::BeginStep);
        run.at(3, [&](Frame&) { later = of(ripple)["image_blend"_v].get().real(); });
        run.frames(3);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(atMaking, c.blend);
        EXPECT_EQ(later, c.manager ? 64 : 16777215);
    }
}

}  // namespace watermarks_test
