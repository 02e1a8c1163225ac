// Momentum movement through the running game: friction, the split into axis moves, the refusal
// of an axis that would meet a wall (obj_wall and its children for walkers, obj_wall_unbreakable
// for flyers), and the bounce that turns the heading round.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace momentum_test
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

// Movers are code-less scenery types: nothing of their own runs while a test drives them.
constexpr Obj kMover = obj_sign_metal;
constexpr double kStartX = 200;
constexpr double kStartY = 200;
constexpr double kNear = 0.0001;

struct Wall
{
    Obj type;
    double x, y, w, h;
};

// A wall 5 pixels right of a mover at the start (its mask is 16 x 16 from there): a step of 10
// to the right would meet it.
constexpr Wall kWallRight{obj_wall, 221, 150, 32, 120};

// The fields set before the updates.
struct Start
{
    double speed, friction, angle;
};

// After the updates: the move from the start, and the fields.
struct End
{
    double dx, dy, speed, angle, xSpeed, ySpeed;
};

// How the updates run: the bounce argument, how many, against which walls, walking or flying.
struct Updates
{
    Value bounce;
    int count;
    std::vector<Wall> walls;
    bool fly = false;
};

struct MoveCase
{
    const char* name;
    Start start;
    Updates updates;
    End end;
};

End RunMove(const MoveCase& c)
{
    const Value mover = MakeBox(kMover, kStartX, kStartY);
    std::vector<Value> walls;
    for (const Wall& w : c.updates.walls)
    {
        walls.push_back(MakeBox(w.type, w.x, w.y, w.w, w.h));
    }
    CallAs(mover, "customSpeed_create"_v);
    CallAs(mover, "customSpeed_set"_v, c.start.speed, c.start.friction, c.start.angle);
    for (int i = 0; i < c.updates.count; ++i)
    {
        CallAs(mover, c.updates.fly ? "customSpeed_update_fly"_v : "customSpeed_update"_v,
               c.updates.bounce);
    }
    const End r{Num(mover, "x"_v) - kStartX,  Num(mover, "y"_v) - kStartY,
                Num(mover, "move_speed"_v),   Num(mover, "move_angle"_v),
                Num(mover, "move_x_speed"_v), Num(mover, "move_y_speed"_v)};
    Remove(mover);
    for (const Value& w : walls)
    {
        Remove(w);
    }
    return r;
}

