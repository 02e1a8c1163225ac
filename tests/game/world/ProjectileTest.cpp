// The flying arrow and green syringe through the running game, thrown by the real player from its
// inventory with the left button: the thrown item turns into its projectile on the effect layer
// with its glow, its item glow, its noise trace and sound 78, flies off at the item's launch speed
// (42 and 22) along the throw's heading and makes its hit box a step later; a creature in its
// path takes the projectile's damage (the arrow 1, the syringe 10) and uses the hit box up, which
// ends the flight with the projectile's effects: the arrow's strike mark turned like the arrow,
// the syringe's green burst and an empty syringe. Spent, a projectile fades by 0.1 a step once it
// has lingered 10 steps at 3 pixels a step or less, its hit box going with it: the arrow leaves
// nothing, the syringe lies there again as a green syringe.
#include "game/items/ItemStage.h"
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace projectile_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// A wall on the data file's own sprite and mask, stretched to w x h and moved so that its box is
// centred on (cx, cy).
Value WallAt(Obj type, double cx, double cy, double w, double h)
{
    const Value id = instance_create_layer(cx, cy, "Instances_obj", type);
    auto edge = [&](Var var) { return of(id)[var].get().real(); };
    of(id)["image_xscale"_v] = w / (edge("bbox_right"_v) - edge("bbox_left"_v));
    of(id)["image_yscale"_v] = h / (edge("bbox_bottom"_v) - edge("bbox_top"_v));
    of(id)["x"_v] += cx - (edge("bbox_left"_v) + edge("bbox_right"_v)) / 2;
    of(id)["y"_v] += cy - (edge("bbox_top"_v) + edge("bbox_bottom"_v)) / 2;
    return id;
}

constexpr double kPlayerX = 960;
constexpr double kPlayerY = 700;
constexpr double kHandY = kPlayerY - 100;  // where the throw starts
constexpr double kSound = 78;
constexpr double kItemBox = 64;

struct Throw
{
    const char* name;
    Obj item;
    Obj projectile;
    int frame;       // of the click
    int32_t mouseX;  // the pointer's x on the hand's row
    double launch;   // pixels a step
    double damage;   // to the creature
    double victimX;  // 0: none in its path
};

// What one projectile did, frame by frame.
struct Flight
{
    Value id = noone;
    int launched = 0;  // the frame it was first seen
    std::string layer;
    double speed = 0, angle = 0;
    bool glowFollows = false, itemGlow = false;
    Value hitBox = noone;
    double hitBoxDamage = 0;
    std::string hitBoxTarget;
    bool hitBoxAtIt = true;
    int ended = 0;  // the frame it was first seen gone
    double endX = 0, endY = 0, endAngle = 0;
    std::vector<double> alphas, xs, headings, speeds;
};

void Watch(Flight& f, const Throw& t, Frame& frame)
{
    if (f.ended != 0)
    {
        return;
    }
    if (f.id == Value(noone))
    {
        if (!instance_exists(t.projectile).truthy())
        {
            return;
        }
        f.id = instance_find(t.projectile, 0);
        f.launched = frame.number();
        f.layer = layer_get_name(of(f.id)["layer"_v]).text();
        f.speed = of(f.id)["move_speed"_v].get().real();
        f.angle = of(f.id)["move_angle"_v].get().real();
        const Value glow = of(f.id)["ef_arrow_glow"_v];
        f.glowFollows = instance_exists(glow).truthy() && of(glow)["target_id"_v] == f.id;
        for (Inst light : with(obj_light_projectile))
        {
            f.itemGlow = f.itemGlow || light["target_id"_v] == f.id;
        }
        return;
    }
    if (!instance_exists(f.id).truthy())
    {
        f.ended = frame.number();
        return;
    }
    f.endX = of(f.id)["x"_v].get().real();
    f.endY = of(f.id)["y"_v].get().real();
    f.endAngle = of(f.id)["image_angle"_v].get().real();
    f.alphas.push_back(of(f.id)["image_alpha"_v].get().real());
    f.xs.push_back(f.endX);
    f.headings.push_back(of(f.id)["move_angle"_v].get().real());
    f.speeds.push_back(of(f.id)["move_speed"_v].get().real());
    const Value box = of(f.id)["hitBox"_v];
    if (f.hitBox == Value(noone) && box != Value(noone))
    {
        f.hitBox = box;
        f.hitBoxDamage = of(box)["damage"_v].get().real();
        f.hitBoxTarget = of(box)["damage_target"_v].get().text();
    }
    if (box != Value(noone) && instance_exists(box).truthy())
    {
        f.hitBoxAtIt =
            f.hitBoxAtIt && of(box)["x"_v] == of(f.id)["x"_v] && of(box)["y"_v] == of(f.id)["y"_v];
    }
}

