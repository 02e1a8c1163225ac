// Lights that belong to another instance, and the short-lived lights, through the running game:
// the player's sight light (strength from the darkness, flicker near monsters, crouching), the
// projectile, torch and teeth lights following and outliving their targets, the damage flash,
// the death spot and the turning lights with their lifetimes.
#include "game/lighting/LightingScene.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace follower_light_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using namespace lightingtest;

// A code-less type stands in for targets and owners.
constexpr Obj kOwner = obj_phone;

bool Within(double v, double low, double high)
{
    return v >= low - 1e-6 && v <= high + 1e-6;
}

// The player stands at (1000, 500) aiming at 30 degrees; a monster's tracker stands at a
// distance to its right (0: none). Each case runs its own room for a number of steps.
TEST(SightLight, FollowsTheDarknessThePlayerAndTheMonsters)
{
    struct Case
    {
        const char* name;
        double level;
        const char* moveState;
        double tracker;
        double xscale, yscale;
        // The allowed alphas: the calm value and the two bands of the jolts.
        double calm, downLow, downHigh, upLow, upHigh;
    };
    const Case cases[] = {
        {"full night walking", 1, "walk", 0, 3, 5, 0.5, 0.46, 0.464, 0.536, 0.54},
        {"day", 0, "walk", 0, 3, 5, 0, 0, 0, 0.036, 0.04},
        {"crouching at 0.6", 0.6, "crouch", 0, 1.5, 1.5, 0.15, 0.13, 0.132, 0.168, 0.17},
        {"a monster at 800 px", 1, "run", 800, 3, 5, 0.5, 0.2, 0.23, 0.77, 0.8},
        {"a monster at 800.1 px", 1, "run", 800.1, 3, 5, 0.5, 0.46, 0.464, 0.536, 0.54},
    };
    constexpr int kSteps = 12;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> places;
        std::vector<double> alphas;
        Value light;
        Value player;
        // The player's own Step sets its aim, stance and detection from the input: the test's
        // are written after it, and the light, made first, steps before it and reads them.
        const auto pose = [&] {
            of(player)["hand_direction"_v] = 30;
            of(player)["move_state"_v] = c.moveState;
            of(player)["detection_scale"_v] = 1;
        };
        GameRun run;
        run.place(obj_light_manager, 0, 0, "Instances_light").frames(kSteps);
        run.at(
            1,
            [&](Frame&) {
                random_set_seed(5);
                SetDarkness(c.level, c.level);
                light = instance_create_layer(1000, 500, "Instances_light", obj_light_playerSight);
                player = playertest::MakeGamePlayer(1000, 500);
                pose();
                of(light)["target_id"_v] = player;
                if (c.tracker > 0)
                {
                    instance_create_layer(1000 + c.tracker, 500, "Instances_obj",
                                          obj_bgm_monsterTracker);
                }
            },
            When::BeginStep);
        run.every([&](Frame&) { pose(); }, When::EndStep);
        run.every(
            [&](Frame&) {
                places.push_back(of(light)["x"_v].get().text() + " " +
                                 of(light)["y"_v].get().text() + " " +
                                 of(light)["image_angle"_v].get().text() + " " +
                                 of(light)["image_xscale"_v].get().text() + " " +
                                 of(light)["image_yscale"_v].get().text());
                alphas.push_back(Num(light, "image_alpha"_v));
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        const std::string place =
            "1000 400 30 " + Value(c.xscale).text() + " " + Value(c.yscale).text();
        EXPECT_EQ(places, std::vector<std::string>(kSteps, place));
        int calm = 0;
        for (const double a : alphas)
        {
            const bool isCalm = std::abs(a - c.calm) < 1e-6;
            EXPECT_TRUE(isCalm || Within(a, c.downLow, c.downHigh) || Within(a, c.upLow, c.upHigh))
                << a;
            calm += isCalm;
        }
        EXPECT_GE(calm, kSteps / 2);
    }
}

TEST(SightLight, WithoutALightManagerItKeepsItsLastLooks)
{
    std::vector<std::string> seen;
    Value light;
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            const Value player = playertest::MakeGamePlayer(1000, 500);
            light = instance_create_layer(10, 20, "Instances_light", obj_light_playerSight);
            of(light)["target_id"_v] = player;
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            seen.push_back(of(light)["x"_v].get().text() + " " + of(light)["y"_v].get().text() +
                           " " + of(light)["image_alpha"_v].get().text());
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"10 20 1", "10 20 1"}));
}

// The step in which each light was last seen, counted from the first step after its creation.
struct Lifetimes
{
    std::map<std::string, int> lastSeen;
    void see(const std::string& name, const Value& id, int step)
    {
        if (instance_exists(id).truthy())
        {
            lastSeen[name] = step;
        }
    }
};

