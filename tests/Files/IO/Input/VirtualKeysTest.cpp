// Virtual keys over the touch table: the step a touch lands reports pressed, the steps it stays
// report down, the step it leaves reports released; the handles' range, the full table and the
// saved-game section.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Vesk_Functions.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Room/RoomDraw.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virtual_keys_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Drives the virtual key table without a window: each Step feeds one tick of mouse input through
// the touch copy and the input update, and Flags then reads the key state that tick produced. Keys
// are added through the built-ins called by name, so SetUp registers those before a test runs. The
// key table and the input state are global, which is why they are reset on both sides of each
// test.
class VirtualKeys : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitVeskFunctions();
        IO_Clear();
        // GUI coordinates are window pixels here, whatever a game run before left.
        RoomDraw_ResetForGame(640, 480);
        VirtualKeys_Create();
        IO_Update();
    }
    void TearDown() override
    {
        VirtualKeys_Free();
        FreeBuiltinFunctions();
        IO_Clear();
        // Also frees the buffer of a test that a failed ASSERT ended before its own Buffer_Free.
        Buffer_FreeAll();
    }

    // Takes a size, not a second corner, and returns the handle. No error is expected even when
    // the table is full: that shows only as -1.
    static double Add(int x, int y, int w, int h, int key)
    {
        std::string error;
        RValue r = runner::test::CallBuiltin(
            "virtual_key_add", {Real(x), Real(y), Real(w), Real(h), Real(key)}, &error);
        EXPECT_EQ(error, "");
        return r.real;
    }

    // One tick's touch (or none) and the step's update.
    static void Step(bool touching, int x = 0, int y = 0)
    {
        IO_OnMouseMove(x, y);
        if (touching)
        {
            IO_OnMouseButtonDown(kMouseButtonLeft, x, y);
        }
        else
        {
            IO_OnMouseButtonUp(kMouseButtonLeft, x, y);
        }
        // The button event comes first, then the touch copy, then the update, so the flags read
        // after Step already include this tick's touch.
        IO_CopyTouchPoints();
        IO_Update();
    }

    // One letter or dash each for down, pressed and released, in that order: "-p-" is the step of
    // the press, on which down is not yet reported.
    static std::string Flags(int key)
    {
        return std::string(IO_KeyDown(key) ? "d" : "-") + (IO_KeyPressed(key) ? "p" : "-") +
               (IO_KeyReleased(key) ? "r" : "-");
    }
};

}  // namespace

TEST_F(VirtualKeys, ATouchReportsPressedThenDownThenReleased)
{
    EXPECT_EQ(Add(10, 10, 20, 20, 'J'), 1.0);
    std::string error;
    runner::test::CallBuiltin("virtual_key_hide", {Real(1)}, &error);  // hiding only stops drawing
    struct Tick
    {
        bool touching;
        int x;
        std::string flags;
    };
    // The key starts at x 10 and is 20 wide, so it covers 10 to 29. At 30 the touch is still held
    // but has left the key, which alone releases it; the next step reports nothing.
    const Tick ticks[] = {
        {true, 15, "-p-"},  {true, 16, "d--"},
        {true, 29, "d--"},  {true, 30, "--r"},  // right edge is outside
        {false, 15, "---"},
    };
    int i = 0;
    for (const Tick& t : ticks)
    {
        SCOPED_TRACE(i++);
        Step(t.touching, t.x, 15);
        EXPECT_EQ(Flags('J'), t.flags);
    }

    // A key with code 0 reports its mouse button, which no built-in sets: nothing.
    VirtualKeys_Table()[1] = VirtualKey{kVirtualKeyInUse, 1, 0, 0, 5, 5, 5, 5, {}, 0, 3};
    Step(true, 2, 2);
    EXPECT_TRUE(IO_MouseButtonPressed(3, 0));
    // Down follows one step after pressed, so the touch has to stay for a second step.
    Step(true, 2, 2);
    EXPECT_TRUE(IO_MouseButtonDown(3, 0)) << "down from the key even without a real button 3";
}

