// The creation entries of the market rooms, as the game declares them: once each room has started
// in the running game, each entry's placed instance holds every value the entry gives it, in its
// kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace market_rooms_test
{

const char* const kRooms[] = {
    "map_market_0", "map_market_1_1", "map_market_1_2",  "map_market_2_0",
    "map_market_4", "map_market_6",   "map_re_5_market",
};

TEST(MarketRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace market_rooms_test
