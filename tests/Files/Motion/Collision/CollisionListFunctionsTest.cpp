// The list forms of the collision queries: ids appended to a ds_list after what it held, nearest
// first when ordered, and the count of hits as the result.
#include "CollisionFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Game.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Support/BuiltinCall.h"

#include <string>
#include <vector>

namespace runner::test::collision_list_functions_test
{
namespace
{

// Adds the builtin function table to the collision world, so the tests can call the list functions
// by name as a script would. The data structures that a test creates are freed by TearDown, not by
// the test.
class CollisionLists : public CollisionWorld
{
protected:
    void SetUp() override
    {
        CollisionWorld::SetUp();
        InitGameFunctions();
    }
    // Takes down what this class added before the world beneath it.
    void TearDown() override
    {
        FreeBuiltinFunctions();
        DS_FreeAll();
        CollisionWorld::TearDown();
    }

    // The call's numeric result; error receives what it raised.
    double Call(const char* name, VKObjectBase* self, std::vector<double> numbers)
    {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            // A value-initialised RValue is read as a real, so only the number has to be filled
            // in.
            RValue v{};
            v.real = n;
            args.push_back(v);
        }
        const RValue result = CallBuiltin(name, args, &error, self);
        // -1000 marks a result that is not a real, such as undefined. It cannot be mistaken for a
        // count of hits.
        return GetValueKind(&result) == kKindReal ? result.real : -1000;
    }

    // The handle has to name a live list, since the pointer is used without a check.
    static std::vector<double> Ids(int32_t list)
    {
        std::vector<double> ids;
        const CDS_List* l = DS_ListTable().Get(list);
        for (int i = 0; i < l->count; ++i)
        {
            ids.push_back(l->items[i].real);
        }
        return ids;
    }

    std::string error;
};

// Three 10 x 10 bodies stand in a row at x 20, 50 and 80. The rectangle and the line expect
// different orders of the same three ids, so no fixed order of the tree could satisfy both.
TEST_F(CollisionLists, OrderedListsPutTheNearestHitFirst)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    Prepare();
    CInstance* far = Make(0, 80, 0);
    CInstance* near = Make(0, 20, 0);
    CInstance* middle = Make(0, 50, 0);
    // Indexed in creation order, not by distance: 0 is far, 1 is near, 2 is middle.
    const double ids[] = {double(far->id), double(near->id), double(middle->id)};

    const int32_t list = DS_ListCreate();
    RValue seven{};
    seven.real = 7;
    // An entry already in the list shows whether a query appends or clears first, and that sorting
    // leaves older entries alone.
    DS_ListTable().Get(list)->Add(&seven);
    // The rectangle's centre is (45, 5): middle (50), near (20), far (80).
    EXPECT_EQ(Call("collision_rectangle_list", nullptr,
                   {-10, 0, 100, 10, kSelectAll, 0, 0, double(list), 1}),
              3.0);
    EXPECT_EQ(Ids(list), (std::vector<double>{7, ids[2], ids[1], ids[0]}))
        << "appended after the 7 it held, nearest the centre first";

    // The line orders from its start point; unordered keeps the query's own order.
    const int32_t fromEnd = DS_ListCreate();
    EXPECT_EQ(
        Call("collision_line_list", nullptr, {100, 5, 0, 5, kSelectAll, 0, 0, double(fromEnd), 1}),
        3.0);
    // The line starts at x 100, so the body at 80 comes first.
    EXPECT_EQ(Ids(fromEnd), (std::vector<double>{ids[0], ids[2], ids[1]}));

