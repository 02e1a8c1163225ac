// The creation entries of the fox police station rooms, first group, as the game declares them:
// once each room has started in the running game, each entry's placed instance holds every value
// the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace fox_police_first_group_test
{

const char* const kRooms[] = {
    "map_foxPolice_1",     "map_foxPolice_2",   "map_foxPolice_2_1", "map_foxPolice_4",
    "map_foxPolice_4_1",   "map_foxPolice_5",   "map_foxPolice_5_1", "map_foxPolice_5_2",
    "map_foxPolice_5_2_1", "map_foxPolice_5_4", "map_foxPolice_132",
};

TEST(FoxPoliceFirstGroup, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace fox_police_first_group_test
