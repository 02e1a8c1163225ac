/*
 * Calls the mp_ built-ins by name with real arguments and checks the returned value, the error
 * text and the state left in the instance, path or grid. The fixture fills the built-in table and
 * sets up a mover and a solid wall object before a test places its instances. Grids, paths and
 * potential settings outlive a single call, so the fixture resets them between tests, and the
 * tests rely on that when they use literal indices such as grid 0.
 */
#include "CollisionFixture.h"
#include "Support/BuiltinCall.h"

#include "Files/Function/Function_Game.h"

#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Step.h"
#include "Files/Path/PathTable.h"

#include <string>
#include <vector>

namespace runner::test::motion_planning_test
{
namespace
{

// A mover (object 0, 10 x 10) and solid walls (object 1) with the motion-planning built-ins.
class MotionPlanningWorld : public CollisionWorld
{
protected:
    void SetUp() override
    {
        CollisionWorld::SetUp();
        FreeBuiltinFunctions();
        InitGameFunctions();
        AddBody(0, AddSprite(10, 10));
        // Sprite -1 leaves the object without a mask of its own; Wall() gives each instance one.
        // It is solid because the step and path calls pass 0 as their last argument, which makes
        // them avoid solid instances only.
        AddBody(1, -1, true);
        Prepare();
        // The path table has to start empty: one test counts on index 3 naming no path.
        Path_FreeAll();
    }

    void TearDown() override
    {
        FreeBuiltinFunctions();
        MotionGrid_FreeAll();
        Path_Free();
        // The settings are shared by all tests, and one test lowers them to 1. The blocked
        // potential step expects a turn of 30, so the usual values must be back before another
        // test runs.
        MotionPotential_Settings(30, 10, 3, true);
        CollisionWorld::TearDown();
    }

    CInstance* Wall(float x, float y, int32_t w, int32_t h)
    {
        CInstance* wall = Make(1, x, y);
        wall->maskIndex = AddSprite(w, h);
        // The mask is assigned after the instance was made, so its box must be marked stale or the
        // wall could still collide with its earlier size.
        wall->instanceFlags |= kInstanceBoxDirty;
        wall->MarkCollisionDirty();
        return wall;
    }

