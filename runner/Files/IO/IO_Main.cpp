#include "Files/IO/IO_Main.h"

#include "Files/IO/Gamepad_Devices.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Files/IO/IO_Recorder.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/Joystick.h"
#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"
#include "Platform/AppWindow.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace runner
{

namespace
{

constexpr int kCharBackspace = 8;

// Cleared by the first latch, never set again: that latch first copies the game side (which
// start-up and the first events may have set) into the message side.
bool g_firstLatch = true;
// Held mouse buttons; the window captures the mouse while any is held.
int g_heldButtons = 0;

FILE* g_rawStream = nullptr;
bool g_rawRecord = false;
bool g_rawPlayback = false;

// UTF-8 of the typed text: 1024 codes of up to 4 bytes and the terminator.
char g_keyboardStringBuffer[kKeyboardStringMax * 4 + 1];

bool KeyInRange(int key)
{
    return key >= 0 && key < kKeyCount;
}

bool ButtonInRange(int button)
{
    return button >= 1 && button <= kMouseButtonMax;
}

MouseDeviceState* GameDevice(int device)
{
    return device >= 0 && device < kMouseDeviceCount ? &g_mouseStateTables.game[device] : nullptr;
}

void ClearKeySide(KeySide& side, bool keepText)
{
    std::memset(side.down, 0, sizeof side.down);
    std::memset(side.pressed, 0, sizeof side.pressed);
    std::memset(side.released, 0, sizeof side.released);
    side.lastKey = 0;
    side.currentKey = 0;
    side.lastChar = 0;
    if (!keepText)
    {
        std::memset(side.text, 0, sizeof side.text);
    }
}

void ClearButtons(MouseDeviceState& d)
{
    d.lastButton = 0;
    d.currentButton = 0;
    std::memset(d.down, 0, sizeof d.down);
    std::memset(d.pressed, 0, sizeof d.pressed);
    std::memset(d.released, 0, sizeof d.released);
    d.wheelUp = 0;
    d.wheelDown = 0;
}

void ClearOneStepFlags()
{
    KeySide& game = g_keyStateTables.game;
    std::memset(game.pressed, 0, sizeof game.pressed);
    std::memset(game.released, 0, sizeof game.released);
    for (MouseDeviceState& d : g_mouseStateTables.game)
    {
        std::memset(d.pressed, 0, sizeof d.pressed);
        std::memset(d.released, 0, sizeof d.released);
        d.wheelUp = 0;
        d.wheelDown = 0;
    }
}

// Device 0's button state, from one side to the other (positions not included).
void CopyButtons(const MouseDeviceState& from, MouseDeviceState& to)
{
    to.lastButton = from.lastButton;
    to.currentButton = from.currentButton;
    std::memcpy(to.down, from.down, sizeof to.down);
    std::memcpy(to.pressed, from.pressed, sizeof to.pressed);
    std::memcpy(to.released, from.released, sizeof to.released);
    to.wheelUp = from.wheelUp;
    to.wheelDown = from.wheelDown;
}

void WriteTouchPoint(int32_t state, int x, int y)
{
    TouchPoint& p = g_messageTouchPoints[0];
    p.state = state;
    p.x = x;
    p.y = y;
    p.reserved[1] = 0;
}

host::Window* MainWindow()
{
    return AppWindow();
}

// Left and right Shift follow the live key while the message-side Shift is down.
void LatchShiftSides()
{
    host::Window* window = MainWindow();
    KeySide& message = g_keyStateTables.message;
    for (const int k : {static_cast<int>(host::kVkLShift), static_cast<int>(host::kVkRShift)})
    {
        const bool physical = window != nullptr && window->keyDown(k);
        const bool previous = IO_KeyDown(k);
        if (physical && message.down[host::kVkShift] != 0)
        {
            message.down[k] = 1;
            message.released[k] = 0;
            message.pressed[k] = physical != previous ? 1 : 0;
        }
        else
        {
            message.down[k] = 0;
            message.pressed[k] = 0;
            message.released[k] = physical != previous ? 1 : 0;
        }
    }
}

// ---- The raw stream's little-endian fields ----

struct RawWriter
{
    uint8_t* at;
    void I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
        {
            *at++ = static_cast<uint8_t>(u >> (8 * i));
        }
    }
    void Bytes(const uint8_t* p, size_t n)
    {
        std::memcpy(at, p, n);
        at += n;
    }
};

struct RawReader
{
    const uint8_t* at;
    int32_t I32()
    {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
        {
            u |= static_cast<uint32_t>(*at++) << (8 * i);
        }
        return static_cast<int32_t>(u);
    }
    void Bytes(uint8_t* p, size_t n)
    {
        std::memcpy(p, at, n);
        at += n;
    }
};

void CloseRawStream()
{
    if (g_rawStream != nullptr)
    {
        std::fclose(g_rawStream);
        g_rawStream = nullptr;
    }
}

}  // namespace

