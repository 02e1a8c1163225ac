// The creation entries of the human house and village rooms, as the game declares them: once each
// room has started in the running game, each entry's placed instance holds every value the entry
// gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace human_house_village_test
{

const char* const kRooms[] = {
    "map_humanHouse_1_myRoom",         "map_humanHouse_2_myRoom",
    "map_humanHouse_loby_1",           "map_humanHouse_3_loby_firstKill",
    "map_humanHouse_4_loby_firstKill", "map_humanHouse_5_loby_firstKill",
    "map_humanHouse_6_loby_firstKill", "map_humanVill",
};

TEST(HumanHouseVillage, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace human_house_village_test