// The real player at (kPlayerX, kPlayerY) holding one of each item, throwing them as the cases
// say, with a fox witch (3 hit points) where a case puts one.
GameRun& Stage(GameRun& run, const std::vector<Throw>& throws, std::vector<Value>* victims)
{
    itemtest::Stage(run, [&throws, victims] {
        monstertest::SetGlobals();
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
        std::vector<std::string> row;
        for (const Throw& t : throws)
        {
            row.push_back(std::string(object_get_name(t.item).text()) + " 1");
            victims->push_back(
                t.victimX > 0
                    ? instance_create_layer(t.victimX, kPlayerY, "Instances_obj", obj_npc_foxWitch)
                    : Value(noone));
        }
        itemtest::SetRow(row);
        playertest::MakePlayer(kPlayerX, kPlayerY);
    });
    for (size_t i = 0; i < throws.size(); ++i)
    {
        const Throw& t = throws[i];
        run.at(
            t.frame, [i](Frame&) { global["inven_index"_v] = static_cast<double>(i); },
            When::BeginStep);
        run.mouse(t.frame, t.mouseX, static_cast<int32_t>(kHandY)).click(t.frame);
    }
    return run;
}

TEST(Projectile, AThrownArrowOrSyringeFliesHitsACreatureAndMakesItsEffects)
{
    const std::vector<Throw> throws = {
        {"arrow", obj_item_arrow, obj_arrow, 2, 1900, 42, 1, kPlayerX + 500},
        {"syringe", obj_item_syringe_green, obj_syringe_green, 20, 20, 22, 10, kPlayerX - 400},
    };
    std::vector<Value> victims;
    std::vector<Flight> flights(throws.size());
    std::vector<double> hp(throws.size());
    std::vector<double> victimX(throws.size());
    struct Mark
    {
        double x, y, angle;
    };
    // Each effect type's instances as first seen, by id.
    std::map<double, Mark> marks, bursts, empties;
    const auto note = [](Obj type, std::map<double, Mark>& seen, bool turned) {
        for (Inst e : with(type))
        {
            seen.try_emplace(e["id"_v].get().real(),
                             Mark{e["x"_v].get().real(), e["y"_v].get().real(),
                                  turned ? e["target_angle"_v].get().real() : 0});
        }
    };
    std::vector<int> itemsLeft(throws.size());
    std::vector<std::string> row;
    GameRun run;
    Stage(run, throws, &victims);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < throws.size(); ++i)
        {
            Watch(flights[i], throws[i], f);
            if (instance_exists(victims[i]).truthy())
            {
                hp[i] = of(victims[i])["hp"_v].get().real();
                victimX[i] = of(victims[i])["x"_v].get().real();
            }
            else
            {
                hp[i] = 0;
            }
            itemsLeft[i] = instance_number(throws[i].item).toInt();
        }
        row = itemtest::Row();
        note(obj_effect_arrow_hit, marks, true);
        note(obj_effect_syringe_green_explode_4, bursts, false);
        note(obj_item_syringe_empty, empties, false);
    });
    run.frames(50);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    for (size_t i = 0; i < throws.size(); ++i)
    {
        const Throw& t = throws[i];
        const Flight& f = flights[i];
        SCOPED_TRACE(t.name);
        ASSERT_NE(f.launched, 0) << "never launched";
        EXPECT_EQ(f.launched, t.frame + 1) << "the thrown item launches at its first step";
        EXPECT_EQ(itemsLeft[i], 0) << "the thrown item is gone";
        ASSERT_EQ(row.size(), throws.size());
        EXPECT_TRUE(row[i] == "noone" || row[i].ends_with(" 0")) << row[i] << " after the throw";
        EXPECT_EQ(f.layer, "Instances_effect");
        EXPECT_DOUBLE_EQ(f.speed, t.launch);
        EXPECT_NEAR(f.angle, t.mouseX > kPlayerX ? 0 : 180, 1e-9);
        EXPECT_TRUE(f.glowFollows);
        EXPECT_TRUE(f.itemGlow);
        EXPECT_NE(f.hitBox, Value(noone)) << "no hit box";
        EXPECT_DOUBLE_EQ(f.hitBoxDamage, t.damage);
        EXPECT_EQ(f.hitBoxTarget, "enemy");
        EXPECT_TRUE(f.hitBoxAtIt);
        ASSERT_NE(f.ended, 0) << "never hit";
        EXPECT_DOUBLE_EQ(hp[i], 3 - t.damage > 0 ? 3 - t.damage : 0);
        EXPECT_DOUBLE_EQ(f.endY, kHandY);
        int sounds = 0;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            sounds += s.sound == kSound && s.frame == f.launched ? 1 : 0;
        }
        EXPECT_EQ(sounds, 1) << "sound 78 as it flies off";
    }
    // The arrow's strike mark where it ended, turned like it; the syringe's burst and an empty
    // syringe where it ended. It ended one move past where it was last seen, where its hit box
    // (the data file's 64-pixel item box) met the creature's body (50 pixels either side of it).
    const auto struck = [&](size_t i, const Mark& at) {
        SCOPED_TRACE(throws[i].name);
        const double heading = flights[i].angle == 0 ? 1 : -1;
        const double move = (at.x - flights[i].endX) * heading;
        EXPECT_GT(move, 0);
        EXPECT_LE(move, throws[i].launch);
        EXPECT_DOUBLE_EQ(at.y, kHandY);
        EXPECT_LE(std::abs(at.x - victimX[i]), 50 + kItemBox);
    };
    ASSERT_EQ(marks.size(), 1u);
    struck(0, marks.begin()->second);
    EXPECT_DOUBLE_EQ(marks.begin()->second.angle, flights[0].endAngle);
    ASSERT_EQ(bursts.size(), 1u);
    struck(1, bursts.begin()->second);
    ASSERT_EQ(empties.size(), 1u);
    EXPECT_DOUBLE_EQ(empties.begin()->second.x, bursts.begin()->second.x);
    EXPECT_DOUBLE_EQ(empties.begin()->second.y, bursts.begin()->second.y);
}

