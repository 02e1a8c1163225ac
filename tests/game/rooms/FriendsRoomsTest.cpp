// The creation entries of the friends' rooms, as the game declares them: once each room has started
// in the running game, each entry's placed instance holds every value the entry gives it, in its
// kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace friends_rooms_test
{

const char* const kRooms[] = {
    "map_meetFriend_1_eatFriend", "map_deathOfFriends_1", "map_deathOfFriends_3", "map_forget_1",
    "map_forgetAndBeHappy",       "map_forget_3",
};

TEST(FriendsRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace friends_rooms_test
