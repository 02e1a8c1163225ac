// The room rows of the built-in variable table, on a live room and without one: the room's
// instances, size, caption, speed, backgrounds and views, and the room change.
#include "../Object/ObjectRuntimeFixture.h"
#include "Files/Background/Background.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"
#include "GlobalRowsTestSupport.h"

#include "Files/Graphics/WindowViews.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameHeader.h"
#include "Files/Variable/GameClock.h"
#include "Platform/Misc.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkBgnd.h"
#include "wadgen/ChunkTxtr.h"

#include <optional>
#include <string>

namespace room_rows_test
{

using namespace globalrows;
using namespace runner;

namespace
{

// No current room.
class NoRoomRows : public GlobalRowsTable
{
protected:
    // The version flag is cleared because it redirects room_speed to the game clock, which would
    // change what the row gives without a room.
    void SetUp() override
    {
        GlobalRowsTable::SetUp();
        g_runningRoom = nullptr;
        g_roomSwitch.currentIndex = -1;
        g_version2 = false;
    }
};

// A live room that is current; the world's instances go to its active list.
class RoomRows : public runner::test::ObjectWorld
{
protected:
    // The base sets up the object world first; the table and the current room are put on top of
    // it. Type 0 is added last, for the instances that tests create with Make(0).
    void SetUp() override
    {
        runner::test::ObjectWorld::SetUp();
        table_.emplace();
        g_runningRoom = &room_;
        g_roomSwitch.currentIndex = 3;
        g_version2 = false;
        AddType(0);
    }
    void TearDown() override
    {
        // The base is torn down while room_ is still the running room. After that the globals are
        // cleared, because room_ is a member and goes away with the fixture.
        runner::test::ObjectWorld::TearDown();
        g_runningRoom = nullptr;
        g_roomSwitch.currentIndex = -1;
        g_version2 = false;
        g_variableServices = VariableServices{};
        table_.reset();
    }

