// Navigation grids, cell queries and route runs through the running game: the grids' sizes and
// the wall types that block each, their rebuild on request, the cell of a position, the free
// cell chosen beside a blocked goal, the state timer, and the route runs with their end reasons,
// tolerances and walking.
#include "Files/Code/RValue.h"
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace grid_path_test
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

// Creatures are code-less scenery types: nothing of their own runs while a test drives them.
constexpr Obj kCreature = obj_sign_metal;
constexpr double kCell = 64;

wadgen::GameRoom Room(const char* name, int32_t width, int32_t height)
{
    wadgen::GameRoom room;
    room.name = name;
    room.width = width;
    room.height = height;
    return room;
}

// The four grids, in the order of their globals.
std::vector<Var> Grids()
{
    return {"nomal_grid"_v, "unbreakable_grid"_v, "nomal_swim_grid"_v, "unbreakable_swim_grid"_v};
}

// The fixture's observer: the self of every callback.
Value Observer()
{
    return Inst(Context::self());
}

Value MakeGridManager()
{
    return instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
}

// A wall filling the middle of a cell (32 x 32 of its 64 x 64).
Value MakeWall(Obj type, int column, int row)
{
    return MakeBox(type, column * kCell + 16, row * kCell + 16, 32, 32);
}

bool Blocked(const Value& grid, int column, int row)
{
    return mp_grid_get_cell(grid, column, row) == Value(-1);
}

struct Cell
{
    int column, row;
};

// A grid of the test's own, 15 x 10 cells of 64 pixels, with the given cells blocked.
Value MakeGrid(const std::vector<Cell>& blocked)
{
    const Value grid = mp_grid_create(0, 0, 15, 10, kCell, kCell);
    for (const Cell& c : blocked)
    {
        mp_grid_add_rectangle(grid, c.column * kCell + 8, c.row * kCell + 8, c.column * kCell + 56,
                              c.row * kCell + 56);
    }
    return grid;
}

// The middle of a cell, in room pixels.
double Mid(int index)
{
    return index * kCell + 32;
}

void ExpectClean(const GameResult& result)
{
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
}

// ---- The grids ----------------------------------------------------------------------------------

