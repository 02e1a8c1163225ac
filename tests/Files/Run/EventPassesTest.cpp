// The mouse pass reads the pointer in room space: through the view under it, or scaled over the
// whole room when no view is in use.
#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomGraphicsHooks.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/GameHeader.h"

#include <gtest/gtest.h>

namespace event_passes_test
{

using namespace runner;

TEST(MousePass, ThePointerIsReadInRoomSpace)
{
    struct Case
    {
        const char* name;
        bool views;
        int windowX, windowY;
        int32_t roomX, roomY;
    };
    // View 0: port (0, 0, 320, 240) showing room (100, 50, 160, 120); view 1: the right half of
    // the 640 x 480 window showing room (500, 500, 320, 480). The room is 1000 x 1000.
    const Case cases[] = {
        {"over view 0", true, 64, 32, 132, 66},
        {"over view 1", true, 400, 10, 580, 510},
        {"no view in use", false, 64, 48, 100, 100},
    };
    CGameRoom room;
    room.width = 1000;
    room.height = 1000;
    room.views[0].visible = true;
    room.views[1].visible = true;
    g_runningRoom = &room;
    g_version2 = false;  // views without cameras
    g_eventPassHooks = EventPassHooks{};
    RoomGraphics_FillHooks();  // the views and the room size as start-up wires them
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GR_Window_ResetViewRecords();
        if (c.views)
        {
            GR_Window_SetViewRecord(0, 0, 0, 320, 240, 100, 50, 160, 120, 0, -1);
            GR_Window_SetViewRecord(1, 320, 0, 320, 480, 500, 500, 320, 480, 0, -1);
        }
        IO_OnMouseMove(c.windowX, c.windowY);
        IO_Latch();
        Mouse_Step();
        EXPECT_EQ(g_mouseRoomX, c.roomX);
        EXPECT_EQ(g_mouseRoomY, c.roomY);
    }
    GR_Window_ResetViewRecords();
    IO_Clear();
    g_runningRoom = nullptr;
}

}  // namespace event_passes_test
