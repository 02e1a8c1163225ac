// The creation entries of the rabbit village rooms and the road to the village, as the game
// declares them: once each room has started in the running game, each entry's placed instance holds
// every value the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace rabbit_village_rooms_test
{

const char* const kRooms[] = {
    "map_rabbitVill_1", "map_rabbitVill_2",  "map_rabbitVill_4_2",
    "map_rabbitVill_5", "map_to_rabbitVill",
};

TEST(RabbitVillageRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace rabbit_village_rooms_test
