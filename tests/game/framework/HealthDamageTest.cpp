// Health, hit boxes and regeneration through the running game: which victim kind a hit box
// hurts, the first victim using it up, the hit's effect on the health and momentum fields, the
// fading flash, the hit box's effect on destruction, and the two heal scripts.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace health_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::MakeBox;
using frameworktest::Num;
using frameworktest::Remove;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Victims are code-less scenery types: nothing of their own runs while a test drives them.
constexpr Obj kVictim = obj_phone;
constexpr double kVictimX = 300;
constexpr double kVictimY = 300;
// A hit box 30 pixels below the victim's origin: the knock-back heads up (270 + 180).
constexpr double kBoxY = kVictimY + 30;
// Tolerance for the knock-back angle alone; hp, speed and colour are compared as exact doubles.
constexpr double kNear = 0.0001;

// A victim at (kVictimX, kVictimY) with hp 5 of 5 and, when asked, the momentum fields.
Value MakeVictim(bool moves = true, double hp = 5, double hpMax = 5,
                 const char* layer = "Instances_obj")
{
    const Value victim = MakeBox(kVictim, kVictimX, kVictimY, 16, 16, layer);
    CallAs(victim, "hp_set"_v, hp, hpMax);
    if (moves)
    {
        // Creates move_speed and move_angle. A victim made without this call has neither field,
        // and a hit must cope with that.
        CallAs(victim, "customSpeed_create"_v);
    }
    return victim;
}

// A hit box of the given type below the victim, as an attacker makes one; a null target
// leaves damage_target at the hit box's default.
Value MakeHitBox(const Value& damage, const char* target, Obj type = obj_damage_collision,
                 double x = kVictimX, const char* layer = "Instances_obj")
{
    const Value box = MakeBox(type, x, kBoxY, 16, 16, layer);
    of(box)["damage"_v] = damage;
    if (target != nullptr)
    {
        of(box)["damage_target"_v] = target;
    }
    return box;
}

// The victim's hit test over its box widened by 32 pixels, which holds the hit box.
Value Update(const Value& victim, const Value& kind)
{
    // The rectangle runs from (268, 268) to (348, 348), so a box at (300, 330) is inside it and
    // one at x 700 is not. The result is the hit box found, or noone. Each call also moves the
    // flash on, so the number of calls matters to a test.
    return CallAs(victim, "damage_update"_v, kVictimX - 32, kVictimY - 32, kVictimX + 48,
                  kVictimY + 48, kind);
}

// An id stays a usable value after its instance is gone, so this tells whether a hit used up its
// box.
bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

// Runs the body once, in the Begin Step of frame 1, and plays the run to its end before returning.
// Bodies can therefore capture a test's locals by reference, and the tests check what was
// collected only after the run.
GameResult RunFirstFrame(const std::function<void()>& body)
{
    GameRun run;
    run.at(
        1, [&](Frame&) { body(); }, When::BeginStep);
    return run.start();
}

