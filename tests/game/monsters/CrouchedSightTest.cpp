// Crouching is no cover: in a shipped room of each hunting family, at full night, the real player
// crouches with left Ctrl in the open, level with a hunter of the family 300 and 600 pixels off,
// on either side of it; the hunter, let into the room looking the player's way, sees it, keeps it
// in sight and reaches it (hurts it, or for the archer, whose bow never hurts, shoots at it)
// within 200 frames of its first chase step; the fish monster, which sees 360 pixels far, does not
// notice it 400 off. Crouched in grass, the same player has no detection volume and no hunter of
// any family notices it. The room's other creatures and hazards are taken out, so that only the
// hunter of the case acts, with the meat and carrots that hunters go for before a player; the
// player's hearts are made whole between the cases of a room. The walls across a room part it
// into stretches too narrow for the cases on both sides of one spot: the hunter of the cases on
// the left may be let in on another spot than that of the cases on the right.
#include "game/monsters/HunterStage.h"
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace crouched_sight_test
{

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr int kCrouch = 162;      // the left Ctrl key, the crouch key of the game's bindings
constexpr int kNight = 10;        // the night has come
constexpr int kSeeLimit = 150;    // frames a new hunter has to first chase the player
constexpr int kReachLimit = 200;  // frames from the first chase step to the reach
constexpr int kCoverFrames = 90;  // frames an unnoticed player waits beside a hunter
constexpr int kRest = 30;         // frames between two cases (past the hurt player's shield)
constexpr int kSettle = 5;        // frames the player stands before the hunter comes
constexpr double kCell = 64;

struct Family
{
    const char* name;
    const char* room;
    Obj type;
    Obj from;  // what stands where the hunter is let in, when the room holds none of it itself
    double apart[2];  // the distances it sees from (its sight's reach); 0: none
    bool hurts = true;
    double beyond = 0;  // a distance past its sight, where it does not notice the player
};

void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

constexpr Obj kNone{-1};

// Where the hunter of a case stands, and the player on either side of it.
struct Spot
{
    double x = 0, y = 0;
    bool found = false;
};

// Whether nothing of the room stands on the body of one standing at (x, y): the props that hide
// a player in them (a dead corn plant, as grass does) among them. The lights, which a body walks
// through, do not count.
bool Clear(double x, double y)
{
    const Value list = ds_list_create();
    call(BuiltinFn<"collision_rectangle_list">(), x - 40, y - 150, x + 40, y, Value(-3.0), false,
         true, list, false);
    bool clear = true;
    for (int i = 0; clear && i < ds_list_size(list).toInt(); ++i)
    {
        const Value object = of(ds_list_find_value(list, i))["object_index"_v];
        clear = object == Value(obj_light_glow_standard) || object == Value(obj_light_glow) ||
                call(BuiltinFn<"object_is_ancestor">(), object, obj_light).truthy();
    }
    ds_list_destroy(list);
    return clear;
}

// Whether a crouching player at px, level with a hunter at (x, y), stands on open floor inside the
// room, clear of the room's props, with open floor between them and no wall across the hunters'
// sight.
bool OpenWay(double x, double y, double px)
{
    const double width = global["room_width"_v].get().real();
    if (px < 160 || px > width - 160 || !OpenFloor(px, y) || !OpenFloor(px, y - kCell) ||
        !Clear(px, y))
    {
        return false;
    }
    const double step = px > x ? kCell : -kCell;
    for (double cx = x; std::abs(cx - px) > kCell / 2; cx += step)
    {
        if (!OpenFloor(cx, y))
        {
            return false;
        }
    }
    for (const double up : {40.0, 150.0})
    {
        if (collision_line(x, y - up, px, y - up, obj_wall, false, true) != Value(noone))
        {
            return false;
        }
    }
    return true;
}

// The cell nearest (x0, y0) from whose middle every case of the family on the side `side` has an
// open way: the walls across a room part it into stretches too narrow for both sides at once.
Spot FindSpot(const Family& family, double x0, double y0, double side)
{
    const double width = global["room_width"_v].get().real();
    const double height = global["room_height"_v].get().real();
    const double column0 = std::floor(x0 / kCell), row0 = std::floor(y0 / kCell);
    for (int ring = 0; ring < 40; ++ring)
    {
        for (int dr = -ring; dr <= ring; ++dr)
        {
            for (int dc = -ring; dc <= ring; ++dc)
            {
                if (std::max(std::abs(dr), std::abs(dc)) != ring)
                {
                    continue;
                }
                const double x = (column0 + dc) * kCell + kCell / 2;
                const double y = (row0 + dr) * kCell + kCell / 2;
                if (x < 0 || x > width || y < 0 || y > height || !OpenFloor(x, y) || !Clear(x, y))
                {
                    continue;
                }
                bool open = true;
                for (const double d : {family.apart[0], family.apart[1], family.beyond})
                {
                    open = open && (d == 0 || OpenWay(x, y, x + side * d));
                }
                if (open)
                {
                    return {x, y, true};
                }
            }
        }
    }
    return {};
}

enum class Where
{
    Open,    // crouched in the open within the hunter's sight
    Beyond,  // crouched in the open past its sight
    Cover,   // crouched in grass
};

struct Case
{
    double side = 0;  // -1 the player left of the hunter, 1 right of it
    double apart = 0;
    Where where = Where::Open;
};

struct Outcome
{
    std::string name;
    Where where = Where::Open;
    int seenAt = 0;     // frames from the hunter's making to its first chase step (0: never)
    int reachedAt = 0;  // frames from the first chase step to the reach (0: never)
    bool hidden = false;
    std::string trace;
};

void PutPlayer(const Value& player, double x, double y)
{
    of(player)["x"_v] = x;
    of(player)["y"_v] = y;
    of(player)["hp"_v] = of(player)["hp_max"_v].get();
}

// A grass whose mask has the player's position in its middle.
void GrassAt(double x, double y)
{
    const Value grass = instance_create_layer(x, y, "Instances_obj", obj_grass_1);
    of(grass)["x"_v] = x - ((Num(grass, "bbox_left"_v) + Num(grass, "bbox_right"_v)) / 2 - x);
    of(grass)["y"_v] = y - ((Num(grass, "bbox_top"_v) + Num(grass, "bbox_bottom"_v)) / 2 - y);
}

// A new hunter of the family at the spot, looking and heading a little short of the player's
// bearing: the sweeping ones turn onto it within a few steps, the others ease their heading on
// their motion.
Value LetIn(const Family& family, const Spot& spot, double side)
{
    const Value hunter = instance_create_layer(spot.x, spot.y, "Instances_obj", family.type);
    const double bearing = side < 0 ? 180 : 0;
    if (of(hunter)["search_direction"_v].exists())
    {
        of(hunter)["search_direction"_v] = bearing == 0 ? 350 : 170;
    }
    of(hunter)["direction"_v] = bearing;
    return hunter;
}

class CrouchedSight : public testing::TestWithParam<Family>
{};

TEST_P(CrouchedSight, ACrouchingPlayerInTheOpenIsReachedAndOneInGrassIsNotSeen)
{
    const Family& family = GetParam();
    std::vector<Case> cases;
    for (const double d : family.apart)
    {
        for (const double side : {-1.0, 1.0})
        {
            if (d != 0)
            {
                cases.push_back({side, d, Where::Open});
            }
        }
    }
    if (family.beyond != 0)
    {
        cases.push_back({-1, family.beyond, Where::Beyond});
    }
    cases.push_back({-1, family.apart[0], Where::Cover});

    std::vector<Outcome> outcomes;
    Spot spots[2];  // the hunter's, for the player left of it and right of it
    const auto spotOf = [&](double side) -> Spot& { return spots[side < 0 ? 0 : 1]; };
    Value hunter = noone;
    size_t next = 0;
    int madeAt = 0, chasedAt = 0, doneAt = kNight + 1 - kRest;
    double hpBefore = 0;
    GameRun run;
    run.tableRoom(family.room, {{family.room, "obj_game_manager"}}).smallWindow();
    run.frames(kNight +
               static_cast<int>(cases.size()) * (kRest + kSettle + kSeeLimit + kReachLimit));
    run.key(kCrouch, 2);
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        global["chase_speed"_v] = 1;
        FullNight();
    });
    run.every([&](Frame& f) {
        call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
        if (f.number() < kNight || !instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        if (f.number() == kNight)
        {
            Value at = instance_exists(family.type).truthy() ? instance_find(family.type, 0)
                                                             : Value(noone);
            if (at == Value(noone) && family.from.index >= 0 &&
                instance_exists(family.from).truthy())
            {
                at = instance_find(family.from, 0);
            }
            const double width = global["room_width"_v].get().real();
            const double height = global["room_height"_v].get().real();
            const double x0 = at == Value(noone) ? width / 2 : Num(at, "x"_v);
            const double y0 = at == Value(noone) ? height / 2 : Num(at, "y"_v);
            TakeOutAllBut(noone);
            // With what the hunters go for before the player: the meat and carrots lying about.
            for (const Obj type : {obj_item_meat, obj_item_carrot, family.type})
            {
                for (Inst i : with(type))
                {
                    call(BuiltinFn<"instance_destroy">(), i["id"_v].get(), false);
                }
            }
            for (const double side : {-1.0, 1.0})
            {
                spotOf(side) = FindSpot(family, x0, y0, side);
            }
            if (!spots[0].found || !spots[1].found)
            {
                f.end();
            }
            return;
        }
        // Between cases: the last hunter out, the player at the next case's spot (in grass that
        // has hidden it by the time the hunter comes), the next hunter let in.
        if (hunter == Value(noone))
        {
            if (f.number() == doneAt + kRest && next < cases.size())
            {
                const Case& c = cases[next];
                const Spot& spot = spotOf(c.side);
                const double px = spot.x + c.side * c.apart;
                PutPlayer(player, px, spot.y);
                if (c.where == Where::Cover)
                {
                    GrassAt(px, spot.y);
                }
            }
            if (f.number() < doneAt + kRest + kSettle)
            {
                return;
            }
            if (next == cases.size())
            {
                f.end();
                return;
            }
            const Case& c = cases[next];
            hpBefore = Num(player, "hp"_v);
            hunter = LetIn(family, spotOf(c.side), c.side);
            madeAt = f.number();
            chasedAt = 0;
            const char* where = c.where == Where::Open     ? "in the open "
                                : c.where == Where::Beyond ? "past its sight "
                                                           : "in grass ";
            outcomes.push_back({where + std::to_string(static_cast<int>(c.apart)) +
                                    (c.side < 0 ? " left" : " right"),
                                c.where,
                                0,
                                0,
                                !instance_exists(of(player)["player_collision_id"_v]).truthy(),
                                {}});
            return;
        }
        Outcome& o = outcomes.back();
        const Case& c = cases[next];
        const bool there = instance_exists(hunter).truthy();
        const std::string state = there ? of(hunter)["state"_v].get().text() : "(gone)";
        if (f.number() % 10 == 0)
        {
            o.trace += std::to_string(f.number() - madeAt) + " " + state + " h " +
                       std::to_string(std::lround(Num(hunter, "x"_v))) + "," +
                       std::to_string(std::lround(Num(hunter, "y"_v))) + " p " +
                       std::to_string(std::lround(Num(player, "x"_v))) + "," +
                       std::to_string(std::lround(Num(player, "y"_v))) + " hp " +
                       of(player)["hp"_v].get().text() + "\n";
        }
        // The first chase step: a chase that arrives at once (the undertaker's, from 900 across)
        // is an attack by the frame's end.
        if (chasedAt == 0 && (state == "chase" || state == "attack"))
        {
            chasedAt = f.number();
            o.seenAt = chasedAt - madeAt;
        }
        o.hidden = o.hidden && !instance_exists(of(player)["player_collision_id"_v]).truthy();
        const bool reached =
            family.hurts ? Num(player, "hp"_v) < hpBefore : state == "attack" && chasedAt != 0;
        if (chasedAt != 0 && reached && o.reachedAt == 0)
        {
            o.reachedAt = f.number() - chasedAt;
        }
        const bool over = c.where != Where::Open
                              ? f.number() - madeAt >= kCoverFrames
                              : o.reachedAt != 0 ||
                                    (chasedAt == 0 && f.number() - madeAt > kSeeLimit) ||
                                    (chasedAt != 0 && f.number() - chasedAt > kReachLimit);
        if (over)
        {
            if (there)
            {
                call(BuiltinFn<"instance_destroy">(), hunter, false);
            }
            for (Inst g : with(obj_grass_1))
            {
                call(BuiltinFn<"instance_destroy">(), g["id"_v].get());
            }
            hunter = noone;
            doneAt = f.number();
            ++next;
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_TRUE(spots[0].found && spots[1].found)
        << "no open floor for the cases in " << family.room << " (left of the hunter "
        << spots[0].found << ", right of it " << spots[1].found << ")";
    ASSERT_EQ(outcomes.size(), cases.size());
    for (const Outcome& o : outcomes)
    {
        SCOPED_TRACE(o.name);
        if (o.where != Where::Open)
        {
            EXPECT_EQ(o.hidden, o.where == Where::Cover) << "the detection volume";
            EXPECT_EQ(o.seenAt, 0) << "the hunter noticed the player\n" << o.trace;
            EXPECT_EQ(o.reachedAt, 0);
            continue;
        }
        EXPECT_NE(o.seenAt, 0) << "never chased\n" << o.trace;
        EXPECT_NE(o.reachedAt, 0) << "not reached in " << kReachLimit
                                  << " frames of the first chase step\n"
                                  << o.trace;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, CrouchedSight,
    testing::Values(
        Family{"fox_biter", "map_foxPolice_3_1", obj_npc_foxBiter, kNone, {300, 600}},
        Family{"fox_police", "map_market_1_1", obj_npc_foxPolice, kNone, {300, 600}},
        Family{"fox_witch", "map_market_3", obj_npc_foxWitch, obj_foxSpowner, {300, 600}},
        Family{"rabbit_monster", "map_market_3", obj_npc_rabbit_monster, kNone, {300, 600}},
        Family{"rabbit_walker", "map_rabbitVill_5", obj_npc_rabbitWalker, kNone, {300, 600}},
        Family{"rabbit_archer", "map_rabbitVill_4", obj_npc_rabbitArcher, kNone, {300, 600}, false},
        Family{"ship_undertaker",
               "map_market_hospital_2_4",
               obj_npc_shipUndertaker,
               kNone,
               {300, 600}},
        // Those that notice the detection volume by its distance alone, within their reach.
        Family{"cat_biter", "map_heartLake_9_1", obj_npc_catBiter, kNone, {300, 580}},
        Family{"franken", "map_foxPolice_5_3", obj_npc_franken, obj_npc_franken_sick, {300, 600}},
        Family{"fish_monster", "map_heartLake_3", obj_npc_fishMonster, kNone, {300, 0}, true, 400}),
    [](const testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

// The sight method itself against the real player's detection volume, standing and crouched in
// the open, at every bearing from the hunter and out to its sight's reach: a hunter whose rays
// have met the volume, and whose heading has snapped onto its bearing, meets it again on its next
// look, whatever that look's own turn (a sweep's step past the bearing) and whatever the slant
// of its parallel rays.
TEST(CrouchedSightRays, AVolumeSeenOnceIsSeenOnTheNextLookAtEveryBearing)
{
    struct Hunter
    {
        const char* name;
        Obj type;
        double length;  // its sight's reach
        double turn;    // what its heading turns before it looks (0: it eases onto its motion)
    };
    const Hunter hunters[] = {
        {"fox biter", obj_npc_foxBiter, 1300, 1.5},
        {"fox police", obj_npc_foxPolice, 1100, 0},
        {"fox witch", obj_npc_foxWitch, 1400, 1},
        {"rabbit monster", obj_npc_rabbit_monster, 900, 0},
        {"rabbit walker", obj_npc_rabbitWalker, 900, 0},
        {"rabbit archer", obj_npc_rabbitArcher, 900, 0},
        {"ship undertaker", obj_npc_shipUndertaker, 900, 0},
    };
    constexpr double kX = 2400, kY = 1800;
    std::vector<std::string> missed;
    int looks = 0;
    GameRun run;
    monstertest::Stage(run, {}, [] {});
    run.at(2, [&](Frame&) {
        for (const Hunter& h : hunters)
        {
            for (const double scale : {1.0, 0.5})
            {
                for (double bearing = 0; bearing < 360; bearing += 15)
                {
                    for (const double d : {300.0, 600.0, h.length - 40})
                    {
                        const double rad = bearing * M_PI / 180;
                        const Value hunter = instance_create_layer(kX, kY, "Instances_obj", h.type);
                        const Value player = playertest::MakeGamePlayer(kX + d * std::cos(rad),
                                                                        kY - d * std::sin(rad));
                        const Value volume = of(player)["player_collision_id"_v];
                        of(volume)["image_xscale"_v] = scale;
                        of(volume)["image_yscale"_v] = scale;
                        // The first look turns onto the bearing, from where the hunter stood
                        // the step before; its hit holds the heading there.
                        of(hunter)["search_start_x"_v] = kX;
                        of(hunter)["search_start_y"_v] = kY;
                        of(hunter)["search_direction"_v] = bearing - h.turn;
                        of(hunter)["direction"_v] = bearing;
                        int seen = 0;
                        for (int look = 0; look < 2; ++look)
                        {
                            for ([[maybe_unused]] Inst self : with(hunter))
                            {
                                seen += call_method(of(hunter)["search_eye"_v]) ==
                                                of(volume)["id"_v].get()
                                            ? 1
                                            : 0;
                            }
                        }
                        ++looks;
                        if (seen != 2)
                        {
                            missed.push_back(std::string(h.name) + (scale < 1 ? " crouched" : "") +
                                             " at " + std::to_string(static_cast<int>(bearing)) +
                                             " degrees, " + std::to_string(static_cast<int>(d)) +
                                             " off: seen " + std::to_string(seen) + " of 2");
                        }
                        instance_destroy(hunter, false);
                        instance_destroy(player, false);
                        instance_destroy(volume, false);
                    }
                }
            }
        }
    });
    run.frames(2);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(looks, static_cast<int>(std::size(hunters)) * 2 * 24 * 3);
    std::string list;
    for (const std::string& m : missed)
    {
        list += m + "\n";
    }
    EXPECT_TRUE(missed.empty()) << list;
}

// The hunters that look for the player's detection volume wherever they stand or roam (the cat
// guards, the frankens, the fox police and fox witches that fox spawners let out) lose a player
// crouched in the cover that the room lays on the way beside them, and find one crouched in the
// open. The game starts in the room as the shipped data file lays it out; the real player, holding
// left Ctrl from the start, is put in the room's first cover on the bottom row of cells (the floor
// of the way; or in the cover on the spawn's side of a wall of doors, nearest it), in its hiding
// volume; the room's hunters of the kind (or, where the room's sleep, a
// franken let in; where a fox spawner lets them out, the room's spawner, moved there and switched
// as its lever does) stand 300 pixels off on open floor (less where a wall stands across that),
// with no wall between, and in kCoverFrames none chases it, hurts it, or finds its detection
// volume. Then the player is put in the open, on the side the hunter faces where it can (a closed
// toggle door may pen the hunter in), a hunter's sight short of them, and is chased or
// hurt within kSeeLimit + kReachLimit frames. The room's other dangers are taken out.
struct CoverRoom
{
    const char* room;
    Obj type;
    bool own;          // the room's own hunters (else a new one, let in)
    Obj from = kNone;  // what lets the new one out, of the room's own (none: it is made there)
    // Where not 0: the cover is the one nearest the wall of doors at this x on the spawn's side,
    // that the player who opens it hides in as the hunters come through.
    double before = 0;
};

// Whether no wall stands across a hunter's sight between (x, y) and (px, y), at a crouching
// player's body and above it.
bool NoWallBetween(double x, double y, double px)
{
    for (const double up : {40.0, 150.0})
    {
        if (collision_line(x, y - up, px, y - up, obj_wall, false, true) != Value(noone))
        {
            return false;
        }
    }
    return true;
}

void PrintTo(const CoverRoom& room, std::ostream* out)
{
    *out << room.room;
}

class CoverOnTheWay : public testing::TestWithParam<CoverRoom>
{};

TEST_P(CoverOnTheWay, ACrouchingPlayerInTheWaysCoverIsLostAndOneInTheOpenIsFound)
{
    const CoverRoom& param = GetParam();
    constexpr int kStart = 10;
    constexpr int kHunted = kStart + kSettle + 5;
    constexpr int kOpen = kHunted + kCoverFrames;
    constexpr int kWayTop = 720, kWayBottom = 960;  // the bottom row of the layout's cells
    constexpr double kApart = 300;
    std::string said;
    std::string trace;
    bool coverFound = false, hidden = true, foundInCover = false, foundInOpen = false;
    double hp = 0, side = 1, hunterX = 0;
    // A hunter that turns to a chase or an attack (one it was in when it was stood there, after
    // the player it saw at the spawn, counts only once it has left it).
    std::map<double, bool> chasing;
    const auto hunting = [&] {
        bool turned = false;
        for (Inst h : with(param.type))
        {
            const std::string state = h["state"_v].get().text();
            const bool now = state == "chase" || state == "attack";
            const auto [was, first] = chasing.try_emplace(h["id"_v].get().real(), now);
            turned = turned || (now && (!was->second || first));
            was->second = now;
        }
        return turned;
    };
    GameRun run;
    run.tableRoom(param.room, {{param.room, "obj_game_manager"}}).smallWindow();
    run.frames(kOpen + kSeeLimit + kReachLimit);
    run.key(kCrouch, 2);
    run.at(1, [&](Frame&) { global["difficulty"_v] = "normal"; });
    run.every([&](Frame& f) {
        if (f.number() < kStart || !instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        if (f.number() == kStart)
        {
            // The room's first cover on the way, and the hiding volume it owns.
            Value volume = noone;
            for (Inst v : with(obj_hideCollision))
            {
                const double top = v["bbox_top"_v].get().real();
                const double bottom = v["bbox_bottom"_v].get().real();
                const double right = v["bbox_right"_v].get().real();
                if (bottom > kWayTop && top < kWayBottom &&
                    (param.before == 0
                         ? volume == Value(noone)
                         : right < param.before &&
                               (volume == Value(noone) || right > Num(volume, "bbox_right"_v))))
                {
                    volume = v["id"_v].get();
                }
            }
            for (Inst h : with(param.type))
            {
                if (!param.own)
                {
                    call(BuiltinFn<"instance_destroy">(), h["id"_v].get(), false);
                }
            }
            for (const Obj type : gametest::kRoomDangers)
            {
                for (Inst i : with(type))
                {
                    if (type.index != param.type.index && type.index != param.from.index)
                    {
                        call(BuiltinFn<"instance_destroy">(), i["id"_v].get(), false);
                    }
                }
            }
            for (const Obj type : {obj_item_meat, obj_item_carrot, obj_foxPolice_lamp_night,
                                   obj_foxPolice_lamp_flesh, obj_damage_collision})
            {
                for (Inst i : with(type))
                {
                    call(BuiltinFn<"instance_destroy">(), i["id"_v].get(), false);
                }
            }
            if (volume == Value(noone))
            {
                said = "no cover on the way";
                f.end();
                return;
            }
            coverFound = true;
            of(player)["x"_v] = (Num(volume, "bbox_left"_v) + Num(volume, "bbox_right"_v)) / 2;
            const double y = Num(player, "y"_v);
            if (y < Num(volume, "bbox_top"_v) || y > Num(volume, "bbox_bottom"_v))
            {
                of(player)["y"_v] = (Num(volume, "bbox_top"_v) + Num(volume, "bbox_bottom"_v)) / 2;
            }
            return;
        }
        if (f.number() < kHunted)
        {
            return;
        }
        const double px = Num(player, "x"_v), py = Num(player, "y"_v);
        if (f.number() == kHunted)
        {
            // kApart off on open floor with no wall between, on the first side that has it, else
            // nearer.
            side = OpenFloor(px + kApart, py - 32) ? 1 : -1;
            hunterX = px + side * kApart;
            bool open = false;
            for (const double apart : {kApart, 240.0, 180.0})
            {
                for (const double s : {1.0, -1.0})
                {
                    const double x = px + s * apart;
                    if (!open && OpenFloor(x, py - 32) && NoWallBetween(x, py, px))
                    {
                        open = true;
                        side = s;
                        hunterX = x;
                    }
                }
            }
            if (param.from.index >= 0)
            {
                // Out of the room's spawner, moved there, as its lever lets it out.
                const Value spawner = instance_find(param.from, 0);
                of(spawner)["x"_v] = hunterX;
                of(spawner)["y"_v] = py - 90;
                of(spawner)["activate_limit"_v] = 1;
                of(spawner)["activate"_v] = true;
            }
            else if (param.own)
            {
                for (Inst h : with(param.type))
                {
                    h["x"_v] = hunterX;
                    h["y"_v] = py;
                    h["first_x"_v] = hunterX;
                    h["first_y"_v] = py;
                }
            }
            else
            {
                instance_create_layer(hunterX, py, "Instances_obj", param.type);
            }
            hp = Num(player, "hp"_v);
            hunting();
        }
        if (f.number() % 10 == 0)
        {
            trace += std::to_string(f.number());
            for (Inst h : with(param.type))
            {
                trace += " " + h["state"_v].get().text() + " h " +
                         std::to_string(std::lround(h["x"_v].get().real())) + "," +
                         std::to_string(std::lround(h["y"_v].get().real()));
            }
            trace += " p " + std::to_string(std::lround(px)) + "," +
                     std::to_string(std::lround(py)) + " hp " + of(player)["hp"_v].get().text() +
                     "\n";
        }
        const bool found = hunting() || Num(player, "hp"_v) < hp;
        if (f.number() < kOpen)
        {
            hidden = hidden && !instance_exists(of(player)["player_collision_id"_v]).truthy();
            foundInCover = foundInCover || found;
            return;
        }
        if (f.number() == kOpen)
        {
            // Out of the cover, on open floor on the side the hunters face (else behind them),
            // in their sight.
            double facing = side;
            for (Inst h : with(param.type))
            {
                facing = h["image_xscale"_v].get().real() < 0 ? -1 : 1;
            }
            double out = 0;
            bool open = false;
            for (const double s : {facing, -facing})
            {
                for (double apart = kApart; apart >= 100; apart -= 20)
                {
                    const double x = hunterX + s * apart;
                    if (!open && OpenWay(hunterX, py, x) &&
                        !position_meeting(x, py, obj_hideCollision).truthy())
                    {
                        open = true;
                        out = x;
                    }
                }
            }
            if (!open)
            {
                said = "no open floor in the hunter's sight";
                f.end();
                return;
            }
            of(player)["x"_v] = out;
            return;
        }
        foundInOpen = foundInOpen || found;
        if (foundInOpen)
        {
            f.end();
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_TRUE(coverFound) << said;
    EXPECT_TRUE(hidden) << "the player in cover kept its detection volume\n" << trace;
    EXPECT_FALSE(foundInCover) << "a hunter found the player in cover\n" << trace;
    EXPECT_TRUE(foundInOpen) << said << "\nno hunter found the player in the open\n" << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, CoverOnTheWay,
    testing::Values(CoverRoom{"map_heartLake_7_2", obj_npc_catGuard, true},
                    CoverRoom{"map_heartLake_7_2", obj_npc_catGuard, true, kNone, 1280},
                    CoverRoom{"map_foxPolice_5_2", obj_npc_franken, false},
                    CoverRoom{"map_foxPolice_5_3", obj_npc_franken, false},
                    CoverRoom{"map_foxPolice_8_1", obj_npc_franken, false},
                    CoverRoom{"map_market_1_1", obj_npc_foxPolice, false, obj_foxSpowner},
                    CoverRoom{"map_market_2_1", obj_npc_foxWitch, false, obj_foxSpowner},
                    CoverRoom{"map_market_3", obj_npc_foxWitch, false, obj_foxSpowner}),
    [](const testing::TestParamInfo<CoverRoom>& info) {
        return std::string(info.param.room).substr(4) +
               (info.param.before > 0 ? "_by_the_doorway" : "");
    });

}  // namespace crouched_sight_test

namespace crouched_sight_test
{

// As a player meets it: in map_heartLake_7_2 a lever opens the wall of toggle doors that pens
// three cat guards in, angry in the room's darkness, who notice a player within 620 pixels through
// walls and run faster than it walks. The real player walks from the spawn along the floor with D
// and S into the grass that lies on its side of the wall, under the lever, where a guard that
// notices it comes up to the closed doors; it pulls the lever with E from there and crouches with
// left Ctrl a sixth of a second later, holding still for kHold frames while the doors stand open:
// it loses no heart, has no detection volume, and the guard, who chased it, gives up the chase by
// the end (none chases or slashes in the last kCalm frames).
TEST(CoverByTheDoorway, APlayerWhoOpensTheCatGuardsWallHidesInTheGrassBesideItTillTheyGiveUp)
{
    constexpr int kWalk = 2;    // D goes down
    constexpr int kWait = 60;   // frames in the grass before the pull: the guards come to the door
    constexpr int kReact = 10;  // frames from the pull to left Ctrl
    constexpr int kCrouched = 3;    // frames from left Ctrl to the player counted hidden
    constexpr int kHold = 600;      // frames crouched in the grass once the lever is pulled
    constexpr int kCalm = 240;      // the last of them, when no guard may chase or slash any more
    constexpr double kWall = 1280;  // the wall of toggle doors
    constexpr double kCoast = 34;   // walking at 8 a frame the player coasts this far on
    constexpr double kStepIn = 4;
    constexpr int32_t kRight = 'D';
    constexpr int32_t kDown = 'S';
    constexpr int32_t kUse = 'E';
    enum class Phase
    {
        Walk,
        Wait,
        Pull,
        Hide,
    };
    Phase phase = Phase::Walk;
    double grassX = -1, grassTop = -1, hp = -1;
    int pulledAt = 0, hideFrom = 0, chases = 0, calmChases = 0, shownFrames = 0;
    bool lost = false;
    int waited = 0;
    std::string trace;
    const auto press = [](int32_t key, bool down) {
        call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
    };
    GameRun run;
    run.tableRoom("map_heartLake_7_2", {{"map_heartLake_7_2", "obj_game_manager"}})
        .smallWindow()
        .noPixels();
    run.frames(kWalk + 400 + kHold);
    run.at(1, [&](Frame&) { global["difficulty"_v] = "normal"; });
    run.key(kRight, kWalk);
    run.every([&](Frame& f) {
        if (f.number() < kWalk || !instance_exists(obj_player).truthy())
        {
            return;
        }
        const Value player = instance_find(obj_player, 0);
        const double px = Num(player, "x"_v), py = Num(player, "y"_v);
        const double now = Num(player, "hp"_v);
        lost = lost || (hp >= 0 && now < hp);
        hp = now;
        if (grassX < 0)
        {
            // The hiding volume on the floor of the way nearest the wall on the spawn's side.
            for (Inst v : with(obj_hideCollision))
            {
                const double left = v["bbox_left"_v].get().real();
                const double right = v["bbox_right"_v].get().real();
                const double top = v["bbox_top"_v].get().real();
                const double bottom = v["bbox_bottom"_v].get().real();
                if (right < kWall && top <= py && py <= bottom && (left + right) / 2 > grassX)
                {
                    grassX = (left + right) / 2;
                    grassTop = top;
                }
            }
            // (The grass makes its volume two steps after it is made.)
            if (grassX < 0 && f.number() > kWalk + 5)
            {
                trace = "no grass on the way before the wall";
                f.end();
            }
            if (grassX < 0)
            {
                return;
            }
        }
        for (Inst g : with(obj_npc_catGuard))
        {
            const std::string state = g["state"_v].get().text();
            const bool hunting = state == "chase" || state == "attack";
            chases += hunting ? 1 : 0;
            calmChases += hunting && pulledAt > 0 && f.number() > pulledAt + kHold - kCalm ? 1 : 0;
        }
        if (f.number() % 20 == 0)
        {
            trace += std::to_string(f.number()) + " p " + std::to_string(std::lround(px)) + "," +
                     std::to_string(std::lround(py)) + " hp " + std::to_string(now);
            for (Inst g : with(obj_npc_catGuard))
            {
                trace += " | " + g["state"_v].get().text() + " " +
                         std::to_string(std::lround(g["x"_v].get().real())) + "," +
                         std::to_string(std::lround(g["y"_v].get().real()));
            }
            trace += "\n";
        }
        if (phase == Phase::Walk)
        {
            // Along the floor, then a step down, off the grass's top edge, into it.
            const bool along = px < grassX - kCoast;
            const bool down = !along && py < grassTop + kStepIn;
            press(kRight, along);
            press(kDown, down);
            phase = along || down ? Phase::Walk : Phase::Wait;
        }
        else if (phase == Phase::Wait && ++waited >= kWait)
        {
            phase = Phase::Pull;
        }
        else if (phase == Phase::Pull)
        {
            // E on the lever's handle, pressed again until the lever is on; left Ctrl a
            // reaction's time later.
            if (of(instance_find(obj_lever, 0))["activate"_v].get().truthy())
            {
                pulledAt = f.number();
                press(kUse, false);
                phase = Phase::Hide;
                hideFrom = f.number() + kReact;
            }
            else
            {
                press(kUse, f.number() % 4 < 2);
            }
        }
        else if (phase == Phase::Hide && f.number() == hideFrom)
        {
            press(kCrouch, true);
        }
        else if (phase == Phase::Hide && f.number() >= hideFrom + kCrouched)
        {
            shownFrames += instance_exists(of(player)["player_collision_id"_v]).truthy() ? 1 : 0;
            if (f.number() >= pulledAt + kHold)
            {
                f.end();
            }
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_GT(pulledAt, 0) << "the lever was not pulled\n" << trace;
    EXPECT_FALSE(lost) << "a heart was lost\n" << trace;
    EXPECT_EQ(shownFrames, 0) << "the player in the grass kept its detection volume\n" << trace;
    EXPECT_GT(chases, 0) << "no guard came at the player\n" << trace;
    EXPECT_EQ(calmChases, 0) << "the guards kept at the player in the grass\n" << trace;
}

}  // namespace crouched_sight_test
