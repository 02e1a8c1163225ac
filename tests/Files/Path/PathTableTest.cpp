/*
 * Loads three path slots, the middle one empty, into the global path table and checks lookups,
 * run-time additions, copies and deletions. An index is a path's lasting identity: gaps and
 * deleted paths keep their slots, and new paths go after the last one. Failures come back as false
 * or -1, except assigning a path to itself, which raises.
 */
#include "Files/Code/AssetNames.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Path/PathTable.h"

#include <gtest/gtest.h>

namespace runner::path_table_test
{
namespace
{

std::vector<std::optional<PathChunkEntry>> TwoPathsAndAGap()
{
    // Slot 1 is never filled and stays the gap; slot 2 holds a path without points.
    std::vector<std::optional<PathChunkEntry>> entries(3);
    entries[0] = PathChunkEntry{"pth_a", {}};
    entries[0]->path.AddPoint(0, 0, 100);
    entries[0]->path.AddPoint(100, 0, 100);
    entries[2] = PathChunkEntry{"pth_c", {}};
    return entries;
}

// The table outlives a test, so it is loaded and freed around each one. The fixed indices expected
// below rely on that.
class PathTableTest : public ::testing::Test
{
protected:
    void SetUp() override { Path_Load(TwoPathsAndAGap()); }
    void TearDown() override { Path_Free(); }
};

TEST_F(PathTableTest, LoadKeepsSlotsNamesAndGaps)
{
    EXPECT_EQ(Path_TableLength(), 3);
    // Counts existing paths only, while the table length includes the gap.
    EXPECT_EQ(Path_Count(), 2);
    EXPECT_TRUE(Path_Exists(0));
    EXPECT_FALSE(Path_Exists(1));
    EXPECT_FALSE(Path_Exists(-1));
    EXPECT_FALSE(Path_Exists(3));
    EXPECT_STREQ(Path_GetName(0), "pth_a");
    EXPECT_STREQ(Path_GetName(1), "<undefined>");
    EXPECT_EQ(Path_FindIndex("pth_c"), 2);
    EXPECT_EQ(Path_FindIndex("pth_b"), -1);
    EXPECT_EQ(Path_Get(0)->GetPointCount(), 2);

    // Starts at a value that the check below would reject, so the lookup has to set it.
    int kind = -2;
    EXPECT_EQ(Asset_FindByName("pth_c", &kind), 2);
    EXPECT_EQ(kind, kAssetPath);
    EXPECT_STREQ(Asset_GetName(0, kAssetPath), "pth_a");
}

TEST_F(PathTableTest, RunTimePathsTakeNewIndicesAndNames)
{
    const int32_t added = Path_Add();
    // The gap at 1 is not reused; the new index is also the number in the name.
    EXPECT_EQ(added, 3);
    EXPECT_STREQ(Path_GetName(added), "__newpath3");
    EXPECT_EQ(Path_Get(added)->GetPointCount(), 0);

    // Copying from a gap fails and must not leave a new slot behind.
    EXPECT_EQ(Path_Duplicate(1), -1);
    EXPECT_EQ(Path_TableLength(), 4);
    const int32_t copy = Path_Duplicate(0);
    EXPECT_EQ(copy, 4);
    // A copy takes a name of its own and not the source's.
    EXPECT_STREQ(Path_GetName(copy), "__newpath4");
    EXPECT_FLOAT_EQ(Path_Get(copy)->GetLength(), 200.0f);  // closed: there and back

    EXPECT_TRUE(Path_Delete(0));
    EXPECT_FALSE(Path_Delete(0));
    EXPECT_FALSE(Path_Exists(0));
    EXPECT_EQ(Path_FindIndex("pth_a"), -1);
}

TEST_F(PathTableTest, AssignCopiesIntoAnyDestinationSlotButNotItself)
{
    // Slot 1 is the gap, so assigning has to create the path there.
    EXPECT_TRUE(Path_Assign(1, 0));
    ASSERT_TRUE(Path_Exists(1));
    EXPECT_FLOAT_EQ(Path_Get(1)->GetLength(), 200.0f);  // closed: there and back
    // Refused for a destination past the table, and next for a source past it.
    EXPECT_FALSE(Path_Assign(5, 0));
    EXPECT_FALSE(Path_Assign(0, 7));

    try
    {
        Path_Assign(0, 0);
        // Reached only if the call returns normally.
        FAIL() << "assigning a path to itself must raise";
    }
    catch (const VKKFLException& e)
    {
        // Searches for the text, since the raised message may hold more than this.
        EXPECT_NE(e.message().find("ERROR: Can not assign a path to itself!"), std::string::npos);
    }
}

}  // namespace
}  // namespace runner::path_table_test