// ---- Life cycle and the step -------------------------------------------------------------------

void IO_Init(const InputStartOptions& options)
{
    std::fill(std::begin(g_touchPoints), std::end(g_touchPoints), TouchPoint{});
    IO_Clear();
    IO_ResetKeyMap();
    IO_OpenRawStream(options.record, options.recordFile.c_str(), options.playback,
                     options.playbackFile.c_str());
    VirtualKeys_Create();
    Joystick_SetEnabled(options.joystickEvents);
    Joystick_Reset();
}

void IO_ResetForStart()
{
    g_keyStateTables = IdentityKeyStateTables();
    g_mouseStateTables = MouseStateTables{};
    std::fill(std::begin(g_touchPoints), std::end(g_touchPoints), TouchPoint{});
    std::fill(std::begin(g_messageTouchPoints), std::end(g_messageTouchPoints), TouchPoint{});
}

void IO_Shutdown()
{
    Gamepad_Shutdown();
    Gamepad_FreeMappings();
    CloseRawStream();
    g_rawRecord = false;
    g_rawPlayback = false;
    VirtualKeys_Free();
}

void IO_ReadOptions()
{}

bool IO_OpenRawStream(bool record, const char* recordFile, bool playback, const char* playbackFile)
{
    CloseRawStream();
    g_rawRecord = record;
    g_rawPlayback = playback;
    if (playback)
    {
        g_rawRecord = false;
        if (playbackFile != nullptr && playbackFile[0] != '\0')
        {
            g_rawStream = std::fopen(playbackFile, "rb");
        }
    }
    else if (record && recordFile != nullptr && recordFile[0] != '\0')
    {
        g_rawStream = std::fopen(recordFile, "w+b");
    }
    if (g_rawStream != nullptr)
    {
        std::setvbuf(g_rawStream, nullptr, _IONBF, 0);
    }
    return g_rawStream != nullptr;
}

bool IO_RawStreamOpen()
{
    return g_rawStream != nullptr;
}

void IO_WriteRawRecord(uint8_t out[kRawInputRecordSize])
{
    const KeySide& k = g_keyStateTables.game;
    const MouseStateTables& m = g_mouseStateTables;
    RawWriter w{out};
    w.I32(k.lastChar);
    for (const int32_t code : k.text)
    {
        w.I32(code);
    }
    w.I32(k.lastKey);
    w.I32(k.currentKey);
    w.Bytes(k.down, kKeyCount);
    w.Bytes(k.released, kKeyCount);
    w.Bytes(k.pressed, kKeyCount);
    for (const MouseDeviceState& d : m.game)
    {
        w.I32(d.lastButton);
    }
    for (const MouseDeviceState& d : m.game)
    {
        w.I32(d.currentButton);
    }
    for (const MouseDeviceState& d : m.game)
    {
        w.Bytes(d.down, kMouseButtonMax);
    }
    for (const MouseDeviceState& d : m.game)
    {
        w.Bytes(d.released, kMouseButtonMax);
    }
    for (const MouseDeviceState& d : m.game)
    {
        w.Bytes(d.pressed, kMouseButtonMax);
    }
    for (const MouseDeviceState& d : m.game)
    {
        w.Bytes(&d.wheelUp, 1);
    }
    for (const MouseDeviceState& d : m.game)
    {
        w.Bytes(&d.wheelDown, 1);
    }
    w.I32(m.screenX);
    w.I32(m.screenY);
    w.I32(m.mouseX);
    w.I32(m.mouseY);
}

