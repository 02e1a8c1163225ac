// The path built-ins over the path table: new paths, points, settings, transforms, queries and
// the messages of the table operations.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Path/PathTable.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace resource_paths_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Each test starts with an empty path table and freshly registered built-ins, because both are
// global and would carry over between tests. The helpers call the built-ins by name, so a test
// sees what a game's call gets, including the raised message.
class ResourcePaths : public testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before registering, so the table holds just what InitResourceFunctions adds,
        // whatever ran earlier.
        FreeBuiltinFunctions();
        InitResourceFunctions();
        Path_FreeAll();
        // The message checks need errors to be raised. A test that wants them suppressed opens a
        // SuppressedErrorScope itself.
        g_errorSuppressed = false;
    }
    void TearDown() override
    {
        Path_FreeAll();
        FreeBuiltinFunctions();
    }

    // Calls a built-in that must raise nothing and returns its number. A result of another kind
    // becomes NAN, which equals no expected value, so the caller's comparison fails too.
    double Number(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, std::move(args), &error);
        EXPECT_EQ(error, "") << name;
        // Read before FreeValue, which may clear the result.
        const double value = GetValueKind(&result) == kKindReal ? result.real : NAN;
        FreeValue(&result);
        return value;
    }
    // For calls made for their effect: the result is dropped, but an unexpected message still
    // fails the test.
    void Run(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, std::move(args), &error);
        EXPECT_EQ(error, "") << name;
        FreeValue(&result);
    }
    // A closed straight square of side 100 from (0, 0).
    int Square()
    {
        const int path = static_cast<int>(Number("path_add", {}));
        // The corners run (0, 0), (100, 0), (100, 100), (0, 100). A new path is closed, so the
        // side from the last corner back to the first counts too, which makes the length 400.
        for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}})
        {
            Run("path_add_point", {Real(path), Real(x), Real(y), Real(100)});
        }
        return path;
    }
    // Takes the control points in index order through the getters, so two snapshots can be
    // compared as whole vectors. They are the points as added, not samples along the path.
    std::vector<std::pair<double, double>> Points(int path)
    {
        std::vector<std::pair<double, double>> points;
        const int count = static_cast<int>(Number("path_get_number", {Real(path)}));
        for (int i = 0; i < count; ++i)
        {
            points.emplace_back(Number("path_get_point_x", {Real(path), Real(i)}),
                                Number("path_get_point_y", {Real(path), Real(i)}));
        }
        return points;
    }
};

TEST_F(ResourcePaths, ANewPathIsClosedStraightAndEmpty)
{
    const double path = Number("path_add", {});
    std::string error;
    RValue name = CallBuiltin("path_get_name", {Real(path)}, &error);
    // The default name ends in the path's own index, so index 0 gives "__newpath0".
    EXPECT_STREQ(GetValueString(&name), ("__newpath" + std::to_string(int(path))).c_str());
    FreeValue(&name);
    EXPECT_EQ(Number("path_exists", {Real(path)}), 1.0);
    EXPECT_EQ(Number("path_get_closed", {Real(path)}), 1.0);
    EXPECT_EQ(Number("path_get_kind", {Real(path)}), 0.0);
    EXPECT_EQ(Number("path_get_precision", {Real(path)}), 4.0);
    EXPECT_EQ(Number("path_get_number", {Real(path)}), 0.0);
    EXPECT_EQ(Number("path_get_length", {Real(path)}), 0.0);
    EXPECT_EQ(Number("path_get_x", {Real(path), Real(0.5)}), 0.0);
    // With no points there is nothing to interpolate: the position reads as 0 but the speed as
    // 100.
    EXPECT_EQ(Number("path_get_speed", {Real(path), Real(0.5)}), 100.0);

    Run("path_set_kind", {Real(path), Real(1)});
    EXPECT_EQ(Number("path_get_kind", {Real(path)}), 1.0);
    // Kind 2 is not kept but reads back as 0, the straight kind. The 1 set just before shows that
    // the value really changes.
    Run("path_set_kind", {Real(path), Real(2)});
    EXPECT_EQ(Number("path_get_kind", {Real(path)}), 0.0);
    // A precision above the range is limited to 8 instead of being refused.
    Run("path_set_precision", {Real(path), Real(20)});
    EXPECT_EQ(Number("path_get_precision", {Real(path)}), 8.0);
}