// Runs every case in the first frame of one game and checks each.
void RunCases(const std::vector<MoveCase>& cases)
{
    std::vector<End> results;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            for (const MoveCase& c : cases)
            {
                results.push_back(RunMove(c));
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(results.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const End& want = cases[i].end;
        const End& got = results[i];
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(got.dx, want.dx, kNear);
        EXPECT_NEAR(got.dy, want.dy, kNear);
        EXPECT_NEAR(got.speed, want.speed, kNear);
        EXPECT_NEAR(got.angle, want.angle, kNear);
        EXPECT_NEAR(got.xSpeed, want.xSpeed, kNear);
        EXPECT_NEAR(got.ySpeed, want.ySpeed, kNear);
    }
}

// 10 * sin(45) and 10 * sin(30), as the runner's single-precision lengthdir gives them (to well
// within kNear).
const double k45 = 10 * std::sqrt(0.5);
const double k30 = 5;
// A speed of 10 after one bounce.
const double kB = 10 / 1.5;

TEST(Momentum, FrictionSplitAndWalls)
{
    const Value no = false;
    const Value yes = true;
    const Wall right = kWallRight;
    const Wall below{obj_wall, 150, 221, 120, 32};
    const Wall around{obj_wall, 190, 190, 40, 40};
    const std::vector<MoveCase> cases = {
        {"friction comes off before each move", {10, 1, 0}, {no, 3, {}}, {24, 0, 7, 0, 7, 0}},
        {"without friction the speed stays", {4, 0, 90}, {no, 5, {}}, {0, -20, 4, 90, 0, -4}},
        {"under the friction: moves back", {0.3, 0.5, 0}, {no, 1, {}}, {-.2, 0, -.2, 0, -.2, 0}},
        {"and the next update stops it", {0.3, 0.5, 0}, {no, 2, {}}, {-.2, 0, 0, 0, 0, 0}},
        {"a negative speed is 0 before a move", {-5, 0, 0}, {no, 1, {}}, {0, 0, 0, 0, 0, 0}},
        {"the speed decays to 0 and stays", {3, 1, 180}, {no, 5, {}}, {-3, 0, 0, 180, 0, 0}},
        {"a step into a wall is dropped whole", {10, 0, 0}, {no, 1, {right}}, {0, 0, 10, 0, 0, 0}},
        {"sliding along a wall", {10, 0, 315}, {no, 1, {right}}, {0, k45, 10, 315, 0, k45}},
        {"a wall below stops only y", {10, 0, 315}, {no, 1, {below}}, {k45, 0, 10, 315, k45, 0}},
        {"a bounce turns round, speed / 1.5", {10, 0, 0}, {yes, 1, {right}}, {0, 0, kB, 180, 0, 0}},
        {"glancing: straight back", {10, 0, 30}, {yes, 1, {right}}, {0, -k30, kB, 210, 0, -k30}},
        {"inside a wall: turns every update", {0, 0, 0}, {yes, 3, {around}}, {0, 0, 0, 540, 0, 0}},
    };
    RunCases(cases);
}

TEST(Momentum, OnlyABounceEqualToTrueTurns)
{
    struct Bounce
    {
        const char* name;
        Value bounce;
        bool turns;
    };
    const Bounce bounces[] = {
        {"true", true, true},
        {"1", 1, true},
        {"0", 0, false},
        {"false", false, false},
        {"undefined", undefined, false},
        {"0.5", 0.5, false},
    };
    std::vector<MoveCase> cases;
    for (const Bounce& b : bounces)
    {
        const End end = b.turns ? End{0, 0, kB, 180, 0, 0} : End{0, 0, 10, 0, 0, 0};
        cases.push_back({b.name, {10, 0, 0}, {b.bounce, 1, {kWallRight}}, end});
    }
    RunCases(cases);
}

TEST(Momentum, WalkersMeetEveryWallTypeFlyersOnlyUnbreakableWalls)
{
    struct WallType
    {
        const char* name;
        Obj type;
        bool stopsFlyers;
    };
    const WallType types[] = {
        {"obj_wall", obj_wall, false},
        {"obj_wall_unbreakable", obj_wall_unbreakable, true},
        {"obj_wall_breakable", obj_wall_breakable, false},
        {"obj_water_wall", obj_water_wall, false},
        {"obj_height_wall", obj_height_wall, false},
    };
    const Value no = false;
    std::vector<MoveCase> cases;
    std::vector<std::string> names;
    names.reserve(std::size(types) * 2);
    for (const WallType& t : types)
    {
        const Wall wall{t.type, kWallRight.x, kWallRight.y, kWallRight.w, kWallRight.h};
        const double flown = t.stopsFlyers ? 0 : 10;
        names.push_back(std::string("walk into ") + t.name);
        cases.push_back({names.back().c_str(), {10, 0, 0}, {no, 1, {wall}}, {0, 0, 10, 0, 0, 0}});
        names.push_back(std::string("fly into ") + t.name);
        const char* fly = names.back().c_str();
        cases.push_back({fly, {10, 0, 0}, {no, 1, {wall}, true}, {flown, 0, 10, 0, flown, 0}});
    }
    RunCases(cases);
}

TEST(Momentum, CreateZeroesTheFieldsAndSetStoresItsArguments)
{
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            const Value mover = MakeBox(kMover, kStartX, kStartY);
            for (const char* name :
                 {"move_x_speed", "move_y_speed", "move_speed", "move_friction", "move_angle"})
            {
                variable_instance_set(mover, name, 7);
            }
            CallAs(mover, "customSpeed_create"_v);
            std::string zeroes;
            for (const char* name :
                 {"move_x_speed", "move_y_speed", "move_speed", "move_friction", "move_angle"})
            {
                zeroes += variable_instance_get(mover, name).text() + " ";
            }
            seen.push_back(zeroes);
            // A missing argument stores undefined.
            CallAs(mover, "customSpeed_set"_v, 3);
            seen.push_back(of(mover)["move_speed"_v].get().text() + " " +
                           of(mover)["move_friction"_v].get().text() + " " +
                           of(mover)["move_angle"_v].get().text());
            Remove(mover);
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"0 0 0 0 0 ", "3 undefined undefined"};
    EXPECT_EQ(seen, expected);
}

}  // namespace momentum_test
