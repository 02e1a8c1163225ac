// The game built-ins through their registered rows: the table order, selection with deactivated
// and destroyed instances, destruction with and without events, activation regions, the
// geometry tests on plain numbers, distances, snapping and direct motion.
#include "CollisionFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/GameFlow.h"
#include "Files/Motion/InstanceBounds.h"
#include "Platform/Random.h"

#include <string>
#include <vector>

namespace runner::test::game_builtins_test
{
namespace
{

// Registers the game built-ins afresh for each test and calls them as rows of the table, by name,
// so that a test covers the registration as well as the function. Some tests also call the Game_
// functions directly, where they need float arguments or no argument at all.
class GameBuiltins : public CollisionWorld
{
protected:
    // The base world is set up first and, in TearDown, taken down last, so the built-ins and the
    // game flow state exist only while the world does.
    void SetUp() override
    {
        CollisionWorld::SetUp();
        InitGameFunctions();
        GameFlow_Reset();
    }
    void TearDown() override
    {
        // The table outlives a single test unless it is freed, and the table test compares the
        // exact number of rows.
        FreeBuiltinFunctions();
        GameFlow_Reset();
        CollisionWorld::TearDown();
    }

    // Calls the built-in by name with self (also as other) and real arguments; the result.
    RValue CallValue(const char* name, VKObjectBase* self, std::vector<double> numbers)
    {
        const int index = FindBuiltinIndex(name);
        EXPECT_GE(index, 0) << name;
        RValue result{};
        // Starting from undefined lets a built-in that writes no result be told from one that
        // returns 0.
        SetUndefined(&result);
        // An unknown name has already failed the expectation above. Returning here keeps the
        // negative index away from the record lookup and lets the test go on.
        if (index < 0)
        {
            return result;
        }
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        std::vector<RValue> args(numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            args[i].kind = kKindReal;
            args[i].flags = 0;
            args[i].real = numbers[i];
        }
        // The built-in gets the number of arguments the test passed, not the count registered in
        // its row, which is fetched but not checked here. A raised message ends up in error, which
        // is empty after a call that raises nothing.
        error = RaisedMessage(
            [&] { function(&result, self, self, static_cast<int>(args.size()), args.data()); });
        return result;
    }
    // The same; the number of a real result, -1000 for any other kind.
    double Call(const char* name, VKObjectBase* self, std::vector<double> numbers)
    {
        const RValue result = CallValue(name, self, std::move(numbers));
        // A boolean result also gives -1000, so tests of built-ins that return one have to use
        // CallValue.
        return GetValueKind(&result) == kKindReal ? result.real : -1000;
    }

