// The hunters of the shipped rooms against the real player at full night: the player stands still
// on open floor level with a hunter, several cells away, and the hunter, sweeping its sight, sees
// it, keeps it in sight all the way (its parallel rays, as far apart as they are, cannot pass above
// and below the player's detection volume), chases it across the floor and hurts it, at the
// slowest and at the fastest of the chase speeds.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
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

struct Case
{
    const char* name;
    const char* room;
    Obj type;
};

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

// Where the player stands: level with the hunter, some cells to its left or right, inside the
// room's walls, on open floor and with no wall between them. Returns how far apart, or 0.
double StandLevelWith(const Value& hunter)
{
    const double hx = Num(hunter, "x"_v), hy = Num(hunter, "y"_v);
    const double width = global["room_width"_v].get().real();
    for (const double apart : {720.0, 960.0, 600.0, 840.0, 480.0, 1080.0})
    {
        for (const double dx : {apart, -apart})
        {
            const double x = hx + dx;
            if (x < 160 || x > width - 160 || !OpenFloor(x, hy) ||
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

TEST(HunterChase, EachHunterSeesChasesAndHurtsALevelPlayerAcrossOpenFloor)
{
    // The hunters that are out at night by themselves in a room of their own.
    const Case cases[] = {
        {"fox biter", "map_foxPolice_3_1", obj_npc_foxBiter},
    };
    constexpr int kNight = 10;   // the night has come
    constexpr int kLimit = 700;  // frames from the player's standing to the hurt
    constexpr int kOut = 300;    // the latest frame by which the hunter is out
    for (const Case& c : cases)
    {
        for (const Level& level : kLevels)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + level.difficulty);
            bool found = false, sawIt = false;
            double apart = 0;
            double hpBefore = 0, hunterStartX = 0, hunterAtHit = 0, playerX = 0;
            int hitFrame = 0;
            std::string trace;
            Value hunter = noone;
            GameRun run;
            run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow();
            run.frames(kOut + kLimit);
            int stoodAt = 0;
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
                if (f.number() < kNight || hitFrame != 0 || !instance_exists(obj_player).truthy())
                {
                    return;
                }
                if (stoodAt == 0)
                {
                    if (!instance_exists(c.type).truthy())
                    {
                        return;
                    }
                    hunter = instance_find(c.type, 0);
                    found = true;
                    hunterStartX = Num(hunter, "x"_v);
                    apart = StandLevelWith(hunter);
                    hpBefore = Num(instance_find(obj_player, 0), "hp"_v);
                    playerX = Num(instance_find(obj_player, 0), "x"_v);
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
                if (f.number() % 10 == 0 && instance_exists(hunter).truthy())
                {
                    const Value p = instance_find(obj_player, 0);
                    trace += std::to_string(f.number()) + " " + of(hunter)["state"_v].get().text() +
                             " h " + std::to_string(Num(hunter, "x"_v)) + "," +
                             std::to_string(Num(hunter, "y"_v)) + " p " +
                             std::to_string(Num(p, "x"_v)) + "," + std::to_string(Num(p, "y"_v)) +
                             "\n";
                }
                sawIt = sawIt || (instance_exists(hunter).truthy() &&
                                  of(hunter)["state"_v].get() == Value("chase"));
                if (Num(instance_find(obj_player, 0), "hp"_v) < hpBefore)
                {
                    hitFrame = f.number() - stoodAt;
                    hunterAtHit = Num(hunter, "x"_v);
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
            EXPECT_TRUE(sawIt) << "the hunter never chased";
            EXPECT_NE(hitFrame, 0) << "the player was not hurt in " << kLimit << " frames\n"
                                   << trace;
            EXPECT_LT(std::fabs(hunterAtHit - playerX), 300) << "hurt by something else";
            EXPECT_GT(std::fabs(hunterAtHit - hunterStartX), apart / 2)
                << "the hunter did not cross the floor";
        }
    }
}

}  // namespace hunter_chase_test