TEST(NavigationGrids, CoverTheWholeCellsOfTheirRoom)
{
    struct Case
    {
        const char* room;
        int32_t width, height;
        int across, down;
    };
    const Case cases[] = {
        {"room_grid_a", 1000, 700, 15, 10},
        {"room_grid_b", 1920, 1080, 30, 16},
        {"room_grid_c", 64, 127, 1, 1},
    };
    struct Seen
    {
        double width = 0;
        bool lastCellFree[4] = {};
        bool pastRightBlocked[4] = {};
        bool pastBottomBlocked[4] = {};
        bool lastPixelFree = false, firstPixelRightOutside = false, firstPixelBelowOutside = false;
        std::vector<double> ids;
        bool earlierGridKept = false;
    };
    std::vector<Seen> seen(std::size(cases));

    GameRun run;
    run.room(Room(cases[0].room, cases[0].width, cases[0].height));
    for (size_t i = 1; i < std::size(cases); ++i)
    {
        run.addRoom(Room(cases[i].room, cases[i].width, cases[i].height));
    }
    run.frames(static_cast<int>(std::size(cases)) * 2);
    size_t at = 0;
    run.every(
        [&](Frame&) {
            // Each room's first frame: build, read, and go on to the next room.
            if (at >= std::size(cases) ||
                !(Inst(Context::self())["room_width"_v] == Value(cases[at].width)))
            {
                return;
            }
            const Case& c = cases[at];
            Seen& s = seen[at];
            s.width = cases[at].width;
            if (at > 0)
            {
                // Until this room's manager runs, the globals name the last room's grids.
                const Case& before = cases[at - 1];
                s.earlierGridKept =
                    !Blocked(global["nomal_grid"_v], before.across - 1, before.down - 1) &&
                    Blocked(global["nomal_grid"_v], before.across, 0);
            }
            MakeGridManager();
            const std::vector<Var> grids = Grids();
            for (int g = 0; g < 4; ++g)
            {
                const Value grid = global[grids[g]];
                s.ids.push_back(grid.real());
                s.lastCellFree[g] = !Blocked(grid, c.across - 1, c.down - 1);
                s.pastRightBlocked[g] = Blocked(grid, c.across, c.down - 1);
                s.pastBottomBlocked[g] = Blocked(grid, c.across - 1, c.down);
            }
            const Value walk = global["nomal_grid"_v];
            const double right = c.across * kCell;
            const double bottom = c.down * kCell;
            s.lastPixelFree =
                CallAs(Observer(), "check_cell"_v, right - 1, bottom - 1, walk).truthy();
            s.firstPixelRightOutside = !CallAs(Observer(), "check_cell"_v, right, 0, walk).truthy();
            s.firstPixelBelowOutside =
                !CallAs(Observer(), "check_cell"_v, 0, bottom, walk).truthy();
            ++at;
            if (at < std::size(cases))
            {
                room_goto(asset_get_index(cases[at].room));
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ExpectClean(result);
    ASSERT_EQ(at, std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].room);
        const Seen& s = seen[i];
        for (int g = 0; g < 4; ++g)
        {
            SCOPED_TRACE(g);
            EXPECT_TRUE(s.lastCellFree[g]);
            EXPECT_TRUE(s.pastRightBlocked[g]);
            EXPECT_TRUE(s.pastBottomBlocked[g]);
        }
        EXPECT_TRUE(s.lastPixelFree);
        EXPECT_TRUE(s.firstPixelRightOutside);
        EXPECT_TRUE(s.firstPixelBelowOutside);
        if (i > 0)
        {
            EXPECT_TRUE(s.earlierGridKept);
            // The earlier room's grids were released: this room's take their places.
            EXPECT_EQ(s.ids, seen[0].ids);
        }
    }
}

TEST(NavigationGrids, EachIsBlockedByItsWallTypesAndTheirChildren)
{
    struct Case
    {
        const char* name;
        Obj type;
        bool blocks[4];  // nomal, unbreakable, nomal swim, unbreakable swim
    };
    const Case cases[] = {
        {"obj_wall", obj_wall, {true, false, false, false}},
        {"obj_wall_unbreakable", obj_wall_unbreakable, {true, true, true, true}},
        {"obj_wall_breakable", obj_wall_breakable, {true, false, true, false}},
        {"obj_water_wall", obj_water_wall, {true, true, false, false}},
        {"obj_height_wall", obj_height_wall, {true, true, true, true}},
        {"a child of obj_wall_breakable", obj_woodWall_horizontal, {true, false, true, false}},
        {"no wall", obj_chain_anchor, {false, false, false, false}},
    };
    std::vector<std::vector<bool>> seen;
    bool freeAround = true;
    GameRun run;
    run.room(Room("room_grid_walls", 1000, 700));
    run.at(
        1,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                MakeWall(cases[i].type, static_cast<int>(2 * i), 3);
            }
            MakeGridManager();
            const std::vector<Var> grids = Grids();
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                std::vector<bool> row;
                for (const Var g : grids)
                {
                    row.push_back(Blocked(global[g], static_cast<int>(2 * i), 3));
                    // The cells beside a wall stay free.
                    freeAround = freeAround && !Blocked(global[g], static_cast<int>(2 * i), 2) &&
                                 !Blocked(global[g], static_cast<int>(2 * i) + 1, 3);
                }
                seen.push_back(row);
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    ASSERT_EQ(seen.size(), std::size(cases));
    EXPECT_TRUE(freeAround);
    const char* names[] = {"nomal_grid", "unbreakable_grid", "nomal_swim_grid",
                           "unbreakable_swim_grid"};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        for (int g = 0; g < 4; ++g)
        {
            SCOPED_TRACE(names[g]);
            EXPECT_EQ(seen[i][g], cases[i].blocks[g]);
        }
    }
}

TEST(NavigationGrids, RebuildAtTheEndStepOnlyWhenRequested)
{
    // Frame by frame a new wall goes up in its own cell and the request is set to a value; after
    // the frame's End Step the wall is in the grids only when the value counts as a request.
    struct Case
    {
        const char* name;
        Value request;
        bool rebuilt;
    };
    const Case cases[] = {
        {"false", Value(false), false},  {"true", Value(true), true},
        {"0", Value(0), false},          {"1", Value(1), true},
        {"undefined", undefined, false}, {"true twice", Value(true), true},
    };
    const int kFirst = 2;  // the frame of the first case
    struct Seen
    {
        bool inGrid = false, swimInGrid = false, flagCleared = false;
    };
    std::vector<Seen> seen(std::size(cases));
    std::vector<double> ids, idsAfter;
    bool sizeKept = false;
    GameRun run;
    run.room(Room("room_grid_rebuild", 1000, 700));
    run.frames(kFirst + static_cast<int>(std::size(cases)));
    run.at(
        1,
        [&](Frame&) {
            MakeGridManager();
            for (const Var g : Grids())
            {
                ids.push_back(global[g].get().real());
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const int i = f.number() - kFirst;
            if (i < 0 || i >= static_cast<int>(std::size(cases)))
            {
                return;
            }
            MakeWall(obj_wall_unbreakable, i, 4);
            global["do_grid_update"_v] = cases[i].request;
            if (std::string(cases[i].name) == "true twice")
            {
                global["do_grid_update"_v] = true;
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const int i = f.number() - kFirst;
            if (i < 0 || i >= static_cast<int>(std::size(cases)))
            {
                return;
            }
            seen[i].inGrid = Blocked(global["nomal_grid"_v], i, 4);
            seen[i].swimInGrid = Blocked(global["unbreakable_swim_grid"_v], i, 4);
            seen[i].flagCleared = global["do_grid_update"_v] == Value(false);
            if (i + 1 == static_cast<int>(std::size(cases)))
            {
                for (const Var g : Grids())
                {
                    idsAfter.push_back(global[g].get().real());
                }
                sizeKept = !Blocked(global["nomal_grid"_v], 14, 9) &&
                           Blocked(global["nomal_grid"_v], 15, 9);
            }
        },
        When::DrawGuiEnd);
    ExpectClean(run.start());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].inGrid, cases[i].rebuilt);
        EXPECT_EQ(seen[i].swimInGrid, cases[i].rebuilt);
        if (cases[i].rebuilt)
        {
            EXPECT_TRUE(seen[i].flagCleared);
        }
    }
    // Rebuilt in place.
    EXPECT_EQ(idsAfter, ids);
    EXPECT_TRUE(sizeKept);
}

