// The keyboard and mouse state of the step: what the window reports between steps becomes the
// step's down, pressed and released state, seen by exactly one step.
#include "Files/IO/IO.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <string>

using namespace runner;

namespace
{

// The IO state is global to the process, so it is cleared on both sides of each test to keep a
// held key or typed text from leaking into the next one. The tests follow one cycle: IO_On...
// calls collect events, IO_Update turns them into the step's state, and IO_EndFrame ends the step.
class InputState : public testing::Test
{
protected:
    void SetUp() override { IO_Clear(); }
    void TearDown() override { IO_Clear(); }
};

// virtualKey is the generic code and sideKey the one that tells left from right, such as 17 with
// 0xA3; a key without sides passes the same code twice, as 8 and 8.
host::WindowEvent KeyEvent(host::EventKind kind, int virtualKey, int sideKey)
{
    host::WindowEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    event.sideKey = sideKey;
    return event;
}

}  // namespace

TEST_F(InputState, APressIsSeenByExactlyOneStepAndTheHoldByEveryStep)
{
    IO_OnKeyDown(65, 0);
    EXPECT_FALSE(IO_KeyDown(65)) << "nothing changes before the step's update";
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed(65));
    EXPECT_TRUE(IO_KeyDown(65));
    IO_EndFrame();
    EXPECT_FALSE(IO_KeyPressed(65));
    EXPECT_TRUE(IO_KeyDown(65));

    // A second down without an up between must not count as a new press.
    IO_OnKeyDown(65, 0);  // auto-repeat while held
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed(65));
    EXPECT_TRUE(IO_KeyDown(65));
    IO_EndFrame();

    IO_OnKeyUp(65, 0);
    IO_Update();
    EXPECT_TRUE(IO_KeyReleased(65));
    EXPECT_FALSE(IO_KeyDown(65));
    IO_EndFrame();
    // No event arrived since the release, so this update must not report it again.
    IO_Update();
    EXPECT_FALSE(IO_KeyReleased(65));
}

TEST_F(InputState, APressAndReleaseBetweenTwoStepsAreBothSeen)
{
    // Both events land before one update, so comparing only the key's state at each step would
    // miss the tap.
    IO_OnKeyDown(32, 0);
    IO_OnKeyUp(32, 0);
    IO_OnMouseButtonDown(kMouseButtonLeft, 3, 4);
    IO_OnMouseButtonUp(kMouseButtonLeft, 5, 6);
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed(32));
    EXPECT_TRUE(IO_KeyReleased(32));
    EXPECT_FALSE(IO_KeyDown(32));
    EXPECT_TRUE(IO_MouseButtonPressed(kMouseButtonLeft, 0));
    EXPECT_TRUE(IO_MouseButtonReleased(kMouseButtonLeft, 0));
    EXPECT_FALSE(IO_MouseButtonDown(kMouseButtonLeft, 0));
    // The later event wins: the press was at 3,4 and the release at 5,6.
    EXPECT_EQ(IO_GetMouseX(0), 5);
    EXPECT_EQ(IO_GetMouseY(0), 6);
    // The last button outlives the release, while the current button falls back to 0.
    EXPECT_EQ(IO_GetMouseLastButton(0), kMouseButtonLeft);
    EXPECT_EQ(IO_GetMouseButton(0), 0);
}

TEST_F(InputState, OutOfRangeKeysButtonsAndDevicesReadFalseAndAreIgnored)
{
    for (const int key : {-1, 256, 1000})
    {
        SCOPED_TRACE(key);
        IO_OnKeyDown(key, 0);
        IO_Update();
        EXPECT_FALSE(IO_KeyDown(key));
        EXPECT_FALSE(IO_KeyPressed(key));
    }
    IO_OnMouseButtonDown(6, 0, 0);
    IO_Update();
    EXPECT_FALSE(IO_MouseButtonDown(6, 0));
    // Button 1 is valid here, so only the device index can cause the rejection.
    for (const int device : {-1, 10})
    {
        SCOPED_TRACE(device);
        IO_SetMouseButton(1, device);
        EXPECT_EQ(IO_GetMouseButton(device), 0);
        EXPECT_FALSE(IO_MouseButtonDown(1, device));
        EXPECT_FALSE(IO_MouseWheelUp(device));
    }
    IO_SetMouseButton(9, 0);
    EXPECT_EQ(IO_GetMouseButton(0), 0) << "only buttons 1 to 5 are stored";
}

