/*
 * Checks the room table from two sides: the neighbours a room has in the room order, and lookups
 * by index or name over loaded rooms. The order tests need no room records, since they fill a
 * table from a plain list of indices. The lookup test writes a ROOM chunk with wadgen, reads it
 * back and moves the records into the table, so it also covers how empty and nameless entries
 * arrive there.
 */
#include "Files/Room/RoomTable.h"
#include "RoomTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace room_table_test
{

using namespace runner;

namespace
{

// The order is loaded into a freshly initialised table and no rooms are added, so the order
// functions must answer from the list alone.
RoomTable tableWithOrder(std::vector<uint32_t> order)
{
    RoomTable table;
    Room_Init(table);
    Room_LoadOrder(table, order);
    return table;
}

}  // namespace

TEST(RoomTable, OrderNextAndPrevious)
{
    const RoomTable t = tableWithOrder({3, 1, 2});
    struct Case
    {
        int32_t room, next, previous;
    };
    // With the order 3, 1, 2, room 1 has neighbours on both sides, 3 lacks a previous and 2 lacks
    // a next; -1 stands for every missing answer.
    const Case cases[] = {
        {3, 1, -1},   {1, 2, 3}, {2, -1, 1}, {7, -1, -1},  // not in the order
        {-1, -1, -1},                                      // not a room
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(RoomOrder_Next(t, c.room), c.next);
        EXPECT_EQ(RoomOrder_Previous(t, c.room), c.previous);
    }
    EXPECT_EQ(RoomOrder_First(t), 3);
    EXPECT_EQ(RoomOrder_Last(t), 2);
}

TEST(RoomTable, RoomListedTwiceFollowsTheSearchDirections)
{
    // Next searches from the end: the later occurrence decides. Previous searches forwards from
    // the second entry: the earliest occurrence after the first decides.
    const RoomTable t = tableWithOrder({5, 1, 6, 5, 7, 1});
    EXPECT_EQ(RoomOrder_Next(t, 5), 7);
    EXPECT_EQ(RoomOrder_Next(t, 1), -1) << "the last 1 ends the order";
    // The search starts at entry 1 and meets 5 at entry 3, whose predecessor is 6; the 5 at entry
    // 0 is not considered.
    EXPECT_EQ(RoomOrder_Previous(t, 5), 6);
    EXPECT_EQ(RoomOrder_Previous(t, 1), 5);
}

TEST(RoomTable, ShortOrdersHaveNoNeighbours)
{
    const RoomTable one = tableWithOrder({4});
    EXPECT_EQ(RoomOrder_First(one), 4);
    EXPECT_EQ(RoomOrder_Last(one), 4);
    EXPECT_EQ(RoomOrder_Next(one, 4), -1);
    EXPECT_EQ(RoomOrder_Previous(one, 4), -1);

    const RoomTable none = tableWithOrder({});
    EXPECT_EQ(RoomOrder_First(none), -1);
    EXPECT_EQ(RoomOrder_Last(none), -1);
    EXPECT_EQ(RoomOrder_Next(none, 0), -1);
    EXPECT_EQ(RoomOrder_Previous(none, 0), -1);
}

TEST(RoomTable, LookupsOverTheRoomsOfTheChunk)
{
    wadgen::Room title;
    title.name = "rm_title";
    wadgen::Room level;
    level.name = "rm_level";
    wadgen::Room nameless;
    nameless.name.reset();
    // Slot 1 is empty, slot 3 holds a room without a name, and slots 2 and 4 share one name.
    const auto file = room_test::writeRooms({title, std::nullopt, level, nameless, level});
    auto rooms = file.read();
    ASSERT_TRUE(rooms) << rooms.error().describe();

    RoomTable t;
    Room_Init(t);
    Room_Load(t, std::move(*rooms));
    // The count includes the empty slot, so valid indices run from 0 to 4 although only four rooms
    // exist.
    EXPECT_EQ(Room_GetCount(t), 5);
    EXPECT_EQ(Room_CountExisting(t), 4);
    EXPECT_TRUE(Room_Exists(t, 0));
    EXPECT_FALSE(Room_Exists(t, 1));
    EXPECT_FALSE(Room_Exists(t, 5));
    EXPECT_FALSE(Room_Exists(t, -1));
    ASSERT_NE(Room_Get(t, 2), nullptr);
    EXPECT_EQ(Room_Get(t, 2)->name, "rm_level");
    EXPECT_EQ(Room_Get(t, 1), nullptr);
    EXPECT_EQ(Room_Get(t, 99), nullptr);

    EXPECT_EQ(Room_GetName(t, 0), "rm_title");
    EXPECT_EQ(Room_GetName(t, 1), "<undefined>");
    EXPECT_EQ(Room_GetName(t, 3), "<undefined>");
    EXPECT_EQ(Room_GetName(t, -4), "<undefined>");
    EXPECT_EQ(Room_GetName(t, 5), "<undefined>");

    EXPECT_EQ(Room_FindIndex(t, "rm_level"), 2) << "the lowest index wins";
    EXPECT_EQ(Room_FindIndex(t, "rm_title"), 0);
    EXPECT_EQ(Room_FindIndex(t, "RM_TITLE"), -1) << "names match exactly";
    // The placeholder that Room_GetName gives for a missing name is not itself a name, so it finds
    // neither slot 1 nor slot 3.
    EXPECT_EQ(Room_FindIndex(t, "<undefined>"), -1);
    EXPECT_EQ(Room_FindIndex(t, ""), -1);

    // A slot emptied after loading is never matched by its old name.
    t.rooms[0].reset();
    EXPECT_EQ(Room_FindIndex(t, "rm_title"), -1);

    Room_Init(t);
    EXPECT_EQ(Room_GetCount(t), 0);
    EXPECT_EQ(Room_FindIndex(t, "rm_level"), -1);
}

}  // namespace room_table_test