TEST(Projectile, ASpentProjectileFadesOutAndItsHitBoxGoesWithIt)
{
    const std::vector<Throw> throws = {
        {"arrow", obj_item_arrow, obj_arrow, 2, 1900, 42, 1, 0},
        {"syringe", obj_item_syringe_green, obj_syringe_green, 3, 20, 22, 10, 0},
    };
    std::vector<Value> victims;
    std::vector<Flight> flights(throws.size());
    std::vector<int> boxesLeft(throws.size());
    int marks = 0, bursts = 0, empties = 0;
    Value lying = noone;
    double lyingX = 0;
    GameRun run;
    Stage(run, throws, &victims);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < throws.size(); ++i)
        {
            Watch(flights[i], throws[i], f);
            boxesLeft[i] =
                flights[i].hitBox != Value(noone) && instance_exists(flights[i].hitBox).truthy()
                    ? 1
                    : 0;
        }
        marks += instance_number(obj_effect_arrow_hit).toInt();
        bursts += instance_number(obj_effect_syringe_green_explode_4).toInt();
        empties += instance_number(obj_item_syringe_empty).toInt();
        if (flights[1].ended != 0 && lying == Value(noone) &&
            instance_exists(obj_item_syringe_green).truthy())
        {
            lying = instance_find(obj_item_syringe_green, 0);
            lyingX = of(lying)["x"_v].get().real();
        }
    });
    run.frames(150);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < throws.size(); ++i)
    {
        const Flight& f = flights[i];
        SCOPED_TRACE(throws[i].name);
        ASSERT_NE(f.ended, 0) << "never faded out";
        // Opaque until it lingered, then 0.9, 0.8 ... down to the step that reaches 0.1.
        ASSERT_GE(f.alphas.size(), 9u);
        const size_t fading = f.alphas.size() - 8;
        for (size_t s = 0; s < f.alphas.size(); ++s)
        {
            const double expected = s < fading ? 1 : 1 - 0.1 * static_cast<double>(s - fading + 1);
            EXPECT_NEAR(f.alphas[s], expected, 1e-6) << "step " << s;
        }
        EXPECT_EQ(boxesLeft[i], 0) << "its hit box outlived it";
    }
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(bursts, 0);
    EXPECT_EQ(empties, 0);
    ASSERT_NE(lying, Value(noone)) << "no green syringe left";
    EXPECT_DOUBLE_EQ(lyingX, flights[1].endX);
}

