// The keyboard and mouse state of the step: what the window reports between steps is latched
// into the game side by the step's update, so pressed and released hold for exactly one step.
#include "Files/IO/IO_Main.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace input_state_test
{

using namespace runner;

namespace
{

// Input goes through two sides: the IO_On functions and window events fill the message side, and
// IO_Update latches it into the game side that the getters read. A test therefore needs an update
// between sending input and checking it.
class InputState : public testing::Test
{
protected:
    void SetUp() override
    {
        IO_Clear();
        IO_ResetKeyMap();
        // Both tables are emptied by hand, the one the messages write and the one the game reads,
        // so no touch state from an earlier test is left in either.
        for (TouchPoint* table : {g_touchPoints, g_messageTouchPoints})
        {
            std::fill(table, table + kTouchPointCount, TouchPoint{});
        }
        IO_Update();  // the first latch has passed
    }
    void TearDown() override
    {
        IO_Clear();
        IO_ResetKeyMap();
    }
};

host::WindowEvent KeyEvent(host::EventKind kind, int virtualKey, int sideKey, bool repeat = false)
{
    host::WindowEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    event.sideKey = sideKey;
    event.repeat = repeat;
    return event;
}

// Packs the three states of a key into one text so that a single comparison covers them. A key
// that went down in this step and is still held gives "dp-".
std::string Flags(int key)
{
    return std::string(IO_KeyDown(key) ? "d" : "-") + (IO_KeyPressed(key) ? "p" : "-") +
           (IO_KeyReleased(key) ? "r" : "-");
}

std::string ButtonFlags(int button)
{
    return std::string(IO_MouseButtonDown(button, 0) ? "d" : "-") +
           (IO_MouseButtonPressed(button, 0) ? "p" : "-") +
           (IO_MouseButtonReleased(button, 0) ? "r" : "-");
}

}  // namespace

TEST_F(InputState, KeysAndButtonsChangeStateOnlyAtTheStepsUpdate)
{
    struct Step
    {
        std::vector<int> events;  // +k down, -k up, +1000 a repeat of k = 65
        std::string flags;        // of key 65 after the update
    };
    // The rows run in order on the same state, so each one starts from what the row before it
    // left. The empty rows show pressed and released going away without any new event.
    const Step steps[] = {
        {{+65}, "dp-"},          {{}, "d--"},
        {{+1065, +1065}, "d--"},  // auto-repeat never presses again
        {{-65}, "--r"},          {{}, "---"},
        {{+65, -65}, "-pr"},  // down and up between two steps: pressed and released, not down
    };
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(index++);
        for (const int e : step.events)
        {
            // The repeat test has to come first, because 1065 is also greater than 0 and would
            // otherwise be sent as a plain press of key 1065.
            if (e > 1000)
            {
                IO_OnKeyDown(e - 1000, true);
            }
            else if (e > 0)
            {
                IO_OnKeyDown(e, false);
            }
            else
            {
                IO_OnKeyUp(-e);
            }
        }
        // The index has already moved on, so it counts from 1 here. Key 65 is latched as down by
        // row 1 and as up by row 4, so before their own updates rows 2, 3 and 4 still see it held,
        // even though row 4 has already sent the release.
        EXPECT_EQ(IO_KeyDown(65), index > 1 && index < 5) << "nothing changes before the update";
        IO_Update();
        EXPECT_EQ(Flags(65), step.flags);
    }

    // Buttons differ from keys here: a key that goes down and up between two updates shows both
    // pressed and released.
    IO_OnMouseButtonDown(kMouseButtonRight, 3, 4);
    IO_OnMouseButtonUp(kMouseButtonRight, 3, 4);
    IO_Update();
    EXPECT_EQ(ButtonFlags(kMouseButtonRight), "--r") << "a quick click shows only released";
    EXPECT_EQ(IO_GetLastButton(0), kMouseButtonRight);
    EXPECT_EQ(IO_GetCurrentButton(0), 0);

    IO_OnMouseWheelUp();
    IO_Update();
    EXPECT_TRUE(IO_WheelUp(0));
    EXPECT_FALSE(IO_WheelDown(0));
    IO_Update();
    EXPECT_FALSE(IO_WheelUp(0)) << "the wheel holds for one step";
}

