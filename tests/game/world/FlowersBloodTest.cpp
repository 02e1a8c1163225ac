// Blood flowers through the running game: each pluck adds one to the room's count and 0.2 to the
// darkness target and leaves a withered flower and a colour-fringe pulse; the pluck that brings
// full night (the fifth from day, and every one after it) bursts with sounds 72 and 28, the
// explosion, one light flash and five rays. A decorative blood flower never counts.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace flowers_blood_test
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

// Six flowers plucked one a frame from frame 2 on, from a darkness target of 0.
TEST(FlowersBlood, EachPluckCountsAndDarkensAndTheOneBringingNightBursts)
{
    constexpr int kFlowers = 6;
    struct Seen
    {
        double count = 0, target = 0;
        int picks = 0, explosions = 0, flashes = 0, rays = 0, withered = 0, fringes = 0,
            markers = 0;
    };
    std::vector<Value> flowers(kFlowers);
    std::vector<Seen> seen(kFlowers);
    int decoMarkers = -1;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(kFlowers + 1);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            global["bloodFlower"_v] = 0;
            for (int i = 0; i < kFlowers; ++i)
            {
                flowers[i] =
                    instance_create_layer(200 + 250.0 * i, 600, "Instances_obj", obj_bloodFlower);
            }
            const int before = Count(obj_bloodFlower_marker_tracker);
            instance_create_layer(1800, 600, "Instances_obj", obj_bloodFlower_deco);
            decoMarkers = Count(obj_bloodFlower_marker_tracker) - before;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const int i = f.number() - 2;
            if (i < 0 || i >= kFlowers)
            {
                return;
            }
            Seen before;
            before.picks = Count(obj_effect_bloodFlower_pick);
            before.explosions = Count(obj_effect_bloodFlower_explode);
            before.flashes = Count(obj_bloodFlower_lightDeathSpot);
            before.rays = Count(obj_bloodFlower_lightDeathSport);
            before.fringes = Count(obj_shader_sceneFringe_creater);
            instance_destroy(flowers[i]);
            Seen& s = seen[i];
            s.count = global["bloodFlower"_v].get().real();
            s.target = Num(instance_find(obj_light_manager, 0), "target_shadow_alpha"_v);
            s.picks = Count(obj_effect_bloodFlower_pick) - before.picks;
            s.explosions = Count(obj_effect_bloodFlower_explode) - before.explosions;
            s.flashes = Count(obj_bloodFlower_lightDeathSpot) - before.flashes;
            s.rays = Count(obj_bloodFlower_lightDeathSport) - before.rays;
            s.fringes = Count(obj_shader_sceneFringe_creater) - before.fringes;
            s.withered = Count(obj_bloodFlower_dead);
            s.markers = Count(obj_bloodFlower_marker_tracker);
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(decoMarkers, 0);
    for (int i = 0; i < kFlowers; ++i)
    {
        SCOPED_TRACE(i + 1);
        const Seen& s = seen[i];
        // The light manager keeps its target within 0 and 1 between the plucks.
        EXPECT_DOUBLE_EQ(s.count, i + 1);
        EXPECT_NEAR(s.target, i < 5 ? 0.2 * (i + 1) : 1.2, 1e-9);
        const bool bursts = i >= 4;
        EXPECT_EQ(s.picks, bursts ? 0 : 1);
        EXPECT_EQ(s.explosions, bursts ? 1 : 0);
        EXPECT_EQ(s.flashes, bursts ? 1 : 0);
        EXPECT_EQ(s.rays, bursts ? 5 : 0);
        EXPECT_EQ(s.fringes, 1);
        EXPECT_EQ(s.withered, i + 1);
        EXPECT_EQ(s.markers, kFlowers - i - 1);
        const int frame = i + 2;
        for (int32_t sound : {72, 28})
        {
            const bool heard =
                std::any_of(result.sounds.begin(), result.sounds.end(),
                            [&](const auto& p) { return p.sound == sound && p.frame == frame; });
            EXPECT_EQ(heard, bursts) << "sound " << sound;
        }
    }
}

