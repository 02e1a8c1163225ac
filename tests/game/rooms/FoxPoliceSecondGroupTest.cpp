// The creation entries of the fox police station rooms, second group, as the game declares them:
// once each room has started in the running game, each entry's placed instance holds every value
// the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace fox_police_second_group_test
{

const char* const kRooms[] = {
    "map_foxPolice_7_1", "map_foxPolice_7_4", "map_foxPolice_7_5_1", "map_foxPolice_7_6",
    "map_foxPolice_8_1", "map_foxPolice_8_2", "map_re_2_foxPolice",  "map_re_3_foxPolice",
};

TEST(FoxPoliceSecondGroup, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace fox_police_second_group_test
