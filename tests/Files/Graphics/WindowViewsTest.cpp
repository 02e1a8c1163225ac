// View records and the mapping between window and room through them, and the colour
// conversions.
#include "Files/Graphics/WindowViews.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomGraphicsHooks.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/GameHeader.h"

#include <gtest/gtest.h>

namespace window_views_test
{

using namespace runner;

namespace
{

// The frame and the application surface are both 640 x 480 before start-up, so window pixels
// are surface pixels. Record 0: port (0, 0, 320, 240) showing room (100, 50, 160, 120).
class WindowViewsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RoomGraphics_FillHooks();
        GR_Window_ResetViewRecords();
        g_CM().DestroyAll();
    }
    void TearDown() override
    {
        g_version2 = false;
        GR_Window_ResetViewRecords();
        g_CM().DestroyAll();
        g_runningRoom = nullptr;
    }

    void Record(int32_t camera = -1)
    {
        GR_Window_SetViewRecord(0, 0, 0, 320, 240, 100, 50, 160, 120, 0, camera);
    }
};

}  // namespace

TEST_F(WindowViewsTest, BothPathsMapTheWindowIntoTheViewAndBack)
{
    for (const bool camera : {false, true})
    {
        SCOPED_TRACE(camera ? "camera" : "legacy");
        g_version2 = camera;
        int32_t id = -1;
        if (camera)
        {
            CViewCamera* c = g_CM().CreateCamera();
            c->viewX = 100;
            c->viewY = 50;
            c->viewWidth = 160;
            c->viewHeight = 120;
            c->Rebuild();
            id = c->id;
        }
        Record(id);
        int rx = 0;
        int ry = 0;
        GR_Window_WindowToRoom(0, 64, 32, &rx, &ry);
        EXPECT_EQ(rx, 132);
        EXPECT_EQ(ry, 66);
        int wx = 0;
        int wy = 0;
        GR_Window_RoomToWindow(0, 140, 80, &wx, &wy);
        EXPECT_EQ(wx, 80);
        EXPECT_EQ(wy, 60);
    }
}

TEST_F(WindowViewsTest, AnUnusedRecordMapsNothing)
{
    int rx = -7;
    int ry = -7;
    GR_Window_WindowToRoom(3, 64, 32, &rx, &ry);
    EXPECT_EQ(rx, -7);
    // Room to window leaves the rounded input for a record that is not in use (and maps when it
    // is, above).
    int wx = 0;
    int wy = 0;
    GR_Window_RoomToWindow(3, 140.5f, 80.6f, &wx, &wy);
    EXPECT_EQ(wx, 140);
    EXPECT_EQ(wy, 81);
    GR_Window_RoomToWindow(40, 1.5f, 2.5f, &wx, &wy);
    EXPECT_EQ(wx, 2);
    EXPECT_EQ(wy, 2);
}

TEST_F(WindowViewsTest, ThePointerMapsThroughTheTopmostViewUnderIt)
{
    CGameRoom room;
    room.width = 1000;
    room.height = 1000;
    g_runningRoom = &room;
    room.views[0].visible = true;
    room.views[1].visible = true;
    Record();
    // View 1: the right half of the window showing room (500, 500, 320, 480).
    GR_Window_SetViewRecord(1, 320, 0, 320, 480, 500, 500, 320, 480, 0, -1);
    EXPECT_EQ(GR_Window_FindViewAtPoint(400, 10), 1);
    EXPECT_EQ(GR_Window_FindViewAtPoint(10, 10), 0);
    EXPECT_EQ(GR_Window_FindViewAtPoint(10, 300), -1);
    int rx = 0;
    int ry = 0;
    GR_Window_WindowToRoomUnderPoint(400, 10, &rx, &ry);
    EXPECT_EQ(rx, 580);
    EXPECT_EQ(ry, 510);
    // Over no view the mapping of the last record tried (record 0) stays.
    GR_Window_WindowToRoomUnderPoint(10, 300, &rx, &ry);
    EXPECT_EQ(rx, 105);
    EXPECT_EQ(ry, 200);
    // With no view in use the window scales over the whole room.
    GR_Window_ResetViewRecords();
    GR_Window_WindowToRoomUnderPoint(64, 48, &rx, &ry);
    EXPECT_EQ(rx, 100);
    EXPECT_EQ(ry, 100);
}

TEST(Colour, HsvRgbAndMerge)
{
    EXPECT_EQ(GR_Colour_FromHSV(GR_Colour_MakeHSV(255, 255, 255)), 0x0000FFu);
    EXPECT_EQ(GR_Colour_FromHSV(GR_Colour_MakeHSV(0, 0, 128)), 0x808080u);
    struct Case
    {
        uint32_t colour;
        float hue, saturation, value;
    };
    const Case cases[] = {
        {0x00FF00, 85, 255, 255}, {0xFF0000, 170, 255, 255},  {0x0000FF, 0, 255, 255},
        {0x000000, 0, 0, 0},      {0x404080, 0, 127.5f, 128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        const ColourHSV hsv = GR_Colour_ToHSV(c.colour);
        EXPECT_FLOAT_EQ(hsv.hue, c.hue);
        EXPECT_FLOAT_EQ(hsv.saturation, c.saturation);
        EXPECT_FLOAT_EQ(hsv.value, c.value);
    }
    EXPECT_EQ(GR_Colour_MakeHSV(-3, 300, 12).saturation, 255);
    // Ties go to even: 127.5 becomes 128.
    EXPECT_EQ(GR_Colour_Merge(0x000000, 0x0000FF, 0.5f), 0x000080u);
    EXPECT_EQ(GR_Colour_Merge(0x0000FF, 0xFF0000, 0.25f), 0x4000BFu);
    EXPECT_EQ(GR_Colour_FromRGB(GR_Colour_MakeRGB(1, 2, 3)), 0x030201u);
}

}  // namespace window_views_test
