// The hunters of every family against the real player at full night, in a shipped room of their
// area: the player stands still on open floor level with the hunter, several cells away, and the
// hunter, sweeping its sight, sees it, keeps it in sight all the way (its parallel rays, as far
// apart as they are, cannot pass above and below the player's detection volume), runs at it
// across the floor and hurts it from within its reach, at the slowest and at the fastest of the
// chase speeds. The room's other creatures and hazards are taken out when the player stands, so
// that only the hunter of the case acts. A family that stands in the room as it is laid out (or
// that the room's villagers turn into at full night) is met there; the families that only other
// creatures release (the flesh-bound police and witch, the walker of a killed villager, franken
// woken by blood) are released onto a free cell of a room of their area.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

namespace hunter_chase_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : -1e9;
}

struct Level
{
    const char* difficulty;
    double chaseSpeed;
};
constexpr Level kLevels[] = {{"veryVery_easy", 0.77}, {"hard", 1.3}};

struct Family
{
    const char* name;
    const char* room;
    Obj type;
    bool released;      // the test releases it onto a free cell; else the room holds it at night
    double farthest;    // the farthest the player stands from it (its sight or its wake-up range)
    double reach;       // the farthest from the player it hurts from
    bool hurts = true;  // else it only runs at the player (the archer's bow never hurts)
};

void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

// What else in a room may hurt the player or turn into something that does.
constexpr std::initializer_list<Obj> kDangers = {
    obj_monsterSpowner,
    obj_foxSpowner,
    obj_npc_fleshMonster_spowner,
    obj_npc_catGuard,
    obj_npc_fish,
    obj_npc_rabbit,
    obj_npc_catBiter,
    obj_npc_foxBiter,
    obj_npc_foxPolice,
    obj_npc_foxWitch,
    obj_npc_foxScreamer,
    obj_npc_rabbit_monster,
    obj_npc_rabbitWalker,
    obj_npc_rabbitArcher,
    obj_npc_rabbit_babyMonster,
    obj_npc_fishMonster,
    obj_npc_franken,
    obj_npc_franken_sick,
    obj_npc_thornSnail,
    obj_npc_fleshMonster_small,
    obj_npc_fleshMonster_big,
    obj_npc_sawHuman,
    obj_npc_waterMouth_creater,
    obj_npc_waterMouth,
    obj_npc_monster_teeth,
    obj_npc_shipUndertaker,
    obj_npc_shipDortor,
    obj_npc_corn_teeth,
    obj_foxPolice_lamp_night,
    obj_foxPolice_lamp_flesh,
    obj_npc_sawTrap,
    obj_thornFlower,
    obj_damage_collision,
};

void TakeOutAllBut(const Value& hunter)
{
    for (const Obj type : kDangers)
    {
        for (Inst i : with(type))
        {
            if (i["id"_v].get() != hunter)
            {
                // Without their Destroy events: nothing they would leave (meat, which a hunter
                // looks for before the player) comes into the room.
                call(BuiltinFn<"instance_destroy">(), i["id"_v].get(), false);
            }
        }
    }
}

// Whether the walking grid leaves the cell of (x, y) free.
bool OpenFloor(double x, double y)
{
    const Value grid = global["nomal_grid"_v];
    if (!grid.isNumber())
    {
        return false;
    }
    const double column = std::floor(x / 64), row = std::floor(y / 64);
    return mp_grid_get_cell(grid, column, row) == Value(0);
}

// A free cell's middle near the room's middle, for a released hunter.
Value Release(Obj type)
{
    const double width = global["room_width"_v].get().real();
    for (double d = 0; d < width / 2; d += 64)
    {
        for (const double dx : {d, -d})
        {
            for (const double y : {544.0, 608.0, 480.0, 672.0})
            {
                const double x = std::floor((width / 2 + dx) / 64) * 64 + 32;
                if (OpenFloor(x, y) && OpenFloor(x, y - 64))
                {
                    return instance_create_layer(x, y, "Instances_obj", type);
                }
            }
        }
    }
    return noone;
}

// Where the player stands: level with the hunter, some cells away on the side it looks to
// first (else on the other), inside the room's walls, on open floor and with no wall between
// them. Returns how far apart, or 0.
double StandLevelWith(const Value& hunter, double farthest)
{
    const double hx = Num(hunter, "x"_v), hy = Num(hunter, "y"_v);
    const double width = global["room_width"_v].get().real();
    const double heading = of(hunter)["search_direction"_v].exists()
                               ? of(hunter)["search_direction"_v].get().real()
                               : 0;
    const double ahead = std::cos(heading * M_PI / 180) < 0 ? -1 : 1;
    for (const double side : {ahead, -ahead})
    {
        for (const double apart : {720.0, 960.0, 600.0, 840.0, 480.0, 1080.0})
        {
            const double x = hx + side * apart;
            if (apart > farthest || x < 160 || x > width - 160 || !OpenFloor(x, hy) ||
                collision_line(hx, hy - 40, x, hy - 40, obj_wall, false, true) != Value(noone))
            {
                continue;
            }
            for (Inst p : with(obj_player))
            {
                p["x"_v] = x;
                p["y"_v] = hy;
            }
            return apart;
        }
    }
    return 0;
}

