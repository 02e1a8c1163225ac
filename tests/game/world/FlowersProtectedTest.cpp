// Protected flowers through the running game, with a player standing at the flower: locked, the
// flower shows its protected look and ignores its handle; opened by its activate, a use of the
// handle kills it: the handle and the marker go in that frame, the dead look and the one death
// burst (one more blood flower, the darkness target pushed by its own amount, an ordinary or a
// full-night burst) come in the next step, and the light and glow stay.
#include "game/framework/ScriptActors.h"
#include "game/world/FlowersStage.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace flowers_protected_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

int Count(Obj type)
{
    return instance_number(type).toInt();
}

// Each case runs alone: the handle is used in frames 2 and 3; the count starts at 0.
TEST(FlowersProtected, OnlyAnOpenFlowerDiesAndItBurstsOnce)
{
    struct Case
    {
        const char* name;
        bool open;
        double target;       // the darkness target before
        double add;          // 0: the default
        double sprite;       // at the end
        double count;        // bloodFlower at the end
        double targetAfter;  // the pushed target (unclamped in the step of the death)
        bool fullNight;
    };
    const Case cases[] = {
        {"locked", false, 0.5, 0, 529, 0, 0.5, false},
        {"open, an ordinary death", true, 0.5, 0, 638, 1, 0.9, false},
        {"open, at 0.6", true, 0.6, 0, 638, 1, 1.0, true},
        {"open, pushing by 1", true, 0, 1, 638, 1, 1.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value flower, handle, light, ef;
        std::map<int, double> sprite;
        double count = -1, target = -1;
        int picks = 0, explosions = 0, markers = -1;
        bool handleLeft = true, lightLeft = false, efLeft = false;
        GameRun run;
        run.place(obj_light_manager, 0, 0, "Instances_light").frames(4);
        flowerstest::UseIn(run, {2, 3});
        run.at(
            1,
            [&](Frame&) {
                flowerstest::MakeUser(600, 600);
                global["sfx_vol"_v] = 1;
                global["bloodFlower"_v] = 0;
                of(obj_light_manager)["target_shadow_alpha"_v] = c.target;
                flower = instance_create_layer(600, 600, "Instances_obj", obj_protectedFlower);
                if (c.add > 0)
                {
                    of(flower)["target_shadow_alpha_add"_v] = c.add;
                }
                of(flower)["activate"_v] = c.open;
                handle = of(flower)["handle_id"_v];
                light = of(flower)["light"_v];
                ef = of(flower)["ef"_v];
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            sprite[f.number()] = Num(flower, "sprite_index"_v);
            if (f.number() == 3)
            {
                count = global["bloodFlower"_v].get().real();
                target = Num(instance_find(obj_light_manager, 0), "target_shadow_alpha"_v);
                picks = Count(obj_effect_bloodFlower_pick);
                explosions = Count(obj_effect_bloodFlower_explode);
            }
            if (f.number() == 4)
            {
                markers = Count(obj_bloodFlower_marker_tracker);
                handleLeft = instance_exists(handle).truthy();
                lightLeft = instance_exists(light).truthy();
                efLeft = instance_exists(ef).truthy();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(sprite[1], c.open ? 365 : 529);
        // Used in the Draw of frame 2, dead from the Step of frame 3.
        EXPECT_DOUBLE_EQ(sprite[2], c.open ? 365 : 529);
        EXPECT_DOUBLE_EQ(sprite[4], c.sprite);
        EXPECT_DOUBLE_EQ(count, c.count);
        if (c.open)
        {
            EXPECT_NEAR(target, c.targetAfter, 1e-9);
        }
        EXPECT_EQ(picks, c.open && !c.fullNight ? 1 : 0);
        EXPECT_EQ(explosions, c.fullNight ? 1 : 0);
        EXPECT_EQ(markers, c.open ? 0 : 1);
        EXPECT_EQ(handleLeft, !c.open);
        EXPECT_TRUE(lightLeft);
        EXPECT_TRUE(efLeft);
    }
}

}  // namespace flowers_protected_test