void IO_ReadRawRecord(const uint8_t in[kRawInputRecordSize])
{
    KeySide& k = g_keyStateTables.game;
    MouseStateTables& m = g_mouseStateTables;
    RawReader r{in};
    k.lastChar = r.I32();
    for (int32_t& code : k.text)
    {
        code = r.I32();
    }
    // A stream that lost its terminator still reads as a text of at most 1024 codes.
    k.text[kTypedTextCodes - 1] = 0;
    int length = 0;
    while (length < kTypedTextCodes - 1 && k.text[length] != 0)
    {
        ++length;
    }
    g_keyStateTables.textLength = length;
    k.lastKey = r.I32();
    k.currentKey = r.I32();
    r.Bytes(k.down, kKeyCount);
    r.Bytes(k.released, kKeyCount);
    r.Bytes(k.pressed, kKeyCount);
    for (MouseDeviceState& d : m.game)
    {
        d.lastButton = r.I32();
    }
    for (MouseDeviceState& d : m.game)
    {
        d.currentButton = r.I32();
    }
    for (MouseDeviceState& d : m.game)
    {
        r.Bytes(d.down, kMouseButtonMax);
    }
    for (MouseDeviceState& d : m.game)
    {
        r.Bytes(d.released, kMouseButtonMax);
    }
    for (MouseDeviceState& d : m.game)
    {
        r.Bytes(d.pressed, kMouseButtonMax);
    }
    for (MouseDeviceState& d : m.game)
    {
        r.Bytes(&d.wheelUp, 1);
    }
    for (MouseDeviceState& d : m.game)
    {
        r.Bytes(&d.wheelDown, 1);
    }
    m.screenX = r.I32();
    m.screenY = r.I32();
    m.mouseX = r.I32();
    m.mouseY = r.I32();
}

void IO_Update()
{
    ClearOneStepFlags();
    if (g_rawPlayback)
    {
        // The stream replaces the latch; at its end the game side keeps its last values.
        uint8_t record[kRawInputRecordSize];
        if (g_rawStream != nullptr &&
            std::fread(record, 1, sizeof record, g_rawStream) == sizeof record)
        {
            IO_ReadRawRecord(record);
        }
    }
    else
    {
        IO_Latch();
        Gamepad_Poll();
        IO_UpdateVirtualKeys();
        InputRecorder_Step();
    }
    if (g_rawRecord && g_rawStream != nullptr)
    {
        uint8_t record[kRawInputRecordSize];
        IO_WriteRawRecord(record);
        std::fwrite(record, 1, sizeof record, g_rawStream);
        std::fflush(g_rawStream);
    }
}

void IO_Latch()
{
    KeyStateTables& keys = g_keyStateTables;
    MouseStateTables& mice = g_mouseStateTables;
    KeySide& game = keys.game;
    KeySide& message = keys.message;

    if (g_firstLatch)
    {
        message.lastChar = game.lastChar;
        std::memcpy(message.text, game.text, sizeof message.text);
        message.lastKey = game.lastKey;
        message.currentKey = game.currentKey;
        std::memcpy(message.down, game.down, sizeof message.down);
        std::memcpy(message.pressed, game.pressed, sizeof message.pressed);
        std::memcpy(message.released, game.released, sizeof message.released);
        CopyButtons(mice.game[0], mice.message);
        g_firstLatch = false;
    }

    if (host::Window* window = MainWindow())
    {
        const host::Rect cursor = window->globalMousePosition();
        mice.screenX = cursor.x;
        mice.screenY = cursor.y;
    }

    mice.game[0].x = mice.message.x;
    mice.game[0].y = mice.message.y;
    mice.mouseX = mice.message.x;
    mice.mouseY = mice.message.y;
    g_messageTouchPoints[0].x = mice.message.x;
    g_messageTouchPoints[0].y = mice.message.y;
    g_messageTouchPoints[0].reserved[1] = 0;

    LatchShiftSides();

    game.lastChar = message.lastChar;
    std::memcpy(game.text, message.text, sizeof game.text);
    game.lastKey = message.lastKey;
    game.currentKey = message.currentKey;
    std::memcpy(game.down, message.down, sizeof game.down);
    for (int k = 0; k < kKeyCount; ++k)
    {
        game.pressed[k] |= message.pressed[k];
        game.released[k] |= message.released[k];
    }

    MouseDeviceState& device = mice.game[0];
    device.lastButton = mice.message.lastButton;
    device.currentButton = mice.message.currentButton;
    std::memcpy(device.down, mice.message.down, sizeof device.down);
    device.wheelUp = mice.message.wheelUp;
    device.wheelDown = mice.message.wheelDown;
    for (int b = 0; b < kMouseButtonMax; ++b)
    {
        device.pressed[b] |= mice.message.pressed[b];
        device.released[b] |= mice.message.released[b];
    }

    std::memset(message.pressed, 0, sizeof message.pressed);
    std::memset(message.released, 0, sizeof message.released);
    std::memset(mice.message.pressed, 0, sizeof mice.message.pressed);
    std::memset(mice.message.released, 0, sizeof mice.message.released);
    mice.message.wheelUp = 0;
    mice.message.wheelDown = 0;
}

