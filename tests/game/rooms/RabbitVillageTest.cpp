// The creation entries of the rabbit village rooms, as the game declares them: once each room has
// started in the running game, each entry's placed instance holds every value the entry gives it,
// in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace rabbit_village_test
{

const char* const kRooms[] = {
    "map_rabbitVill_3",   "map_rabbitVill_3_1", "map_rabbitVill_4",
    "map_rabbitVill_4_1", "map_rabbitVill_4_3", "map_re_6_rabbitVill",
};

TEST(RabbitVillage, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace rabbit_village_test