TEST(NavigationGrids, ARebuildDropsDestroyedWallsAndCellEditsOnce)
{
    // Frame 1: walls and the grids, and a door's edit (a blocked cell of its own) after the End
    // Step. Frame 2: two walls are destroyed and the request raised, as their Destroy events do;
    // frame 3 raises nothing, so a door edit made after frame 2's rebuild survives it.
    bool before[2] = {}, after[2] = {}, keptWall = false;
    bool doorBefore = false, doorAfterRebuild = true, secondDoorKept = false;
    Value breakable, unbreakable;
    GameRun run;
    run.room(Room("room_grid_destroy", 1000, 700)).frames(3);
    run.at(
        1,
        [&](Frame&) {
            breakable = MakeWall(obj_wall_breakable, 2, 2);
            unbreakable = MakeWall(obj_wall_unbreakable, 4, 2);
            MakeWall(obj_wall_unbreakable, 6, 2);
            MakeGridManager();
            before[0] = Blocked(global["nomal_swim_grid"_v], 2, 2);
            before[1] = Blocked(global["unbreakable_grid"_v], 4, 2);
        },
        When::BeginStep);
    run.at(
        1,
        [&](Frame&) {
            mp_grid_add_rectangle(global["nomal_grid"_v], 8 * kCell + 8, 8, 8 * kCell + 56, 56);
            doorBefore = Blocked(global["nomal_grid"_v], 8, 0);
        },
        When::DrawGuiEnd);
    run.at(
        2,
        [&](Frame&) {
            instance_destroy(breakable);
            global["do_grid_update"_v] = true;
            instance_destroy(unbreakable);
            global["do_grid_update"_v] = true;
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            after[0] = Blocked(global["nomal_swim_grid"_v], 2, 2);
            after[1] = Blocked(global["unbreakable_grid"_v], 4, 2);
            keptWall = Blocked(global["unbreakable_grid"_v], 6, 2);
            doorAfterRebuild = Blocked(global["nomal_grid"_v], 8, 0);
            mp_grid_add_rectangle(global["nomal_grid"_v], 8 * kCell + 8, 8, 8 * kCell + 56, 56);
        },
        When::DrawGuiEnd);
    run.at(
        3, [&](Frame&) { secondDoorKept = Blocked(global["nomal_grid"_v], 8, 0); },
        When::DrawGuiEnd);
    ExpectClean(run.start());
    EXPECT_TRUE(before[0]);
    EXPECT_TRUE(before[1]);
    EXPECT_FALSE(after[0]);
    EXPECT_FALSE(after[1]);
    EXPECT_TRUE(keptWall);
    EXPECT_TRUE(doorBefore);
    EXPECT_FALSE(doorAfterRebuild);
    EXPECT_TRUE(secondDoorKept);
}

// ---- Cell queries -------------------------------------------------------------------------------

