/*
 * Checks how room changes, game end and restart are recorded in g_pendingRoom, reading the
 * requested value rather than performing a switch. The fixture replaces the shared room table and
 * room order with small ones and puts them back afterwards. Tests set g_pendingRoom back to -1
 * between cases, because a quit or game-end value left there makes later Room_Goto calls do
 * nothing.
 */
#include "CollisionFixture.h"
#include "Files/Room/RoomTable.h"

#include "Files/Function/GameFlow.h"
#include "Files/Room/RoomStart.h"
#include "Files/Variable/GameGlobals.h"

namespace runner::test::game_flow_test
{
namespace
{

// Three rooms (0, 1, 2; room 1 missing from the table) in the order 2, 0.
class GameFlow : public CollisionWorld
{
protected:
    void SetUp() override
    {
        CollisionWorld::SetUp();
        GameFlow_Reset();
        // The rooms are owned by unique_ptr, so they are moved out, not copied. The clear and
        // resize that follow give three null entries, and entry 1 stays null as the missing room.
        savedRooms_ = std::move(Room_Table().rooms);
        savedOrder_ = GameData().header.roomOrder;
        Room_Table().rooms.clear();
        Room_Table().rooms.resize(3);
        Room_Table().rooms[0] = std::make_unique<CGameRoom>();
        Room_Table().rooms[2] = std::make_unique<CGameRoom>();
        GameData().header.roomOrder = {2, 0};
        g_roomSwitch.currentIndex = 2;
    }

    void TearDown() override
    {
        Room_Table().rooms = std::move(savedRooms_);
        GameData().header.roomOrder = savedOrder_;
        g_roomSwitch.currentIndex = -1;
        GameFlow_Reset();
        CollisionWorld::TearDown();
    }

private:
    std::vector<std::unique_ptr<CGameRoom>> savedRooms_;
    std::vector<uint32_t> savedOrder_;
};

TEST_F(GameFlow, RoomGotoSetsThePendingRoomAndQuitsForAMissingRoom)
{
    // Starts nonzero so that the 0 expected below proves Room_Goto cleared it.
    g_gameGlobals.transitionKind = 5;
    Room_Goto(0);
    EXPECT_EQ(g_pendingRoom, 0);
    EXPECT_EQ(g_gameGlobals.transitionKind, 0);

    g_pendingRoom = -1;
    EXPECT_EQ(RaisedMessage([] { Room_Goto(1); }), "Unexisting room number: 1");
    EXPECT_EQ(g_pendingRoom, kPendingQuit);
    // Quitting: further changes are ignored.
    Room_Goto(0);
    EXPECT_EQ(g_pendingRoom, kPendingQuit);
}

TEST_F(GameFlow, NextAndPreviousFollowTheRoomOrder)
{
    // currentIndex holds a room number, not a position in the order. Room 2 comes first in {2, 0},
    // so next gives 0 and previous has nowhere to go; once room 0 is current, the two swap roles.
    Room_GotoNext();
    EXPECT_EQ(g_pendingRoom, 0);
    g_pendingRoom = -1;
    EXPECT_EQ(RaisedMessage([] { Room_GotoPrevious(); }),
              "Moving to previous room before the first room.");
    EXPECT_EQ(g_pendingRoom, kPendingQuit);

    g_pendingRoom = -1;
    g_roomSwitch.currentIndex = 0;
    Room_GotoPrevious();
    EXPECT_EQ(g_pendingRoom, 2);
    g_pendingRoom = -1;
    EXPECT_EQ(RaisedMessage([] { Room_GotoNext(); }), "Moving to next room after the last room.");
    EXPECT_EQ(g_pendingRoom, kPendingQuit);
}

TEST_F(GameFlow, GameEndEndsOnceAndLocksTheRoom)
{
    GameEnd(true, 3);
    EXPECT_EQ(g_pendingRoom, kPendingGameEnd);
    EXPECT_EQ(GameEndReturnCode(), 3);
    EXPECT_FALSE(GameEndScriptsRunning());
    Room_Goto(0);
    EXPECT_EQ(g_pendingRoom, kPendingGameEnd);
    // Passing false leaves the stored exit code alone, so the 0 given here is not taken.
    GameEnd(false, 0);
    EXPECT_EQ(GameEndReturnCode(), 3);  // the last code given stays

    g_pendingRoom = -1;
    RequestGameRestart();
    EXPECT_EQ(g_pendingRoom, kPendingRestart);
}

}  // namespace
}  // namespace runner::test::game_flow_test