TEST_F(ResourcePaths, LengthsPointsAndPositions)
{
    const int path = Square();
    EXPECT_EQ(Number("path_get_length", {Real(path)}), 400.0);
    // Position 0.375 of a length of 400 is 150 units along: 100 across the first side, then 50
    // down the second, at (100, 50).
    EXPECT_EQ(Number("path_get_x", {Real(path), Real(0.375)}), 100.0);
    EXPECT_EQ(Number("path_get_y", {Real(path), Real(0.375)}), 50.0);
    // Opening the path drops the closing side from (0, 100) to (0, 0), so 400 becomes 300.
    Run("path_set_closed", {Real(path), Real(0)});
    EXPECT_EQ(Number("path_get_length", {Real(path)}), 300.0);

    // Inserting at the count appends; one beyond it does nothing.
    Run("path_insert_point", {Real(path), Real(4), Real(0), Real(200), Real(50)});
    Run("path_insert_point", {Real(path), Real(6), Real(9), Real(9), Real(9)});
    EXPECT_EQ(Number("path_get_number", {Real(path)}), 5.0);
    // The speed 50 belongs to the inserted point and shows that it went to index 4, after the four
    // corners.
    EXPECT_EQ(Number("path_get_point_speed", {Real(path), Real(4)}), 50.0);

    // A point outside the list reads as {0, 0, 1}; a missing path gives -1.
    EXPECT_EQ(Number("path_get_point_x", {Real(path), Real(-1)}), 0.0);
    EXPECT_EQ(Number("path_get_point_speed", {Real(path), Real(9)}), 1.0);
    // This test adds a single path, so the next index names none.
    EXPECT_EQ(Number("path_get_point_x", {Real(path + 1), Real(0)}), -1.0);
    EXPECT_EQ(Number("path_get_length", {Real(path + 1)}), -1.0);
    // A missing path reads as not closed, 0, unlike the -1 of the length and point getters.
    EXPECT_EQ(Number("path_get_closed", {Real(path + 1)}), 0.0);

    Run("path_delete_point", {Real(path), Real(4)});
    // The path is open again with four points. Moving the last from (0, 100) to (100, 150) leaves
    // sides of 100, 100 and 50, so the length must be worked out anew as 250.
    Run("path_change_point", {Real(path), Real(3), Real(100), Real(150), Real(100)});
    EXPECT_EQ(Number("path_get_length", {Real(path)}), 250.0);
    Run("path_clear_points", {Real(path)});
    EXPECT_EQ(Number("path_get_length", {Real(path)}), 0.0);
}

TEST_F(ResourcePaths, TransformsWorkAboutTheCentre)
{
    const int path = Square();
    const auto before = Points(path);
    Run("path_rotate", {Real(path), Real(90)});
    // A quarter turn about the centre (50, 50) moves (0, 0) to (0, 100): counter-clockwise on a
    // screen whose y grows downwards.
    EXPECT_NEAR(Number("path_get_point_x", {Real(path), Real(0)}), 0.0, 1e-3);
    EXPECT_NEAR(Number("path_get_point_y", {Real(path), Real(0)}), 100.0, 1e-3);
    Run("path_rotate", {Real(path), Real(-90)});
    const auto after = Points(path);
    // The loop below indexes both vectors by this size, so a mismatch has to end the test here.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_NEAR(after[i].first, before[i].first, 1e-3);
        EXPECT_NEAR(after[i].second, before[i].second, 1e-3);
    }

    // Doubling about the centre (50, 50) sends (0, 0) to (-50, -50) and makes each side 200, so
    // the perimeter is 800.
    Run("path_rescale", {Real(path), Real(2), Real(2)});
    EXPECT_NEAR(Number("path_get_length", {Real(path)}), 800.0, 1e-2);
    EXPECT_NEAR(Number("path_get_point_x", {Real(path), Real(0)}), -50.0, 1e-3);
    // The shift puts the square at 0 to 200 on both axes, with its centre at (100, 100). Mirroring
    // then takes the first point's x from 0 to 200, and flipping does the same to its y.
    Run("path_shift", {Real(path), Real(50), Real(50)});
    Run("path_mirror", {Real(path)});
    EXPECT_NEAR(Number("path_get_point_x", {Real(path), Real(0)}), 200.0, 1e-3);
    Run("path_flip", {Real(path)});
    EXPECT_NEAR(Number("path_get_point_y", {Real(path), Real(0)}), 200.0, 1e-3);
    // Reversing four points moves index 0 to index 3, so the corner at (200, 200) is now read
    // there.
    Run("path_reverse", {Real(path)});
    EXPECT_NEAR(Number("path_get_point_x", {Real(path), Real(3)}), 200.0, 1e-3);
}

