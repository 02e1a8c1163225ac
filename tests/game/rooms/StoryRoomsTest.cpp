// The creation entries of the story and event rooms, as the game declares them: once each room has
// started in the running game, each entry's placed instance holds every value the entry gives it,
// in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace story_rooms_test
{

const char* const kRooms[] = {
    "map_callOfFriends", "map_endingCredits_LisaRoom",
    "map_stage2_end",    "map_re_7_makeAlice",
    "map_makeFlesh",     "map_demoTitle",
    "map_forget_2",      "map_deathOfFriends_2",
};

TEST(StoryRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace story_rooms_test
