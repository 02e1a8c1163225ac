// The creation entries of the fox police department rooms of floors 7 to 9, as the game declares
// them: once each room has started in the running game, each entry's placed instance holds every
// value the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace fox_police_upper_floors_test
{

const char* const kRooms[] = {
    "map_foxPolice_7_2", "map_foxPolice_7_3", "map_foxPolice_7_5",
    "map_foxPolice_8",   "map_foxPolice_9",
};

TEST(FoxPoliceUpperFloors, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace fox_police_upper_floors_test