TEST(FollowerLights, TheProjectileLightShrinksAwayAfterItsTarget)
{
    constexpr int kSteps = 90;
    Lifetimes life;
    std::vector<std::string> early;
    Value near, far, onPlayer, offPlayer;
    GameRun run;
    run.frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            playertest::MakeGamePlayer(500, 500);
            // Two lights at size 1 and alpha 0.5 whose targets go now: one easing to 0.5, one
            // to 0.
            for (Value* light : {&near, &far})
            {
                const Value owner = instance_create_layer(0, 0, "Instances_obj", kOwner);
                *light = instance_create_layer(0, 0, "Instances_light", obj_light_projectile);
                of(*light)["target_id"_v] = owner;
                of(*light)["image_alpha"_v] = 0.5;
                of(*light)["target_alpha"_v] = light == &near ? 0.5 : 0;
                instance_destroy(owner);
            }
            // Two with targets exactly glow_dist (500) from the player and one pixel farther.
            for (Value* light : {&onPlayer, &offPlayer})
            {
                const double x = light == &onPlayer ? 1000 : 1001;
                const Value owner = instance_create_layer(x, 500, "Instances_obj", kOwner);
                *light = instance_create_layer(x, 500, "Instances_light", obj_light_projectile);
                of(*light)["target_id"_v] = owner;
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            life.see("near", near, f.number());
            life.see("far", far, f.number());
            if (f.number() == 1)
            {
                early.push_back(of(onPlayer)["target_alpha"_v].get().text() + " " +
                                of(onPlayer)["image_alpha"_v].get().text() + " " +
                                of(offPlayer)["target_alpha"_v].get().text() + " " +
                                of(offPlayer)["image_alpha"_v].get().text());
            }
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Destroyed in the 87th and the 83rd step after the target went.
    EXPECT_EQ(life.lastSeen["near"], 86);
    EXPECT_EQ(life.lastSeen["far"], 82);
    // A new light starts at alpha 1 and eases an eighth of the way.
    EXPECT_EQ(early, std::vector<std::string>{"0.50 0.94 0 0.88"});
}

TEST(FollowerLights, TheTorchLightFollowsItsTargetsFire)
{
    constexpr int kSteps = 24;
    std::vector<double> strengths;
    std::vector<std::string> places;
    Value owner, torch, darkTorch, darkOwner;
    int darkGoneAt = 0;
    bool torchAlive = false;
    GameRun run;
    run.frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            random_set_seed(3);
            owner = instance_create_layer(200, 300, "Instances_obj", kOwner);
            of(owner)["fire"_v] = true;
            torch = instance_create_layer(200, 240, "Instances_light", obj_light_torch);
            of(torch)["target_id"_v] = owner;
            of(torch)["anchor_y"_v] = -60;
            // A torch whose target is dark and goes at once.
            darkOwner = instance_create_layer(0, 0, "Instances_obj", kOwner);
            of(darkOwner)["fire"_v] = false;
            darkTorch = instance_create_layer(0, 0, "Instances_light", obj_light_torch);
            of(darkTorch)["target_id"_v] = darkOwner;
            of(darkTorch)["max_light_strangth"_v] = 0;
            instance_destroy(darkOwner);
        },
        When::BeginStep);
    // The fire goes out after 12 steps; the owner moves.
    run.at(
        13,
        [&](Frame&) {
            of(owner)["fire"_v] = false;
            of(owner)["x"_v] = 260;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            strengths.push_back(Num(torch, "light_strangth"_v));
            torchAlive = instance_exists(torch).truthy();
            places.push_back(of(torch)["x"_v].get().text() + " " + of(torch)["y"_v].get().text());
            if (darkGoneAt == 0 && !instance_exists(darkTorch).truthy())
            {
                darkGoneAt = f.number();
            }
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(darkGoneAt, 1);
    // Lit: towards 0.5 by an eighth a step, give or take the flicker of 0.03 a step.
    double calm = 0;
    for (int i = 0; i < 12; ++i)
    {
        calm += (0.5 - calm) / 8;
        EXPECT_NEAR(strengths[static_cast<size_t>(i)], calm, 0.03 * (i + 1)) << i;
    }
    EXPECT_GT(strengths[11], 0.25);
    // Out: towards 0 without flicker, the light still there.
    for (size_t i = 13; i < strengths.size(); ++i)
    {
        EXPECT_NEAR(strengths[i], strengths[i - 1] * 7 / 8, 1e-9) << i;
    }
    EXPECT_TRUE(torchAlive);
    EXPECT_EQ(places.front(), "200 240");
    EXPECT_EQ(places.back(), "260 240");
}

TEST(FollowerLights, TheTeethLightBeatsEvery30Steps)
{
    constexpr int kSteps = 62;
    std::vector<std::string> seen;
    Value light;
    GameRun run;
    run.frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            const Value owner = instance_create_layer(0, 0, "Instances_obj", kOwner);
            light = instance_create_layer(0, 0, "Instances_light", obj_light_monster_teeth);
            of(light)["sprite_index"_v] = kLightSprite;
            of(light)["target_id"_v] = owner;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            if (f.number() == 29 || f.number() == 30 || f.number() == 31 || f.number() == 60)
            {
                const Value glow = of(light)["glow_id"_v];
                seen.push_back(of(light)["image_xscale"_v].get().text() + " " +
                               of(light)["image_alpha"_v].get().text() + " " +
                               of(light)["light_pump_timer"_v].get().text() + " | " +
                               of(glow)["image_xscale"_v].get().text() + " " +
                               of(glow)["image_alpha"_v].get().text() + " " +
                               of(glow)["image_blend"_v].get().text());
            }
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // After 29 steps from size 3: 0.7 + 2.3 x (7/8)^29; the beat at the 30th step, which the glow
    // shows a step later.
    const double size29 = 0.7 + 2.3 * std::pow(7.0 / 8.0, 29);
    const double size30 = 0.7 + 2.3 * std::pow(7.0 / 8.0, 30);
    const double alpha29 = 0.5 + 0.5 * std::pow(7.0 / 8.0, 29);
    const double after = 1.5 + (0.7 - 1.5) / 8;
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  Value(size29).text() + " " + Value(alpha29).text() + " 29 | " +
                      Value(size29).text() + " 1 255",
                  "1.50 1 0 | " + Value(size30).text() + " 1 255",
                  Value(after).text() + " 0.94 1 | " + Value(after).text() + " 1 255",
                  "1.50 1 0 | " + Value(0.7 + 0.8 * std::pow(7.0 / 8.0, 30)).text() + " 1 255",
              }));
}

