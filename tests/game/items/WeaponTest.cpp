// The thrown hit-box weapons through the running game: thrown as the player throws (speed 35,
// "enemy"), each arms a hit box while faster than 2 (the knife and the hammer for 33 steps, the
// boomerang for 41), hurts the first enemy in its path by its damage (the knife 2, the others 1)
// with the hit effect, passes a victim that takes only the player's hits, and flies on spent past
// a second enemy; slowed down, it is picked up again; a recalled boomerang glides back.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace weapon_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kStartX = 200;
constexpr double kSpeed = 35;

// A code-less victim whose hit test the test runs each frame, as a monster's Step would.
struct Victim
{
    double x;
    const char* takes;  // the damage_update target
    Value id;
};

struct WeaponCase
{
    const char* name;
    Obj type;
    double y;
    double damage;
    int armedSteps;
};

TEST(ThrownWeapon, OneEnemyPerFlightTakesTheWeaponsDamage)
{
    const WeaponCase cases[] = {
        {"knife", obj_item_knife, 200, 2, 33},
        {"boomerang", obj_item_boomerang, 500, 1, 41},
        {"hammer", obj_item_hammer, 800, 1, 33},
    };
    struct Seen
    {
        Value weapon;
        std::vector<Victim> victims;
        int armed = 0;
        bool redWhileSpent = false;
        double hp[3] = {0, 0, 0};
        double knock = 0;
    };
    std::vector<Seen> seen(std::size(cases));
    std::set<double> effects;
    GameRun run;
    itemtest::Stage(run, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const WeaponCase& c = cases[i];
            Seen& s = seen[i];
            // A victim that only the player's hit boxes hurt, then two enemies.
            s.victims = {{300, "player", noone}, {450, "enemy", noone}, {650, "enemy", noone}};
            for (Victim& v : s.victims)
            {
                v.id = MakeBox(obj_phone, v.x, c.y, 16, 16);
                CallAs(v.id, "hp_set"_v, 5, 5);
                CallAs(v.id, "customSpeed_create"_v);
            }
            s.weapon = itemtest::MakeItem(c.type, kStartX, c.y);
            of(s.weapon)["activate"_v] = true;
            of(s.weapon)["move_speed"_v] = kSpeed;
            of(s.weapon)["move_angle"_v] = 0;
            of(s.weapon)["damage_target"_v] = "enemy";
        }
    });
    run.every(
        [&](Frame& f) {
            if (f.number() == 1)
            {
                return;
            }
            for (Seen& s : seen)
            {
                for (Victim& v : s.victims)
                {
                    const double x = of(v.id)["x"_v].get().real();
                    const double y = of(v.id)["y"_v].get().real();
                    CallAs(v.id, "damage_update"_v, x, y, x + 16, y + 16, v.takes);
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame&) {
        for (Seen& s : seen)
        {
            if (of(s.weapon)["is_hitBox_activated"_v].get().truthy())
            {
                ++s.armed;
                s.redWhileSpent =
                    s.redWhileSpent || !instance_exists(of(s.weapon)["hitBox_id"_v]).truthy();
            }
            for (size_t v = 0; v < 3; ++v)
            {
                s.hp[v] = of(s.victims[v].id)["hp"_v].get().real();
            }
            s.knock = std::max(s.knock, of(s.victims[1].id)["move_speed"_v].get().real());
        }
        for (Inst e : with(obj_effect_item_hammerHit))
        {
            effects.insert(e["id"_v].get().real());
        }
    });
    run.frames(50);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const WeaponCase& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.armed, c.armedSteps);
        EXPECT_TRUE(s.redWhileSpent);
        EXPECT_DOUBLE_EQ(s.hp[0], 5) << "an enemy's hit box passes a player-only victim";
        EXPECT_DOUBLE_EQ(s.hp[1], 5 - c.damage);
        EXPECT_DOUBLE_EQ(s.hp[2], 5) << "one victim per flight";
        EXPECT_DOUBLE_EQ(s.knock, c.damage * 10);
    }
    EXPECT_EQ(effects.size(), 3u) << "one hit effect per victim";
}

