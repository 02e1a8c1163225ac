#include "Files/Instance/EventDispatch.h"
#include "Files/TimeLine/TimeLine_Main.h"

#include "Support/BuiltChunk.h"
#include "wadgen/ChunkTmln.h"

#include <gtest/gtest.h>

#include <vector>

namespace time_line_test
{

using namespace runner;

namespace
{

std::vector<int32_t> Times(const CTimeLine& t)
{
    std::vector<int32_t> times;
    for (int32_t i = 0; i < t.GetMomentCount(); ++i)
    {
        times.push_back(t.GetMomentTime(i));
    }
    return times;
}

}  // namespace

TEST(TimeLine, MomentsStaySortedAndAreFoundByPosition)
{
    CTimeLine t;
    t.AddMoment(10, 1);
    t.AddMoment(5, 2);
    t.AddMoment(20, 3);
    t.AddMoment(10, 9);  // a step that has a moment keeps it
    EXPECT_EQ(Times(t), (std::vector<int32_t>{5, 10, 20}));
    EXPECT_EQ(t.GetMomentEvent(1), uintptr_t{1 * 2 + 1});

    struct Case
    {
        double position;
        int32_t first, last;
    };
    const Case cases[] = {{10, 1, 1},   {10.5, 2, 1}, {21, 3, 2},
                          {4.9, 0, -1}, {25, 3, 2},   {5, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(t.FirstMomentAtOrAfter(c.position), c.first);
        EXPECT_EQ(t.LastMomentAtOrBefore(c.position), c.last);
    }
    EXPECT_EQ(t.FindMoment(7), -1);
    EXPECT_EQ(t.GetMomentTime(-1), 0);
    EXPECT_EQ(t.GetMomentTime(3), 0);
    EXPECT_EQ(t.GetMomentEvent(3), 0u);

    // Setting a moment makes it run another script; deleting one closes the gap.
    t.SetMoment(20, 4);
    EXPECT_EQ(t.GetMomentEvent(2), uintptr_t{4 * 2 + 1});
    t.DeleteMoment(10);
    t.DeleteMoment(11);
    EXPECT_EQ(Times(t), (std::vector<int32_t>{5, 20}));
    t.Clear();
    EXPECT_EQ(t.GetMomentCount(), 0);
    EXPECT_EQ(t.FirstMomentAtOrAfter(0), 0);
    EXPECT_EQ(t.LastMomentAtOrBefore(0), -1);
}

TEST(TimeLine, DeleteKeepsEveryOtherIndexAndAddReusesTheLowestEmptySlot)
{
    TimeLine_Init();
    EXPECT_EQ(TimeLine_Add(), 0);
    EXPECT_EQ(TimeLine_Add(), 1);
    EXPECT_EQ(TimeLine_Add(), 2);
    TimeLine_Get(2)->AddMoment(3, 7);
    EXPECT_STREQ(TimeLine_GetName(1), "__newtimeline1");

    EXPECT_TRUE(TimeLine_Delete(1));
    EXPECT_FALSE(TimeLine_Delete(1));
    EXPECT_FALSE(TimeLine_Delete(-1));
    EXPECT_FALSE(TimeLine_Delete(3));
    EXPECT_FALSE(TimeLine_Exists(1));
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    // The later timeline keeps its index, its name and its moments.
    EXPECT_STREQ(TimeLine_GetName(2), "__newtimeline2");
    EXPECT_EQ(TimeLine_Get(2)->GetMomentTime(0), 3);
    EXPECT_EQ(TimeLine_FindByName("__newtimeline2"), 2);
    EXPECT_EQ(TimeLine_FindByName("__newtimeline1"), -1);
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_EQ(TimeLine_CountExisting(), 2);

    EXPECT_EQ(TimeLine_Add(), 1);
    EXPECT_STREQ(TimeLine_GetName(1), "__newtimeline1");
    EXPECT_EQ(TimeLine_Add(), 3);
    EXPECT_EQ(TimeLine_Get(-1), nullptr);
    EXPECT_STREQ(TimeLine_GetName(9), "<undefined>");
    TimeLine_Free();
    EXPECT_EQ(TimeLine_Count(), 0);
}

TEST(TimeLine, ChunkReadsSlotsNamesAndMoments)
{
    wadgen::DataFile f;
    wadgen::addTimelineChunk(f, {wadgen::TimelineData{"tl_walk", {{0, 2}, {15, 3}}}, std::nullopt,
                                 wadgen::TimelineData{std::nullopt, {{4, 1}}}});
    const test::BuiltChunk chunk = test::BuildAndFind(f, "TMLN");
    TimeLine_Init();
    auto read = TimeLine_Load(chunk.bytes(), chunk.dataOffset, chunk.length);
    ASSERT_TRUE(read) << read.error().describe();
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_STREQ(TimeLine_GetName(0), "tl_walk");
    EXPECT_EQ(TimeLine_FindByName("tl_walk"), 0);
    EXPECT_FALSE(TimeLine_Exists(1));
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    EXPECT_STREQ(TimeLine_GetName(2), "");
    EXPECT_EQ(Times(*TimeLine_Get(0)), (std::vector<int32_t>{0, 15}));
    // Loaded moments hold event objects (the low bit clear, never 0).
    const uintptr_t word = TimeLine_Get(0)->GetMomentEvent(1);
    EXPECT_NE(word, 0u);
    EXPECT_EQ(word & 1, 0u);
    // Preparing compiles the moments under each timeline's context and gives back the one that
    // was current: an error after it does not name a timeline moment.
    SetCurrentEvent({7, 3, 1});
    EXPECT_TRUE(TimeLine_Prepare());
    EXPECT_EQ(CurrentEvent().type, 3);
    EXPECT_EQ(CurrentEvent().number, 1);
    EXPECT_EQ(CurrentEvent().owner, 7);
    ResetCurrentEvent();
    EXPECT_EQ(TimeLine_Add(), 1);

    // Damaged counts and offsets fail the load with the chunk's name and an offset: the count,
    // the list slot of a record that cannot be read whole, the record of a bad name, the moment
    // of a bad event entry and the entry of a bad action.
    const size_t body = chunk.dataOffset;
    const uint32_t record = chunk.u32(body + 4);
    const uint32_t entry = chunk.u32(record + 12);
    struct Case
    {
        const char* what;
        size_t at;
        uint32_t value;
        size_t offset;
    };
    const Case cases[] = {
        {"timeline count", body, 0x40000000, body},
        {"record offset", body + 4, 0x7FFFFFF0, body + 4},
        {"name offset", record, 0x7FFFFFF0, record},
        {"moment count", record + 4, 0x10000000, body + 4},
        {"event entry offset", record + 12, 0, record + 8},
        {"event entry beyond the file", record + 12, 0x7FFFFFF0, record + 8},
        {"action offset", entry + 8, 0x7FFFFFF0, entry},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::BuiltChunk bad = chunk;
        bad.putU32(c.at, c.value);
        TimeLine_Init();
        auto failed = TimeLine_Load(bad.bytes(), bad.dataOffset, bad.length);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().message.rfind("TMLN: ", 0), 0u) << failed.error().message;
        EXPECT_EQ(failed.error().offset, c.offset) << failed.error().message;
    }
    TimeLine_Free();
}

}  // namespace time_line_test