// Walls (the data file's own, stretched to 60 x 400): an arrow flies over a plain wall 150
// pixels away and turns back from an unbreakable one 300 pixels away, flying on at two thirds of
// its speed; a plain wall 300 pixels away stops a syringe, which keeps its heading. No wall takes a
// hit from them.
TEST(Projectile, AnArrowBouncesOffAnUnbreakableWallAndASyringeStopsThere)
{
    const std::vector<Throw> throws = {
        {"arrow", obj_item_arrow, obj_arrow, 2, 1900, 42, 1, 0},
        {"syringe", obj_item_syringe_green, obj_syringe_green, 3, 20, 22, 10, 0},
    };
    constexpr double kWallAway = 300;
    constexpr double kWallHalf = 30;
    std::vector<Value> victims;
    std::vector<Flight> flights(throws.size());
    GameRun run;
    Stage(run, throws, &victims);
    run.at(
        1,
        [&](Frame&) {
            WallAt(obj_wall, kPlayerX + kWallAway / 2, kHandY, 2 * kWallHalf, 400);
            WallAt(obj_wall_unbreakable, kPlayerX + kWallAway, kHandY, 2 * kWallHalf, 400);
            WallAt(obj_wall, kPlayerX - kWallAway, kHandY, 2 * kWallHalf, 400);
        },
        When::EndStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < throws.size(); ++i)
        {
            Watch(flights[i], throws[i], f);
        }
    });
    run.frames(40);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    const Flight& arrow = flights[0];
    ASSERT_GE(arrow.xs.size(), 30u);
    EXPECT_EQ(arrow.ended, 0) << "the wall used the arrow's hit box up";
    size_t turn = 0;
    while (turn < arrow.headings.size() && arrow.headings[turn] == 0)
    {
        ++turn;
    }
    ASSERT_LT(turn, arrow.headings.size()) << "never turned back";
    ASSERT_GT(turn, 0u);
    EXPECT_NEAR(arrow.headings[turn], 180, 1e-9);
    for (size_t s = 0; s < arrow.xs.size(); ++s)
    {
        // Its box (the item sprite, 64 pixels ahead of it on its way out) never enters the wall.
        EXPECT_LE(arrow.xs[s] + (s < turn ? kItemBox : 0), kPlayerX + kWallAway - kWallHalf)
            << "step " << s;
    }
    EXPECT_GT(arrow.xs[turn - 1], kPlayerX + kWallAway / 2 + kWallHalf) << "over the plain wall";
    EXPECT_LT(arrow.xs.back(), arrow.xs[turn]) << "it flies back";
    // The step of the bounce divides the speed by 1.5 besides the friction.
    EXPECT_NEAR(arrow.speeds[turn], (arrow.speeds[turn - 1] - 0.5) / 1.5, 1e-9);

    const Flight& syringe = flights[1];
    ASSERT_GE(syringe.xs.size(), 30u);
    for (size_t s = 0; s < syringe.xs.size(); ++s)
    {
        EXPECT_NEAR(syringe.headings[s], 180, 1e-9) << "step " << s;
        EXPECT_GE(syringe.xs[s] - kItemBox, kPlayerX - kWallAway + kWallHalf) << "step " << s;
    }
    EXPECT_NEAR(syringe.xs.back(), syringe.xs[syringe.xs.size() - 2], 1e-9) << "it stopped";
}