    // Message raised by the latest built-in call; the next call that finds its function overwrites
    // it.
    std::string error;
};

TEST_F(GameBuiltins, TableHoldsTheGameBuiltinsOnceInOrder)
{
    // Each pair is a name and its registered argument count. The position counts too, since row i
    // is compared with entry i. instance_destroy is registered with -1 and is called below both
    // with no arguments and with two.
    const std::vector<std::pair<std::string, int>> expected = {
        {"instance_exists", 1},
        {"instance_number", 1},
        {"instance_find", 2},
        {"instance_nearest", 3},
        {"instance_furthest", 3},
        {"instance_id_get", 1},
        {"instance_create_depth", 4},
        {"instance_create_layer", 4},
        {"instance_copy", 1},
        {"instance_change", 2},
        {"instance_destroy", -1},
        {"position_change", 4},
        {"position_destroy", 2},
        {"instance_deactivate_all", 1},
        {"instance_deactivate_object", 1},
        {"instance_deactivate_region", 6},
        {"instance_activate_all", 0},
        {"instance_activate_object", 1},
        {"instance_activate_region", 5},
        {"collision_point", 5},
        {"collision_point_list", 7},
        {"collision_rectangle", 7},
        {"collision_rectangle_list", 9},
        {"collision_circle", 6},
        {"collision_circle_list", 8},
        {"collision_ellipse", 7},
        {"collision_ellipse_list", 9},
        {"collision_line", 7},
        {"collision_line_list", 9},
        {"instance_place", 3},
        {"instance_place_list", 5},
        {"place_meeting", 3},
        {"place_free", 2},
        {"place_empty", 2},
        {"place_snapped", 2},
        {"instance_position", 3},
        {"instance_position_list", 5},
        {"position_empty", 2},
        {"position_meeting", 3},
        {"distance_to_point", 2},
        {"distance_to_object", 1},
        {"point_in_rectangle", 6},
        {"point_in_circle", 5},
        {"point_in_triangle", 8},
        {"rectangle_in_rectangle", 8},
        {"rectangle_in_circle", 7},
        {"rectangle_in_triangle", 10},
        {"motion_set", 2},
        {"motion_add", 2},
        {"move_towards_point", 3},
        {"move_snap", 2},
        {"move_wrap", 3},
        {"move_random", 2},
        {"move_contact_solid", 2},
        {"move_contact_all", 2},
        {"move_outside_solid", 2},
        {"move_outside_all", 2},
        {"move_bounce_solid", 1},
        {"move_bounce_all", 1},
        {"mp_linear_step", 4},
        {"mp_linear_step_object", 4},
        {"mp_linear_path", 5},
        {"mp_linear_path_object", 5},
        {"mp_potential_step", 4},
        {"mp_potential_step_object", 4},
        {"mp_potential_path", 6},
        {"mp_potential_path_object", 6},
        {"mp_potential_settings", 4},
        {"mp_grid_create", 6},
        {"mp_grid_destroy", 1},
        {"mp_grid_clear_all", 1},
        {"mp_grid_clear_cell", 3},
        {"mp_grid_add_cell", 3},
        {"mp_grid_get_cell", 3},
        {"mp_grid_clear_rectangle", 5},
        {"mp_grid_add_rectangle", 5},
        {"mp_grid_add_instances", 3},
        {"mp_grid_path", 7},
        {"mp_grid_draw", 1},
        {"mp_grid_to_ds_grid", 1},
        {"path_start", 4},
        {"path_end", 0},
        {"game_end", -1},
        {"game_restart", 0},
        {"game_save", 1},
        {"game_load", 1},
        {"game_save_buffer", 1},
        {"game_load_buffer", 1},
        {"room_goto", 1},
        {"room_restart", 0},
        {"room_goto_next", 0},
        {"room_goto_previous", 0},
        {"room_next", 1},
        {"room_previous", 1},
        {"sleep", 1},
        {"scheduler_resolution_set", 1},
        {"scheduler_resolution_get", 0},
        {"transition_define", 2},
        {"transition_exists", 1},
    };
    // The loop indexes expected by table row, so the sizes must match before it runs; otherwise it
    // could read past the end of the list.
    ASSERT_EQ(GetBuiltinFunctionCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < GetBuiltinFunctionCount(); ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(i, &record, &function, &argc);
        SCOPED_TRACE(expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(GetBuiltinName(record), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(argc, expected[static_cast<size_t>(i)].second);
    }
}

TEST_F(GameBuiltins, SelectionSkipsDeactivatedAndDestroyedInstances)
{
    AddType(0);
    // Type 1 is a child of type 0, so selecting 0 also takes in the instances of 1.
    AddType(1, 0);
    Link();
    CInstance* first = Make(0);
    CInstance* second = Make(1);
    CInstance* third = Make(1);
    first->Deactivate();

    // With first deactivated, the instances found for type 0 are second at index 0 and third at
    // index 1. Index 2 is past the end and gives noone, and the count is 2.
    EXPECT_EQ(Call("instance_find", second, {0, 0}), second->id);
    EXPECT_EQ(Call("instance_find", second, {0, 1}), third->id);
    EXPECT_EQ(Call("instance_find", second, {0, 2}), kSelectNoone);
    EXPECT_EQ(Call("instance_number", second, {0}), 2);
    EXPECT_EQ(Call("instance_exists", second, {double(first->id)}), 0);
    EXPECT_EQ(Call("instance_exists", second, {1}), 1);
    // The caller is active and exists, yet a nearest search that names the caller itself, by id or
    // as self, finds noone.
    EXPECT_EQ(Call("instance_nearest", second, {0, 0, double(second->id)}), kSelectNoone);
    EXPECT_EQ(Call("instance_nearest", second, {0, 0, kSelectSelf}), kSelectNoone);

    // Destroyed in this step: still listed, but no longer found or counted.
    Call("instance_destroy", third, {});
    EXPECT_EQ(Call("instance_exists", second, {double(third->id)}), 0);
    // The destroyed instance is not counted even when it asks about itself, while second, asking
    // the same, counts 1.
    EXPECT_EQ(Call("instance_number", third, {kSelectSelf}), 0);
    EXPECT_EQ(Call("instance_number", second, {kSelectSelf}), 1);
    EXPECT_EQ(Call("instance_number", second, {1}), 1);
    // Of the three instances, first is deactivated and third destroyed, which leaves second.
    EXPECT_EQ(Game_InstanceNumber(second, second, kSelectAll), 1);
    EXPECT_TRUE(Game_InstanceExists(second, second, kSelectSelf));
    EXPECT_FALSE(Game_InstanceExists(second, second, kSelectNoone));
    // instance_id_get reads the active list whatever the state.
    EXPECT_EQ(Call("instance_id_get", second, {0}), first->id);
    // Three instances are listed, at indexes 0 to 2, so 3 is just past the end. A negative index
    // gives noone as well.
    EXPECT_EQ(Call("instance_id_get", second, {3}), kSelectNoone);
    EXPECT_EQ(Call("instance_id_get", second, {-1}), kSelectNoone);
}

TEST_F(GameBuiltins, DestroyWithoutEventsRunsCleanUpOnlyAndOnlyOnce)
{
    AddType(0);
    AddTracer(0, kEventDestroy, 0, "destroy");
    AddTracer(0, kEventCleanUp, 0, "cleanup");
    Link();
    CInstance* a = Make(0);
    CInstance* b = Make(0);

    // The second argument 0 turns off the destroy event but not the clean-up event.
    Call("instance_destroy", a, {double(a->id), 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"cleanup"}));
    EXPECT_TRUE(a->IsDestroyed());
    // Asking for events on an instance that is already destroyed runs neither of them, so the
    // trace keeps its single entry.
    Call("instance_destroy", a, {double(a->id), 1});
    EXPECT_EQ(trace.size(), 1u);

    trace.clear();
    // The argument count passed is 0, so the array just supplies a valid pointer. Without
    // arguments the call destroys self, with both events, destroy before clean-up.
    const RValue args[1] = {};
    Game_InstanceDestroy(b, b, 0, args);
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy", "cleanup"}));
    // The second call on a does not count again: one for a and one for b.
    EXPECT_EQ(g_destroyedInstanceCount, 2);
}

TEST_F(GameBuiltins, RegionsTestSpritelessInstancesByPosition)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, -1);
    AddBody(1, sprite);
    Prepare();
    CInstance* caller = Make(0, 500, 500);
    CInstance* onEdge = Make(0, 100, 50);      // x = right of the region below
    CInstance* outside = Make(0, 100.5f, 50);  // just past it
    CInstance* boxed = Make(1, 95, 40);        // box 95..104 overlaps the region