TEST(CellQueries, CheckCellTruncatesTowardZeroAndReadsOutsideAsBlocked)
{
    // The grids of a 1000 x 700 room (15 x 10 cells) with obj_wall in cell (1, 1).
    struct Case
    {
        double x, y;
        bool free;
    };
    const Case cases[] = {
        {-10, 100, true},  // column 0, not -1
        {-63.9, 100, true},    {-64, 100, false},  {63.9, 100, true},    {64, 100, false},
        {127.9, 127.9, false}, {128, 127.9, true}, {959.9, 639.9, true}, {960, 100, false},
        {100, 640, false},     {1000, 100, false},
    };
    std::vector<Value> seen;
    std::vector<Value> noGrid;
    GameRun run;
    run.room(Room("room_grid_cells", 1000, 700));
    run.at(
        1,
        [&](Frame&) {
            MakeWall(obj_wall, 1, 1);
            MakeGridManager();
            const Value me = Observer();
            for (const Case& c : cases)
            {
                seen.push_back(CallAs(me, "check_cell"_v, c.x, c.y, global["nomal_grid"_v]));
            }
            // Grids that do not exist, and values that are no grid.
            for (const Value& grid : {Value(99), Value(-1), undefined, Value("grid")})
            {
                noGrid.push_back(CallAs(me, "check_cell"_v, 100, 100, grid));
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << cases[i].x << ", " << cases[i].y);
        EXPECT_EQ(seen[i].kind(), runner::kKindBool);
        EXPECT_EQ(seen[i].truthy(), cases[i].free);
    }
    for (const Value& v : noGrid)
    {
        EXPECT_EQ(v.kind(), runner::kKindBool);
        EXPECT_FALSE(v.truthy());
    }
}

TEST(CellQueries, FreeCellBesideAGoalIsLeftThenUpThenItselfThenDownThenRight)
{
    // Around the goal's cell (5, 5), the cells of the five that are blocked; the caller's target
    // starts at (777, 888).
    const Cell left{4, 5}, up{5, 4}, self{5, 5}, down{5, 6}, right{6, 5};
    struct Case
    {
        const char* name;
        double x, y;
        std::vector<Cell> blocked;
        double targetX, targetY;
    };
    const Case cases[] = {
        {"left and right free: left", Mid(5), Mid(5), {self}, 256, 320},
        {"left blocked: up", Mid(5), Mid(5), {left, self}, 320, 256},
        {"only the cell itself", Mid(5), Mid(5), {left, up, down, right}, 320, 320},
        {"then down", Mid(5), Mid(5), {left, up, self}, 320, 384},
        {"then right", Mid(5), Mid(5), {left, up, self, down}, 384, 320},
        {"all five blocked: unchanged", Mid(5), Mid(5), {left, up, self, down, right}, 777, 888},
        {"a cell's last pixel", 383, 383, {self}, 256, 320},
        // Column 0: the left neighbour is outside the grid; x -10 is still column 0.
        {"outside is not taken", -10, Mid(5), {{0, 5}, {0, 4}, {0, 6}}, 64, 320},
        {"at the bottom edge", Mid(5), Mid(9), {{4, 9}, {5, 8}, {5, 9}}, 384, 576},
    };
    struct Seen
    {
        double x, y;
        bool targetFree;
    };
    std::vector<Seen> seen;
    GameRun run;
    run.room(Room("room_grid_free", 1000, 700));
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value grid = MakeGrid(c.blocked);
                const Value creature = MakeBox(kCreature, 100, 100);
                of(creature)["target_x"_v] = 777;
                of(creature)["target_y"_v] = 888;
                const Value result = CallAs(creature, "check_freeCell_on_path"_v, c.x, c.y, grid);
                const Value tx = of(creature)["target_x"_v];
                const Value ty = of(creature)["target_y"_v];
                seen.push_back({tx.real(), ty.real(),
                                result.isUndefined() &&
                                    CallAs(creature, "check_cell"_v, tx, ty, grid).truthy()});
                Remove(creature);
                mp_grid_destroy(grid);
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].x, cases[i].targetX);
        EXPECT_EQ(seen[i].y, cases[i].targetY);
        // A cell found this way tests free at its top-left corner.
        if (cases[i].targetX != 777)
        {
            EXPECT_TRUE(seen[i].targetFree);
        }
    }
}

TEST(CellQueries, RectangleOfACopiedGridIsEmptyWithoutABlockedCell)
{
    struct Case
    {
        const char* name;
        double x1, y1, x2, y2;
        double empty;
    };
    // Cell (5, 5) is blocked.
    const Case cases[] = {
        {"around the blocked cell", 200, 200, 400, 400, 0},
        {"corners swapped", 400, 400, 200, 200, 0},
        {"the blocked cell alone", 330, 330, 350, 350, 0},
        {"beside it", 0, 0, 319, 639, 1},
        {"cells truncated toward zero", -63, -63, 319.9, 319.9, 1},
        {"clipped to the copy", 400, 400, 5000, 5000, 1},
    };
    std::vector<Value> seen;
    GameRun run;
    run.room(Room("room_grid_rect", 1000, 700));
    run.at(
        1,
        [&](Frame&) {
            const Value grid = MakeGrid({{5, 5}});
            const Value copy = ds_grid_create(15, 10);
            mp_grid_to_ds_grid(grid, copy);
            const Value me = Observer();
            for (const Case& c : cases)
            {
                seen.push_back(
                    CallAs(me, "check_cell_ractangle_empty"_v, c.x1, c.y1, c.x2, c.y2, copy));
            }
            ds_grid_destroy(copy);
            mp_grid_destroy(grid);
        },
        When::BeginStep);
    ExpectClean(run.start());
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(seen[i].isReal());
        EXPECT_EQ(seen[i].real(), cases[i].empty);
    }
}

