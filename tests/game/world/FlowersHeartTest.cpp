// Hearts through the running game: protection by the nearest dancing fish within 1600 pixels (or
// for good), the shield that breaks once, and the destruction: one more blood flower, full night,
// a dead heart, the light spot and five large rays, eleven ghosts, sound 89, the heart's create_obj
// last, and its emitter freed.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace flowers_heart_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Counts the instances alive at the moment of the call, so the result depends on the frame and
// phase it is called in.
int Count(Obj type)
{
    return instance_number(type).toInt();
}

// The fish's distance from the heart in frames 1 to 4 (0: no fish), and what the heart is.
TEST(FlowersHeart, ANearDancingFishProtectsAndTheShieldBreaksOnce)
{
    struct Case
    {
        const char* name;
        bool permanent;
        // Entry 0 belongs to frame 1. A 0 after a larger entry would not remove the fish: the code
        // below would merely leave it unmoved.
        double distances[4];
        bool protect[4];
    };
    // The third case pins the edge of the range: at 1599 the fish protects, at 1600 it no longer
    // does. Coming back to 1599 in frame 3 restores the protection but must not undo or repeat the
    // break.
    const Case cases[] = {
        {"for good, no fish", true, {0, 0, 0, 0}, {true, true, true, true}},
        {"no fish", false, {0, 0, 0, 0}, {false, false, false, false}},
        {"a fish coming and going", false, {1599, 1600, 1599, 2000}, {true, false, true, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value heart, shield;
        // Starts as noone so that the first frame with a distance above 0 finds no fish and makes
        // one; later frames move that same fish.
        Value fish = noone;
        std::map<int, bool> protect;
        std::map<int, int> breaks;
        bool shieldEnding = false;
        GameRun run;
        run.frames(4);
        run.at(
            1,
            [&](Frame&) {
                global["sfx_vol"_v] = 1;
                heart = instance_create_layer(1000, 1000, "Instances_obj", obj_heart);
                of(heart)["protect_permanent"_v] = c.permanent;
                // Read in every case, as an unprotected heart has a shield too: the "no fish" case
                // expects it to exist still in frame 4, with its ending begun.
                shield = of(heart)["ef_heartProtect_id"_v];
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                // Frames count from 1, so the number of frames run must not exceed the four
                // entries of each case.
                const double d = c.distances[f.number() - 1];
                if (d > 0 && !instance_exists(fish).truthy())
                {
                    fish = instance_create_layer(1000 + d, 1000, "Instances_obj",
                                                 obj_npc_fish_dancing);
                }
                if (d > 0)
                {
                    // Set anew at each frame's begin, so the heart's Step measures exactly this
                    // distance whatever the fish did in the frame before.
                    of(fish)["x"_v] = 1000 + d;
                }
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            protect[f.number()] = of(heart)["protect"_v].get().truthy();
            breaks[f.number()] = Count(obj_effect_heartProtect_break);
            if (f.number() == 4)
            {
                // The existence check comes first, so no variable is read from a shield that is
                // already gone.
                shieldEnding = instance_exists(shield).truthy() &&
                               of(shield)["destroy_activate"_v].get().truthy();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // Stays true from the first unprotected frame on. With protection true, false, true, false
        // it runs false, true, true, true, so the expected break counts are 0, 1, 1, 1. These are
        // live instances, so the effect must also last through frame 4.
        bool everOpen = false;
        for (int frame = 1; frame <= 4; ++frame)
        {
            SCOPED_TRACE(frame);
            EXPECT_EQ(protect[frame], c.protect[frame - 1]);
            everOpen = everOpen || !c.protect[frame - 1];
            EXPECT_EQ(breaks[frame], everOpen ? 1 : 0);
        }
        EXPECT_EQ(shieldEnding, everOpen);
    }
}

// Destroyed, the heart leaves exactly what it should, creates its create_obj last and frees its
// emitter.
TEST(FlowersHeart, DestroyedItBringsNightGhostsAndItsCreateObj)
{
    Value heart, emitter, light, marker;
    double count = 0, target = -1;
    // The starting values of markers, target and the flags are ones the checks reject, so a
    // callback that never ran cannot pass as a correct result.
    int dead = 0, spots = 0, rays = 0, largeRays = 0, humans = 0, created = 0, markers = -1;
    std::vector<int> others;
    bool lightLeft = true, emitterLeft = true, createdLast = false;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(2);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            global["bloodFlower"_v] = 2;
            heart = instance_create_layer(1000, 1000, "Instances_obj", obj_heart);
            of(heart)["create_obj"_v] = obj_fishVill_paper_1;
            // The emitter and light ids are copied while the heart lives, since they could not be
            // looked up through it after its destruction.
            emitter = of(heart)["sfx_emitter"_v];
            light = of(heart)["light"_v];
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            // Reset right before the destruction, so the 1 read afterwards can come from nothing
            // but the heart's end. All counts are taken in this same callback, before a Step can
            // move or remove what was left behind.
            of(obj_light_manager)["target_shadow_alpha"_v] = 0;
            instance_destroy(heart);
            count = global["bloodFlower"_v].get().real();
            target = Num(instance_find(obj_light_manager, 0), "target_shadow_alpha"_v);
            dead = Count(obj_heart_dead);
            spots = Count(obj_bloodFlower_lightDeathSpot);
            for (Inst r : with(obj_bloodFlower_lightDeathSport))
            {
                ++rays;
                // Adds 1 for a ray whose two scales are both 6; comparing this with the plain
                // count shows that no ray has another size.
                largeRays += r["image_xscale"_v] == Value(6) && r["image_yscale"_v] == Value(6);
            }
            humans = Count(obj_ghostInHeart_human);
            for (Obj g : {obj_ghostInHeart_babyRabbit, obj_ghostInHeart_rabbit,
                          obj_ghostInHeart_foxP, obj_ghostInHeart_foxW, obj_ghostInHeart_sheep})
            {
                others.push_back(Count(g));
            }
            created = Count(obj_fishVill_paper_1);
            if (created == 1)
            {
                // Made after every ghost: its id is the highest.
                const double id = Num(instance_find(obj_fishVill_paper_1, 0), "id"_v);
                // Set here and not earlier, so a missing or doubled create_obj leaves it false.
                createdLast = true;
                for (Inst g : with(obj_ghostInHeart_parent))
                {
                    createdLast = createdLast && g["id"_v].get().real() < id;
                }
            }
            markers = Count(obj_bloodFlower_marker_tracker);
            lightLeft = instance_exists(light).truthy();
            emitterLeft = audio_emitter_exists(emitter).truthy();
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(count, 3);
    EXPECT_DOUBLE_EQ(target, 1);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(spots, 1);
    EXPECT_EQ(rays, 5);
    EXPECT_EQ(largeRays, 5);
    EXPECT_EQ(humans, 6);
    // Five elements of value 1, one for each type in the loop above; with the six humans that
    // makes the eleven ghosts.
    EXPECT_EQ(others, std::vector<int>(5, 1));
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(createdLast);
    EXPECT_EQ(markers, 0);
    EXPECT_FALSE(lightLeft);
    EXPECT_FALSE(emitterLeft);
    // Searches the sounds of the whole run, so a second burst in either frame would fail the
    // check.
    const auto burst = std::count_if(result.sounds.begin(), result.sounds.end(),
                                     [](const auto& s) { return s.sound == 89; });
    EXPECT_EQ(burst, 1);
}

}  // namespace flowers_heart_test
