// The creation entries of the heart lake rooms, as the game declares them: once each room has
// started in the running game, each entry's placed instance holds every value the entry gives it,
// in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace heart_lake_test
{

const char* const kRooms[] = {
    "map_heartLake_2",   "map_heartLake_2_1", "map_heartLake_4_1",
    "map_heartLake_5",   "map_heartLake_5_1", "map_heartLake_6_1",
    "map_heartLake_7_1", "map_heartLake_9_1", "map_heartLake_9_2",
};

TEST(HeartLake, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace heart_lake_test
