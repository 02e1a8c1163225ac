// The creation entries of the title, language select, ending and other single rooms, as the game
// declares them: once each room has started in the running game, each entry's placed instance holds
// every value the entry gives it, in its kind.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace single_rooms_test
{

const char* const kRooms[] = {
    "map_title",    "map_demoLanguageSelect", "map_loader",       "map_to_alice",
    "map_needSoul", "map_gameOver",           "map_endingPart_1", "map_endingCredits",
};

TEST(SingleRooms, EveryEntryLeavesItsValuesOnItsInstanceInTheirKinds)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace single_rooms_test
