// The creation entries of the heart lake rooms, first part, as the game declares them: once each
// room has started in the running game, each entry's placed instance holds every value the entry
// gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace heart_lake_first_part_test
{

const char* const kRooms[] = {
    "map_heartLake_1", "map_heartLake_3",    "map_heartLake_4",
    "map_heartLake_6", "map_re_1_heartLake",
};

TEST(HeartLakeFirstPart, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace heart_lake_first_part_test
