// The running room's pointer, and the record of its instances that the event dispatch, the
// instances and the collision tree read in place of the room.
#include "Files/Object/RunningRoom.h"
#include "Files/Room/CGameRoom.h"

#include <gtest/gtest.h>

namespace runner::test::running_room_test
{
namespace
{

// Every setting of the running room sets its record with it, null included, so that nothing
// below the room walks the lists of a room that no longer runs.
TEST(RunningRoom, TheRecordFollowsEverySetting)
{
    CGameRoom first;
    CGameRoom second;
    second.persistent = true;
    CGameRoom* const saved = g_runningRoom;
    for (CGameRoom* room : {&first, &second, static_cast<CGameRoom*>(nullptr), &second, &first})
    {
        g_runningRoom = room;
        EXPECT_EQ(static_cast<CGameRoom*>(g_runningRoom), room);
        EXPECT_EQ(g_runningRoom.Instances(), static_cast<RoomInstances*>(room));
    }
    EXPECT_FALSE(g_runningRoom.Instances()->persistent);
    EXPECT_EQ(&g_runningRoom.Instances()->active, &first.active);
    g_runningRoom = &second;
    EXPECT_TRUE(g_runningRoom.Instances()->persistent);
    EXPECT_EQ(&g_runningRoom.Instances()->deactivated, &second.deactivated);
    g_runningRoom = nullptr;
    EXPECT_EQ(g_runningRoom.Instances(), nullptr);
    g_runningRoom = saved;
}

}  // namespace
}  // namespace runner::test::running_room_test
