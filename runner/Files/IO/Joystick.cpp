/*
 * Polls up to two joysticks each step and runs the matching list events for stick directions and
 * held buttons. Whether any object listens is decided once and remembered until a reset; without
 * listeners no device is polled. Presence is remembered too, and tested again after a reset or a
 * device change.
 */
#include "Files/IO/Joystick.h"

#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/ListEvents.h"
#include "Files/Object/CGameObject.h"
#include "Host/Gamepad/Gamepad.h"

namespace runner
{

namespace
{

constexpr uint32_t kPresentFirst = 1u << 0;
constexpr uint32_t kPresentSecond = 1u << 1;
constexpr uint32_t kRetest = 1u << 16;
constexpr uint32_t kLow = 20000;
constexpr uint32_t kHigh = 44000;
constexpr int kButtons = 8;

// The first subtype of each joystick: left, right, up, down, then the buttons from +5.
constexpr int32_t kFirstSubtype[2] = {16, 31};

uint32_t g_presence = kRetest;
int g_usesEvents = -1;  // -1 not decided yet
bool g_enabled = true;

// Sums the objects listed for both joysticks' subtypes, passing over first + 4, which no direction
// or button uses.
bool UsesJoystickEvents()
{
    size_t listed = 0;
    for (const int32_t first : kFirstSubtype)
    {
        for (int32_t n = first; n <= first + 3; ++n)
        {
            listed += ObjectLists_Get(kEventMouse, n).size();
        }
        for (int32_t n = first + 5; n < first + 5 + kButtons; ++n)
        {
            listed += ObjectLists_Get(kEventMouse, n).size();
        }
    }
    return listed > 0;
}

void TestPresence()
{
    host::LegacyJoystickPosition p;
    // Starting from 0 also drops the retest bit, so Joystick_Update does not test again every
    // step.
    g_presence = 0;
    g_presence |= host::legacyJoystickPosition(0, &p) ? kPresentFirst : 0;
    g_presence |= host::legacyJoystickPosition(1, &p) ? kPresentSecond : 0;
}

// For the second joystick (first subtype 31), an x of 10000 runs 31 and held button 3 runs 31 + 4
// + 3 = 38. The limits are exclusive: exactly 20000 or 44000 runs nothing.
void Run(int joystick)
{
    host::LegacyJoystickPosition p;
    if (!host::legacyJoystickPosition(joystick, &p))
    {
        return;
    }
    const int32_t first = kFirstSubtype[joystick];
    if (p.x < kLow)
    {
        PerformListEvent(kEventMouse, first);
    }
    if (p.x > kHigh)
    {
        PerformListEvent(kEventMouse, first + 1);
    }
    if (p.y < kLow)
    {
        PerformListEvent(kEventMouse, first + 2);
    }
    if (p.y > kHigh)
    {
        PerformListEvent(kEventMouse, first + 3);
    }
    for (int n = 1; n <= kButtons; ++n)
    {
        if ((p.buttons & (1u << (n - 1))) != 0)
        {
            PerformListEvent(kEventMouse, first + 4 + n);
        }
    }
}

}  // namespace

void Joystick_Update()
{
    if (!g_enabled)
    {
        return;
    }
    if (g_usesEvents < 0)
    {
        g_usesEvents = UsesJoystickEvents() ? 1 : 0;
    }
    if (g_usesEvents == 0)
    {
        return;
    }
    if ((g_presence & kRetest) != 0)
    {
        TestPresence();
    }

    if ((g_presence & kPresentFirst) != 0)
    {
        Run(0);
    }
    if ((g_presence & kPresentSecond) != 0)
    {
        Run(1);
    }
}

void Joystick_Detect()
{
    // While the use is undecided, the retest bit is still set and the next update tests anyway.
    if (g_usesEvents == 1)
    {
        TestPresence();
    }
}

void Joystick_Reset()
{
    g_presence = kRetest;
    g_usesEvents = -1;
}

void Joystick_SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

}  // namespace runner
