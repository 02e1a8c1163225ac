// No refuge from the hunters in any room that holds them: in every table room where a hunting
// family stands (or that holds what becomes one of it at night, or releases one), as the shipped
// data file lays the room out, the real player walks with the keys into each corner of the room
// and to the middle of each of its four walls and stands there, at full night; a hunter of the
// family, let into the room a few cells from it with nothing else that hurts left in the room,
// runs to it and hurts it there. The room's exits are taken out, so that a walk into a wall
// never leaves the room, and its food, which the hunters go for first.
#include "game/monsters/HunterStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace hunter_reach_test
{

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

constexpr double kCell = 64;  // of the navigation grids, on whose cells the walls stand

struct Case
{
    const HunterFamily* family;
    std::string room;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.family->name << " in " << c.room;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const HunterFamily& family : kHunterFamilies)
    {
        if (!family.hurts)
        {
            continue;
        }
        for (const std::string& room : RoomsOf(family))
        {
            cases.push_back({&family, room});
        }
    }
    return cases;
}

// A spot against the walls: the side of each wall it touches (-1 the left or top wall, 1 the right
// or bottom one, 0 the middle between them).
struct Spot
{
    const char* name;
    int sideX, sideY;
};
constexpr Spot kSpots[] = {
    {"top left corner", -1, -1},   {"top wall", 0, -1},           {"top right corner", 1, -1},
    {"right wall", 1, 0},          {"bottom right corner", 1, 1}, {"bottom wall", 0, 1},
    {"bottom left corner", -1, 1}, {"left wall", -1, 0},
};

void PutPlayer(double x, double y)
{
    for (Inst p : with(obj_player))
    {
        p["x"_v] = x;
        p["y"_v] = y;
        p["move_speed"_v] = 0;
    }
}

void Press(int key, bool down)
{
    call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
}

std::vector<int> KeysOf(const Spot& spot)
{
    std::vector<int> keys;
    if (spot.sideX != 0)
    {
        keys.push_back(spot.sideX < 0 ? 'A' : 'D');
    }
    if (spot.sideY != 0)
    {
        keys.push_back(spot.sideY < 0 ? 'W' : 'S');
    }
    return keys;
}

// The inside of the room's walls.
struct Inside
{
    double left, top, right, bottom;
};

Inside RoomInside()
{
    const double width = global["room_width"_v].get().real();
    const double height = global["room_height"_v].get().real();
    return {kCell, kCell, (std::floor(width / kCell) - 1) * kCell,
            (std::floor(height / kCell) - 1) * kCell};
}

// Where the walk to the spot starts: two and a half cells off each wall it touches, on open
// floor (moved along the walls, then inwards, until it is).
bool WalkStart(const Spot& spot, double* x, double* y)
{
    const Inside in = RoomInside();
    const double off = 2.5 * kCell;
    const double x0 = spot.sideX < 0   ? in.left + off
                      : spot.sideX > 0 ? in.right - off
                                       : std::floor((in.left + in.right) / 2 / kCell) * kCell + 32;
    const double y0 = spot.sideY < 0   ? in.top + off
                      : spot.sideY > 0 ? in.bottom - off
                                       : std::floor((in.top + in.bottom) / 2 / kCell) * kCell + 32;
    for (int n = 0; n < 12; ++n)
    {
        for (const int sign : {1, -1})
        {
            // Out of a corner along either wall; from the middle of a wall either way along it.
            double dx = 0, dy = 0;
            if (spot.sideX != 0 && spot.sideY != 0)
            {
                (sign > 0 ? dx : dy) = -(sign > 0 ? spot.sideX : spot.sideY) * n * kCell;
            }
            else
            {
                (spot.sideY != 0 ? dx : dy) = sign * n * kCell;
            }
            if (OpenFloor(x0 + dx, y0 + dy) && OpenFloor(x0 + dx, y0 + dy - kCell))
            {
                *x = x0 + dx;
                *y = y0 + dy;
                return true;
            }
        }
    }
    return false;
}