TEST_F(ResourcePaths, TableOperationsAndTheirMessages)
{
    const int path = Square();
    // Appending a path to itself doubles its points.
    Run("path_append", {Real(path), Real(path)});
    EXPECT_EQ(Number("path_get_number", {Real(path)}), 8.0);

    const double copy = Number("path_duplicate", {Real(path)});
    // The copy takes the index after the original, the only path in the table so far.
    EXPECT_EQ(copy, path + 1.0);
    EXPECT_EQ(Number("path_get_number", {Real(copy)}), 8.0);
    // From here on, the copy's index stands for a missing path in the cases below.
    EXPECT_EQ(Number("path_delete", {Real(copy)}), 1.0);
    EXPECT_EQ(Number("path_exists", {Real(copy)}), 0.0);

    // One failing call and the exact text it must raise.
    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        const char* message;
    };
    const Case cases[] = {
        {"path_delete", {Real(copy)}, "Trying to delete non-existing path."},
        {"path_duplicate", {Real(copy)}, "Trying to duplicate non-existing path."},
        {"path_assign", {Real(path), Real(copy)}, "Error assigning a path."},
        {"path_assign", {Real(path), Real(path)}, "ERROR: Can not assign a path to itself!"},
        {"path_append", {Real(copy), Real(path)}, "Appending to non-existing path."},
    };
    for (const Case& c : cases)
    {
        std::string error;
        RValue result = CallBuiltin(c.name, c.args, &error);
        EXPECT_EQ(error, c.message) << c.name;
        FreeValue(&result);
    }
    // The missing path's results: path_duplicate answers 0, not -1.
    const SuppressedErrorScope suppressed;
    // Number also checks that no message comes back, so under suppression the caller sees only the
    // result.
    EXPECT_EQ(Number("path_duplicate", {Real(copy)}), 0.0);
    EXPECT_EQ(Number("path_delete", {Real(copy)}), 0.0);
}

}  // namespace

namespace
{

TEST_F(ResourcePaths, AppendingAddsTheSourcesPointsAndAMissingSourceChangesNothing)
{
    const int path = Square();
    const std::vector<std::pair<double, double>> square = Points(path);
    const int tail = static_cast<int>(Number("path_add", {}));
    Run("path_add_point", {Real(tail), Real(7), Real(9), Real(100)});
    const int empty = static_cast<int>(Number("path_add", {}));
    // Added and deleted at once, to get an index that did name a path but no longer does.
    const int deleted = static_cast<int>(Number("path_add", {}));
    Run("path_delete", {Real(deleted)});

    // A source that does not exist, an empty one and a negative index: no message, no points.
    for (const int source : {deleted, empty, -1, 999})
    {
        std::string error;
        RValue result = CallBuiltin("path_append", {Real(path), Real(source)}, &error);
        EXPECT_EQ(error, "") << source;
        // The built-in gives no value back, even when it has nothing to append.
        EXPECT_EQ(GetValueKind(&result), kKindUndefined);
        FreeValue(&result);
        EXPECT_EQ(Points(path), square) << source;
    }

    // Another path's points follow the path's own, in order.
    Run("path_append", {Real(path), Real(tail)});
    std::vector<std::pair<double, double>> expected = square;
    expected.emplace_back(7, 9);
    EXPECT_EQ(Points(path), expected);
    // The source keeps its own point: appending copies points and does not move them.
    EXPECT_EQ(Points(tail), (std::vector<std::pair<double, double>>{{7, 9}}));

    // A missing destination raises its text whatever the source; while errors are suppressed
    // the call goes on and changes no path.
    std::string error;
    RValue result = CallBuiltin("path_append", {Real(deleted), Real(tail)}, &error);
    EXPECT_EQ(error, "Appending to non-existing path.");
    FreeValue(&result);
    {
        const SuppressedErrorScope suppressed;
        // Cleared first, since the raised error above may have left it set. The check after the
        // call then proves that the suppressed error marked it again.
        g_errorPending = false;
        Run("path_append", {Real(deleted), Real(tail)});
        EXPECT_TRUE(g_errorPending);
    }
    // Appending to a missing index must not bring a path into being there.
    EXPECT_EQ(Number("path_exists", {Real(deleted)}), 0.0);
    EXPECT_EQ(Points(tail), (std::vector<std::pair<double, double>>{{7, 9}}));
}

}  // namespace

}  // namespace resource_paths_test