// A weapon slow enough is picked up: through its handle, or while the key is held; one picked
// up while still armed takes its hit box along without the hit effect.
TEST(ThrownWeapon, ASlowWeaponIsPickedUpAndItsHitBoxGoesQuietly)
{
    struct Case
    {
        const char* what;
        Obj type;
        double speed;
        int keyDown, keyUp;  // frames of the get-item key
        const char* slot;
    };
    const Case cases[] = {
        {"a lying knife through its handle", obj_item_knife, 0, 4, 5, "obj_item_knife 1"},
        {"an armed knife at speed 3 while the key is held", obj_item_knife, 3, 3, 0,
         "obj_item_knife 1"},
        {"a lying hammer", obj_item_hammer, 0, 4, 5, "obj_item_hammer 1"},
        {"a lying boomerang", obj_item_boomerang, 0, 4, 5, "obj_item_boomerang 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> row;
        bool weaponLeft = true;
        int boxes = -1, effects = -1;
        GameRun run;
        itemtest::Stage(run, [&] {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(960, 900);
            itemtest::SetRow({"noone", "noone", "noone", "noone"});
        });
        run.mouse(2, 1900, 800);
        run.at(
            3,
            [&, c](Frame&) {
                const Value weapon = itemtest::MakeItem(c.type, 1100, 800);
                of(weapon)["move_speed"_v] = c.speed;
                of(weapon)["damage_target"_v] = "enemy";
            },
            When::BeginStep);
        run.key(itemtest::kGetItem, c.keyDown, c.keyUp);
        run.at(6, [&](Frame&) {
            row = itemtest::Row();
            weaponLeft = instance_exists(c.type).truthy();
            boxes = instance_number(obj_damage_collision).toInt();
            effects = instance_number(obj_effect_item_hammerHit).toInt();
        });
        run.frames(6);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_FALSE(weaponLeft);
        EXPECT_EQ(row[0], c.slot);
        EXPECT_EQ(boxes, 0);
        EXPECT_EQ(effects, 0);
    }
}

// The activate-item button recalls a thrown boomerang: its hit box goes without effect, it spins
// the other way from -1080 degrees and eases to where the player stood at the press, then lies
// there and no longer answers the button.
TEST(ThrownWeapon, ARecalledBoomerangGlidesBackToWhereThePlayerStood)
{
    constexpr int kRecall = 6;
    Value boomerang, placed;
    double angleAtRecall = 0;
    bool boxAtRecall = true, returning = false;
    double lastDistance = 1e9;
    bool home = false, placedIgnores = false;
    int effects = 0;
    GameRun run;
    itemtest::Stage(run, [&] {
        playertest::MakePlayer(960, 900);
        boomerang = itemtest::MakeItem(obj_item_boomerang, 800, 700);
        of(boomerang)["activate"_v] = true;
        of(boomerang)["move_speed"_v] = kSpeed;
        of(boomerang)["move_angle"_v] = 180;
        of(boomerang)["damage_target"_v] = "enemy";
        placed = itemtest::MakeItem(obj_item_boomerang, 1500, 300);
    });
    run.click(kRecall, itemtest::kActivateItem);
    run.click(kRecall + 70, itemtest::kActivateItem);
    run.at(kRecall, [&](Frame&) {
        angleAtRecall = of(boomerang)["image_angle"_v].get().real();
        boxAtRecall = instance_exists(of(boomerang)["hitBox_id"_v]).truthy();
        returning = of(boomerang)["return_to_player"_v].get().truthy();
        placedIgnores = !of(placed)["return_to_player"_v].get().truthy();
    });
    run.every([&](Frame& f) {
        effects += instance_number(obj_effect_item_hammerHit).toInt();
        if (f.number() > kRecall)
        {
            lastDistance =
                point_distance(of(boomerang)["x"_v], of(boomerang)["y"_v], 960, 900).real();
        }
        if (f.number() == kRecall + 72)
        {
            home = !of(boomerang)["return_to_player"_v].get().truthy() &&
                   !of(boomerang)["activate"_v].get().truthy();
        }
    });
    run.frames(kRecall + 72);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(angleAtRecall, -1080);
    EXPECT_FALSE(boxAtRecall);
    EXPECT_TRUE(returning);
    EXPECT_TRUE(placedIgnores) << "a boomerang that was never thrown ignores the button";
    EXPECT_LT(lastDistance, 10);
    EXPECT_TRUE(home);
    EXPECT_EQ(effects, 0);
}

}  // namespace weapon_test
