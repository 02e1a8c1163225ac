// The creation entries of the heart lake rooms, second part, as the game declares them: once each
// room has started in the running game, each entry's placed instance holds every value the entry
// gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace heart_lake_second_part_test
{

const char* const kRooms[] = {
    "map_heartLake_7_2",
    "map_heartLake_8",
    "map_heartLake_8_1",
    "map_heartLake_9",
};

TEST(HeartLakeSecondPart, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace heart_lake_second_part_test
