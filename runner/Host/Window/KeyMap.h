// Translation between SDL's physical key numbers (scancodes, which are USB HID usage ids) and
// Windows virtual-key codes, the key numbers the runtime and the game logic use.
//
// Used by the SDL window driver; kept free of SDL headers so that the table can be tested on
// its own. Letters follow the keyboard layout: the driver passes the layout's key symbol and a
// letter symbol wins over the physical position, as on Windows.
#pragma once

namespace runner::host
{

// Virtual-key codes the window layer itself refers to.
enum VirtualKey : int
{
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkClear = 0x0C,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkSnapshot = 0x2C,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkLWin = 0x5B,
    kVkRWin = 0x5C,
    kVkApps = 0x5D,
    kVkNumpad0 = 0x60,
    kVkMultiply = 0x6A,
    kVkAdd = 0x6B,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    kVkF1 = 0x70,
    kVkF24 = 0x87,
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    kVkLShift = 0xA0,
    kVkRShift = 0xA1,
    kVkLControl = 0xA2,
    kVkRControl = 0xA3,
    kVkLMenu = 0xA4,
    kVkRMenu = 0xA5,
};

struct KeyTranslation
{
    int virtualKey = 0;  // generic code (shift, control and alt without side)
    int sideKey = 0;     // left/right code for those three, else the same as virtualKey
};

// scancode: SDL scancode; symbol: SDL key symbol of the current layout (0 when unknown);
// numLock: keypad digits give numpad codes with Num Lock on and navigation codes with it off.
// Unknown keys give {0, 0}.
KeyTranslation virtualKeyFromScancode(int scancode, int symbol, bool numLock);

// The physical key for a virtual key, in the US layout's positions (Num Lock on for the keypad):
// 0 when no key gives that code. Generic shift, control and alt give the left key.
int scancodeFromVirtualKey(int virtualKey);

}  // namespace runner::host