    // Optional so that the table is built in SetUp, after the world, and dropped at a chosen point
    // in TearDown, not with the fixture object.
    std::optional<BuiltTable> table_;
    CGameRoom room_;
};

}  // namespace

TEST_F(NoRoomRows, ReadsGiveTheirNoRoomValues)
{
    struct Case
    {
        const char* name;
        int32_t index;
        double read;
    };
    // Most rows give -1, but not all: instance_id gives -4, and the background sizes and
    // view_camera give 0. The caption, checked after the loop, is empty text.
    const Case cases[] = {
        {"instance_count", kNoArrayIndex, -1},
        {"instance_id", 0, -4},
        {"room", kNoArrayIndex, -1},
        {"room_width", kNoArrayIndex, -1},
        {"room_height", kNoArrayIndex, -1},
        {"room_speed", kNoArrayIndex, -1},
        {"room_persistent", kNoArrayIndex, -1},
        {"background_color", kNoArrayIndex, -1},
        {"background_showcolour", kNoArrayIndex, -1},
        {"background_visible", 2, -1},
        {"background_x", kNoArrayIndex, -1},
        {"background_alpha", 1, -1},
        {"background_width", 0, 0},
        {"background_height", 0, 0},
        {"view_enabled", kNoArrayIndex, -1},
        {"view_current", kNoArrayIndex, -1},
        {"view_xview", 0, -1},
        {"view_hport", 7, -1},
        {"view_object", 0, -1},
        {"view_surface_id", 0, -1},
        {"view_camera", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Number(c.name, c.index), c.read);
    }
    EXPECT_EQ(Text("room_caption"), "");
}

TEST_F(NoRoomRows, WritesAreIgnoredButViewWritesStillMarkTheCullRect)
{
    for (const char* name : {"room_width", "room_caption", "background_x", "view_xview",
                             "view_camera", "room_persistent", "view_enabled"})
    {
        SCOPED_TRACE(name);
        // The write counts as accepted although nothing is stored, so a script that sets a room
        // row too early does not fail.
        EXPECT_TRUE(Write(name, 5));
    }
    EXPECT_EQ(Number("room_width"), -1.0);
    // Cleared first so that the mark can only come from view_angle and not from the view rows
    // written in the loop. The rectangle is marked even though no view exists to change; a border
    // write does not mark it.
    ClearCullRectDirty();
    Write("view_angle", 30, 1);
    EXPECT_TRUE(IsCullRectDirty());
    ClearCullRectDirty();
    Write("view_hborder", 30, 1);
    EXPECT_FALSE(IsCullRectDirty());
}

TEST_F(NoRoomRows, RoomSpeedWithTheVersionTwoFlagIsTheGameClock)
{
    g_version2 = true;
    const CGameClock saved = g_gameClock;
    // The clock gets the number itself, not the whole number.
    ASSERT_TRUE(Write("room_speed", 59.5));
    EXPECT_EQ(g_gameClock.fixedFps, 59.5);
    EXPECT_EQ(Number("room_speed"), 59.5);
    // 0.2 is above zero but still refused, as its whole number is 0. The clock keeps 59.5.
    EXPECT_EQ(RaisedMessage([] { Write("room_speed", 0.2); }),
              "Trying to set the room speed to a value <= 0.");
    EXPECT_EQ(g_gameClock.fixedFps, 59.5);
    g_gameClock = saved;
    g_version2 = false;
}

TEST_F(NoRoomRows, RoomWritesGoThroughTheRoomChange)
{
    auto& rooms = Room_Table().rooms;
    rooms.clear();
    // Slots 0 and 1 stay empty and just room 2 exists. Writing 1.6 must therefore round to 2 to
    // find a room; cutting it to 1 would hit an empty slot.
    rooms.resize(3);
    rooms[2] = std::make_unique<CGameRoom>();
    g_pendingRoom = -1;
    g_gameGlobals.transitionKind = 5;

    ASSERT_TRUE(Write("room", 1.6));
    EXPECT_EQ(g_pendingRoom, 2);
    EXPECT_EQ(g_gameGlobals.transitionKind, 0);

    g_pendingRoom = -1;
    EXPECT_EQ(RaisedMessage([] { Write("room", 7); }), "Unexisting room number: 7");
    // A failed change still alters the pending room: the error leaves -400 there, not the -1 set
    // before.
    EXPECT_EQ(g_pendingRoom, -400);

    // While the game ends no room change is taken.
    g_pendingRoom = -100;
    Write("room", 2);
    EXPECT_EQ(g_pendingRoom, -100);

    g_pendingRoom = -1;
    rooms.clear();
}

TEST_F(NoRoomRows, FirstAndLastRoomOfTheOrder)
{
    std::vector<uint32_t>& order = GameData().header.roomOrder;
    const std::vector<uint32_t> saved = order;
    order.clear();
    EXPECT_EQ(Number("room_first"), -1.0);
    EXPECT_EQ(Number("room_last"), -1.0);
    // The order is neither sorted nor a list of positions: the first entry is 4 although 1 is
    // smaller. The rows give the room numbers at both ends, and -1 for an empty order.
    order = {4, 1, 6};
    EXPECT_EQ(Number("room_first"), 4.0);
    EXPECT_EQ(Number("room_last"), 6.0);
    order = saved;
}

TEST_F(RoomRows, InstanceRowsWalkTheActiveList)
{
    CInstance* a = Make(0);
    CInstance* b = Make(0);
    EXPECT_EQ(Number("instance_count"), 2.0);
    EXPECT_EQ(Number("instance_id", 0), a->id);
    EXPECT_EQ(Number("instance_id", 1), b->id);
    // An index past the end, a negative one and a missing one all give -4. There is no fallback to
    // the first instance, unlike the background and view rows, which fall back to slot 0.
    for (int32_t index : {2, -1, kNoArrayIndex})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Number("instance_id", index), -4.0);
    }
}

TEST_F(RoomRows, SizeCaptionAndFlags)
{
    // Halves go to the even neighbour, so 800.5 goes down to 800 and 601.5 goes up to 602.
    Write("room_width", 800.5);
    Write("room_height", 601.5);
    EXPECT_EQ(Number("room_width"), 800.0);
    EXPECT_EQ(Number("room_height"), 602.0);
    EXPECT_EQ(room_.width, 800);

    WriteText("room_caption", "Level 1");
    EXPECT_EQ(Text("room_caption"), "Level 1");
    // A number is not converted to text: it leaves the caption empty, replacing "Level 1".
    Write("room_caption", 3);
    EXPECT_EQ(Text("room_caption"), "");

    Write("room_persistent", 1);
    EXPECT_TRUE(room_.persistent);
    EXPECT_EQ(Number("room_persistent"), 1.0);

    // Written under one spelling and read under the other, which shows that both names lead to the
    // same field.
    Write("background_colour", 0xFF8040);
    EXPECT_EQ(Number("background_color"), static_cast<double>(0xFF8040));
    Write("background_showcolor", 0.4);
    EXPECT_EQ(Number("background_showcolour"), 0.0);

    Write("view_enabled", 2);
    EXPECT_TRUE(room_.viewsEnabled);
    // The current view is a game global and not a field of the room, yet the row reads it just
    // when a room is there; without one it gives -1.
    g_gameGlobals.viewCurrent = 3;
    EXPECT_EQ(Number("view_current"), 3.0);
}

