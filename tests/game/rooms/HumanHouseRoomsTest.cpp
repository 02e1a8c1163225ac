// The creation entries of the human house lobbies and the two states of the player's room, as the
// game declares them: once each room has started in the running game, each entry's placed instance
// holds every value the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace human_house_rooms_test
{

const char* const kRooms[] = {
    "map_humanHouse_loby_meat",
    "map_humanHouse_loby_skull",
    "map_humanHouse_myRoom_1",
    "map_humanHouse_myRoom_2",
};

TEST(HumanHouseRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace human_house_rooms_test