class HunterChase : public testing::TestWithParam<Family>
{};

TEST_P(HunterChase, TheHunterSeesRunsAtAndHurtsALevelPlayerAcrossOpenFloor)
{
    const Family& c = GetParam();
    constexpr int kNight = 10;   // the night has come
    constexpr int kLimit = 700;  // frames from the player's standing to the hurt
    constexpr int kOut = 300;    // the latest frame by which the hunter is out
    for (const Level& level : kLevels)
    {
        SCOPED_TRACE(level.difficulty);
        bool found = false, sawIt = false;
        double apart = 0, hpBefore = 0, hitFrom = 0;
        int hitFrame = 0, stoodAt = 0;
        std::string trace;
        Value hunter = noone;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow();
        run.frames(kOut + kLimit);
        run.at(1, [&](Frame&) {
            global["difficulty"_v] = level.difficulty;
            global["chase_speed"_v] = level.chaseSpeed;
            for (Inst manager : with(obj_light_manager))
            {
                manager["shadow_alpha"_v] = 1;
                manager["target_shadow_alpha"_v] = 1;
            }
        });
        run.every([&](Frame& f) {
            // The software renderer takes most of a drawn frame's time: after the first frames
            // every fourth is drawn.
            call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
            if (f.number() < kNight || hitFrame != 0 || !instance_exists(obj_player).truthy())
            {
                return;
            }
            const Value player = instance_find(obj_player, 0);
            if (stoodAt == 0)
            {
                if (c.released)
                {
                    hunter = Release(c.type);
                }
                else if (instance_exists(c.type).truthy())
                {
                    hunter = instance_find(c.type, 0);
                }
                if (!instance_exists(hunter).truthy())
                {
                    if (f.number() > kOut)
                    {
                        f.end();
                    }
                    return;
                }
                found = true;
                TakeOutAllBut(hunter);
                apart = StandLevelWith(hunter, c.farthest);
                hpBefore = Num(player, "hp"_v);
                stoodAt = f.number();
                if (apart == 0)
                {
                    f.end();
                }
                return;
            }
            if (f.number() - stoodAt > kLimit)
            {
                f.end();
                return;
            }
            const bool out = instance_exists(hunter).truthy();
            if (f.number() % 10 == 0 && out)
            {
                trace += std::to_string(f.number()) + " " + of(hunter)["state"_v].get().text() +
                         " h " + std::to_string(Num(hunter, "x"_v)) + "," +
                         std::to_string(Num(hunter, "y"_v)) + " p " +
                         std::to_string(Num(player, "x"_v)) + "," +
                         std::to_string(Num(player, "y"_v)) + "\n";
            }
            sawIt = sawIt || (out && (of(hunter)["state"_v].get() == Value("chase") ||
                                      of(hunter)["state"_v].get() == Value("attack")));
            if (Num(player, "hp"_v) < hpBefore)
            {
                hitFrame = f.number() - stoodAt;
                hitFrom = out ? std::hypot(Num(hunter, "x"_v) - Num(player, "x"_v),
                                           Num(hunter, "y"_v) - Num(player, "y"_v))
                              : 0;
                f.end();
            }
        });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(found) << "no such hunter in the room";
        EXPECT_NE(apart, 0) << "no open floor level with the hunter";
        if (!found || apart == 0)
        {
            continue;
        }
        EXPECT_TRUE(sawIt) << "the hunter never ran at the player\n" << trace;
        if (!c.hurts)
        {
            EXPECT_EQ(hitFrame, 0) << "hurt by something else";
            continue;
        }
        EXPECT_NE(hitFrame, 0) << "the player, " << apart << " away, was not hurt in " << kLimit
                               << " frames\n"
                               << trace;
        EXPECT_LT(hitFrom, c.reach) << "hurt from farther than the hunter reaches";
    }
}

// The edges: the player walks from a cell beside the hunter's column into the bottom wall (the
// row a hunter above it once only snapped at) and into the top wall, and stands there; the
// hunter reaches it and hurts it there.
struct EdgeSpot
{
    const char* name;
    double row;  // the grid row the walk starts on (negative: from the bottom)
    int key;     // the key that walks into the wall
};
constexpr EdgeSpot kEdges[] = {{"bottom", -2, 'S'}, {"top", 2, 'W'}};