TEST_F(InputState, TheWheelMovesForOneStep)
{
    // The wheel has no release event, so its state has to expire with the step.
    IO_OnMouseWheel(true);
    IO_Update();
    EXPECT_TRUE(IO_MouseWheelUp(0));
    EXPECT_FALSE(IO_MouseWheelDown(0));
    IO_EndFrame();
    IO_Update();
    EXPECT_FALSE(IO_MouseWheelUp(0));
}

TEST_F(InputState, KeyValuesFollowTheirSettersRules)
{
    IO_SetCurrentKey(40);
    // A value out of range leaves the stored 40 alone; it is neither clamped nor zeroed.
    for (const int key : {256, -1})
    {
        IO_SetCurrentKey(key);
        EXPECT_EQ(IO_GetCurrentKey(), 40) << key;
    }
    IO_SetLastChar(0xE9);
    // 0xE9 is 233, and 233 - 256 = -23.
    EXPECT_EQ(IO_GetLastChar(), -23) << "the byte is sign-extended";
    IO_SetLastKey(13);
    EXPECT_EQ(IO_GetLastKey(), 13);

    // The current and last key change as the event arrives, with no IO_Update needed. The release
    // zeroes only the current key.
    IO_OnKeyDown(70, 0);
    EXPECT_EQ(IO_GetCurrentKey(), 70);
    EXPECT_EQ(IO_GetLastKey(), 70);
    IO_OnKeyUp(70, 0);
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    EXPECT_EQ(IO_GetLastKey(), 70);
}

TEST_F(InputState, TheTypedTextKeepsAtMostTheFirst1024CodePoints)
{
    std::string long2byte;
    for (int i = 0; i < 1100; ++i)
    {
        // 1100 characters make 2200 bytes; the limit counts code points, so 1024 of them keep 2048
        // bytes.
        long2byte += "\xC3\xA9";  // U+00E9, two bytes
    }
    struct Case
    {
        const char* name;
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"null", nullptr, ""},
        {"empty", "", ""},
        {"short", "abc", "abc"},
        {"long", long2byte.c_str(), long2byte.substr(0, 2048)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IO_SetKeyboardString(c.text);
        EXPECT_EQ(std::string(IO_GetKeyboardString()), c.expected);
    }

    IO_SetKeyboardString("ab");
    IO_OnChar('c');
    EXPECT_STREQ(IO_GetKeyboardString(), "abc");
    // Code 8 is backspace and takes one character each time: "abc", "ab", "a".
    IO_OnChar(8);
    IO_OnChar(8);
    EXPECT_STREQ(IO_GetKeyboardString(), "a");
    IO_SetKeyboardString(long2byte.c_str());
    IO_OnChar('x');
    EXPECT_EQ(std::string(IO_GetKeyboardString()).size(), 2048u)
        << "full: the character is dropped";
}

TEST_F(InputState, WindowEventsReachTheStateWithBothCodesOfSideKeys)
{
    IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 17, 0xA3));
    host::WindowEvent text;
    text.kind = host::EventKind::TextInput;
    text.text = "h\xC3\xA9";
    IO_HandleWindowEvent(text);
    host::WindowEvent wheel;
    wheel.kind = host::EventKind::MouseWheel;
    wheel.wheelY = -1.0f;
    IO_HandleWindowEvent(wheel);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(17)) << "generic control";
    EXPECT_TRUE(IO_KeyDown(0xA3)) << "right control";
    EXPECT_STREQ(IO_GetKeyboardString(), "h\xC3\xA9");
    EXPECT_TRUE(IO_MouseWheelDown(0));

    // The text ends in a two-byte character, and both bytes must go or broken UTF-8 would remain.
    IO_HandleWindowEvent(KeyEvent(host::EventKind::KeyDown, 8, 8));
    EXPECT_STREQ(IO_GetKeyboardString(), "h") << "backspace removes the last character";

    host::WindowEvent focus;
    focus.kind = host::EventKind::FocusLost;
    // A window without focus gets no key-up, so held keys would otherwise stay down.
    IO_HandleWindowEvent(focus);
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(17)) << "losing the focus clears the keyboard";
    EXPECT_FALSE(IO_KeyDown(0xA3));
}
