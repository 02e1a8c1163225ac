// The creation entries of the market hospital rooms, as the game declares them: once each room has
// started in the running game, each entry's placed instance holds every value the entry gives it,
// in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace market_hospital_rooms_test
{

const char* const kRooms[] = {
    "map_market_hospital_2", "map_market_hospital_2_1", "map_market_hospital_2_2",
    "map_market_hospital_3", "map_market_hospital_4",
};

TEST(MarketHospitalRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace market_hospital_rooms_test