TEST_P(HunterChase, TheHunterReachesAndHurtsAStillPlayerAgainstTheBottomAndTopWalls)
{
    const Family& c = GetParam();
    if (!c.hurts)
    {
        GTEST_SKIP() << c.name << " never hurts";
    }
    constexpr int kNight = 10;
    constexpr int kWalk = 16;    // frames the player walks into the wall
    constexpr int kLimit = 900;  // frames from the walk to the hurt
    constexpr int kOut = 300;
    constexpr double kCell = 64;
    for (const EdgeSpot& edge : kEdges)
    {
        SCOPED_TRACE(edge.name);
        bool found = false, placed = false;
        double hpBefore = 0, hurtY = 0, edgeY = 0;
        int walkAt = 0, hurtAt = 0;
        std::string trace;
        Value hunter = noone;
        GameRun run;
        run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow();
        run.frames(kOut + kLimit);
        run.at(1, [&](Frame&) {
            global["difficulty"_v] = "normal";
            for (Inst manager : with(obj_light_manager))
            {
                manager["shadow_alpha"_v] = 1;
                manager["target_shadow_alpha"_v] = 1;
            }
        });
        run.every([&](Frame& f) {
            call(BuiltinFn<"draw_enable_drawevent">(), f.number() < 10 || f.number() % 4 == 3);
            if (f.number() < kNight || hurtAt != 0 || !instance_exists(obj_player).truthy())
            {
                return;
            }
            const Value player = instance_find(obj_player, 0);
            if (walkAt == 0)
            {
                // Of the room's hunters of the family, the one nearest that wall.
                hunter = c.released ? Release(c.type) : Value(noone);
                for (Inst i : with(c.type))
                {
                    if (!c.released &&
                        (hunter == Value(noone) ||
                         (Num(i["id"_v].get(), "y"_v) - Num(hunter, "y"_v)) * edge.row < 0))
                    {
                        hunter = i["id"_v].get();
                    }
                }
                if (!instance_exists(hunter).truthy())
                {
                    if (f.number() > kOut)
                    {
                        f.end();
                    }
                    return;
                }
                found = true;
                TakeOutAllBut(hunter);
                const double height = global["room_height"_v].get().real();
                const double rows = std::floor(height / kCell);
                const double y = ((edge.row < 0 ? rows + edge.row : edge.row) + 0.5) * kCell;
                const double hx = Num(hunter, "x"_v);
                for (const double dx : {128.0, -128.0, 192.0, -192.0, 320.0, -320.0})
                {
                    const double x = std::floor((hx + dx) / kCell) * kCell + kCell / 2;
                    if (!placed && OpenFloor(x, y))
                    {
                        for (Inst p : with(obj_player))
                        {
                            p["x"_v] = x;
                            p["y"_v] = y;
                        }
                        placed = true;
                    }
                }
                hpBefore = Num(player, "hp"_v);
                walkAt = f.number();
                call(BuiltinFn<"keyboard_key_press">(), edge.key);
                if (!placed)
                {
                    f.end();
                }
                return;
            }
            if (f.number() % 20 == 0 && instance_exists(hunter).truthy())
            {
                trace += std::to_string(f.number()) + " " + of(hunter)["state"_v].get().text() +
                         " h " + std::to_string(Num(hunter, "x"_v)) + "," +
                         std::to_string(Num(hunter, "y"_v)) + " p " +
                         std::to_string(Num(player, "x"_v)) + "," +
                         std::to_string(Num(player, "y"_v)) + "\n";
            }
            if (f.number() == walkAt + kWalk)
            {
                call(BuiltinFn<"keyboard_key_release">(), edge.key);
                edgeY = Num(player, "y"_v);
            }
            if (Num(player, "hp"_v) < hpBefore)
            {
                hurtAt = f.number();
                hurtY = Num(player, "y"_v);
                f.end();
            }
            else if (f.number() - walkAt > kLimit)
            {
                f.end();
            }
        });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_TRUE(found) << "no such hunter in the room";
        ASSERT_TRUE(placed) << "no free cell on that row near the hunter";
        ASSERT_NE(hurtAt, 0) << "the player against the wall at " << edgeY << " was not hurt in "
                             << kLimit << " frames\n"
                             << trace;
        // Hurt where it stood: against the wall, not on its way there.
        if (hurtAt > walkAt + kWalk)
        {
            EXPECT_NEAR(hurtY, edgeY, kCell) << "hurt away from the wall";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, HunterChase,
    testing::Values(
        Family{"fox_biter", "map_foxPolice_3_1", obj_npc_foxBiter, false, 1080, 300},
        Family{"fox_police", "map_foxPolice_7_4", obj_npc_foxPolice, true, 1080, 300},
        Family{"fox_witch", "map_foxPolice_7_4", obj_npc_foxWitch, true, 1080, 1300},
        Family{"rabbit_monster", "map_market_3", obj_npc_rabbit_monster, false, 1080, 300},
        Family{"rabbit_walker", "map_rabbitVill_5", obj_npc_rabbitWalker, true, 1080, 300},
        Family{"rabbit_archer", "map_rabbitVill_4", obj_npc_rabbitArcher, false, 600, 0, false},
        Family{"teeth_monster", "map_rabbitVill_4_3", obj_npc_monster_teeth, false, 1080, 300},
        Family{"cat_biter", "map_heartLake_9_1", obj_npc_catBiter, false, 600, 300},
        Family{"franken", "map_market_hospital_2_4", obj_npc_franken, true, 600, 300},
        Family{"fish_monster", "map_heartLake_3", obj_npc_fishMonster, false, 1080, 300},
        Family{"ship_undertaker", "map_market_hospital_2_4", obj_npc_shipUndertaker, false, 1080,
               1300}),
    [](const testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace hunter_chase_test