// A free cell for the hunter a few cells from the player, away from the walls the player stands
// against, with no wall between them.
Value LetIn(const HunterFamily& family, const Spot& spot, double px, double py)
{
    const double awayX = spot.sideX != 0 ? -spot.sideX : 1;
    const double awayY = spot.sideY != 0 ? -spot.sideY : -1;
    for (const double d : {192.0, 256.0, 320.0, 128.0, 384.0})
    {
        const double offsets[][2] = {
            {awayX * d, 0}, {-awayX * d, 0}, {0, awayY * d}, {awayX * d, awayY * d}};
        for (const auto& o : offsets)
        {
            if (spot.sideX != 0 && o[0] == -awayX * d)
            {
                continue;  // into the wall
            }
            const double x = std::floor((px + o[0]) / kCell) * kCell + kCell / 2;
            const double y = std::floor((py + o[1]) / kCell) * kCell + kCell / 2;
            if (OpenFloor(x, y) && OpenFloor(x, y - kCell) &&
                collision_line(x, y - 10, px, py - 10, obj_wall, false, true) == Value(noone))
            {
                return instance_create_layer(x, y, "Instances_obj", family.type);
            }
        }
    }
    return noone;
}

// The spots where a hunter does not yet reach a still player, by family and room, with what
// happens there. A listed spot is tried all the same: one that fails is skipped with its report,
// one that passes fails the test until it is taken off this list.
struct ReachGap
{
    const char* family;
    const char* room;
    const char* spot;
    const char* what;
};
constexpr std::array<ReachGap, 0> kReachGaps{};

const ReachGap* GapOf(const Case& c, const char* spot)
{
    for (const ReachGap& gap : kReachGaps)
    {
        if (std::string(gap.family) == c.family->name && c.room == gap.room &&
            std::string(gap.spot) == spot)
        {
            return &gap;
        }
    }
    return nullptr;
}

class HunterReach : public testing::TestWithParam<Case>
{};