TEST(StateTimer, AdvancesUnlessTheRunIsFalse)
{
    struct Case
    {
        const char* name;
        bool hasTimer;
        Value run;
        bool passRun;
        double timer;
    };
    const Case cases[] = {
        {"no argument advances", true, undefined, false, 6},
        {"undefined advances", true, undefined, true, 6},
        {"true advances", true, Value(true), true, 6},
        {"1 advances", true, Value(1), true, 6},
        {"false restarts", true, Value(false), true, 0},
        {"0 restarts like false", true, Value(0), true, 0},
        {"a missing timer advances to 1", false, Value(true), true, 1},
        {"a missing timer restarts at 0", false, Value(false), true, 0},
    };
    std::vector<double> seen;
    std::vector<bool> undefinedResult;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value creature = MakeBox(kCreature, 100, 100);
                if (c.hasTimer)
                {
                    of(creature)["state_timer"_v] = 5;
                }
                const Value result = c.passRun ? CallAs(creature, "timer_reset"_v, c.run)
                                               : CallAs(creature, "timer_reset"_v);
                undefinedResult.push_back(result.isUndefined());
                seen.push_back(Num(creature, "state_timer"_v));
                Remove(creature);
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i], cases[i].timer);
        EXPECT_TRUE(undefinedResult[i]);
    }
}

// ---- Route runs ---------------------------------------------------------------------------------

// One call of a route run by a creature standing at (x, y), on a grid of the test's own with
// some cells blocked. The creature's target starts at the goal (callers pass their target as the
// goal), `state_attack_check` at -1 and `path_break_reason` at "noone".
struct Call
{
    double x, y, goalX, goalY;
    double timer = 0;  // the creature's state_timer before the call; NaN: none
    Value toleranceX{}, toleranceY{}, stop{};
};

// What the call leaves: its result, the creature's fields, and whether it follows a path.
struct Outcome
{
    bool running = false;
    const char* reason = "";
    double attack = -1;
    double timer = 0;
    bool following = false;
    double targetX = NAN, targetY = NAN;  // NaN: the goal
};

struct RunCase
{
    const char* name;
    std::vector<Cell> blocked;
    Call call;
    Outcome out;
};

struct RunSeen
{
    bool running = false;
    std::string reason;
    double attack = 0, timer = 0, targetX = 0, targetY = 0;
    bool following = false;
};

constexpr double kNone = NAN;