void IO_CopyTouchPoints()
{
    std::memcpy(g_touchPoints, g_messageTouchPoints, sizeof g_touchPoints);
}

// ---- Clearing ----------------------------------------------------------------------------------

void IO_Clear()
{
    IO_ClearKeyboard();
    std::memset(g_keyStateTables.game.text, 0, sizeof g_keyStateTables.game.text);
    std::memset(g_keyStateTables.message.text, 0, sizeof g_keyStateTables.message.text);
    g_keyStateTables.textLength = 0;
    ClearButtons(g_mouseStateTables.game[0]);
    ClearButtons(g_mouseStateTables.message);
}

void IO_ClearKeyboard()
{
    ClearKeySide(g_keyStateTables.game, true);
    ClearKeySide(g_keyStateTables.message, true);
    g_keyStateTables.previousCurrentKey = 0;
    g_keyStateTables.anyDown = 0;
    g_keyStateTables.anyPressed = 0;
    g_keyStateTables.anyReleased = 0;
}

void IO_ClearKey(int key)
{
    if (!KeyInRange(key))
    {
        return;
    }
    for (KeySide* side : {&g_keyStateTables.game, &g_keyStateTables.message})
    {
        side->down[key] = 0;
        side->pressed[key] = 0;
        side->released[key] = 0;
    }
}

void IO_ClearMouseButton(int button, int device)
{
    MouseDeviceState* d = GameDevice(device);
    if (d == nullptr || !ButtonInRange(button))
    {
        return;
    }
    const int b = button - 1;
    d->down[b] = d->pressed[b] = d->released[b] = 0;
    if (device == 0)
    {
        MouseDeviceState& m = g_mouseStateTables.message;
        m.down[b] = m.pressed[b] = m.released[b] = 0;
    }
}

void IO_ClearMouseDevice(int device)
{
    MouseDeviceState* d = GameDevice(device);
    if (d == nullptr)
    {
        return;
    }
    ClearButtons(*d);
    if (device == 0)
    {
        ClearButtons(g_mouseStateTables.message);
    }
}

void IO_ResetDeviceEntries()
{
    for (MouseDeviceState& d : g_mouseStateTables.game)
    {
        ClearButtons(d);
    }
}

// ---- Game side ---------------------------------------------------------------------------------

bool IO_KeyDown(int key)
{
    return KeyInRange(key) && g_keyStateTables.game.down[key] != 0;
}

bool IO_KeyPressed(int key)
{
    return KeyInRange(key) && g_keyStateTables.game.pressed[key] != 0;
}

bool IO_KeyReleased(int key)
{
    return KeyInRange(key) && g_keyStateTables.game.released[key] != 0;
}

bool IO_MouseButtonDown(int button, int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr && ButtonInRange(button) && d->down[button - 1] != 0;
}

bool IO_MouseButtonPressed(int button, int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr && ButtonInRange(button) && d->pressed[button - 1] != 0;
}

bool IO_MouseButtonReleased(int button, int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr && ButtonInRange(button) && d->released[button - 1] != 0;
}

bool IO_WheelUp(int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr && d->wheelUp != 0;
}

bool IO_WheelDown(int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr && d->wheelDown != 0;
}

int IO_GetCurrentButton(int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr ? d->currentButton : 0;
}

int IO_GetLastButton(int device)
{
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr ? d->lastButton : 0;
}

void IO_SetCurrentButton(int button, int device)
{
    MouseDeviceState* d = GameDevice(device);
    if (d != nullptr && ButtonInRange(button))
    {
        d->currentButton = button;
    }
}