    // The argument 1 spares the caller, which the later calls still need as an active self.
    Call("instance_deactivate_all", caller, {1});
    EXPECT_FALSE(caller->IsDeactivated());
    EXPECT_TRUE(onEdge->IsDeactivated());
    EXPECT_TRUE(boxed->IsDeactivated());

    // The edge is inclusive for an instance without a sprite: x 100 is in and 100.5 is out. The
    // boxed instance comes back because its box overlaps the region, although it reaches past the
    // edge.
    Call("instance_activate_region", caller, {0, 0, 100, 100, 1});
    EXPECT_FALSE(onEdge->IsDeactivated());
    EXPECT_TRUE(outside->IsDeactivated());
    EXPECT_FALSE(boxed->IsDeactivated());

    // Deactivating the region's inside keeps the caller when notme is set.
    CInstance* inside = Make(0, 20, 20);
    inside->ComputeBoundingBox(true);
    Call("instance_deactivate_region", inside, {0, 0, 100, 100, 1, 1});
    EXPECT_FALSE(inside->IsDeactivated());
    // Activated by the region call above, it goes inactive again, because here too an overlapping
    // box is enough.
    EXPECT_TRUE(boxed->IsDeactivated());

    // Activating type 1 leaves outside, which is of type 0, as it was; the call for all brings
    // that one back.
    Call("instance_activate_object", caller, {1});
    EXPECT_FALSE(boxed->IsDeactivated());
    Call("instance_activate_all", caller, {});
    EXPECT_FALSE(outside->IsDeactivated());
}

TEST_F(GameBuiltins, PointAndRectangleTests)
{
    struct Case
    {
        const char* name;
        std::vector<double> args;
        // The point tests answer 0 or 1. The rectangle tests answer 0 for apart, 1 for wholly
        // inside and 2 for a partial overlap.
        double expected;
    };
    // The shape tested comes first in the arguments and the one it is tested against last. For a
    // circle of radius 5 at the origin, the point 3,4 has the squared distance 9 + 16 = 25,
    // exactly on the circle, while 3,4.01 gives 25.0801 and is out. A rectangle whose nearest
    // corner is 3,3 has 18 and overlaps; from 4,4 it has 32 and is apart.
    const Case cases[] = {
        {"point_in_rectangle", {5, 5, 0, 0, 10, 10}, 1},
        {"point_in_rectangle", {10, 10, 0, 0, 10, 10}, 1},  // edges inclusive
        {"point_in_rectangle", {5, 5, 10, 0, 0, 10}, 0},    // x1 > x2 is never reordered
        {"point_in_rectangle", {11, 5, 0, 0, 10, 10}, 0},
        {"point_in_circle", {3, 4, 0, 0, 5}, 1},  // on the circle
        {"point_in_circle", {3, 4.01, 0, 0, 5}, 0},
        {"point_in_triangle", {1, 1, 0, 0, 10, 0, 0, 10}, 1},
        {"point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},  // a corner
        {"point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},  // the long edge: u + w < 1
        {"point_in_triangle", {1, 1, 0, 0, 5, 5, 10, 10}, 0},  // degenerate
        {"rectangle_in_rectangle", {2, 2, 4, 4, 0, 0, 10, 10}, 1},
        {"rectangle_in_rectangle", {4, 4, 2, 2, 10, 10, 0, 0}, 1},  // any corner order
        {"rectangle_in_rectangle", {8, 8, 12, 12, 0, 0, 10, 10}, 2},
        {"rectangle_in_rectangle", {10, 0, 12, 5, 0, 0, 10, 10}, 2},  // touching
        {"rectangle_in_rectangle", {-5, 4, 15, 6, 0, 0, 10, 10}, 2},  // crossing, no corner in
        {"rectangle_in_rectangle", {11, 0, 12, 5, 0, 0, 10, 10}, 0},
        {"rectangle_in_circle", {-1, -1, 1, 1, 0, 0, 5}, 1},
        {"rectangle_in_circle", {3, 3, 8, 8, 0, 0, 5}, 2},
        {"rectangle_in_circle", {4, 4, 8, 8, 0, 0, 5}, 0},
        {"rectangle_in_circle", {10, 0, -10, 1, 0, 0, 5}, 0},  // corners not reordered
        {"rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
        {"rectangle_in_triangle", {4, 4, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
        {"rectangle_in_triangle", {-2, 4, -1, 5, 0, 0, 10, 0, 0, 10}, 0},
        // Corners on the edge x = 0 are inside by the point test.
        {"rectangle_in_triangle", {-2, 2, 0, 3, 0, 0, 10, 0, 0, 10}, 2},
        // Touching the long edge, whose points the point test leaves out, counts as apart.
        {"rectangle_in_triangle", {5, 5, 7, 7, 0, 0, 10, 0, 0, 10}, 0},
        // Overlapping without a rectangle corner inside.
        {"rectangle_in_triangle", {-5, 1, 20, 2, 0, 0, 10, 0, 0, 10}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << testing::PrintToString(c.args));
        // These built-ins work on their numbers alone, so no self is needed.
        EXPECT_EQ(Call(c.name, nullptr, c.args), c.expected);
    }
}

TEST_F(GameBuiltins, DistancesUseWholeGapsAndDoNotOverflow)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    Prepare();
    CInstance* self = Make(0, 0, 0);
    CInstance* near = Make(1, 10.9f, 0);  // 0.9 px right of self's box

    // The gap of 0.9 is cut to whole pixels and gives 0.
    EXPECT_EQ(Call("distance_to_object", self, {1}), 0);
    near->SetPosition(50010, 0);
    // The gap is 50010 - 10 = 50000. Its square, 2500000000, is larger than a signed 32-bit
    // integer can hold, so the sum of squares needs a wider type.
    EXPECT_EQ(Call("distance_to_object", self, {1}), 50000);
    // When the selection holds no other instance, the answer is the fixed distance 1000000.
    EXPECT_EQ(Call("distance_to_object", self, {kSelectSelf}), 1000000);
    EXPECT_EQ(Call("distance_to_object", self, {kSelectNoone}), 1000000);

    // The edges are read from the instance instead of being written as numbers, so the box must be
    // up to date first. The point 3 right of and 4 below the corner is then 5 away, as in the
    // 3-4-5 triangle.
    self->ComputeBoundingBox(true);
    const double right = self->bboxRight;
    const double bottom = self->bboxBottom;
    EXPECT_EQ(Call("distance_to_point", self, {5, 5}), 0);
    EXPECT_DOUBLE_EQ(Call("distance_to_point", self, {right + 3, bottom + 4}), 5);
}

TEST_F(GameBuiltins, PlaceSnappedAndPlaceMeeting)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    Prepare();
    // The y of 48.0005 is slightly off the grid on purpose: a step of 16 must still accept it.
    CInstance* self = Make(0, 32, 48.0005f);

    struct Case
    {
        double hsnap, vsnap, expected;
    };
    // A step of 0 leaves that axis out. With the vertical step 10, 48 lies between 40 and 50 and
    // fails; with the horizontal step 5, 32 lies between 30 and 35 and fails. The negative step -4
    // still accepts 32.
    const Case cases[] = {{0, 0, 1}, {16, 16, 1}, {32, 0, 1}, {0, 10, 0}, {-4, 16, 1}, {5, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hsnap << ' ' << c.vsnap);
        EXPECT_EQ(Call("place_snapped", self, {c.hsnap, c.vsnap}), c.expected);
    }

    CInstance* other = Make(0, 40, 48);
    EXPECT_EQ(Call("place_meeting", self, {32, 48, kSelectNoone}), 0);
    // At x 32 the 10 pixel wide mask reaches over 40, where other begins. With noone as the
    // selection the same place gives 0.
    EXPECT_EQ(Call("place_meeting", self, {32, 48, double(other->id)}), 1);
    EXPECT_EQ(Call("place_empty", self, {32, 48}), 0);
    EXPECT_EQ(Call("place_empty", self, {100, 100}), 1);
    // A place test needs the mask of the calling instance, so a null self raises an error, which
    // CallValue catches and stores.
    Call("place_meeting", nullptr, {0, 0, kSelectAll});
    EXPECT_EQ(error, "current self is not an instance");
}

TEST_F(GameBuiltins, PositionMeetingIsABooleanAndTestsTheExactPoint)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    Prepare();
    // The option has to be set before the instance is made, because boxes are computed according
    // to it.
    Collision_SetWholePixel(true);
    Make(0, 0, 0);  // pixels 0..9

    // Called through CallValue because Call would turn the boolean into -1000. The boolean's value
    // is kept in the real field.
    const RValue hit = CallValue("position_meeting", nullptr, {5.5, 5.5, 0});
    EXPECT_EQ(GetValueKind(&hit), kKindBool);
    EXPECT_EQ(hit.real, 1);
    // The point is not rounded to a pixel: 9.5 is still within the last pixel, 10.5 is beyond it.
    EXPECT_FALSE(Game_PositionMeeting(nullptr, nullptr, 10.5f, 10.5f, 0));
    EXPECT_TRUE(Game_PositionMeeting(nullptr, nullptr, 9.5f, 9.5f, kSelectAll));
    // An object without instances answers false.
    EXPECT_FALSE(Game_PositionMeeting(nullptr, nullptr, 5, 5, 1));
}

TEST_F(GameBuiltins, DirectMotion)
{
    const int32_t sprite = AddSprite(640, 10);
    AddBody(0, -1);
    AddBody(1, sprite);
    Prepare();
    room.width = 640;
    room.height = 480;
    CInstance* self = Make(0, -1, 10);

    // The direction is brought into the range from 0 to 360, so -90 becomes 270. That points down
    // the screen, where y grows, hence the positive vspeed.
    Call("motion_set", self, {-90, 2});
    EXPECT_FLOAT_EQ(self->direction, 270);
    EXPECT_FLOAT_EQ(self->speed, 2);
    EXPECT_NEAR(self->vspeed, 2, 1e-5);

    // Wrapping is on for x alone, without a margin: -1 is left of the room and becomes -1 + 640 =
    // 639.
    Call("move_wrap", self, {1, 0, 0});
    EXPECT_FLOAT_EQ(self->x, 639);
    self->SetPosition(700, 490);
    // The margin 10 widens the wrap distance to 640 + 2 * 10 = 660, so 700 becomes 40. Vertically
    // 490 equals 480 + 10 and does not pass the limit, so y stays.
    Call("move_wrap", self, {1, 1, 10});
    EXPECT_FLOAT_EQ(self->x, 40);
    EXPECT_FLOAT_EQ(self->y, 490);

    // In a room narrower than the sprite the range is empty: x takes the low end and each
    // attempt still makes its two draws.
    room.width = 639;
    CInstance* wide = Make(1, 5, 5);
    // Records the third number of the seeded sequence, then seeds again. If move_random makes
    // exactly two draws, the next number after it is that third one.
    Random_SetSeed(7);
    Random_Next();
    Random_Next();
    const uint32_t thirdDraw = Random_Next();
    Random_SetSeed(7);
    Call("move_random", wide, {0, 0});
    // The empty range is not an error; the call ends normally with x at 0.
    EXPECT_EQ(error, "");
    EXPECT_FLOAT_EQ(wide->x, 0);
    EXPECT_EQ(Random_Next(), thirdDraw);
}

}  // namespace
}  // namespace runner::test::game_builtins_test