TEST_F(VirtualKeys, HandlesOutsideTheTableRaiseAndTheTableHas128Keys)
{
    // Handles count from 1, so 0 and 129 are the nearest values outside 1 to 128.
    for (const double handle : {0.0, 129.0, -3.0})
    {
        for (const char* name : {"virtual_key_delete", "virtual_key_show", "Vesk_HideVirtualKey"})
        {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(handle));
            std::string error;
            runner::test::CallBuiltin(name, {Real(handle)}, &error);
            EXPECT_EQ(error, "Illegal virtual key handle");
        }
    }
    // Identical rectangles and key codes are accepted; each still takes a slot of its own.
    for (int i = 1; i <= kVirtualKeyCount; ++i)
    {
        ASSERT_EQ(Add(0, 0, 1, 1, 'A'), i);
    }
    EXPECT_EQ(Add(0, 0, 1, 1, 'A'), -1.0) << "the 129th";
    std::string error;
    runner::test::CallBuiltin("Vesk_DeleteVirtualKey", {Real(7)}, &error);
    EXPECT_EQ(Add(0, 0, 1, 1, 'A'), 7.0) << "the lowest free slot again";
}

TEST_F(VirtualKeys, TheSavedSectionRoundTripsAndRefusesBadCounts)
{
    Add(1, 2, 3, 4, 'K');
    std::string error;
    runner::test::CallBuiltin("virtual_key_show", {Real(1)}, &error);
    const int32_t id = Buffer_Create(64, kBufferGrow, 1);
    IBuffer* b = Buffer_Get(id);
    IO_WriteVirtualKeys(b);
    // An 8-byte header and 128 records of 44 bytes make 5640, so unused slots are written too and
    // the 64-byte buffer has to grow.
    ASSERT_EQ(b->Position(), 8 + 128 * 44);
    const uint8_t* d = b->Data();
    // 852 does not fit in one byte: it is stored low byte first as 84 and 3, and 84 + 3 * 256 =
    // 852.
    EXPECT_EQ(d[0] | d[1] << 8, 852);
    EXPECT_EQ(d[4] | d[5] << 8, 128);
    EXPECT_EQ(d[8], kVirtualKeyInUse | kVirtualKeyVisible);
    // The record holds edges: left 1 plus width 3 gives 4, and top 2 plus height 4 gives the
    // bottom of 6 checked below.
    EXPECT_EQ(d[8 + 12], 4) << "right";
    EXPECT_EQ(d[8 + 36], 'K') << "key code";

    // Emptied first, so that what the table holds afterwards can only come from the buffer.
    VirtualKey_DeleteAll();
    b->SetPosition(0);
    ASSERT_TRUE(IO_ReadVirtualKeys(b));
    EXPECT_EQ(VirtualKeys_Table()[0].flags, kVirtualKeyInUse | kVirtualKeyVisible)
        << "visible keys stay visible";
    EXPECT_EQ(VirtualKeys_Table()[0].bottom, 6);

    struct Case
    {
        const char* name;
        int32_t marker;
        int32_t count;
    };
    // The marker case has a count that fits its data, so only the marker can refuse it. "Cut
    // short" announces 3 records, 8 + 3 * 44 = 140 bytes, where the buffer keeps 52.
    for (const Case c : {Case{"count 200", 852, 200}, Case{"count -1", 852, -1},
                         Case{"marker", 851, 1}, Case{"cut short", 852, 3}})
    {
        SCOPED_TRACE(c.name);
        b->SetPosition(0);
        b->WriteBytes(&c.marker, 4, 1);
        b->WriteBytes(&c.count, 4, 1);
        b->SetUsedSize(8 + 44);
        b->Resize(8 + 44);
        b->SetPosition(0);
        EXPECT_FALSE(IO_ReadVirtualKeys(b));
        EXPECT_EQ(VirtualKeys_TableCount(), 128);
        EXPECT_EQ(VirtualKeys_Table()[0].keyCode, 'K') << "the table is unchanged";
    }
    Buffer_Free(id);
}

}  // namespace virtual_keys_test