// A new target short of 1 by less than the runtime's tolerance counts as full night; in a room
// without a light manager a pluck still counts and is an ordinary one.
TEST(FlowersBlood, NightWithinTheToleranceBurstsAndARoomWithoutLightCountsOnly)
{
    struct Case
    {
        const char* name;
        bool lightManager;
        double target;
        bool bursts;
    };
    const Case cases[] = {
        {"0.8 less 0.000001", true, 0.8 - 0.000001, true},
        {"0.8 less 0.0001", true, 0.8 - 0.0001, false},
        {"no light manager", false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double count = 0;
        int explosions = -1, picks = -1;
        GameRun run;
        if (c.lightManager)
        {
            run.place(obj_light_manager, 0, 0, "Instances_light");
        }
        run.frames(1);
        run.at(
            1,
            [&](Frame&) {
                global["sfx_vol"_v] = 1;
                global["bloodFlower"_v] = 2;
                if (c.lightManager)
                {
                    of(obj_light_manager)["target_shadow_alpha"_v] = c.target;
                }
                instance_destroy(instance_create_layer(500, 600, "Instances_obj", obj_bloodFlower));
                count = global["bloodFlower"_v].get().real();
                explosions = Count(obj_effect_bloodFlower_explode);
                picks = Count(obj_effect_bloodFlower_pick);
            },
            When::BeginStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(count, 3);
        EXPECT_EQ(explosions, c.bursts ? 1 : 0);
        EXPECT_EQ(picks, c.bursts ? 0 : 1);
    }
}

// The blood flowers of the shipped map_market_2, as a player meets them by the room's own light:
// each shows its red bloom where its light and its handle are, 100 pixels above its foot, and its
// light shines around that point. The camera looks at the first flower's bloom.
TEST(FlowersBlood, TheShippedFlowersShowTheirRedBloomUnderTheirLight)
{
    constexpr int kFrames = 6;
    constexpr int kBloom = 30;  // about the bloom's middle, inside its rim
    int flowers = 0, sampled = 0, red = 0;
    double lightOffX = 1e9, lightOffY = 1e9;
    GameRun run;
    run.tableRoom("map_market_2", {{"map_market_2", "obj_game_manager"}}).frames(kFrames);
    run.every(
        [&](Frame&) {
            const Value flower = instance_find(obj_bloodFlower, 0);
            if (instance_exists(flower).truthy())
            {
                of(obj_camera_manager)["x"_v] = of(flower)["x"_v].get();
                of(obj_camera_manager)["y"_v] = of(flower)["y"_v] - Value(100);
            }
        },
        When::BeginStep);
    run.at(
        kFrames,
        [&](Frame& f) {
            flowers = instance_number(obj_bloodFlower).toInt();
            const Target flower = of(instance_find(obj_bloodFlower, 0));
            const Target light = of(flower["light"_v]);
            lightOffX = (light["bbox_left"_v] + light["bbox_right"_v] + Value(1)).real() / 2 -
                        light["x"_v].get().real();
            lightOffY = (light["bbox_top"_v] + light["bbox_bottom"_v] + Value(1)).real() / 2 -
                        light["y"_v].get().real();
            // Where the bloom's middle is on the screen: the flower's light's place.
            const Target camera = of(obj_camera_manager);
            const double zoom = camera["zoom"_v].get().real();
            const double bloomX =
                (light["x"_v].get().real() - camera["view_x_start"_v].get().real()) / zoom;
            const double bloomY =
                (light["y"_v].get().real() - camera["view_y_start"_v].get().real()) / zoom;
            for (int dy = -kBloom; dy <= kBloom; dy += 2)
            {
                for (int dx = -kBloom; dx <= kBloom; dx += 2)
                {
                    if (dx * dx + dy * dy > kBloom * kBloom)
                    {
                        continue;
                    }
                    const uint32_t pixel =
                        f.screenPixel(static_cast<int>(std::lround(bloomX)) + dx,
                                      static_cast<int>(std::lround(bloomY)) + dy);
                    const int r = pixel & 0xFF, g = (pixel >> 8) & 0xFF, b = (pixel >> 16) & 0xFF;
                    ++sampled;
                    // The bloom's blood red (red 232, green 24, blue 48), its red channel
                    // raised by the light's red glow; not the orange of a thorn flower nor the
                    // glow alone on the night.
                    red += r > 200 && std::abs(g - 24) <= 20 && std::abs(b - 48) <= 20 ? 1 : 0;
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(flowers, 2);
    // The bloom's label takes a few of its pixels.
    EXPECT_GT(red, sampled * 6 / 10) << red << " of " << sampled;
    EXPECT_NEAR(lightOffX, 0, 1);
    EXPECT_NEAR(lightOffY, 0, 1);
}

}  // namespace flowers_blood_test