TEST_F(InputState, TheCurrentKeyFallsBackToTheKeyHeldBefore)
{
    struct Case
    {
        const char* name;
        bool repeatB;
        int afterReleasingB;
    };
    // A and B go down and B is released while A is still held. The current key then goes back to
    // A, but after a repeat of B it becomes 0, so the fallback is not a search through the keys
    // that are down.
    for (const Case& c : {Case{"no repeat", false, 'A'}, Case{"B repeated", true, 0}})
    {
        SCOPED_TRACE(c.name);
        IO_OnKeyDown('A', false);
        IO_OnKeyDown('B', false);
        if (c.repeatB)
        {
            IO_OnKeyDown('B', true);
        }
        IO_OnKeyUp('B');
        IO_Update();
        EXPECT_EQ(IO_GetCurrentKey(), c.afterReleasingB);
        EXPECT_EQ(IO_GetLastKey(), 'B');
        // Releasing A also leaves no key held for the second case, which runs on the same state.
        IO_OnKeyUp('A');
        IO_Update();
        EXPECT_EQ(IO_GetCurrentKey(), 0);
        EXPECT_EQ(IO_GetLastKey(), 'B') << "a release never changes the last key";
    }
}

TEST_F(InputState, TheSetterOfTheCurrentKeyHoldsUntilTheNextLatch)
{
    // This setter changes the game side only, so the value reads back at once but the next update
    // replaces it. 256 is the first code above the range and -1 the first below it, and a refused
    // code leaves 65 in place.
    IO_SetCurrentKey(65);
    for (const int refused : {300, 256, -1})
    {
        IO_SetCurrentKey(refused);
        EXPECT_EQ(IO_GetCurrentKey(), 65) << refused;
    }
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), 0) << "the message side's value replaces it";

    IO_OnKeyDown(70, false);
    // Unlike the current key, the last key set here survives the update, although the press of 70
    // was still waiting on the message side.
    IO_SetLastKey(13);
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), 13) << "both sides";
    EXPECT_EQ(IO_GetCurrentKey(), 0) << "and the held key is forgotten";
}

TEST_F(InputState, AMappedPhysicalKeySetsTheFlagsOfItsCode)
{
    IO_SetKeyMap('W', 0x26);
    EXPECT_EQ(IO_MapKey('W'), 0x26);
    EXPECT_EQ(IO_MapKey(300), 300) << "codes outside the map are unchanged";
    IO_OnKeyDown('W', false);
    IO_Update();
    EXPECT_EQ(Flags(0x26), "dp-");
    EXPECT_EQ(Flags('W'), "---");
    // The last key is still 0x26 from the press above, which shows that the second press left
    // nothing behind.
    IO_SetKeyMap('W', 400);
    IO_OnKeyDown('W', false);
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), 0x26) << "a key mapped above 255 is dropped";
}

TEST_F(InputState, TypedTextIsCutAtItsCapacity)
{
    for (int i = 0; i < 1023; ++i)
    {
        IO_OnChar('a' + i % 26);
    }
    IO_OnChar('!');
    IO_Update();
    // The 1023rd letter has index 1022, and 1022 % 26 is 8, so it is 'i' and the text expected is
    // "i!".
    const char last = static_cast<char>('a' + 1022 % 26);
    EXPECT_EQ(std::string(IO_GetKeyboardString()), std::string(1, last) + "!")
        << "1023 typed and one more leaves the 1023rd and the new one";

    IO_SetKeyboardString(nullptr);
    IO_OnChar(8);
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(IO_GetLastChar(), 8) << "backspace on an empty text still is the last character";
    IO_OnChar(9);
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "") << "control codes only set the last character";
    EXPECT_EQ(IO_GetLastChar(), 9);

    std::string long2byte;
    for (int i = 0; i < 2000; ++i)
    {
        long2byte += "\xC3\xA9";  // U+00E9, two bytes
    }
    struct Case
    {
        const char* name;
        const char* text;
        std::string expected;
    };
    // The long text has 4000 bytes and is cut to 2048. At two bytes a character that is 1024 whole
    // characters, so the cut doesn't split one.
    const Case cases[] = {
        {"null", nullptr, ""},
        {"empty", "", ""},
        {"short", "h\xC3\xA9", "h\xC3\xA9"},
        {"2000 characters", long2byte.c_str(), long2byte.substr(0, 2048)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IO_SetKeyboardString(c.text);
        EXPECT_EQ(std::string(IO_GetKeyboardString()), c.expected);
    }
    // The text grows to "abc", two backspaces leave "a", and then 'z' is added.
    IO_SetKeyboardString("ab");
    IO_OnChar('c');
    IO_OnChar(8);
    IO_OnChar(8);
    IO_OnChar('z');
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "az") << "typing goes on from the text the game set";
}

