#include "Host/Window/KeyMap.h"

#include <array>
#include <cstdint>

namespace runner::host
{
namespace
{

// SDL scancode values (USB HID usage ids) the table below refers to.
constexpr int kScanA = 4;
constexpr int kScanZ = 29;
constexpr int kScan1 = 30;
constexpr int kScan0 = 39;
constexpr int kScanF1 = 58;
constexpr int kScanF12 = 69;
constexpr int kScanKp1 = 89;
constexpr int kScanKp0 = 98;
constexpr int kScanKpPeriod = 99;
constexpr int kScanF13 = 104;
constexpr int kScanF24 = 115;
constexpr int kScanCount = 232;

struct Entry
{
    uint8_t generic;
    uint8_t side;
};

// Every other key, by its scancode.
constexpr std::array<Entry, kScanCount> buildTable()
{
    std::array<Entry, kScanCount> t{};
    auto set = [&t](int scancode, int vk, int side = 0) {
        t[scancode] = Entry{static_cast<uint8_t>(vk), static_cast<uint8_t>(side ? side : vk)};
    };
    for (int i = 0; i <= kScanZ - kScanA; ++i)
    {
        set(kScanA + i, 'A' + i);
    }
    for (int i = 0; i < 9; ++i)
    {
        set(kScan1 + i, '1' + i);
    }
    set(kScan0, '0');
    set(40, kVkReturn);
    set(41, kVkEscape);
    set(42, kVkBack);
    set(43, kVkTab);
    set(44, kVkSpace);
    set(45, 0xBD);  // minus
    set(46, 0xBB);  // equals / plus
    set(47, 0xDB);  // [
    set(48, 0xDD);  // ]
    set(49, 0xDC);  // backslash
    set(50, 0xDC);  // the key beside Return on non-US boards
    set(51, 0xBA);  // ;
    set(52, 0xDE);  // '
    set(53, 0xC0);  // `
    set(54, 0xBC);  // ,
    set(55, 0xBE);  // .
    set(56, 0xBF);  // /
    set(57, kVkCapital);
    for (int i = 0; i <= kScanF12 - kScanF1; ++i)
    {
        set(kScanF1 + i, kVkF1 + i);
    }
    set(70, kVkSnapshot);
    set(71, kVkScroll);
    set(72, kVkPause);
    set(73, kVkInsert);
    set(74, kVkHome);
    set(75, kVkPrior);
    set(76, kVkDelete);
    set(77, kVkEnd);
    set(78, kVkNext);
    set(79, kVkRight);
    set(80, kVkLeft);
    set(81, kVkDown);
    set(82, kVkUp);
    set(83, kVkNumLock);
    set(84, kVkDivide);
    set(85, kVkMultiply);
    set(86, kVkSubtract);
    set(87, kVkAdd);
    set(88, kVkReturn);  // keypad Enter
    for (int i = 0; i < 9; ++i)
    {
        set(kScanKp1 + i, kVkNumpad0 + 1 + i);
    }
    set(kScanKp0, kVkNumpad0);
    set(kScanKpPeriod, kVkDecimal);
    set(100, 0xE2);  // the extra key beside left shift
    set(101, kVkApps);
    for (int i = 0; i <= kScanF24 - kScanF13; ++i)
    {
        set(kScanF13 + i, kVkF1 + 12 + i);
    }
    set(224, kVkControl, kVkLControl);
    set(225, kVkShift, kVkLShift);
    set(226, kVkMenu, kVkLMenu);
    set(227, kVkLWin);
    set(228, kVkControl, kVkRControl);
    set(229, kVkShift, kVkRShift);
    set(230, kVkMenu, kVkRMenu);
    set(231, kVkRWin);
    return t;
}

constexpr std::array<Entry, kScanCount> kTable = buildTable();

// Keypad keys with Num Lock off act as the navigation keys printed under the digits.
constexpr std::array<uint8_t, 11> kKeypadNavigation = {
    kVkEnd,    kVkDown, kVkNext, kVkLeft, kVkClear, kVkRight, kVkHome, kVkUp, kVkPrior,  // 1..9
    kVkInsert,                                                                           // 0
    kVkDelete,                                                                           // .
};

}  // namespace

KeyTranslation virtualKeyFromScancode(int scancode, int symbol, bool numLock)
{
    if (symbol >= 'a' && symbol <= 'z')
    {
        const int vk = 'A' + (symbol - 'a');
        return {vk, vk};
    }
    if (scancode < 0 || scancode >= kScanCount)
    {
        return {};
    }
    if (!numLock && scancode >= kScanKp1 && scancode <= kScanKpPeriod)
    {
        const int vk = kKeypadNavigation[scancode - kScanKp1];
        return {vk, vk};
    }
    return {kTable[scancode].generic, kTable[scancode].side};
}

int scancodeFromVirtualKey(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey > 0xFF)
    {
        return 0;
    }
    for (int scancode = 0; scancode < kScanCount; ++scancode)
    {
        if (kTable[scancode].side == virtualKey)
        {
            return scancode;
        }
    }
    for (int scancode = 0; scancode < kScanCount; ++scancode)
    {
        if (kTable[scancode].generic == virtualKey)
        {
            return scancode;
        }
    }
    return 0;
}

}  // namespace runner::host