// Reads the fields back as one string, so a wrong default shows up beside its neighbours.
// hp_set(3, 4) must give hp 3, hp_max 4, alpha 0, colour 255 and timer 0.
TEST(HealthDamage, HpSetFillsTheHealthFields)
{
    std::string fields;
    const GameResult result = RunFirstFrame([&] {
        const Value victim = MakeBox(kVictim, kVictimX, kVictimY);
        CallAs(victim, "hp_set"_v, 3, 4);
        for (const char* name :
             {"hp", "hp_max", "hitFlash_alpha", "hitFlash_color", "hp_heal_timer"})
        {
            fields += variable_instance_get(victim, name).text() + " ";
        }
        // A missing argument stores undefined.
        CallAs(victim, "hp_set"_v, 2);
        // The second hp_set replaces the earlier hp_max of 4, so a missing argument does not keep
        // the old value.
        fields += variable_instance_get(victim, "hp_max").text();
        Remove(victim);
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(fields, "3 4 0 255 0 undefined");
}

// The victim's kind against the hit box's damage_target ("noone" when the attacker leaves it).
TEST(HealthDamage, TheTargetMatrix)
{
    // One pairing of kinds. The table follows one rule: a hit hurts when both kinds are equal or
    // when either is "all". The default "noone" equals no victim kind used here, so it hurts only
    // an "all" victim, and a victim without a kind is hurt only by an "all" box.
    struct Case
    {
        const char* victim;  // nullptr: the victim passes no kind (undefined)
        const char* box;     // nullptr: the attacker left damage_target at its default
        bool hurt;
    };
    const Case cases[] = {
        {"player", "player", true}, {"player", "enemy", false}, {"player", "all", true},
        {"player", nullptr, false}, {"enemy", "player", false}, {"enemy", "enemy", true},
        {"enemy", "all", true},     {"enemy", nullptr, false},  {"all", "player", true},
        {"all", "enemy", true},     {"all", "all", true},       {"all", nullptr, true},
        {nullptr, "player", false}, {nullptr, "enemy", false},  {nullptr, "all", true},
        {nullptr, nullptr, false},
    };
    // What one pairing left behind, copied out during the run because victim and box are removed
    // before the next pairing.
    struct Seen
    {
        bool returned = false, boxAlive = false;
        double hp = 0, flash = 0, colour = 0, speed = 0, angle = 0;
        std::string boxTarget;
    };
    std::vector<Seen> seen;
    const GameResult result = RunFirstFrame([&] {
        for (const Case& c : cases)
        {
            const Value victim = MakeVictim();
            // hp_set already stores 255 here. Clearing it first means that a 255 seen later was
            // written by the hit.
            of(victim)["hitFlash_color"_v] = 0;
            const Value box = MakeHitBox(2, c.box);
            Seen s;
            // Read before the update, since a hit that hurts destroys the box.
            s.boxTarget = of(box)["damage_target"_v].get().text();
            const Value hit = Update(victim, c.victim != nullptr ? Value(c.victim) : undefined);
            // Compares ids, which works even when the box has just been used up.
            s.returned = hit == box;
            s.boxAlive = Exists(box);
            s.hp = Num(victim, "hp"_v);
            s.flash = Num(victim, "hitFlash_alpha"_v);
            s.colour = Num(victim, "hitFlash_color"_v);
            s.speed = Num(victim, "move_speed"_v);
            s.angle = Num(victim, "move_angle"_v);
            seen.push_back(s);
            // Both must go before the next pairing: all victims and boxes share the same spot, and
            // a surviving box would be found by the next victim.
            Remove(victim);
            Remove(box);
        }
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Guards the indexing below, should the body have stopped early.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(std::string(c.victim ? c.victim : "undefined") + " hit by " +
                     (c.box ? c.box : "default"));
        EXPECT_EQ(s.boxTarget, c.box ? c.box : "noone");
        // The hit box found is returned whether it hurt or not.
        EXPECT_TRUE(s.returned);
        EXPECT_EQ(s.boxAlive, !c.hurt);
        // Damage 2 takes hp from 5 to 3; a box that does not fit leaves it at 5.
        EXPECT_DOUBLE_EQ(s.hp, c.hurt ? 3 : 5);
        EXPECT_DOUBLE_EQ(s.flash, c.hurt ? 1 : 0);
        EXPECT_DOUBLE_EQ(s.colour, c.hurt ? 255 : 0);
        // Knock-back: damage x 10 added, heading from the box below through the victim.
        EXPECT_DOUBLE_EQ(s.speed, c.hurt ? 20 : 0);
        // The angle is not wrapped into 0 to 360: straight up arrives as 450, not 90. Without a
        // hit it keeps the 0 it started with.
        EXPECT_NEAR(s.angle, c.hurt ? 450 : 0, kNear);
    }
}

// Four scenes in one step, each reduced to a line of text in which 1 and 0 stand for true and
// false.
TEST(HealthDamage, AHitBoxHurtsOnlyItsFirstVictim)
{
    std::vector<std::string> seen;
    const GameResult result = RunFirstFrame([&] {
        // Two victims over one hit box in the same step: the first uses it up.
        {
            const Value first = MakeVictim();
            const Value second = MakeVictim();
            const Value box = MakeHitBox(1, "all");
            // The order of these two calls decides who is hurt: the first victim drops to 4, and
            // the second finds nothing and stays at 5.
            const Value a = Update(first, "enemy");
            const Value b = Update(second, "enemy");
            seen.push_back("two victims: " + std::to_string(a == box) + " " +
                           std::to_string(b == Value(noone)) + " " +
                           of(first)["hp"_v].get().text() + " " + of(second)["hp"_v].get().text());
            Remove(first);
            Remove(second);
        }
        // A "player" box found by an enemy stays as it was and still hurts the player after.
        {
            const Value enemy = MakeVictim();
            const Value player = MakeVictim();
            const Value box = MakeHitBox(1, "player");
            const Value a = Update(enemy, "enemy");
            // Checked between the two updates, while the enemy's call is the only one that can
            // have changed the box. Exists comes first so that the fields of a box already gone
            // are not read.
            const bool untouched = Exists(box) && of(box)["damage"_v] == Value(1) &&
                                   of(box)["damage_target"_v] == Value("player");
            const Value b = Update(player, "player");
            // The closing 0 of the expected line is this last Exists: the player's hit, unlike the
            // enemy's, uses the box up.
            seen.push_back("passed on: " + std::to_string(a == box) + " " +
                           std::to_string(untouched) + " " + std::to_string(b == box) + " " +
                           of(enemy)["hp"_v].get().text() + " " + of(player)["hp"_v].get().text() +
                           " " + std::to_string(Exists(box)));
            Remove(enemy);
            Remove(player);
        }
        // Hit boxes of a type derived from obj_damage_collision count as hit boxes.
        {
            const Value victim = MakeVictim();
            const Value box = MakeHitBox(1, "enemy", obj_thornFlower_attack);
            const Value a = Update(victim, "enemy");
            seen.push_back("derived: " + std::to_string(a == box) + " " +
                           of(victim)["hp"_v].get().text());
            Remove(victim);
        }
        // With nothing in the rectangle the result is noone.
        {
            const Value victim = MakeVictim();
            // At x 700 the box lies far outside the rectangle, which ends at 348. Even an "all"
            // box against an "all" victim must then do nothing and survive.
            const Value far = MakeHitBox(1, "all", obj_damage_collision, kVictimX + 400);
            const Value a = Update(victim, "all");
            seen.push_back("none: " + std::to_string(a == Value(noone)) + " " +
                           std::to_string(Exists(far)));
            Remove(victim);
            Remove(far);
        }
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "two victims: 1 1 4 5",
        "passed on: 1 1 1 5 4 0",
        "derived: 1 4",
        "none: 1 1",
    };
    EXPECT_EQ(seen, expected);
}

// Only the first hit box the collision test yields is examined in a call: one whose kind does
// not fit shadows a fitting one for that step.
TEST(HealthDamage, OneHitBoxIsExaminedPerCall)
{
    // The kind of the box that was returned, the victim's hp, and whether neither box was used up.
    struct Seen
    {
        std::string returned;
        double hp = 0;
        bool bothAlive = false;
    };
    std::vector<Seen> seen;
    const GameResult result = RunFirstFrame([&] {
        // The test does not assume which of two overlapping boxes the collision test yields first.
        // It creates them in both orders and judges each run by the box that came back.
        for (const bool enemyFirst : {false, true})
        {
            const Value victim = MakeVictim();
            const Value one = MakeHitBox(1, enemyFirst ? "enemy" : "player");
            const Value two = MakeHitBox(1, enemyFirst ? "player" : "enemy");
            const Value hit = Update(victim, "enemy");
            Seen s;
            // The returned box may be the one just used up; its damage_target is still read here,
            // in the same step as the hit.
            s.returned = of(hit)["damage_target"_v].get().text();
            s.hp = Num(victim, "hp"_v);
            s.bothAlive = Exists(one) && Exists(two);
            seen.push_back(s);
            Remove(victim);
            Remove(one);
            Remove(two);
        }
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 2u);
    // Without this flag the test would pass without proving anything if the "enemy" box came back
    // both times.
    bool shadowed = false;
    for (const Seen& s : seen)
    {
        SCOPED_TRACE(s.returned);
        // With the "player" box returned, hp stays 5 and both boxes live. With the "enemy" box
        // returned, the hit lands and hp falls to 4.
        if (s.returned == "player")
        {
            // The fitting "enemy" box beside it is not looked at.
            shadowed = true;
            EXPECT_DOUBLE_EQ(s.hp, 5);
            EXPECT_TRUE(s.bothAlive);
        }
        else
        {
            EXPECT_EQ(s.returned, "enemy");
            EXPECT_DOUBLE_EQ(s.hp, 4);
        }
    }
    EXPECT_TRUE(shadowed) << "neither order put the unfitting box first";
}

TEST(HealthDamage, DamageIsClampedAndKnockBackAddsUp)
{
    // Starting hp out of 5, damage per hit, number of hits, and whether the victim has momentum
    // fields, followed by the hp and speed expected.
    struct Case
    {
        const char* name;
        double hp, damage;
        int hits;
        bool moves;
        double hpAfter, speedAfter;
    };
    // Hp is clamped, knock-back is not. Damage 7 on hp 2 would give -5 and stops at 0, yet the
    // speed is the full 7 x 10 = 70. Damage -4 on hp 2 would give 6 and stops at 5, with speed
    // -40. Three hits of 1 add up to 30.
    const Case cases[] = {
        {"damage above hp leaves 0", 2, 7, 1, true, 0, 70},
        {"negative damage heals up to hp_max and slows", 2, -4, 1, true, 5, -40},
        {"hits in a row add their knock-back", 5, 1, 3, true, 2, 30},
        {"a victim without momentum is hurt without knock-back", 5, 2, 1, false, 3, 0},
    };
    struct Seen
    {
        double hp = 0, speed = 0, flash = 0;
        bool boxGone = false, hasSpeed = false, hasAngle = false;
    };
    std::vector<Seen> seen;
    const GameResult result = RunFirstFrame([&] {
        for (const Case& c : cases)
        {
            const Value victim = MakeVictim(c.moves, c.hp, 5);
            Seen s;
            // Starts true and is and-ed with each hit, so a single surviving box turns it false
            // for good.
            s.boxGone = true;
            for (int i = 0; i < c.hits; ++i)
            {
                // Every hit needs a new box, because the one before was used up.
                const Value box = MakeHitBox(c.damage, "enemy");
                Update(victim, "enemy");
                s.boxGone = s.boxGone && !Exists(box);
            }
            s.hp = Num(victim, "hp"_v);
            s.flash = Num(victim, "hitFlash_alpha"_v);
            // Existence is tested before the speed is read. For a victim without momentum the 0
            // below is a stand-by value, not a field that was read.
            s.hasSpeed = variable_instance_exists(victim, "move_speed").truthy();
            s.hasAngle = variable_instance_exists(victim, "move_angle").truthy();
            s.speed = s.hasSpeed ? Num(victim, "move_speed"_v) : 0;
            seen.push_back(s);
            Remove(victim);
        }
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(s.hp, c.hpAfter);
        EXPECT_DOUBLE_EQ(s.speed, c.speedAfter);
        // A hit sets the flash to full whatever its damage, negative included, and the last of
        // several hits leaves it at full again.
        EXPECT_DOUBLE_EQ(s.flash, 1);
        EXPECT_TRUE(s.boxGone);
        // A hit must not create the momentum fields on a victim that lacks them.
        EXPECT_EQ(s.hasSpeed, c.moves);
        EXPECT_EQ(s.hasAngle, c.moves);
    }
}

// Records the alpha after the hit and after each of 25 further calls, five more than the fade
// needs, to show that it stops.
TEST(HealthDamage, TheFlashFadesOverTwentyCalls)
{
    std::vector<double> flash;
    const GameResult result = RunFirstFrame([&] {
        const Value victim = MakeVictim();
        // The id is not kept: the next call uses the box up, and the later calls find no box and
        // only fade the flash.
        MakeHitBox(1, "enemy");
        Update(victim, "enemy");
        flash.push_back(Num(victim, "hitFlash_alpha"_v));
        for (int i = 0; i < 25; ++i)
        {
            Update(victim, "enemy");
            flash.push_back(Num(victim, "hitFlash_alpha"_v));
        }
        Remove(victim);
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(flash.size(), 26u);
    // The call that lands the hit does not fade it as well, so the first reading is exactly 1.
    EXPECT_DOUBLE_EQ(flash[0], 1);
    // Each call takes off 0.05: one call gives 0.95, ten give 0.5 and nineteen give 0.05.
    EXPECT_NEAR(flash[1], 0.95, 1e-9);
    EXPECT_NEAR(flash[10], 0.5, 1e-9);
    EXPECT_NEAR(flash[19], 0.05, 1e-9);
    // After 20 calls it is 0 up to rounding, and no longer lowered.
    EXPECT_NEAR(flash[20], 0, 1e-9);
    for (size_t i = 21; i < flash.size(); ++i)
    {
        // Compared exactly, not within a tolerance: even a tiny remainder left by rounding must
        // stay as it is, where one more step would show about -0.05.
        EXPECT_EQ(flash[i], flash[20]) << "call " << i;
    }
}

TEST(HealthDamage, AUsedUpHitBoxLeavesItsEffect)
{
    // Whether the hit made one new effect instance, and if so its position and whether it is on
    // the hit box's layer.
    struct Seen
    {
        bool made = false;
        double x = 0, y = 0;
        bool onBoxLayer = false;
    };
    std::vector<Seen> seen;
    const GameResult result = RunFirstFrame([&] {
        // The same hit with ef_triger on and then off; with it off no effect may appear, although
        // ef_instance is set.
        for (const bool trigger : {true, false})
        {
            const Value victim = MakeVictim();
            // The effect goes on the hit box's layer, not the victim's.
            const Value box =
                MakeHitBox(1, "enemy", obj_damage_collision, kVictimX, "Instances_effect");
            of(box)["ef_instance"_v] = obj_letterJar;
            of(box)["ef_triger"_v] = trigger;
            // Counted beforehand, so the check is for exactly one more instance rather than for a
            // total.
            const double before = instance_number(obj_letterJar).real();
            Update(victim, "enemy");
            Seen s;
            s.made = instance_number(obj_letterJar).real() == before + 1;
            if (s.made)
            {
                const Value effect = instance_nearest(0, 0, obj_letterJar);
                s.x = Num(effect, "x"_v);
                s.y = Num(effect, "y"_v);
                s.onBoxLayer = of(effect)["layer"_v] == layer_get_id("Instances_effect");
                // Removed so that the second pass cannot pick up the first pass's effect.
                Remove(effect);
            }
            seen.push_back(s);
            Remove(victim);
        }
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].made);
    EXPECT_DOUBLE_EQ(seen[0].x, kVictimX);
    // The effect stands at the hit box's y of 330, not at the victim's 300.
    EXPECT_DOUBLE_EQ(seen[0].y, kBoxY);
    EXPECT_TRUE(seen[0].onBoxLayer);
    EXPECT_FALSE(seen[1].made);
}

// Calls a heal script a set number of times on a fresh victim and checks both hp and the timer,
// since the timer shows whether a call counted, healed or did nothing.
TEST(HealthDamage, RegenerationOverTime)
{
    struct Case
    {
        const char* name;
        bool full;  // damage_heal_max
        double hp, hpMax, timer;
        // A Value rather than a double, so that a case can pass undefined.
        Value period;
        int calls;
        double hpAfter, timerAfter;
    };
    // A call below full health adds 1 to the timer, and on reaching the period it heals and sets
    // the timer to 0. Period 2 over 4 calls thus heals twice, 3 to 5. Fullness is tested before
    // the point is added, so 4.5 of 5 becomes 5.5. At full health the call leaves the timer alone:
    // 2 stays 2.
    const Case cases[] = {
        {"counts to the period, then one point", false, 3, 5, 0, 3, 2, 3, 2},
        {"one point at the period", false, 3, 5, 0, 3, 3, 4, 0},
        {"one point each period", false, 3, 5, 0, 2, 4, 5, 0},
        {"one point is not clamped", false, 4.5, 5, 0, 1, 1, 5.5, 0},
        {"nothing at full health, not even the timer", false, 5, 5, 2, 3, 4, 5, 2},
        {"a period of 1 or less heals every call", false, 1, 5, 0, 0, 3, 4, 0},
        {"a missing period is never reached", false, 1, 5, 0, undefined, 4, 1, 4},
        {"max restores hp_max at the period", true, 1, 5, 0, 2, 2, 5, 0},
        {"max waits for the period", true, 1, 5, 0, 2, 1, 1, 1},
        {"max at full health changes nothing", true, 5, 5, 1, 2, 3, 5, 1},
    };
    struct Seen
    {
        double hp = 0, timer = 0;
    };
    std::vector<Seen> seen;
    const GameResult result = RunFirstFrame([&] {
        for (const Case& c : cases)
        {
            const Value victim = MakeVictim(false, c.hp, c.hpMax);
            // Must follow MakeVictim, whose hp_set puts the timer back to 0.
            of(victim)["hp_heal_timer"_v] = c.timer;
            for (int i = 0; i < c.calls; ++i)
            {
                CallAs(victim, c.full ? "damage_heal_max"_v : "damage_heal_auto"_v, c.period);
            }
            seen.push_back({Num(victim, "hp"_v), Num(victim, "hp_heal_timer"_v)});
            Remove(victim);
        }
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_DOUBLE_EQ(seen[i].hp, cases[i].hpAfter);
        EXPECT_DOUBLE_EQ(seen[i].timer, cases[i].timerAfter);
    }
}

// Covers the optional effect arguments of both heal scripts, then the timer's independence from
// hits.
TEST(HealthDamage, AHealShowsItsEffectOnlyWhenAskedAndAHitKeepsTheTimer)
{
    std::vector<std::string> seen;
    const GameResult result = RunFirstFrame([&] {
        // The show argument is a Value so that it can be left undefined, which must act like
        // false.
        struct Ask
        {
            const char* name;
            Value show;
            bool full;
        };
        const Ask asks[] = {
            {"auto shown", true, false},
            {"max shown", true, true},
            {"auto not asked", undefined, false},
            {"auto false", false, false},
        };
        for (const Ask& a : asks)
        {
            // Hp 3 of 5 leaves room to heal, and the layer differs from MakeVictim's default, so
            // an effect on "Instances_light" must have taken it from the healer.
            const Value victim = MakeVictim(false, 3, 5, "Instances_light");
            const double before = instance_number(obj_effect_heal).real();
            // Period 1 makes this single call heal. The last two arguments are where the effect
            // appears, well away from the victim at (300, 300).
            CallAs(victim, a.full ? "damage_heal_max"_v : "damage_heal_auto"_v, 1, a.show, 640,
                   480);
            // When no effect was made the line stays at the name and colon, which is what the two
            // unasked cases expect.
            std::string s = std::string(a.name) + ":";
            if (instance_number(obj_effect_heal).real() == before + 1)
            {
                const Value effect = instance_nearest(0, 0, obj_effect_heal);
                s += " at " + of(effect)["x"_v].get().text() + "," + of(effect)["y"_v].get().text();
                if (of(effect)["layer"_v] == layer_get_id("Instances_light"))
                {
                    s += " on the healer's layer";
                }
                Remove(effect);
            }
            seen.push_back(s);
            Remove(victim);
        }
        // The timer counts on through a hit.
        const Value victim = MakeVictim(false, 4, 5);
        // Two calls against a period of 5 bring the timer to 2 without healing. The hit then takes
        // hp from 4 to 3, and the timer must still read 2; a reset would show 0.
        CallAs(victim, "damage_heal_auto"_v, 5);
        CallAs(victim, "damage_heal_auto"_v, 5);
        MakeHitBox(1, "enemy");
        Update(victim, "enemy");
        seen.push_back("after a hit: hp " + of(victim)["hp"_v].get().text() + " timer " +
                       of(victim)["hp_heal_timer"_v].get().text());
        Remove(victim);
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "auto shown: at 640,480 on the healer's layer",
        "max shown: at 640,480 on the healer's layer",
        "auto not asked:",
        "auto false:",
        "after a hit: hp 3 timer 2",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace health_test