void IO_SetLastButton(int button, int device)
{
    MouseDeviceState* d = GameDevice(device);
    if (d != nullptr && ButtonInRange(button))
    {
        d->lastButton = button;
    }
}

// Device 0 reads the game-side mouse position, which the latch and raw playback both write.
int IO_GetMouseX(int device)
{
    if (device == 0)
    {
        return g_mouseStateTables.mouseX;
    }
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr ? d->x : 0;
}

int IO_GetMouseY(int device)
{
    if (device == 0)
    {
        return g_mouseStateTables.mouseY;
    }
    const MouseDeviceState* d = GameDevice(device);
    return d != nullptr ? d->y : 0;
}

int IO_GetCurrentKey()
{
    return g_keyStateTables.game.currentKey;
}

int IO_GetLastKey()
{
    return g_keyStateTables.game.lastKey;
}

int IO_GetLastChar()
{
    return g_keyStateTables.game.lastChar;
}

void IO_SetCurrentKey(int key)
{
    if (KeyInRange(key))
    {
        g_keyStateTables.game.currentKey = key;
    }
}

void IO_SetLastKey(int key)
{
    g_keyStateTables.game.lastKey = key;
    g_keyStateTables.message.lastKey = key;
    g_keyStateTables.message.currentKey = 0;
}

void IO_SetLastChar(int code)
{
    g_keyStateTables.game.lastChar = code;
    g_keyStateTables.message.lastChar = code;
}

const char* IO_GetKeyboardString()
{
    char* cursor = g_keyboardStringBuffer;
    const int32_t* text = g_keyStateTables.game.text;
    for (int i = 0; i < kKeyboardStringMax && text[i] != 0; ++i)
    {
        UTF8_PutChar(&cursor, static_cast<uint32_t>(text[i]));
    }
    *cursor = '\0';
    return g_keyboardStringBuffer;
}

void IO_SetKeyboardString(const char* text)
{
    KeyStateTables& keys = g_keyStateTables;
    int count = 0;
    if (text != nullptr)
    {
        const int length = UTF8_Length(text);
        const char* cursor = text;
        while (count < length && count < kKeyboardStringMax)
        {
            keys.game.text[count++] = static_cast<int32_t>(UTF8_GetChar(&cursor));
        }
    }
    keys.game.text[count] = 0;
    keys.textLength = count;
    std::memcpy(keys.message.text, keys.game.text, sizeof keys.message.text);
}

int IO_MapKey(int key)
{
    return KeyInRange(key) ? g_keyStateTables.keyMap[key] : key;
}

void IO_SetKeyMap(int key, int mappedKey)
{
    if (KeyInRange(key))
    {
        g_keyStateTables.keyMap[key] = mappedKey;
    }
}

void IO_ResetKeyMap()
{
    for (int k = 0; k < kKeyCount; ++k)
    {
        g_keyStateTables.keyMap[k] = k;
    }
}

// ---- Message side ------------------------------------------------------------------------------

void IO_OnKeyDown(int key, bool repeat)
{
    key = IO_MapKey(key);
    if (!KeyInRange(key))
    {
        return;
    }
    KeyStateTables& keys = g_keyStateTables;
    keys.previousCurrentKey = keys.message.currentKey;
    keys.message.currentKey = key;
    keys.message.lastKey = key;
    if (keys.message.down[key] != 1 && !repeat)
    {
        keys.message.pressed[key] = 1;
    }
    keys.message.down[key] = 1;
}

void IO_OnKeyUp(int key)
{
    key = IO_MapKey(key);
    if (!KeyInRange(key))
    {
        return;
    }
    KeyStateTables& keys = g_keyStateTables;
    KeySide& message = keys.message;
    if (key == message.currentKey)
    {
        const int previous = keys.previousCurrentKey;
        const bool previousDown = KeyInRange(previous) && message.down[previous] != 0;
        message.currentKey = previousDown && previous != key ? previous : 0;
    }
    message.down[key] = 0;
    message.released[key] = 1;
}

void IO_OnChar(int code)
{
    KeyStateTables& keys = g_keyStateTables;
    int32_t* text = keys.message.text;
    keys.message.lastChar = code;
    if (keys.textLength >= kTypedTextMax)
    {
        text[0] = text[keys.textLength - 1];
        keys.textLength = 1;
    }
    if (code == kCharBackspace)
    {
        if (keys.textLength > 0)
        {
            --keys.textLength;
        }
    }
    else if (code >= 32)
    {
        text[keys.textLength++] = code;
    }
    text[keys.textLength] = 0;
}