std::vector<RunSeen> RunCalls(const std::vector<RunCase>& cases, Var script)
{
    std::vector<RunSeen> seen;
    GameRun run;
    run.room(Room("room_grid_run", 1000, 700));
    run.at(
        1,
        [&](Frame&) {
            for (const RunCase& rc : cases)
            {
                const Call& c = rc.call;
                const Value grid = MakeGrid(rc.blocked);
                const Value creature = MakeBox(kCreature, c.x, c.y);
                of(creature)["target_x"_v] = c.goalX;
                of(creature)["target_y"_v] = c.goalY;
                of(creature)["state_attack_check"_v] = -1;
                of(creature)["path_break_reason"_v] = "noone";
                if (!std::isnan(c.timer))
                {
                    of(creature)["state_timer"_v] = c.timer;
                }
                const Value result = CallAs(creature, script, c.x, c.y, c.goalX, c.goalY, noone,
                                            grid, 4, c.toleranceX, c.toleranceY, c.stop);
                RunSeen s;
                s.running = result.truthy();
                s.reason = of(creature)["path_break_reason"_v].get().text();
                s.attack = Num(creature, "state_attack_check"_v);
                s.timer = Num(creature, "state_timer"_v);
                s.targetX = Num(creature, "target_x"_v);
                s.targetY = Num(creature, "target_y"_v);
                s.following = Num(creature, "path_index"_v) >= 0;
                seen.push_back(s);
                Remove(creature);
                mp_grid_destroy(grid);
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    return seen;
}

void ExpectRunCases(const std::vector<RunCase>& cases, Var script)
{
    const std::vector<RunSeen> seen = RunCalls(cases, script);
    ASSERT_EQ(seen.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const RunCase& c = cases[i];
        const Outcome& o = c.out;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen[i].running, o.running);
        EXPECT_EQ(seen[i].reason, o.reason);
        EXPECT_EQ(seen[i].attack, o.attack);
        EXPECT_EQ(seen[i].timer, o.timer);
        EXPECT_EQ(seen[i].following, o.following);
        EXPECT_EQ(seen[i].targetX, std::isnan(o.targetX) ? c.call.goalX : o.targetX);
        EXPECT_EQ(seen[i].targetY, std::isnan(o.targetY) ? c.call.goalY : o.targetY);
    }
}

// The goal cell (8, 5) and its four sides; with the start's cell (1, 1) too.
const std::vector<Cell> kGoalWalled = {{8, 5}, {7, 5}, {8, 4}, {8, 6}, {9, 5}};
const std::vector<Cell> kAllWalled = {{8, 5}, {7, 5}, {8, 4}, {8, 6}, {9, 5}, {1, 1}};

// Everything blocked but cells (5, 5) and (6, 6), which touch only at a corner whose two sides
// are blocked: there is no route between them.
std::vector<Cell> CornerOnly()
{
    std::vector<Cell> cells;
    for (int c = 0; c < 15; ++c)
    {
        for (int r = 0; r < 10; ++r)
        {
            if (!((c == 5 && r == 5) || (c == 6 && r == 6)))
            {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

TEST(PathRun, EndReasonsAndTheirPrecedence)
{
    const double gx = Mid(8), gy = Mid(5);
    const Value u = undefined;
    const std::vector<RunCase> cases = {
        // Tolerances: strictly less than 20 on both axes by default.
        {"15 left and 10 above: on target", {}, {285, 290, 300, 300}, {false, "on_target", 1}},
        {"20 left: running", {}, {280, 290, 300, 300}, {true, "p_created", -1, 1, true}},
        {"20 above: running", {}, {285, 280, 300, 300}, {true, "p_created", -1, 1, true}},
        {"20 right: running", {}, {320, 290, 300, 300}, {true, "p_created", -1, 1, true}},
        {"x tolerance 6", {}, {290, 300, 300, 300, 0, 6, 400}, {true, "p_created", -1, 1, true}},
        {"y tolerance 400", {}, {300, 100, 300, 450, 0, 6, 400}, {false, "on_target", 1}},
        {"undefined tolerances are 20", {}, {290, 300, 300, 300, 0, u, u}, {false, "on_target", 1}},
        {"the timer counts the steps", {}, {100, 100, gx, gy, 7}, {true, "p_created", -1, 8, true}},
        {"a missing timer starts at 0",
         {},
         {100, 100, gx, gy, kNone},
         {true, "p_created", -1, 1, true}},
        // Stop ends the run after the tests (none holds here) and the creature stops.
        {"stop", {}, {100, 100, gx, gy, 0, u, u, true}, {false, "p_created", -1, 0}},
        {"stop false", {}, {100, 100, gx, gy, 0, u, u, false}, {true, "p_created", -1, 1, true}},
        // A blocked goal moves to the free cell beside it (here the left one), which the creature
        // is aimed at; the plan toward the blocked goal failed, so it stands this step.
        {"goal blocked, its left side free",
         {{8, 5}},
         {100, 100, gx, gy},
         {true, "p_created", -1, 1, false, 448, 320}},
        {"goal and its sides blocked", kGoalWalled, {100, 100, gx, gy}, {false, "no_t_cell", 0}},
        {"start blocked", {{1, 1}}, {100, 100, gx, gy}, {false, "no_s_cell", 0}},
        {"start blocked wins over goal blocked",
         kAllWalled,
         {100, 100, gx, gy},
         {false, "no_s_cell", 0}},
        // On call 3 and later a route not found ends the run, over a goal within tolerance.
        {"no route on call 3 wins over on target",
         CornerOnly(),
         {380, 380, 390, 390, 2},
         {false, "closed", 0}},
        {"no route on call 2 goes on",
         CornerOnly(),
         {330, 330, 400, 400, 1},
         {true, "p_created", -1, 2}},
        // A negative timer holds the planning back: there is no path, the run ends at once with
        // its reason untouched, and the timer restarts.
        {"negative timer", {}, {100, 100, gx, gy, -1}, {false, "noone", -1, 0}},
    };
    ExpectRunCases(cases, "globalState_path_run"_v);
}

TEST(PathRun, ChaseUsesTwentyPixelsAndLeavesTheAttackFlag)
{
    const double gx = Mid(8), gy = Mid(5);
    const Value u = undefined;
    const std::vector<RunCase> cases = {
        {"15 left and 10 above: on target", {}, {285, 290, 300, 300}, {false, "on_target", -1}},
        {"20 left: running", {}, {280, 290, 300, 300}, {true, "p_created", -1, 1, true}},
        // Tolerances and stop are not its arguments.
        {"no tolerances of its own",
         {},
         {280, 290, 300, 300, 0, 1000, 1000},
         {true, "p_created", -1, 1, true}},
        {"no stop", {}, {100, 100, gx, gy, 0, u, u, true}, {true, "p_created", -1, 1, true}},
        {"goal and its sides blocked", kGoalWalled, {100, 100, gx, gy}, {false, "no_t_cell", -1}},
        {"start blocked", {{1, 1}}, {100, 100, gx, gy}, {false, "no_s_cell", -1}},
        {"no route on call 3", CornerOnly(), {380, 380, 390, 390, 2}, {false, "closed", -1}},
    };
    ExpectRunCases(cases, "globalState_path_chase"_v);
}

TEST(PathRun, AReaimedGoalIsPlannedToOnTheNextCall)
{
    // The goal's cell is blocked: the first call aims the creature at the cell's left side and
    // stands; the second, toward its target, finds a route and walks.
    bool following[2] = {true, false};
    bool running[2] = {};
    double targetX = 0, targetY = 0;
    Value grid, creature;
    GameRun run;
    run.room(Room("room_grid_reaim", 1000, 700)).frames(2);
    run.every(
        [&](Frame& f) {
            if (f.number() == 1)
            {
                grid = MakeGrid({{8, 5}});
                creature = MakeBox(kCreature, 100, 100);
                of(creature)["target_x"_v] = Mid(8);
                of(creature)["target_y"_v] = Mid(5);
            }
            const int i = f.number() - 1;
            running[i] =
                CallAs(creature, "globalState_path_run"_v, of(creature)["x"_v], of(creature)["y"_v],
                       of(creature)["target_x"_v], of(creature)["target_y"_v], noone, grid, 4)
                    .truthy();
            following[i] = Num(creature, "path_index"_v) >= 0;
            if (i == 0)
            {
                targetX = Num(creature, "target_x"_v);
                targetY = Num(creature, "target_y"_v);
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    EXPECT_TRUE(running[0]);
    EXPECT_FALSE(following[0]);
    EXPECT_EQ(targetX, 448);
    EXPECT_EQ(targetY, 320);
    EXPECT_TRUE(running[1]);
    EXPECT_TRUE(following[1]);
}

TEST(PathRun, NoRouteEndsTheRunOnItsThirdCall)
{
    // Start and goal in free cells, the goal walled in by a ring of cells: each call's plan
    // fails, the creature stands, and the third call ends the run.
    std::vector<Cell> ring;
    for (int c = 9; c <= 11; ++c)
    {
        for (int r = 3; r <= 5; ++r)
        {
            if (!(c == 10 && r == 4))
            {
                ring.push_back({c, r});
            }
        }
    }
    const Var scripts[] = {"globalState_path_run"_v, "globalState_path_chase"_v};
    struct Call
    {
        bool running;
        std::string reason;
        double timer, x, y, pathIndex;
    };
    std::vector<Call> calls[2];
    Value grid;
    Value creatures[2];
    GameRun run;
    run.room(Room("room_grid_closed", 1000, 700)).frames(3);
    run.every(
        [&](Frame& f) {
            if (f.number() == 1)
            {
                grid = MakeGrid(ring);
                creatures[0] = MakeBox(kCreature, 100, 100);
                creatures[1] = MakeBox(kCreature, 100, 300);
            }
            for (int k = 0; k < 2; ++k)
            {
                const Value c = creatures[k];
                const Value result = CallAs(c, scripts[k], of(c)["x"_v], of(c)["y"_v], Mid(10),
                                            Mid(4), noone, grid, 4);
                calls[k].push_back({result.truthy(), of(c)["path_break_reason"_v].get().text(),
                                    Num(c, "state_timer"_v), Num(c, "x"_v), Num(c, "y"_v),
                                    Num(c, "path_index"_v)});
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k == 0 ? "globalState_path_run" : "globalState_path_chase");
        ASSERT_EQ(calls[k].size(), 3u);
        const double y = k == 0 ? 100 : 300;
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(calls[k][i].running, i < 2);
            EXPECT_EQ(calls[k][i].reason, i < 2 ? "p_created" : "closed");
            EXPECT_EQ(calls[k][i].timer, i < 2 ? i + 1 : 0);
            EXPECT_EQ(calls[k][i].x, 100);
            EXPECT_EQ(calls[k][i].y, y);
            EXPECT_EQ(calls[k][i].pathIndex, -1);
        }
    }
}

TEST(PathRun, WalksAroundWallsToItsGoalWithoutGatheringPaths)
{
    // A creature walks at 8 pixels a step on the walking grid, around an obj_wall column that
    // stands between it and its goal, calling the run once per step; then a second creature
    // walks back. Paths made meanwhile are counted by the id a new path gets (ids are never
    // reused).
    constexpr double kSpeed = 8;
    const double startX = Mid(1), startY = Mid(4);
    const double goalX = Mid(9), goalY = Mid(4);
    struct Walker
    {
        Value id;
        std::vector<double> xs, ys;
        std::vector<bool> running;
        bool enteredWall = false;
        std::string reason;
        double attack = -1;
        int steps = 0;
    };
    Walker walkers[2];
    double firstPath = -1, lastPath = -1;
    double pathIndexAfter = 0, xAfter = 0, yAfter = 0;
    int stage = 0;  // 0 first walker, 1 second, 2 done
    int pause = 0;
    GameRun run;
    run.room(Room("room_grid_walk", 1000, 700)).frames(400);
    run.every(
        [&](Frame& f) {
            if (f.number() == 1)
            {
                for (int r = 1; r <= 6; ++r)
                {
                    MakeWall(obj_wall, 5, r);
                }
                MakeGridManager();
                walkers[0].id = MakeBox(kCreature, startX, startY);
                walkers[1].id = MakeBox(kCreature, goalX, goalY);
                const Value p = path_add();
                firstPath = p.real();
                path_delete(p);
            }
            if (stage >= 2)
            {
                if (pause++ == 1)
                {
                    pathIndexAfter = Num(walkers[1].id, "path_index"_v);
                    xAfter = Num(walkers[1].id, "x"_v);
                    yAfter = Num(walkers[1].id, "y"_v);
                    const Value p = path_add();
                    lastPath = p.real();
                    f.end();
                }
                return;
            }
            Walker& w = walkers[stage];
            const Value c = w.id;
            const double tx = stage == 0 ? goalX : startX;
            const double ty = stage == 0 ? goalY : startY;
            const Value grid = global["nomal_grid"_v];
            w.xs.push_back(Num(c, "x"_v));
            w.ys.push_back(Num(c, "y"_v));
            if (!CallAs(c, "check_cell"_v, of(c)["x"_v], of(c)["y"_v], grid).truthy())
            {
                w.enteredWall = true;
            }
            const Value result = CallAs(c, "globalState_path_run"_v, of(c)["x"_v], of(c)["y"_v], tx,
                                        ty, noone, grid, kSpeed);
            w.running.push_back(result.truthy());
            ++w.steps;
            if (!result.truthy() || w.steps > 300)
            {
                w.reason = of(c)["path_break_reason"_v].get().text();
                w.attack = Num(c, "state_attack_check"_v);
                ++stage;
            }
        },
        When::BeginStep);
    ExpectClean(run.start());
    ASSERT_EQ(stage, 2);
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        const Walker& w = walkers[k];
        EXPECT_EQ(w.reason, "on_target");
        EXPECT_EQ(w.attack, 1);
        EXPECT_FALSE(w.enteredWall);
        // Around the column: more than the straight 512 pixels, and not much more than the way
        // down past the wall's end and back up.
        EXPECT_GT(w.steps, 512 / kSpeed);
        EXPECT_LT(w.steps, 1100 / kSpeed);
        ASSERT_GE(w.xs.size(), 2u);
        // One step of the path: 8 pixels from where the run started.
        EXPECT_NEAR(std::hypot(w.xs[1] - w.xs[0], w.ys[1] - w.ys[0]), kSpeed, 0.5);
        for (size_t i = 0; i + 1 < w.running.size(); ++i)
        {
            EXPECT_TRUE(w.running[i]);
        }
    }
    // The last call placed the creature on its plan's first point, where it stood (to the
    // path's float precision), and the end of the run stopped it there.
    EXPECT_EQ(pathIndexAfter, -1);
    EXPECT_FLOAT_EQ(xAfter, walkers[1].xs.back());
    EXPECT_FLOAT_EQ(yAfter, walkers[1].ys.back());
    // Two runs of dozens of steps each made no more than a path or two.
    EXPECT_LE(lastPath - firstPath, 3);
}

TEST(PathRun, ARoomWithoutAGridManagerFindsNoCell)
{
    // No room of this game has built grids yet: the grid globals name no grid, every cell reads
    // blocked and a run ends at once; the game goes on.
    bool cellFree = true, running = true;
    std::string reason;
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            const Value creature = MakeBox(kCreature, 100, 100);
            of(creature)["target_x"_v] = 300;
            of(creature)["target_y"_v] = 300;
            cellFree = CallAs(creature, "check_cell"_v, 100, 100, global["nomal_grid"_v]).truthy();
            CallAs(creature, "check_freeCell_on_path"_v, 300, 300, global["unbreakable_grid"_v]);
            running = CallAs(creature, "globalState_path_run"_v, 100, 100, 300, 300, noone,
                             global["nomal_swim_grid"_v], 4)
                          .truthy();
            reason = of(creature)["path_break_reason"_v].get().text();
        },
        When::BeginStep);
    const GameResult result = run.start();
    ExpectClean(result);
    EXPECT_EQ(result.frames, 2);
    EXPECT_FALSE(cellFree);
    EXPECT_FALSE(running);
    EXPECT_EQ(reason, "no_s_cell");
}

}  // namespace grid_path_test
