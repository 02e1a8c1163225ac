// InputState: the keyboard, mouse and touch tables, each with its message side (written by the
// window's events) and its game side (what game logic reads in a step). IO_Main.h latches one
// into the other; the input recorder and the virtual keys read and write the game side.
//
// Thread: main thread only; no lock is taken.
#pragma once

#include <cstdint>

namespace runner
{

constexpr int kKeyCount = 256;
constexpr int kMouseDeviceCount = 10;
constexpr int kMouseButtonMax = 5;
// Typed-text codes per side, the terminator included.
constexpr int kTypedTextCodes = 1025;
// Codes the game can set (keyboard_string); typing keeps at most one less.
constexpr int kKeyboardStringMax = 1024;
constexpr int kTypedTextMax = 1023;
constexpr int kTouchPointCount = 128;
// The touch state written while mouse button 1 is down (the sign bit means "touching").
constexpr int32_t kTouchStateDown = static_cast<int32_t>(0x80000003u);
// Bytes of one step of the raw input stream.
constexpr int kRawInputRecordSize = 5146;

constexpr int kMouseButtonLeft = 1;
constexpr int kMouseButtonRight = 2;
constexpr int kMouseButtonMiddle = 3;

// One side of the keyboard state (the message side has the previous current key too).
struct KeySide
{
    uint8_t down[kKeyCount] = {};
    uint8_t pressed[kKeyCount] = {};
    uint8_t released[kKeyCount] = {};
    int32_t lastKey = 0;
    int32_t currentKey = 0;
    int32_t lastChar = 0;
    int32_t text[kTypedTextCodes] = {};  // zero-terminated character codes
};

struct KeyStateTables
{
    KeySide game;
    KeySide message;
    int32_t previousCurrentKey = 0;  // message side only: the fallback when the current key goes up
    int32_t keyMap[kKeyCount] = {};  // entry k: the code physical key k is reported as
    int32_t textLength = 0;          // shared by both sides
    // Set by nothing but a played-back recording; read by the keyboard pass as "any key".
    uint8_t anyDown = 0;
    uint8_t anyPressed = 0;
    uint8_t anyReleased = 0;
};
// The key map is the identity from the start, before IO_Init.
constexpr KeyStateTables IdentityKeyStateTables()
{
    KeyStateTables tables;
    for (int k = 0; k < kKeyCount; ++k)
    {
        tables.keyMap[k] = k;
    }
    return tables;
}
inline KeyStateTables g_keyStateTables = IdentityKeyStateTables();

// The buttons of one mouse device; button b is at index b - 1.
struct MouseDeviceState
{
    int32_t lastButton = 0;
    int32_t currentButton = 0;
    uint8_t down[kMouseButtonMax] = {};
    uint8_t pressed[kMouseButtonMax] = {};
    uint8_t released[kMouseButtonMax] = {};
    uint8_t wheelUp = 0;
    uint8_t wheelDown = 0;
    int32_t x = 0;  // window client pixels
    int32_t y = 0;
};

struct MouseStateTables
{
    MouseDeviceState game[kMouseDeviceCount];
    int32_t mouseX = 0;  // game side, device 0 again
    int32_t mouseY = 0;
    int32_t screenX = 0;  // the cursor in desktop pixels, as of the last latch
    int32_t screenY = 0;
    MouseDeviceState message;  // device 0 only
};
inline MouseStateTables g_mouseStateTables;

struct TouchPoint
{
    int32_t state = 0;  // sign bit: touching
    int32_t x = 0;
    int32_t y = 0;
    int32_t reserved[2] = {};
};
static_assert(sizeof(TouchPoint) == 20);
inline TouchPoint g_touchPoints[kTouchPointCount];         // game side (virtual keys read it)
inline TouchPoint g_messageTouchPoints[kTouchPointCount];  // fed from mouse button 1

}  // namespace runner
