/*
 * Keeps keyboard and mouse state in two halves: what window events have reported so far, and what
 * the current step may read. IO_HandleWindowEvent sorts an event to the IO_On handlers, which fill
 * the first half; IO_Update copies it into the second and empties the edge flags, and IO_EndFrame
 * drops the step's own edges. Mouse positions, current and last key or button, and the typed text
 * skip this hand-over and change as soon as an event is handled. The state lives in globals
 * without locks, so callers must stay on one thread.
 */
#include "Files/IO/IO.h"

#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"
#include "Platform/Utf8.h"

#include <cstring>
#include <vector>

namespace runner
{

KeyStateTables g_keyStateTables;

namespace
{

constexpr uint32_t kBackspace = 8;

// What the window reported since the last update.
struct KeyEvents
{
    // Survives IO_Update, so a key stays down over many steps until a release or a clear resets
    // it.
    bool held[kKeyCount] = {};
    // Edges are kept apart from held so that a tap shorter than a step is not lost: down and up
    // between two updates leaves held false but both edges true.
    bool wentDown[kKeyCount] = {};
    bool wentUp[kKeyCount] = {};
};

// Holds both halves for one device: held, wentDown, wentUp and the two wheel event flags collect
// reports, while down, pressed, released, wheelUp and wheelDown are what the step reads. x, y,
// button and lastButton exist once and are written directly.
struct MouseDevice
{
    // Index 1..5; index 0 unused.
    bool held[kMouseButtonMax + 1] = {};
    bool wentDown[kMouseButtonMax + 1] = {};
    bool wentUp[kMouseButtonMax + 1] = {};
    bool down[kMouseButtonMax + 1] = {};
    bool pressed[kMouseButtonMax + 1] = {};
    bool released[kMouseButtonMax + 1] = {};
    bool wheelUpEvent = false;
    bool wheelDownEvent = false;
    bool wheelUp = false;
    bool wheelDown = false;
    int x = 0;
    int y = 0;
    int button = 0;
    int lastButton = 0;
};

struct KeyboardValues
{
    int currentKey = 0;
    int lastKey = 0;
    int lastKeyCopy = 0;
    int lastKeyBeside = 0;
    int lastChar = 0;
    int lastCharCopy = 0;
    // The master copy of the typed text. typedUtf8 is derived from it, so code that changes typed
    // must call EncodeTyped or clear both.
    std::vector<uint32_t> typed;  // code points
    std::string typedUtf8;
};

KeyEvents g_keyEvents;
MouseDevice g_mice[kMouseDeviceCount];
KeyboardValues g_keyboard;

bool KeyInRange(int key)
{
    // One unsigned comparison covers both ends of the range: -1 becomes 4294967295 and fails just
    // as 256 does.
    return static_cast<unsigned>(key) < static_cast<unsigned>(kKeyCount);
}

bool ButtonInRange(int button)
{
    return button >= 1 && button <= kMouseButtonMax;
}

MouseDevice* Device(int device)
{
    return device >= 0 && device < kMouseDeviceCount ? &g_mice[device] : nullptr;
}

void EncodeTyped()
{
    // UTF-8 needs at most four bytes for a code point, so three code points get 13 bytes including
    // the spare one. The resize below cuts the buffer to what the cursor really passed.
    std::string text(g_keyboard.typed.size() * 4 + 1, '\0');
    char* cursor = text.data();
    for (const uint32_t c : g_keyboard.typed)
    {
        UTF8_PutChar(&cursor, c);
    }
    text.resize(static_cast<size_t>(cursor - text.data()));
    g_keyboard.typedUtf8 = std::move(text);
}

void ClearButtonsAndWheel(MouseDevice& m)
{
    const int x = m.x;
    const int y = m.y;
    // Resets the whole struct, including button and lastButton, so a field added later is cleared
    // by default; only the position is carried over.
    m = MouseDevice{};
    m.x = x;
    m.y = y;
}

}  // namespace

void IO_Init()
{
    IO_Clear();
}

void IO_Update()
{
    KeyStateTables& t = g_keyStateTables;
    for (int k = 0; k < kKeyCount; ++k)
    {
        // The tables are overwritten, not merged. A key that went down, up and down again since
        // the last update reads pressed, released and down together in one step.
        t.pressed[k] = g_keyEvents.wentDown[k];
        t.released[k] = g_keyEvents.wentUp[k];
        t.down[k] = g_keyEvents.held[k];
        // The edge is consumed here; left set, one stroke would read as pressed again after the
        // next update.
        g_keyEvents.wentDown[k] = false;
        g_keyEvents.wentUp[k] = false;
    }
    for (MouseDevice& m : g_mice)
    {
        for (int b = 1; b <= kMouseButtonMax; ++b)
        {
            m.pressed[b] = m.wentDown[b];
            m.released[b] = m.wentUp[b];
            m.down[b] = m.held[b];
            m.wentDown[b] = false;
            m.wentUp[b] = false;
        }
        m.wheelUp = m.wheelUpEvent;
        m.wheelDown = m.wheelDownEvent;
        m.wheelUpEvent = false;
        m.wheelDownEvent = false;
    }
}

void IO_EndFrame()
{
    KeyStateTables& t = g_keyStateTables;
    // down is left alone, because a held key must still read as down until the next update copies
    // held again.
    std::memset(t.pressed, 0, sizeof t.pressed);
    std::memset(t.released, 0, sizeof t.released);
    for (MouseDevice& m : g_mice)
    {
        for (int b = 1; b <= kMouseButtonMax; ++b)
        {
            m.pressed[b] = false;
            m.released[b] = false;
        }
        m.wheelUp = false;
        m.wheelDown = false;
    }
}

void IO_Clear()
{
    IO_ClearKeyboard();
    for (int device = 0; device < kMouseDeviceCount; ++device)
    {
        IO_ClearMouseDevice(device);
    }
    // IO_ClearKeyboard keeps the typed text, so a full clear has to empty it here, in both forms.
    g_keyboard.typed.clear();
    g_keyboard.typedUtf8.clear();
}

void IO_ClearKeyboard()
{
    g_keyStateTables = KeyStateTables{};
    // The event half must go too, or the next IO_Update would copy the old held flags back into
    // down. A later key-down report then counts as a new press.
    g_keyEvents = KeyEvents{};
    g_keyboard.currentKey = 0;
    g_keyboard.lastKey = 0;
    g_keyboard.lastKeyCopy = 0;
    g_keyboard.lastKeyBeside = 0;
    g_keyboard.lastChar = 0;
    g_keyboard.lastCharCopy = 0;
}

void IO_ClearMouseDevice(int device)
{
    if (MouseDevice* m = Device(device))
    {
        *m = MouseDevice{};
    }
}

void IO_ResetDeviceEntries()
{
    for (MouseDevice& m : g_mice)
    {
        ClearButtonsAndWheel(m);
    }
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool IO_KeyDown(int key)
{
    return KeyInRange(key) && g_keyStateTables.down[key];
}

bool IO_KeyPressed(int key)
{
    return KeyInRange(key) && g_keyStateTables.pressed[key];
}

bool IO_KeyReleased(int key)
{
    return KeyInRange(key) && g_keyStateTables.released[key];
}

void IO_KeyPress(int key)
{
    if (!KeyInRange(key))
    {
        return;
    }
    // Must be read before down is set: a key that is already down gives pressed = false, so a
    // simulated repeat is no new press.
    g_keyStateTables.pressed[key] = !g_keyStateTables.down[key];
    g_keyStateTables.down[key] = true;
    // Keeps the key down past the next IO_Update, which copies held over down.
    g_keyEvents.held[key] = true;
    g_keyboard.currentKey = key;
    IO_SetLastKey(key);
}

void IO_KeyRelease(int key)
{
    if (!KeyInRange(key))
    {
        return;
    }
    // Uses the old down value, so releasing a key that was not down reports no release.
    g_keyStateTables.released[key] = g_keyStateTables.down[key];
    g_keyStateTables.down[key] = false;
    g_keyEvents.held[key] = false;
    if (g_keyboard.currentKey == key)
    {
        g_keyboard.currentKey = 0;
    }
}

void IO_ClearKey(int key)
{
    if (!KeyInRange(key))
    {
        return;
    }
    g_keyStateTables.down[key] = false;
    g_keyStateTables.pressed[key] = false;
    g_keyStateTables.released[key] = false;
    g_keyEvents.held[key] = false;
    g_keyEvents.wentDown[key] = false;
    g_keyEvents.wentUp[key] = false;
}

int IO_GetCurrentKey()
{
    return g_keyboard.currentKey;
}

void IO_SetCurrentKey(int key)
{
    if (KeyInRange(key))
    {
        g_keyboard.currentKey = key;
    }
}

int IO_GetLastKey()
{
    return g_keyboard.lastKey;
}

void IO_SetLastKey(int key)
{
    g_keyboard.lastKey = key;
    g_keyboard.lastKeyCopy = key;
    g_keyboard.lastKeyBeside = 0;
}

int IO_GetLastChar()
{
    return g_keyboard.lastChar;
}

void IO_SetLastChar(int byte)
{
    // Narrowing to a signed byte gives -128 to 127: 0x41 is stored as 65, 0xE9 (233) as -23.
    const int value = static_cast<int8_t>(static_cast<uint8_t>(byte));
    g_keyboard.lastChar = value;
    g_keyboard.lastCharCopy = value;
}

const char* IO_GetKeyboardString()
{
    return g_keyboard.typedUtf8.c_str();
}

void IO_SetKeyboardString(const char* text)
{
    // Clearing typed does not touch typedUtf8, which is replaced only after the loop has read the
    // input. A pointer obtained from IO_GetKeyboardString can therefore be passed back in.
    g_keyboard.typed.clear();
    if (text != nullptr)
    {
        const char* cursor = text;
        while (*cursor != '\0' && g_keyboard.typed.size() < kKeyboardStringMax)
        {
            g_keyboard.typed.push_back(UTF8_GetChar(&cursor));
        }
    }
    EncodeTyped();
}

// ---- Mouse -------------------------------------------------------------------------------------

bool IO_MouseButtonDown(int button, int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr && ButtonInRange(button) && m->down[button];
}

bool IO_MouseButtonPressed(int button, int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr && ButtonInRange(button) && m->pressed[button];
}

bool IO_MouseButtonReleased(int button, int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr && ButtonInRange(button) && m->released[button];
}

bool IO_MouseWheelUp(int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr && m->wheelUp;
}

bool IO_MouseWheelDown(int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr && m->wheelDown;
}

int IO_GetMouseButton(int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr ? m->button : 0;
}

void IO_SetMouseButton(int button, int device)
{
    MouseDevice* m = Device(device);
    // Button 0 fails the range check, so "no button" cannot be set through this call.
    if (m != nullptr && ButtonInRange(button))
    {
        m->button = button;
    }
}

int IO_GetMouseLastButton(int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr ? m->lastButton : 0;
}

void IO_SetMouseLastButton(int button, int device)
{
    MouseDevice* m = Device(device);
    if (m != nullptr && ButtonInRange(button))
    {
        m->lastButton = button;
    }
}

int IO_GetMouseX(int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr ? m->x : 0;
}

int IO_GetMouseY(int device)
{
    const MouseDevice* m = Device(device);
    return m != nullptr ? m->y : 0;
}

void IO_ClearMouseButton(int button)
{
    if (!ButtonInRange(button))
    {
        return;
    }
    // lastButton is kept, since it records history rather than a button being held.
    MouseDevice& m = g_mice[0];
    m.held[button] = m.wentDown[button] = m.wentUp[button] = false;
    m.down[button] = m.pressed[button] = m.released[button] = false;
    if (m.button == button)
    {
        m.button = 0;
    }
}

// ---- The window's events -----------------------------------------------------------------------

void IO_OnKeyDown(int key, uint32_t /*modifiers*/)
{
    if (!KeyInRange(key))
    {
        return;
    }
    // Keyboard repeat sends more down reports while the key is held; only the first one makes an
    // edge. The current and last key are still refreshed by the repeats.
    if (!g_keyEvents.held[key])
    {
        g_keyEvents.wentDown[key] = true;
    }
    g_keyEvents.held[key] = true;
    g_keyboard.currentKey = key;
    IO_SetLastKey(key);
}

void IO_OnKeyUp(int key, uint32_t /*modifiers*/)
{
    if (!KeyInRange(key))
    {
        return;
    }
    if (g_keyEvents.held[key])
    {
        g_keyEvents.wentUp[key] = true;
    }
    g_keyEvents.held[key] = false;
    // Press A, press B, release A: the current key stays B. Releasing B as well gives 0, and there
    // is no fallback to another held key as there is for mouse buttons.
    if (g_keyboard.currentKey == key)
    {
        g_keyboard.currentKey = 0;
    }
}

void IO_OnChar(uint32_t codePoint)
{
    if (codePoint == kBackspace)
    {
        if (!g_keyboard.typed.empty())
        {
            g_keyboard.typed.pop_back();
        }
    }
    else if (codePoint >= 0x20 && g_keyboard.typed.size() < kKeyboardStringMax)
    {
        g_keyboard.typed.push_back(codePoint);
    }
    // Runs for every code point, also for control characters and for text beyond the limit,
    // neither of which is stored in typed. Only the low byte survives: 0x20AC gives 0xAC, stored
    // as -84.
    IO_SetLastChar(static_cast<int>(codePoint & 0xFF));
    EncodeTyped();
}

void IO_OnMouseButtonDown(int button, int x, int y)
{
    MouseDevice& m = g_mice[0];
    // The position is taken before the button check, so a report with an unknown button still
    // moves the mouse.
    m.x = x;
    m.y = y;
    if (!ButtonInRange(button))
    {
        return;
    }
    if (!m.held[button])
    {
        m.wentDown[button] = true;
    }
    m.held[button] = true;
    m.button = button;
    m.lastButton = button;
}

void IO_OnMouseButtonUp(int button, int x, int y)
{
    MouseDevice& m = g_mice[0];
    m.x = x;
    m.y = y;
    if (!ButtonInRange(button))
    {
        return;
    }
    if (m.held[button])
    {
        m.wentUp[button] = true;
    }
    m.held[button] = false;
    if (m.button == button)
    {
        m.button = 0;
        // Another button may still be held. The loop runs on to the end, so the highest number
        // wins: with 1 and 3 held, releasing 2 leaves 3.
        for (int b = 1; b <= kMouseButtonMax; ++b)
        {
            if (m.held[b])
            {
                m.button = b;
            }
        }
    }
}

void IO_OnMouseMove(int x, int y)
{
    g_mice[0].x = x;
    g_mice[0].y = y;
}

// The flags record direction, not amount: three notches up between two updates read as one
// wheel-up, and one notch each way sets both flags.
void IO_OnMouseWheel(bool up)
{
    (up ? g_mice[0].wheelUpEvent : g_mice[0].wheelDownEvent) = true;
}

void IO_HandleWindowEvent(const host::WindowEvent& event)
{
    using host::EventKind;
    const uint32_t modifiers =
        event.modifiers & (host::kModShift | host::kModAlt | host::kModControl);
    switch (event.kind)
    {
        case EventKind::KeyDown:
            IO_OnKeyDown(event.virtualKey, modifiers);
            // A key without a separate side code has equal values and is reported once. Otherwise
            // the side key comes second and ends up as the current and last key; on release its
            // own up report then clears the current key.
            if (event.sideKey != event.virtualKey)
            {
                IO_OnKeyDown(event.sideKey, modifiers);
            }
            // The window reports no character for a backspace; the typed text still loses one.
            if (event.virtualKey == host::kVkBack)
            {
                IO_OnChar(kBackspace);
            }
            break;
        case EventKind::KeyUp:
            IO_OnKeyUp(event.virtualKey, modifiers);
            if (event.sideKey != event.virtualKey)
            {
                IO_OnKeyUp(event.sideKey, modifiers);
            }
            break;
        case EventKind::TextInput:
        {
            const char* cursor = event.text.c_str();
            while (*cursor != '\0')
            {
                IO_OnChar(UTF8_GetChar(&cursor));
            }
            break;
        }
        case EventKind::MouseMove:
            IO_OnMouseMove(event.x, event.y);
            break;
        case EventKind::MouseButtonDown:
            IO_OnMouseButtonDown(event.button, event.x, event.y);
            break;
        case EventKind::MouseButtonUp:
            IO_OnMouseButtonUp(event.button, event.x, event.y);
            break;
        case EventKind::MouseWheel:
            // A vertical amount of exactly 0 sets neither flag.
            if (event.wheelY > 0.0f)
            {
                IO_OnMouseWheel(true);
            }
            else if (event.wheelY < 0.0f)
            {
                IO_OnMouseWheel(false);
            }
            break;
        case EventKind::FocusLost:
            // Releases that happen while another window has the focus may not reach this one, so
            // keys and buttons held now would otherwise stay down. The typed text is kept.
            IO_ClearKeyboard();
            IO_ClearMouseDevice(0);
            break;
        default:
            break;
    }
}

}  // namespace runner