TEST_F(InputState, WindowEventsGiveBothCodesOfControlAndAltAndFocusChangesClear)
{
    // Control and Alt arrive with a general code and a code for the side, and each event sets the
    // flags of both. For Shift only the general code 16 is set.
    IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 17, 0xA3));
    IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 18, 0xA5));
    IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 16, 0xA0));
    host::WindowEvent text;
    text.kind = host::EventKind::TextInput;
    text.text = "h\xC3\xA9";
    IO_HandleWindowEvent(text);
    host::WindowEvent wheel;
    wheel.kind = host::EventKind::MouseWheel;
    wheel.wheelY = -1.0f;
    IO_HandleWindowEvent(wheel);
    host::WindowEvent click;
    click.kind = host::EventKind::MouseButtonDown;
    click.button = kMouseButtonLeft;
    click.x = 7;
    click.y = 9;
    IO_HandleWindowEvent(click);
    IO_Update();
    for (const int key : {17, 0xA3, 18, 0xA5, 16})
    {
        EXPECT_EQ(Flags(key), "dp-") << key;
    }
    EXPECT_EQ(Flags(0xA0), "---") << "the sides of Shift come from the live key state only";
    EXPECT_STREQ(IO_GetKeyboardString(), "h\xC3\xA9");
    EXPECT_EQ(IO_GetLastChar(), 0xE9) << "a code point, not a byte";
    EXPECT_TRUE(IO_WheelDown(0));
    EXPECT_EQ(ButtonFlags(kMouseButtonLeft), "dp-");
    EXPECT_EQ(IO_GetMouseX(0), 7);
    EXPECT_EQ(IO_GetMouseY(0), 9);

    // The text is "h" and a character of two bytes at this point. Backspace has to take both
    // bytes, or half a character would remain.
    IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 8, 8));
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "h") << "backspace removes the last character";

    for (const host::EventKind kind : {host::EventKind::FocusLost, host::EventKind::FocusGained})
    {
        IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 'Q', 'Q'));
        // The key and the click arrive in the same step as the focus change. Even their pressed
        // flags are gone after the update, so the change also drops input that was not latched
        // yet.
        IO_HandleWindowEvent(click);
        host::WindowEvent focus;
        focus.kind = kind;
        IO_HandleWindowEvent(focus);
        IO_Update();
        EXPECT_EQ(Flags('Q'), "---") << "a focus change releases every key";
        EXPECT_EQ(Flags(17), "---");
        EXPECT_EQ(ButtonFlags(kMouseButtonLeft), "---") << "and every button";
        EXPECT_STREQ(IO_GetKeyboardString(), "h") << "the text stays";
    }
}

TEST_F(InputState, CodesOutOfRangeReadAsNothingAndAreIgnored)
{
    // Valid key codes run from 0 to 255, so -1 and 256 are the nearest codes outside. The update
    // after each press gives a wrongly stored key the chance to show.
    for (const int key : {-1, 256, 1000})
    {
        SCOPED_TRACE(key);
        IO_OnKeyDown(key, false);
        IO_Update();
        EXPECT_EQ(Flags(key), "---");
    }
    IO_OnMouseButtonDown(6, 0, 0);
    IO_OnMouseButtonDown(0, 0, 0);
    IO_Update();
    EXPECT_EQ(IO_GetLastButton(0), 0);
    // Devices run from 0 to 9, so -1 and 10 lie just outside. The setter ignores them and the
    // getters answer 0 or false.
    for (const int device : {-1, 10, 12})
    {
        SCOPED_TRACE(device);
        IO_SetCurrentButton(1, device);
        EXPECT_EQ(IO_GetCurrentButton(device), 0);
        EXPECT_FALSE(IO_MouseButtonDown(1, device));
        EXPECT_FALSE(IO_WheelUp(device));
        EXPECT_EQ(IO_GetMouseX(device), 0);
    }
    IO_SetCurrentButton(2, 0);
    IO_SetCurrentButton(9, 0);
    EXPECT_EQ(IO_GetCurrentButton(0), 2) << "only buttons 1 to 5 are stored";
    IO_SetLastButton(3, 4);
    EXPECT_EQ(IO_GetLastButton(4), 3) << "devices 1 to 9 exist for playback";
}

