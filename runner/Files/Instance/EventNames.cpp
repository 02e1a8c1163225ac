// The readable names of events, used by error messages to say which event failed.
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"

#include <cstdio>

namespace runner
{

namespace
{

// Turns an event's (type, number) pair into readable text. Event_GetName chooses by type, and for
// key, mouse and other events it asks a helper to name the number, then joins the parts in the
// buffer below. A result is either constant text or a pointer into one of three shared buffers, so
// a formatted name holds only until the next call that writes the same buffer. Copy the text if it
// has to last longer.
char g_eventNameBuffer[512];
// Separate from the event buffer because Event_GetName reads this text while it writes that one,
// and snprintf does not allow its source and destination to overlap.
char g_keyNameBuffer[64];
char g_otherNameBuffer[64];

}  // namespace

// Fixed names are matched first, then the three ranges that can be computed from the code. The
// numbers follow the Windows virtual-key codes, except that 0 and 1 stand for no key and any key.
// The result may point into g_keyNameBuffer, which the next formatted key name overwrites.
const char* Event_GetKeyName(int32_t key)
{
    switch (key)
    {
        case 0:
            return "<no key>";
        case 1:
            return "<any key>";
        case 8:
            return "<Backspace>";
        case 9:
            return "<Tab>";
        case 13:
            return "<Enter>";
        case 16:
            return "<Shift>";
        case 17:
            return "<Ctrl>";
        case 18:
            return "<Alt>";
        case 27:
            return "<Escape>";
        case 32:
            return "<Space>";
        case 33:
            return "<Page Up>";
        case 34:
            return "<Page Down>";
        case 35:
            return "<End>";
        case 36:
            return "<Home>";
        case 37:
            return "<Left>";
        case 38:
            return "<Up>";
        case 39:
            return "<Right>";
        case 40:
            return "<Down>";
        case 45:
            return "<Insert>";
        case 46:
            return "<Delete>";
        case 106:
            return "Keypad *";
        case 107:
            return "Keypad +";
        case 109:
            return "Keypad -";
        case 110:
            return "Keypad .";
        case 111:
            return "Keypad /";
        default:
            break;
    }
    // Digit and capital letter codes equal their ASCII characters, so the cast alone gives the
    // label: 65 becomes "A-key". Lower-case character codes do not belong here; 97 is taken as a
    // keypad digit below.
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90))
    {
        std::snprintf(g_keyNameBuffer, sizeof g_keyNameBuffer, "%c-key", static_cast<char>(key));
        return g_keyNameBuffer;
    }
    // 96 gives "Keypad-0" and 105 gives "Keypad-9". The keypad operators that follow, 106 to 111
    // without 108, were already answered by the switch.
    if (key >= 96 && key <= 105)
    {
        std::snprintf(g_keyNameBuffer, sizeof g_keyNameBuffer, "Keypad-%d", key - 96);
        return g_keyNameBuffer;
    }
    // 112 gives "F1" and 123 gives "F12".
    if (key >= 112 && key <= 123)
    {
        std::snprintf(g_keyNameBuffer, sizeof g_keyNameBuffer, "F%d", key - 111);
        return g_keyNameBuffer;
    }
    return "<unknown>";
}

// Each block of numbers has its own table, indexed by the number less the block's first value. The
// range tests further down must match the table lengths (12, 13, 13 and 9 entries), as nothing
// else guards the indexing. All results are constants, so no buffer is involved.
const char* Event_GetMouseName(int32_t number)
{
    static const char* const kButtons[] = {
        "Left Button",    "Right Button",    "Middle Button",  "No Button",
        "Left Pressed",   "Right Pressed",   "Middle Pressed", "Left Released",
        "Right Released", "Middle Released", "Mouse Enter",    "Mouse Leave",
    };
    // The null entry holds the place of a number without a name, which keeps the buttons aligned:
    // 21 - 16 = 5 is "Joystick 1 Button 1". Dropping it would shift every button by one and let 28
    // read past the end.
    static const char* const kJoystick1[] = {
        "Joystick 1 Left",
        "Joystick 1 Right",
        "Joystick 1 Up",
        "Joystick 1 Down",
        nullptr,
        "Joystick 1 Button 1",
        "Joystick 1 Button 2",
        "Joystick 1 Button 3",
        "Joystick 1 Button 4",
        "Joystick 1 Button 5",
        "Joystick 1 Button 6",
        "Joystick 1 Button 7",
        "Joystick 1 Button 8",
    };
    // The same layout starting at 31, so 35 lands on the null entry and 36 on "Joystick 2 Button
    // 1".
    static const char* const kJoystick2[] = {
        "Joystick 2 Left",
        "Joystick 2 Right",
        "Joystick 2 Up",
        "Joystick 2 Down",
        nullptr,
        "Joystick 2 Button 1",
        "Joystick 2 Button 2",
        "Joystick 2 Button 3",
        "Joystick 2 Button 4",
        "Joystick 2 Button 5",
        "Joystick 2 Button 6",
        "Joystick 2 Button 7",
        "Joystick 2 Button 8",
    };
    static const char* const kGlobal[] = {
        "Glob Left Button",   "Glob Right Button",   "Glob Middle Button",
        "Glob Left Pressed",  "Glob Right Pressed",  "Glob Middle Pressed",
        "Glob Left Released", "Glob Right Released", "Glob Middle Released",
    };
    // Stays null for numbers between the blocks, such as 12 or 59, and becomes null for the gaps
    // inside the joystick tables. The test at the end handles both.
    const char* name = nullptr;
    if (number >= 0 && number <= 11)
    {
        name = kButtons[number];
    }
    else if (number >= 16 && number <= 28)
    {
        name = kJoystick1[number - 16];
    }
    else if (number >= 31 && number <= 43)
    {
        name = kJoystick2[number - 31];
    }
    else if (number >= 50 && number <= 58)
    {
        name = kGlobal[number - 50];
    }
    else if (number == 60)
    {
        name = "Mouse Wheel Up";
    }
    else if (number == 61)
    {
        name = "Mouse Wheel Down";
    }
    // Callers format the result with %s, so null must never leave this function.
    return name != nullptr ? name : "<unknown>";
}