void IO_OnMouseMove(int x, int y)
{
    g_mouseStateTables.message.x = x;
    g_mouseStateTables.message.y = y;
}

void IO_OnMouseButtonDown(int button, int x, int y)
{
    if (!ButtonInRange(button))
    {
        return;
    }
    MouseDeviceState& m = g_mouseStateTables.message;
    m.lastButton = button;
    m.currentButton = button;
    if (m.down[button - 1] == 0)
    {
        m.pressed[button - 1] = 1;
    }
    m.down[button - 1] = 1;
    if (button == kMouseButtonLeft)
    {
        WriteTouchPoint(kTouchStateDown, x, y);
    }
}

void IO_OnMouseButtonUp(int button, int x, int y)
{
    if (!ButtonInRange(button))
    {
        return;
    }
    MouseDeviceState& m = g_mouseStateTables.message;
    m.currentButton = 0;
    m.down[button - 1] = 0;
    m.pressed[button - 1] = 0;
    m.released[button - 1] = 1;
    if (button == kMouseButtonLeft)
    {
        WriteTouchPoint(0, x, y);
    }
}

void IO_OnMouseWheelUp()
{
    g_mouseStateTables.message.wheelUp = 1;
}

void IO_OnMouseWheelDown()
{
    g_mouseStateTables.message.wheelDown = 1;
}

void IO_HandleWindowEvent(const host::WindowEvent& event)
{
    using host::EventKind;
    switch (event.kind)
    {
        case EventKind::KeyDown:
        case EventKind::KeyUp:
        {
            const bool down = event.kind == EventKind::KeyDown;
            const bool sided =
                event.virtualKey == host::kVkControl || event.virtualKey == host::kVkMenu;
            for (int pass = 0; pass < (sided ? 2 : 1); ++pass)
            {
                const int key = pass == 0 ? event.virtualKey : event.sideKey;
                if (down)
                {
                    IO_OnKeyDown(key, event.repeat);
                }
                else
                {
                    IO_OnKeyUp(key);
                }
            }
            // The keys whose characters the system reports as control codes (SDL has no text
            // event for them).
            if (down)
            {
                switch (event.virtualKey)
                {
                    case host::kVkBack:
                    case host::kVkTab:
                    case host::kVkReturn:
                    case host::kVkEscape:
                        IO_OnChar(event.virtualKey);
                        break;
                    default:
                        break;
                }
            }
            break;
        }
        case EventKind::TextInput:
        {
            const char* cursor = event.text.c_str();
            while (*cursor != '\0')
            {
                IO_OnChar(static_cast<int>(UTF8_GetChar(&cursor)));
            }
            break;
        }
        case EventKind::MouseMove:
            IO_OnMouseMove(event.x, event.y);
            break;
        case EventKind::MouseButtonDown:
        case EventKind::MouseButtonUp:
        {
            // SDL's button event carries the position a preceding move would have reported.
            IO_OnMouseMove(event.x, event.y);
            host::Window* window = MainWindow();
            if (event.kind == EventKind::MouseButtonDown)
            {
                if (g_heldButtons++ == 0 && window != nullptr)
                {
                    window->captureMouse(true);
                }
                IO_OnMouseButtonDown(event.button, event.x, event.y);
            }
            else
            {
                if (g_heldButtons > 0 && --g_heldButtons == 0 && window != nullptr)
                {
                    window->captureMouse(false);
                }
                IO_OnMouseButtonUp(event.button, event.x, event.y);
            }
            break;
        }
        case EventKind::MouseWheel:
            if (event.wheelY > 0.0f)
            {
                IO_OnMouseWheelUp();
            }
            else if (event.wheelY < 0.0f)
            {
                IO_OnMouseWheelDown();
            }
            break;
        case EventKind::FocusGained:
        case EventKind::FocusLost:
            IO_ClearKeyboard();
            IO_ClearMouseDevice(0);
            break;
        case EventKind::DevicesChanged:
            Joystick_Detect();
            Gamepad_ScanXInput();
            Gamepad_RescanDirectInput();
            break;
        default:
            break;
    }
}

}  // namespace runner
