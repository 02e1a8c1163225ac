// Helpers of the monster tests: the globals a game manager would set, the player's stand-in
// (an obj_player moved by script and its tracker obj_player_collision, both with a box mask),
// walls with a box mask, and what the tests read and hold of a running game. A test opens with
// `using namespace monstertest;`, which also brings in the game's names and the running game's.
#pragma once

#include "game/GameFixture.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace monstertest
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Animation;

// Masks of the data file: a 16 x 16 box with its origin at the top left, a 16 x 16 box centred
// on its origin, and a 100 x 200 body standing on its origin.
inline constexpr double kBoxSprite = 0;
inline constexpr double kCentredBox = 828;
inline constexpr double kBodyMask = 827;

// The globals the creatures read, for a difficulty and its speed factor, over those a game's
// start gives the player (its key bindings, letters no test presses, and its upgrades).
inline void SetGlobals(const char* difficulty = "normal", double chaseSpeed = 1.0)
{
    using namespace game;
    playertest::SetGameGlobals({difficulty});
    global["chase_speed"_v] = chaseSpeed;
    global["nightFlower"_v] = 0;
    global["rabbitKillCount"_v] = 0;
}

// What a monster test's first step sets up before its own instances: the globals for a difficulty
// and its speed factor, and the navigation grids (an obj_grid_manager) where the creatures walk
// them.
struct Setup
{
    const char* difficulty = "normal";
    double chaseSpeed = 1.0;
    bool grids = false;
};

// At the start of the first step: SetGlobals, the grids where asked, then make.
inline GameRun& Stage(GameRun& run, const Setup& setup, std::function<void()> make)
{
    run.at(
        1,
        [setup, make](Frame&) {
            SetGlobals(setup.difficulty, setup.chaseSpeed);
            if (setup.grids)
            {
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            }
            make();
        },
        When::BeginStep);
    return run;
}

// An instance of type centred on (cx, cy) whose mask is a w x h box.
inline game::Value MakeBox(game::Obj type, double cx, double cy, double w, double h,
                           const char* layer = "Instances_obj")
{
    using namespace game;
    const Value id = instance_create_layer(cx - w / 2, cy - h / 2, layer, type);
    of(id)["mask_index"_v] = kBoxSprite;
    of(id)["image_xscale"_v] = w / 16;
    of(id)["image_yscale"_v] = h / 16;
    return id;
}

// A hit box (obj_damage_collision) centred on (cx, cy), a w x h box, of damage meant for target
// ("player", "enemy", "all", ...).
inline Value HitBox(double cx, double cy, double w, double h, double damage, const char* target)
{
    const Value box = MakeBox(obj_damage_collision, cx, cy, w, h);
    of(box)["damage"_v] = damage;
    of(box)["damage_target"_v] = target;
    return box;
}

// The player's stand-in: obj_player (detectable, 5 hit points) with a 60 x 120 body standing on
// (x, y), and its tracker there, a box of the given size centred on it.
struct Player
{
    game::Value body;
    game::Value tracker;
    double size = 16;

    void make(double x, double y, double trackerSize = 16)
    {
        using namespace game;
        size = trackerSize;
        body = playertest::MakeGamePlayer(x, y);
        of(body)["mask_index"_v] = kBodyMask;
        of(body)["image_xscale"_v] = 0.6;
        of(body)["image_yscale"_v] = 0.6;
        of(body)["detection_scale"_v] = 1;
        of(body)["hp"_v] = 5;
        // The player's own light has no sprite of its own: only the light manager may draw it,
        // and these rooms have none.
        of(of(body)["player_light_id"_v])["visible"_v] = false;
        // The stand-in's tracker and hit rule stand for the player's own: its own volume gives way
        // to the tracker (the first of its type, as the creatures read it) and to a stand-in
        // parked out of every creature's reach, and its own hit test never accepts a hit.
        instance_destroy(of(body)["player_collision_id"_v], false);
        of(body)["hp_invin_timer"_v] = 1e9;
        tracker = instance_create_layer(x, y, "Instances_obj", obj_player_collision);
        of(tracker)["mask_index"_v] = kCentredBox;
        of(tracker)["image_xscale"_v] = trackerSize / 16;
        of(tracker)["image_yscale"_v] = trackerSize / 16;
        const Value parked =
            instance_create_layer(-100000, -100000, "Instances_obj", obj_player_collision);
        of(body)["player_collision_id"_v] = parked;
    }
    void move(double x, double y) const
    {
        using namespace game;
        for (const Value& id : {body, tracker})
        {
            of(id)["x"_v] = x;
            of(id)["y"_v] = y;
        }
    }
    // The player's own hit rule, as its Step applies it: one hit point per hit box aimed at
    // "player" (or "all") that meets its body, the hit box then used up.
    void takeHits() const
    {
        using namespace game;
        const Value box = collision_rectangle(of(body)["bbox_left"_v], of(body)["bbox_top"_v],
                                              of(body)["bbox_right"_v], of(body)["bbox_bottom"_v],
                                              obj_damage_collision, false, true);
        if (box == Value(noone))
        {
            return;
        }
        const Value target = of(box)["damage_target"_v];
        if (target == Value("player") || target == Value("all"))
        {
            of(body)["hp"_v] -= 1;
            instance_destroy(box);
        }
    }
};

// The run raised no script error and printed nothing unexpected.
inline void ExpectClean(const GameResult& result)
{
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
}

// A variable of an instance as text, or "(gone)" once the instance no longer exists.
inline std::string Text(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().text() : std::string("(gone)");
}

// Holds the darkness at level: before every step from frame 1 on, the light manager's darkness
// and its target (so that the manager's easing keeps it) are set to it. Level is read each time,
// so a test may change it as the run goes.
inline void HoldDarkness(GameRun& run, const double& level)
{
    run.every(
        [&level](Frame& f) {
            if (f.number() >= 1 && instance_exists(obj_light_manager).truthy())
            {
                of(obj_light_manager)["shadow_alpha"_v] = level;
                of(obj_light_manager)["target_shadow_alpha"_v] = level;
            }
        },
        When::BeginStep);
}

}  // namespace monstertest