    // Calls the built-in with self; the error it raised, "" when none.
    static std::string Call(const char* name, CInstance* self, std::vector<RValue> args,
                            RValue* result)
    {
        // The error is the return value and the answer goes through result, so a test can check
        // both from one call. The grid tests pass a null self.
        std::string error;
        *result = CallBuiltin(name, std::move(args), &error, self);
        return error;
    }
};

TEST_F(MotionPlanningWorld, LinearStepWithinOneStepOfABlockedGoalAnswersOneWithoutMoving)
{
    // The goal is 8 away, within the step of 10, and the wall stands right on it.
    Wall(20, 0, 10, 10);
    CInstance* mover = Make(0, 12, 0);
    RValue result;
    EXPECT_EQ(Call("mp_linear_step", mover, {Real(20), Real(0), Real(10), Real(0)}, &result), "");
    EXPECT_EQ(result.real, 1.0);
    EXPECT_FLOAT_EQ(mover->x, 12);

    // Far from the goal with nothing in the way: one step along the line, answer 0.
    CInstance* walker = Make(0, 0, 100);
    EXPECT_EQ(Call("mp_linear_step", walker, {Real(100), Real(100), Real(4), Real(0)}, &result),
              "");
    EXPECT_EQ(result.real, 0.0);
    EXPECT_FLOAT_EQ(walker->x, 4);
    EXPECT_FLOAT_EQ(walker->direction, 0);
}

TEST_F(MotionPlanningWorld, PotentialStepAllBlockedTurnsOnTheSpotAndSettingsAreAtLeastOne)
{
    // The mover covers 100 to 110 on both axes; the four walls close a ring 5 thick around it.
    CInstance* mover = Make(0, 100, 100);
    // Walls hugging the mover's box on every side: no step of 5 is free.
    Wall(95, 95, 20, 5);
    Wall(95, 110, 20, 5);
    Wall(95, 95, 5, 20);
    Wall(110, 95, 5, 20);
    RValue result;
    EXPECT_EQ(Call("mp_potential_step", mover, {Real(300), Real(100), Real(5), Real(0)}, &result),
              "");
    EXPECT_EQ(result.real, 0.0);
    // With no free direction the mover turns by the maximum rotation, 30, and keeps its place.
    EXPECT_FLOAT_EQ(mover->direction, 30);
    EXPECT_FLOAT_EQ(mover->x, 100);

    // The three numbers are raised from 0 to 1, while the fourth argument, a switch, is stored as
    // false.
    EXPECT_EQ(Call("mp_potential_settings", mover, {Real(0), Real(0), Real(0), Real(0)}, &result),
              "");
    const PotentialSettings& settings = MotionPotential_CurrentSettings();
    EXPECT_EQ(settings.maxRotation, 1);
    EXPECT_EQ(settings.rotationStep, 1);
    EXPECT_EQ(settings.ahead, 1);
    EXPECT_FALSE(settings.onTheSpot);
}

TEST_F(MotionPlanningWorld, PathFormsNeedAnExistingPathAndLeaveTheInstanceInPlace)
{
    CInstance* mover = Make(0, 0, 0);
    RValue result;
    EXPECT_EQ(
        Call("mp_linear_path", mover, {Real(3), Real(50), Real(0), Real(10), Real(0)}, &result),
        "Trying to assign to a non-existing path.");

    const int32_t path = Path_Add();
    EXPECT_EQ(
        Call("mp_linear_path", mover, {Real(path), Real(50), Real(0), Real(10), Real(0)}, &result),
        "");
    EXPECT_EQ(result.real, 1.0);
    EXPECT_FLOAT_EQ(mover->x, 0);
    // 50 pixels in steps of 10 give points at 0, 10, 20, 30, 40 and 50.
    ASSERT_EQ(Path_Get(path)->GetPointCount(), 6);
    EXPECT_FLOAT_EQ(Path_Get(path)->GetPoint(5).x, 50);
}

TEST_F(MotionPlanningWorld, GridBuiltinsBlockInstancesAndRouteAroundThem)
{
    RValue grid;
    // The first grid in an empty table gets index 0, which the calls below pass as a literal.
    EXPECT_EQ(Call("mp_grid_create", nullptr,
                   {Real(0), Real(0), Real(5), Real(5), Real(10), Real(10)}, &grid),
              "");
    EXPECT_EQ(grid.real, 0.0);
    RValue bad;
    // A cell width of 0 is refused with an error, and the answer is -1 instead of an index.
    EXPECT_NE(Call("mp_grid_create", nullptr,
                   {Real(0), Real(0), Real(5), Real(5), Real(0), Real(10)}, &bad),
              "");
    EXPECT_EQ(bad.real, -1.0);

    // A wall inside column 2, rows 0..3: the route goes round it through row 4.
    Wall(21, 1, 8, 38);
    // The wall spans 21 to 29 and 1 to 39, a pixel inside the cell edges, so it does not reach
    // into neighbouring cells.
    RValue result;
    EXPECT_EQ(Call("mp_grid_add_instances", nullptr, {Real(0), Real(1), Real(0)}, &result), "");
    EXPECT_EQ(MotionGrid_GetCell(0, 2, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(0, 2, 3), -1);
    EXPECT_EQ(MotionGrid_GetCell(0, 2, 4), 0);

    const int32_t path = Path_Add();
    EXPECT_EQ(Call("mp_grid_path", nullptr,
                   {Real(0), Real(path), Real(5), Real(5), Real(45), Real(5), Real(0)}, &result),
              "");
    EXPECT_EQ(result.real, 1.0);
    const CPath* route = Path_Get(path);
    ASSERT_GE(route->GetPointCount(), 2);
    EXPECT_FLOAT_EQ(route->GetPoint(0).x, 5);
    EXPECT_FLOAT_EQ(route->GetPoint(route->GetPointCount() - 1).x, 45);
    bool passedBelow = false;
    // (25, 45) is the centre of cell (2, 4), the one free cell of column 2, so a valid route must
    // pass through it.
    for (const PathPoint& point : route->Points())
    {
        passedBelow = passedBelow || (point.x == 25 && point.y == 45);
    }
    EXPECT_TRUE(passedBelow);

    RValue cell;
    // A cell outside the grid and a grid that does not exist both answer -1, the value of a
    // blocked cell, without raising an error.
    EXPECT_EQ(Call("mp_grid_get_cell", nullptr, {Real(0), Real(-1), Real(0)}, &cell), "");
    EXPECT_EQ(cell.real, -1.0);
    EXPECT_EQ(Call("mp_grid_get_cell", nullptr, {Real(7), Real(0), Real(0)}, &cell), "");
    EXPECT_EQ(cell.real, -1.0);
}

// The path runs from the exact start to the exact goal, fractions kept: a creature that plans
// anew from where it stands each step keeps its speed's fraction. The cells are those of the
// coordinates truncated toward zero, so 9.75 is in column 0 and -0.5 still inside the grid.
TEST_F(MotionPlanningWorld, GridPathRunsFromTheExactStartToTheExactGoal)
{
    RValue grid;
    EXPECT_EQ(Call("mp_grid_create", nullptr,
                   {Real(0), Real(0), Real(5), Real(5), Real(10), Real(10)}, &grid),
              "");
    struct Case
    {
        double xs, ys, xg, yg;
        int32_t points;  // the exact ends and the cell centres between
    };
    // The first case goes from column 1 to column 4: the start, the centres of columns 2 and 3,
    // and the goal make 4 points. The second joins neighbouring columns 0 and 1, so no centre lies
    // between.
    const Case cases[] = {
        {16.94, 5.5, 45.25, 5.75, 4},
        {9.75, 0.125, 10.5, 0.25, 2},
        {-0.5, 33.3, 41.75, 33.3, 5},
    };
    // One path serves all cases; the counts hold only if each call replaces the earlier points.
    const int32_t path = Path_Add();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xs);
        RValue result;
        EXPECT_EQ(
            Call("mp_grid_path", nullptr,
                 {Real(0), Real(path), Real(c.xs), Real(c.ys), Real(c.xg), Real(c.yg), Real(0)},
                 &result),
            "");
        EXPECT_EQ(result.real, 1.0);
        const CPath* route = Path_Get(path);
        ASSERT_EQ(route->GetPointCount(), c.points);
        EXPECT_FLOAT_EQ(route->GetPoint(0).x, static_cast<float>(c.xs));
        EXPECT_FLOAT_EQ(route->GetPoint(0).y, static_cast<float>(c.ys));
        EXPECT_FLOAT_EQ(route->GetPoint(c.points - 1).x, static_cast<float>(c.xg));
        EXPECT_FLOAT_EQ(route->GetPoint(c.points - 1).y, static_cast<float>(c.yg));
    }
}

}  // namespace
}  // namespace runner::test::motion_planning_test
