// The creation entries of the market and hospital rooms, as the game declares them: once each room
// has started in the running game, each entry's placed instance holds every value the entry gives
// it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace market_hospital_test
{

const char* const kRooms[] = {
    "map_market_hospital_1",
    "map_market_hospital_2_2_1",
    "map_market_hospital_2_3",
    "map_market_hospital_2_4",
    "map_re_4_market_hospital",
    "map_market_2",
    "map_market_2_1",
    "map_market_3",
    "map_market_5",
};

TEST(MarketHospital, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace market_hospital_test