TEST_F(RoomRows, RoomSpeedStoresTheTruncatedNumberAfterTheCheck)
{
    room_.speed = 30;
    // The check rounds and the store truncates. 0.6 rounds to 1 and passes, then is stored as 0,
    // and 59.9 is stored as 59. 0.4 rounds to 0 and is refused, which leaves the old speed in
    // place.
    ASSERT_TRUE(Write("room_speed", 0.6));
    EXPECT_EQ(Number("room_speed"), 0.0);
    ASSERT_TRUE(Write("room_speed", 59.9));
    EXPECT_EQ(room_.speed, 59);
    for (double refused : {0.4, 0.0, -5.0})
    {
        SCOPED_TRACE(refused);
        EXPECT_EQ(RaisedMessage([&] { Write("room_speed", refused); }),
                  "Trying to set the room speed to a value <= 0.");
        EXPECT_EQ(room_.speed, 59);
    }
    // With errors suppressed the refusal comes back as false instead of an exception.
    g_errorSuppressed = true;
    EXPECT_FALSE(Write("room_speed", 0.4));
    g_errorSuppressed = false;
}

TEST_F(RoomRows, SlotRowsSelectSlotZeroOutsideTheSlots)
{
    // There are eight slots, 0 to 7. Index 9, -1 and a missing index all mean slot 0, so the value
    // written with 9 is read back with the other two. For the views, 8 is the first index that
    // falls back and 7 still has a slot of its own.
    Write("background_x", 10.25, 9);
    EXPECT_EQ(room_.backgrounds[0].x, 10.25f);
    EXPECT_EQ(Number("background_x"), 10.25);
    Write("background_x", 4, 3);
    EXPECT_EQ(Number("background_x", 3), 4.0);
    EXPECT_EQ(Number("background_x", -1), 10.25);

    Write("view_xview", 7.5, 8);
    EXPECT_EQ(room_.views[0].viewX, 7.5f);
    Write("view_xview", 2, 7);
    EXPECT_EQ(Number("view_xview", 7), 2.0);
    EXPECT_EQ(Number("view_xview"), 7.5);
}

TEST_F(RoomRows, BackgroundFieldsTakeTheirConversions)
{
    struct Case
    {
        const char* name;
        double written;
        double read;
    };
    // Flags and the index are made whole first, so a visible of 0.5 is off and an index of 2.5 is
    // 2. Positions, scales and speeds keep their fraction; the numbers chosen are exact in a
    // float, so they can be compared for equality.
    const Case cases[] = {
        {"background_visible", 0.5, 0},    {"background_visible", 1.5, 1},
        {"background_foreground", 1, 1},   {"background_index", 2.5, 2},
        {"background_y", -3.75, -3.75},    {"background_htiled", 1, 1},
        {"background_vtiled", 0.2, 0},     {"background_xscale", 1.5, 1.5},
        {"background_yscale", 0.25, 0.25}, {"background_hspeed", -0.5, -0.5},
        {"background_vspeed", 2, 2},       {"background_blend", 0x00FF00, 0x00FF00},
        {"background_alpha", 0.5, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Write(c.name, c.written, 2));
        EXPECT_EQ(Number(c.name, 2), c.read);
    }
    // Slot 1 was not written and still has its defaults, so the writes went to slot 2 alone.
    EXPECT_EQ(Number("background_alpha", 1), 1.0);
    EXPECT_EQ(Number("background_xscale", 1), 1.0);
}