// Event_GetName sends only numbers up to 59 here; higher ones are asynchronous events. Numbered
// names share g_otherNameBuffer, so the next one replaces the last.
const char* Event_GetOtherName(int32_t number)
{
    static const char* const kFirst[] = {
        "Outside Room", "Intersect Boundary", "Game Start",    "Game End",    "Room Start",
        "Room End",     "No More Lives",      "Animation End", "End Of Path", "No More Health",
    };
    if (number >= 0 && number <= 9)
    {
        return kFirst[number];
    }
    // The shown index counts from 0: event number 10 is "User Defined 0" and 25 is "User Defined
    // 15".
    if (number >= 10 && number <= 25)
    {
        std::snprintf(g_otherNameBuffer, sizeof g_otherNameBuffer, "User Defined %d", number - 10);
        return g_otherNameBuffer;
    }
    if (number == 30)
    {
        return "Close Button";
    }
    // Views count from 0 as well, here and in the boundary range below: 40 is view 0 and 47 is
    // view 7.
    if (number >= 40 && number <= 47)
    {
        std::snprintf(g_otherNameBuffer, sizeof g_otherNameBuffer, "Outside View %d", number - 40);
        return g_otherNameBuffer;
    }
    if (number >= 50 && number <= 57)
    {
        std::snprintf(g_otherNameBuffer, sizeof g_otherNameBuffer, "Boundary View %d", number - 50);
        return g_otherNameBuffer;
    }
    if (number == 58)
    {
        return "Animation Update";
    }
    // Reached for the gaps between the ranges, for example 26 to 29 or 59, and for negative
    // numbers.
    return "<unknown>";
}

// Names the numbers above 59 of the "other" event type. Those without a case, such as 64 to 66,
// come out as unknown.
const char* Event_GetAsyncName(int32_t number)
{
    switch (number)
    {
        case 60:
            return "Image Loaded";
        case 61:
            return "Sound Loaded";
        case 62:
            return "HTTP";
        case 63:
            return "Dialog";
        case 67:
            return "Cloud";
        case 68:
            return "Networking";
        case 69:
            return "Steam";
        case 70:
            return "Social";
        case 71:
            return "Push";
        case 72:
            return "Save-Load";
        case 73:
            return "Audio Recording";
        case 74:
            return "Audio Playback";
        case 75:
            return "System Event";
        default:
            return "<unknown>";
    }
}

// What the number means depends on the type: an alarm index, an object index, a key code or a
// mouse or other-event number. Types that return constant text ignore it. snprintf cuts a text
// that is too long for the buffer, so a very long object name is shortened and never overruns.
const char* Event_GetName(int32_t type, int32_t number)
{
    char* out = g_eventNameBuffer;
    const size_t size = sizeof g_eventNameBuffer;
    switch (type)
    {
        case kEventCreate:
            return "Create Event";
        case kEventDestroy:
            return "Destroy Event";
        case kEventAlarm:
            std::snprintf(out, size, "Alarm Event for alarm %d", number);
            return out;
        case kEventStep:
            std::snprintf(out, size, " Step Event%d", number);
            return out;
        case kEventCollision:
            // Named as a collision with the other object type (not as a step event), so an error
            // report points at the handler that failed.
            std::snprintf(out, size, "Collision Event with %s", Object_GetName(number));
            return out;
        case kEventKeyboard:
            // The helper's result is used at once, before another call can overwrite its buffer.
            // With number 65 the text is "Keyboard Event for A-key Key".
            std::snprintf(out, size, "%s%s%s", "Keyboard Event for ", Event_GetKeyName(number),
                          " Key");
            return out;
        case kEventKeyPress:
            std::snprintf(out, size, "%s%s%s", "Key Press Event for ", Event_GetKeyName(number),
                          " Key");
            return out;
        case kEventKeyRelease:
            std::snprintf(out, size, "%s%s%s", "Key Release Event for ", Event_GetKeyName(number),
                          " Key");
            return out;
        case kEventMouse:
            std::snprintf(out, size, "%s%s", "Mouse Event for ", Event_GetMouseName(number));
            return out;
        case kEventOther:
            // One event type covers two families, split by number: 58 gives "Other Event:
            // Animation Update", while 62 gives "Async Event: HTTP".
            if (number > 59)
            {
                std::snprintf(out, size, "Async Event: %s", Event_GetAsyncName(number));
            }
            else
            {
                std::snprintf(out, size, "%s%s", "Other Event: ", Event_GetOtherName(number));
            }
            return out;
        case kEventDraw:
            return "Draw Event";
        case kEventPreCreate:
            return "PreCreate Event";
        default:
            return "<Unknown Event>";
    }
}

}  // namespace runner
