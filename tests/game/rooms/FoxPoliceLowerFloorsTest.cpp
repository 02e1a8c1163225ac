// The creation entries of the fox police department rooms of floors 3 to 6, as the game declares
// them: once each room has started in the running game, each entry's placed instance holds every
// value the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace fox_police_lower_floors_test
{

const char* const kRooms[] = {
    "map_foxPolice_3",
    "map_foxPolice_3_1",
    "map_foxPolice_5_3",
    "map_foxPolice_6",
};

TEST(FoxPoliceLowerFloors, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace fox_police_lower_floors_test