TEST_F(InputState, ButtonOneFeedsTouchPointZeroAndClearKeepsMapAndPositions)
{
    IO_OnMouseMove(40, 50);
    IO_OnMouseButtonDown(kMouseButtonLeft, 40, 50);
    EXPECT_EQ(g_messageTouchPoints[0].state, kTouchStateDown);
    EXPECT_EQ(g_touchPoints[0].state, 0) << "the game side follows at the tick's copy";
    IO_CopyTouchPoints();
    EXPECT_EQ(g_touchPoints[0].state, static_cast<int32_t>(0x80000003u));
    EXPECT_EQ(g_touchPoints[0].x, 40);
    EXPECT_EQ(g_touchPoints[0].y, 50);
    // The touch point is still down here, and the new position reaches its message side only
    // through the update, not through the copy used above.
    IO_OnMouseMove(44, 55);
    IO_Update();
    EXPECT_EQ(g_messageTouchPoints[0].x, 44) << "the latch moves the touch point with the mouse";
    IO_OnMouseButtonUp(kMouseButtonLeft, 44, 55);
    IO_CopyTouchPoints();
    EXPECT_EQ(g_touchPoints[0].state, 0);

    IO_SetKeyMap('A', 'B');
    IO_OnKeyDown('B', false);
    IO_SetKeyboardString("text");
    // The update puts B and the text on the game side too, so IO_Clear has something to remove on
    // both sides. If it left the message side alone, the update after it would bring B back.
    IO_Update();
    IO_Clear();
    EXPECT_EQ(IO_MapKey('A'), 'B');
    EXPECT_EQ(IO_GetMouseX(0), 44);
    EXPECT_EQ(Flags('B'), "---");
    IO_Update();
    EXPECT_EQ(Flags('B'), "---") << "both sides are cleared";
    EXPECT_STREQ(IO_GetKeyboardString(), "");
}

TEST_F(InputState, TheRawRecordHoldsTheGameSideInItsLayout)
{
    IO_SetKeyboardString("hi");
    IO_OnChar('!');
    IO_OnKeyDown(0x41, false);
    IO_OnMouseMove(-3, 70000);
    IO_OnMouseButtonDown(2, 0, 0);
    IO_OnMouseWheelDown();
    IO_Update();
    // Written straight into the table after the last update, so the record has a known cursor
    // position to show.
    g_mouseStateTables.screenX = 1234;

    uint8_t record[kRawInputRecordSize] = {};
    IO_WriteRawRecord(record);
    // Puts a 32-bit value together from single bytes, lowest first. Some offsets, such as 5130,
    // are not multiples of 4, so reading through an int pointer would be misaligned.
    auto i32 = [&](int at) {
        return static_cast<int32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                    static_cast<uint32_t>(record[at + 3]) << 24);
    };
    EXPECT_EQ(i32(0), '!') << "last character";
    // The text starts at offset 4 with four bytes for each character, so "hi!" takes offsets 4, 8
    // and 12.
    EXPECT_EQ(i32(4), 'h');
    EXPECT_EQ(i32(12), '!');
    EXPECT_EQ(i32(16), 0) << "terminator";
    EXPECT_EQ(i32(4104), 0x41) << "last key";
    EXPECT_EQ(i32(4108), 0x41) << "current key";
    // Three tables of 256 bytes follow each other from 4112: down, released and pressed. They end
    // at 4880, where the buttons begin.
    EXPECT_EQ(record[4112 + 0x41], 1) << "down";
    EXPECT_EQ(record[4112 + 512 + 0x41], 1) << "pressed comes after released";
    EXPECT_EQ(i32(4880), 2) << "last button of device 0";
    EXPECT_EQ(i32(4920), 2) << "current button of device 0";
    // Each device has five bytes, one per button, and button n is at n - 1. Ten devices make 50
    // bytes a table, so the pressed table is two tables further on, at 5060.
    EXPECT_EQ(record[4960 + 1], 1) << "button 2 of device 0 down";
    EXPECT_EQ(record[5060 + 1], 1) << "pressed";
    EXPECT_EQ(record[5110], 0) << "wheel up";
    EXPECT_EQ(record[5120], 1) << "wheel down";
    EXPECT_EQ(i32(5130), 1234) << "cursor screen x";
    // A negative value and one above 65535 show that the positions are stored as full signed
    // 32-bit numbers.
    EXPECT_EQ(i32(5146 - 8), -3) << "mouse x";
    EXPECT_EQ(i32(5146 - 4), 70000) << "mouse y";

    // Clearing the state and moving the mouse to 0, 0 makes the live state differ from the record,
    // so the values checked below can only come from reading it back. They hold at once, with no
    // update in between.
    IO_Clear();
    IO_OnMouseMove(0, 0);
    IO_Update();
    IO_ReadRawRecord(record);
    EXPECT_STREQ(IO_GetKeyboardString(), "hi!");
    EXPECT_EQ(Flags(0x41), "dp-");
    EXPECT_EQ(ButtonFlags(2), "dp-");
    EXPECT_TRUE(IO_WheelDown(0));
    EXPECT_EQ(IO_GetMouseX(0), -3);
    EXPECT_EQ(IO_GetMouseY(0), 70000);
}

}  // namespace input_state_test