TEST_F(RoomRows, ViewFieldsTakeTheirConversions)
{
    struct Case
    {
        const char* name;
        double written;
        double read;
        bool marksCullRect;
    };
    // The view rectangle keeps fractions while ports and borders are rounded, halves to even: 1.5
    // and 2.5 both become 2, 32.5 becomes 32 and 33.5 becomes 34. Position, size, port and angle
    // mark the cull rectangle; the other rows do not affect it.
    const Case cases[] = {
        {"view_visible", 1, 1, false},          {"view_xview", 1.5, 1.5, true},
        {"view_yview", -2.25, -2.25, true},     {"view_wview", 320, 320, true},
        {"view_hview", 240.5, 240.5, true},     {"view_xport", 1.5, 2, true},
        {"view_yport", 2.5, 2, true},           {"view_wport", 640, 640, true},
        {"view_hport", 480, 480, true},         {"view_angle", 45.5, 45.5, true},
        {"view_hborder", 32.5, 32, false},      {"view_vborder", 33.5, 34, false},
        {"view_hspeed", -1, -1, false},         {"view_vspeed", 4, 4, false},
        {"view_object", 100001, 100001, false}, {"view_surface_id", 3, 3, false},
        {"view_camera", 2, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearCullRectDirty();
        ASSERT_TRUE(Write(c.name, c.written, 5));
        EXPECT_EQ(IsCullRectDirty(), c.marksCullRect);
        EXPECT_EQ(Number(c.name, 5), c.read);
    }
}

TEST_F(RoomRows, BackgroundSizeComesFromTheAsset)
{
    room_.backgrounds[1].index = 4;
    EXPECT_EQ(Number("background_width", 1), 0.0);
    // Background 4 draws from a 64 x 32 item (cropped to 60 x 30); slots 0 to 3 are empty.
    wadgen::DataFile f;
    const std::vector<wadgen::Label> labels = wadgen::newTexturePageLabels(f, 1);
    wadgen::BackgroundData b;
    b.name = "bg_hills";
    b.pageItem = labels[0];
    // The four empty entries in front put the background at index 4, the one the slot names.
    wadgen::addBackgroundChunk(f, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, b});
    wadgen::addTexturePageItemChunk(f, {{0, 0, 60, 30, 2, 1, 60, 30, 64, 32, 0}}, labels);
    const ::test::BuiltChunk chunk = ::test::BuildAndFind(f, "BGND");
    ASSERT_TRUE(Background_Load(chunk.bytes(), chunk.dataOffset, chunk.length, true));
    // The size is the full 64 by 32 of the item, not the cropped 60 by 30 that is stored on the
    // page.
    EXPECT_EQ(Number("background_width", 1), 64.0);
    EXPECT_EQ(Number("background_height", 1), 32.0);
    EXPECT_EQ(Number("background_width", 0), 0.0);  // the slot's index -1 names none
    room_.backgrounds[1].index = 3;
    EXPECT_EQ(Number("background_width", 1), 0.0);  // an empty slot of the table
    Background_FreeAll();
    // Set back to 4, the index that gave 64 before, so the 0 now comes from the freed table and
    // not from an empty entry.
    room_.backgrounds[1].index = 4;
    EXPECT_EQ(Number("background_width", 1), 0.0);
}

TEST_F(RoomRows, LiveSlotsStartFromTheTemplate)
{
    RoomRecord record;
    record.backgrounds.resize(7);
    record.backgrounds[6].x = 12;
    record.backgrounds[6].horizontalSpeed = -2;
    record.backgrounds[6].index = 5;
    record.views.resize(7);
    record.views[6].viewWidth = 320;
    record.views[6].portHeight = 240;
    record.views[6].object = 7;
    CGameRoom source;
    source.LoadFromChunk(std::move(record));
    // Just the two slots are copied from the loaded room, so room_ itself stays the live room that
    // the fixture made current.
    room_.backgrounds[6] = source.backgrounds[6];
    room_.views[6] = source.views[6];
    EXPECT_EQ(Number("background_x", 6), 12.0);
    EXPECT_EQ(Number("background_hspeed", 6), -2.0);
    EXPECT_EQ(Number("background_index", 6), 5.0);
    // The record leaves the scale unset, so the value of 1 is a default that loading has to
    // supply.
    EXPECT_EQ(Number("background_xscale", 6), 1.0);
    EXPECT_EQ(Number("view_wview", 6), 320.0);
    EXPECT_EQ(Number("view_hport", 6), 240.0);
    EXPECT_EQ(Number("view_object", 6), 7.0);
}

}  // namespace room_rows_test