// A lying item written activate (true, or the number 1, which equals it) launches from where it
// lies, in the heading it has (0 unless something set it), at its launch speed, in the step that
// reads it, without moving itself first; one left alone stays.
TEST(Projectile, ALyingItemLaunchesFromWhereItLiesInItsOwnHeading)
{
    struct Case
    {
        const char* name;
        Obj item;
        Obj projectile;
        Value activate;
        double heading;  // written before; -1: none
        double speed;    // written before
        double launch;
        bool launches;
    };
    const Case cases[] = {
        {"arrow, true", obj_item_arrow, obj_arrow, true, -1, 0, 42, true},
        {"syringe, 1", obj_item_syringe_green, obj_syringe_green, 1, 90, 5, 22, true},
        {"arrow, left alone", obj_item_arrow, obj_arrow, false, -1, 0, 42, false},
    };
    struct Seen
    {
        double x = 0, y = 0;
        Value shot = noone;
        double shotX = 0, shotY = 0, speed = 0, angle = 0;
        std::string target;
        bool itemLeft = false;
    };
    std::vector<Value> items;
    std::vector<Seen> seen(std::size(cases));
    GameRun run;
    itemtest::Stage(run, [&] {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const Case& c = cases[i];
            items.push_back(itemtest::MakeItem(c.item, 300 + 400 * static_cast<double>(i), 500));
            if (c.heading >= 0)
            {
                of(items[i])["move_angle"_v] = c.heading;
            }
            of(items[i])["move_speed"_v] = c.speed;
        }
    });
    run.at(
        3,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                seen[i].x = of(items[i])["x"_v].get().real();
                seen[i].y = of(items[i])["y"_v].get().real();
                of(items[i])["activate"_v] = cases[i].activate;
            }
        },
        When::BeginStep);
    run.at(3, [&](Frame&) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            seen[i].itemLeft = instance_exists(items[i]).truthy();
            for (Inst shot : with(cases[i].projectile))
            {
                if (shot["x"_v].get().real() == seen[i].x)
                {
                    seen[i].shot = shot["id"_v];
                    seen[i].shotX = shot["x"_v].get().real();
                    seen[i].shotY = shot["y"_v].get().real();
                    seen[i].speed = shot["move_speed"_v].get().real();
                    seen[i].angle = shot["move_angle"_v].get().real();
                    seen[i].target = shot["damage_target"_v].get().text();
                }
            }
        }
    });
    run.frames(3);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.itemLeft, !c.launches);
        if (!c.launches)
        {
            EXPECT_EQ(s.shot, Value(noone));
            continue;
        }
        ASSERT_NE(s.shot, Value(noone)) << "no projectile where the item lay";
        EXPECT_DOUBLE_EQ(s.shotY, s.y);
        EXPECT_DOUBLE_EQ(s.speed, c.launch);
        EXPECT_DOUBLE_EQ(s.angle, c.heading >= 0 ? c.heading : 0);
        EXPECT_EQ(s.target, "enemy");
    }
}

}  // namespace projectile_test