TEST(FlashLights, LifetimesOfTheShortLivedLights)
{
    constexpr int kSteps = 336;
    Lifetimes life;
    std::vector<std::string> flash;
    std::vector<std::string> spot;
    Value damage, small, deathSpot, ray, urn;
    GameRun run;
    run.frames(kSteps);
    run.at(
        1,
        [&](Frame&) {
            damage = instance_create_layer(0, 0, "Instances_light", obj_light_damageFlash);
            small = instance_create_layer(0, 0, "Instances_light", obj_light_damageFlash);
            of(small)["image_xscale"_v] = 1;
            of(small)["image_yscale"_v] = 1;
            deathSpot =
                instance_create_layer(100, 100, "Instances_light", obj_bloodFlower_lightDeathSpot);
            ray =
                instance_create_layer(100, 100, "Instances_light", obj_bloodFlower_lightDeathSport);
            urn = instance_create_layer(100, 100, "Instances_light", obj_urn_break_light);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const int step = f.number();
            life.see("damage", damage, step);
            life.see("small", small, step);
            life.see("spot", deathSpot, step);
            life.see("ray", ray, step);
            life.see("urn", urn, step);
            if (step == 1 || step == 11)
            {
                flash.push_back(Value(Num(damage, "light_strangth"_v)).text() + " " +
                                of(damage)["image_xscale"_v].get().text() + " " +
                                of(small)["image_xscale"_v].get().text());
            }
            if (step == 59 || step == 60 || step == 61 || step == 62)
            {
                const Value glow = of(deathSpot)["glow_id"_v];
                const bool sameSize =
                    of(glow)["image_xscale"_v].get() == of(deathSpot)["image_xscale"_v].get();
                spot.push_back(of(deathSpot)["image_alpha"_v].get().text() + " " +
                               of(glow)["image_alpha"_v].get().text() + " " +
                               std::to_string(sameSize));
            }
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(life.lastSeen["damage"], 178);
    EXPECT_EQ(life.lastSeen["small"], 178);
    // Alarm 0 fires in the 60th step, the first of 50 fading steps.
    EXPECT_EQ(life.lastSeen["spot"], 108);
    EXPECT_EQ(life.lastSeen["ray"], 99);
    EXPECT_EQ(life.lastSeen["urn"], 333);
    EXPECT_EQ(flash, (std::vector<std::string>{"0.94 2.88 1", "0.49 1.98 1"}));
    // From the step of Alarm 0 on, the glow takes the spot's size and its alpha of the step
    // before.
    EXPECT_EQ(spot, (std::vector<std::string>{"0.50 0.50 0", "0.49 0.50 1", "0.48 0.49 1",
                                              "0.47 0.48 1"}));
}

}  // namespace follower_light_test