TEST_P(HunterReach, TheHunterReachesAndHurtsAStillPlayerInEachCornerAndAtEachWall)
{
    const Case& c = GetParam();
    constexpr int kNight = 10;  // the night has come
    constexpr int kWalk = 40;   // frames the player walks into the wall
    constexpr int kHunt = 700;  // frames the hunter has to hurt it
    constexpr int kRest = 30;   // frames between two spots, the player's invincibility over
    enum class Phase
    {
        Waiting,
        Walking,
        Hunting,
        Resting,
        Done,
    };
    Phase phase = Phase::Waiting;
    size_t spot = 0;
    int since = 0;
    double hpBefore = 0;
    Value hunter = noone;
    std::string trace, faults;
    int roomIndex = -1;
    GameRun run;
    // Every frame is drawn (the hunters' attacks come from their animation events, posed in
    // Draw), and no pixel is written: the test reads none.
    run.tableRoom(c.room, {{c.room, "obj_game_manager"}}).smallWindow().noPixels();
    run.frames(kNight + static_cast<int>(std::size(kSpots)) * (kWalk + kHunt + kRest) + 10);
    run.at(1, [&](Frame&) {
        global["difficulty"_v] = "normal";
        global["chase_speed"_v] = 1;
        roomIndex = global["room"_v].get().toInt();
        FullNight();
    });
    const auto where = [](const Value& id) {
        return std::to_string(std::lround(Num(id, "x"_v))) + "," +
               std::to_string(std::lround(Num(id, "y"_v)));
    };
    std::string skipped;
    const auto next = [&](Frame& f, const std::string& fault) {
        const ReachGap* gap = GapOf(c, kSpots[spot].name);
        if (gap != nullptr && fault.empty())
        {
            faults += std::string(kSpots[spot].name) + " is reached now: take it off the list\n";
        }
        else if (gap != nullptr)
        {
            skipped += std::string(kSpots[spot].name) + ": " + gap->what + "\n";
        }
        else if (!fault.empty())
        {
            faults += std::string(kSpots[spot].name) + ": " + fault + "\n";
        }
        for (const int key : KeysOf(kSpots[spot]))
        {
            Press(key, false);
        }
        if (instance_exists(hunter).truthy())
        {
            instance_destroy(hunter, false);
        }
        TakeOutAllBut(noone);
        for (Inst p : with(obj_player))
        {
            p["hp"_v] = p["hp_max"_v].get();
        }
        hunter = noone;
        trace.clear();
        since = f.number();
        phase = ++spot < std::size(kSpots) ? Phase::Resting : Phase::Done;
        if (phase == Phase::Done)
        {
            f.end();
        }
    };
    run.every([&](Frame& f) {
        if (f.number() < kNight || phase == Phase::Done)
        {
            return;
        }
        if (global["room"_v].get().toInt() != roomIndex || !instance_exists(obj_player).truthy())
        {
            faults += std::string(kSpots[spot].name) + ": the player " +
                      (global["room"_v].get().toInt() == map_gameOver.index
                           ? "died"
                           : "left for room " + global["room"_v].get().text()) +
                      "\n";
            phase = Phase::Done;
            f.end();
            return;
        }
        const Value player = instance_find(obj_player, 0);
        switch (phase)
        {
            case Phase::Waiting:
            case Phase::Resting:
                if (phase == Phase::Waiting)
                {
                    // The food lying in the room goes too: the hunters that look for meat or
                    // carrots list them after the player's body, and a later kind within their
                    // sight wins over a nearer player, so a hunter eats the food it sees before
                    // it turns to the player, bite by bite, and a trail of it holds it off for
                    // longer than a spot's time: food draws the hunters off, as it is meant to.
                    for (const Obj out : {obj_map_jumper, obj_humanDoor_exit, obj_nightDoor,
                                          obj_item_meat, obj_item_carrot})
                    {
                        for (Inst i : with(out))
                        {
                            call(BuiltinFn<"instance_destroy">(), i["id"_v].get(), false);
                        }
                    }
                    TakeOutAllBut(noone);
                }
                else if (f.number() - since < kRest)
                {
                    return;
                }
                {
                    double x = 0, y = 0;
                    if (!WalkStart(kSpots[spot], &x, &y))
                    {
                        next(f, "no open floor near it");
                        return;
                    }
                    PutPlayer(x, y);
                    for (const int key : KeysOf(kSpots[spot]))
                    {
                        Press(key, true);
                    }
                    since = f.number();
                    phase = Phase::Walking;
                }
                return;
            case Phase::Walking:
                if (f.number() - since < kWalk)
                {
                    return;
                }
                for (const int key : KeysOf(kSpots[spot]))
                {
                    Press(key, false);
                }
                TakeOutAllBut(noone);
                hunter = LetIn(*c.family, kSpots[spot], Num(player, "x"_v), Num(player, "y"_v));
                if (!instance_exists(hunter).truthy())
                {
                    next(f, "no free cell for the hunter near the player at " + where(player));
                    return;
                }
                hpBefore = Num(player, "hp"_v);
                since = f.number();
                phase = Phase::Hunting;
                return;
            case Phase::Hunting:
                if (f.number() % 20 == 0 && instance_exists(hunter).truthy())
                {
                    trace += "  " + std::to_string(f.number() - since) + " " +
                             of(hunter)["state"_v].get().text() + " h " + where(hunter) + " p " +
                             where(player) + "\n";
                }
                if (Num(player, "hp"_v) < hpBefore)
                {
                    next(f, "");
                }
                else if (f.number() - since > kHunt)
                {
                    next(f, "the player at " + where(player) + " was not hurt in " +
                                std::to_string(kHunt) + " frames\n" + trace);
                }
                return;
            case Phase::Done:
                return;
        }
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(faults, "");
    EXPECT_EQ(spot, std::size(kSpots)) << "the run ended before every spot was tried";
    if (!skipped.empty() && faults.empty())
    {
        GTEST_SKIP() << "listed gaps:\n" << skipped;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, HunterReach, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.family->name) + "_" + info.param.room;
                         });

}  // namespace hunter_reach_test