    const int32_t point = DS_ListCreate();
    EXPECT_EQ(Call("collision_point_list", nullptr, {55, 5, kSelectAll, 0, 0, double(point), 1}),
              1.0);
    EXPECT_EQ(Ids(point), (std::vector<double>{ids[2]}));
    const int32_t circle = DS_ListCreate();
    EXPECT_EQ(
        Call("collision_circle_list", nullptr, {85, 5, 40, kSelectAll, 0, 0, double(circle), 1}),
        2.0);
    // The circle spans x 45 to 125, so it misses the body at 20 to 30.
    EXPECT_EQ(Ids(circle), (std::vector<double>{ids[0], ids[2]}));
    const int32_t ellipse = DS_ListCreate();
    // The ellipse spans x 0 to 70 and so leaves out the body at 80. It is unordered, so only the
    // count is checked.
    EXPECT_EQ(Call("collision_ellipse_list", nullptr,
                   {0, -20, 70, 30, kSelectAll, 0, 0, double(ellipse), 0}),
              2.0);
    const int32_t position = DS_ListCreate();
    EXPECT_EQ(Call("instance_position_list", nullptr, {25, 5, kSelectAll, double(position), 1}),
              1.0);
    EXPECT_EQ(Ids(position), (std::vector<double>{ids[1]}));
    const int32_t place = DS_ListCreate();
    // At x 45 the calling instance would cover 45 to 55 and overlap the middle body at 50. It does
    // not count itself.
    EXPECT_EQ(Call("instance_place_list", near, {45, 0, kSelectAll, double(place), 1}), 1.0);
    EXPECT_EQ(Ids(place), (std::vector<double>{ids[2]}));
    EXPECT_EQ(error, "");
}

// Each query has to raise the error and return undefined instead of a count of 0, which would look
// like a query without hits.
TEST_F(CollisionLists, AListHandleThatNamesNoListStopsTheQuery)
{
    AddBody(0, AddSprite(10, 10));
    Prepare();
    // Gives the queries something to hit, so an undefined result cannot come from an empty world.
    Make(0, 0, 0);
    struct Case
    {
        const char* name;
        std::vector<double> args;
    };
    const Case cases[] = {
        {"collision_point_list", {5, 5, kSelectAll, 0, 0, 99, 0}},
        {"collision_rectangle_list", {0, 0, 9, 9, kSelectAll, 0, 0, 99, 0}},
        {"collision_circle_list", {5, 5, 3, kSelectAll, 0, 0, 99, 0}},
        {"collision_ellipse_list", {0, 0, 9, 9, kSelectAll, 0, 0, 99, 0}},
        {"collision_line_list", {0, 0, 9, 9, kSelectAll, 0, 0, 99, 0}},
        {"instance_position_list", {5, 5, kSelectAll, 99, 0}},
        {"instance_place_list", {5, 5, kSelectAll, 99, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call(c.name, nullptr, c.args), -1000) << "result undefined";
        EXPECT_EQ(error, "Data structure with index does not exist.");
    }
    const int32_t list = DS_ListCreate();
    // The table above also calls instance_place_list without a self and gets the list error, so
    // the list is checked first. With a valid list the missing self is what gets reported.
    Call("instance_place_list", nullptr, {5, 5, kSelectAll, double(list), 0});
    EXPECT_EQ(error, "current self is not an instance");
}

TEST_F(CollisionLists, MotionGridCellsCopyIntoADsGridOfTheSameSize)
{
    const auto grid = MotionGrid_Create(0, 0, 3, 2, 16, 16);
    // The handle is dereferenced from here on, so a failed create has to end the test.
    ASSERT_TRUE(grid);
    MotionGrid_AddCell(*grid, 2, 1);
    const int32_t target = DS_GridCreate(3, 2);
    // Has the same six cells but with the sides swapped, so comparing the cell count alone would
    // let it through.
    const int32_t wrong = DS_GridCreate(2, 3);
    Call("mp_grid_to_ds_grid", nullptr, {double(*grid), double(target)});
    EXPECT_EQ(error, "");
    const CDS_Grid* g = DS_GridTable().Get(target);
    // A blocked cell is copied as -1 and a free one as 0, both as reals.
    EXPECT_EQ(g->Cell(2, 1)->real, -1.0);
    EXPECT_EQ(g->Cell(1, 1)->real, 0.0);
    EXPECT_EQ(GetValueKind(g->Cell(0, 0)), kKindReal);
    Call("mp_grid_to_ds_grid", nullptr, {double(*grid), double(wrong)});
    EXPECT_EQ(error, "Error, grid sizes do not match (mp_grid_to_ds_grid) ");
    // A missing source here and a missing target below raise the same message.
    Call("mp_grid_to_ds_grid", nullptr, {double(*grid + 5), double(target)});
    EXPECT_EQ(error, "Invalid source or destination grid");
    Call("mp_grid_to_ds_grid", nullptr, {double(*grid), 77});
    EXPECT_EQ(error, "Invalid source or destination grid");
    // The fixture's TearDown does not free motion grids, so the test does it.
    MotionGrid_FreeAll();
}

}  // namespace
}  // namespace runner::test::collision_list_functions_test
