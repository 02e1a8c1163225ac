// The creation entries of every room, as the game declares them: once each room has started in the
// running game, each entry's placed instance holds every value the entry gives it, in its kind.
// The rooms go in the groups of the room tests' table, one test a group, named after it.
#include "game/core/Register.h"
#include "game/rooms/RoomGroups.h"
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace roomtest
{

void PrintTo(const RoomGroup& group, std::ostream* out)
{
    *out << group.name;
}

}  // namespace roomtest

namespace room_entry_values_test
{

using roomtest::RoomGroup;

class RoomEntryValues : public testing::TestWithParam<RoomGroup>
{};

TEST_P(RoomEntryValues, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(GetParam().rooms);
}

INSTANTIATE_TEST_SUITE_P(Groups, RoomEntryValues, testing::ValuesIn(roomtest::EntryGroups()),
                         [](const testing::TestParamInfo<RoomGroup>& info) {
                             return std::string(info.param.name);
                         });

// A room that declares an entry and stands in no group would have its entries checked by none;
// one in two groups would have them checked twice.
TEST(RoomGroups, EachRoomThatDeclaresACreationEntryStandsInOneGroup)
{
    std::map<std::string, std::string> groupOf;
    for (const RoomGroup& group : roomtest::EntryGroups())
    {
        for (const char* room : group.rooms)
        {
            const auto [at, added] = groupOf.emplace(room, group.name);
            EXPECT_TRUE(added) << room << " stands in " << at->second << " and in " << group.name;
        }
    }
    std::set<std::string> declaring;
    for (const game::RowDecl& row : game::GameRows())
    {
        if (row.kind == game::RowKind::RoomEntry && row.room != nullptr)
        {
            declaring.insert(row.room);
        }
    }
    for (const std::string& room : declaring)
    {
        EXPECT_TRUE(groupOf.count(room) != 0) << room << " declares entries and stands in no group";
    }
}

}  // namespace room_entry_values_test
