// IO: the keyboard and mouse state the game sees, one step at a time.
//
// The window's events (key down and up, characters, mouse buttons, moves and the wheel) arrive
// between steps and are gathered in the event side of the state. IO_Update, at the start of each
// step, turns what was gathered into the step's view: a key or button that went down since the
// last update is "pressed" for this step, one that went up is "released", and one that is held is
// "down". IO_EndFrame, after the step, clears the step's pressed, released and wheel flags, so
// that a press is seen by exactly one step.
//
// Key codes are Windows virtual-key codes (0 to 255); mouse buttons are 1 left, 2 right,
// 3 middle, 4 and 5 the side buttons; mouse devices are 0 to 9 (device 0 is the system mouse).
// Anything out of range reads false or 0 and is ignored on write.
//
// The keyboard also keeps the current key (the key held last, 0 when it was let go), the last
// key, the last character and the typed text (at most 1024 code points; a backspace character
// removes the last one).
//
// Thread: main thread (the window pump and the frame step both run there).
#pragma once

#include <cstdint>
#include <string>

namespace runner
{

namespace host
{
struct WindowEvent;
}

constexpr int kKeyCount = 256;
constexpr int kMouseDeviceCount = 10;
constexpr int kMouseButtonMax = 5;
constexpr int kKeyboardStringMax = 1024;

// Mouse button numbers.
constexpr int kMouseButtonLeft = 1;
constexpr int kMouseButtonRight = 2;
constexpr int kMouseButtonMiddle = 3;

// The game-side keyboard state of the current step.
struct KeyStateTables
{
    bool down[kKeyCount] = {};
    bool pressed[kKeyCount] = {};
    bool released[kKeyCount] = {};
    // Extra any-key flags: cleared by io_clear, restored by input playback, and the start of the
    // keyboard pass's any-key results.
    bool anyPressed = false;
    bool anyReleased = false;
    bool anyDown = false;
};
extern KeyStateTables g_keyStateTables;

// ---- Start-up and the step ---------------------------------------------------------------------

// Empties every state ("IO Init").
void IO_Init();
// Start of a step: what the window reported since the last update becomes the step's state.
void IO_Update();
// End of a step: the step's pressed, released and wheel flags are cleared.
void IO_EndFrame();
// Clears every key, mouse and text state.
void IO_Clear();
// Clears the key tables and the keyboard's other values (last key, current key, last char).
void IO_ClearKeyboard();
// Clears one mouse device's buttons, position and wheel (0..9; others ignored).
void IO_ClearMouseDevice(int device);
// At room end: the per-device entries start again (buttons and wheel of every device).
void IO_ResetDeviceEntries();

// ---- Keyboard ----------------------------------------------------------------------------------

bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
// Simulated key strokes (keyboard_key_press / keyboard_key_release): they take effect at once in
// the step's state, as a real key would at the next update.
void IO_KeyPress(int key);
void IO_KeyRelease(int key);
// Clears one key in every table (keyboard_clear).
void IO_ClearKey(int key);

int IO_GetCurrentKey();
// A key of 256 or more (compared unsigned, so negatives too) leaves the current key unchanged.
void IO_SetCurrentKey(int key);
int IO_GetLastKey();
// Also sets the second copy of the last key and clears the value kept beside it.
void IO_SetLastKey(int key);
int IO_GetLastChar();
// Stores the byte sign-extended, in the last character and in its second copy.
void IO_SetLastChar(int byte);
// The typed text as UTF-8, in a buffer the input state owns (valid until the text changes).
const char* IO_GetKeyboardString();
// Replaces the typed text by the first 1024 code points of text (null or empty: empty).
void IO_SetKeyboardString(const char* text);

// ---- Mouse -------------------------------------------------------------------------------------

bool IO_MouseButtonDown(int button, int device);
bool IO_MouseButtonPressed(int button, int device);
bool IO_MouseButtonReleased(int button, int device);
bool IO_MouseWheelUp(int device);
bool IO_MouseWheelDown(int device);
// The button held last (0 none), and the button pressed last; 0 for a device out of range.
int IO_GetMouseButton(int device);
void IO_SetMouseButton(int button, int device);
int IO_GetMouseLastButton(int device);
void IO_SetMouseLastButton(int button, int device);
// The device's position in window client pixels; 0 for a device out of range.
int IO_GetMouseX(int device);
int IO_GetMouseY(int device);
// Clears one button of device 0 in every table (mouse_clear).
void IO_ClearMouseButton(int button);

// ---- The window's events -----------------------------------------------------------------------

// modifiers: bit 0 shift, bit 1 alt, bit 2 control.
void IO_OnKeyDown(int key, uint32_t modifiers);
void IO_OnKeyUp(int key, uint32_t modifiers);
// One typed code point (8 removes the last one from the typed text).
void IO_OnChar(uint32_t codePoint);
void IO_OnMouseButtonDown(int button, int x, int y);
void IO_OnMouseButtonUp(int button, int x, int y);
void IO_OnMouseMove(int x, int y);
void IO_OnMouseWheel(bool up);
// Translates one window event into the calls above: control and alt keys are reported as the
// generic key and then as the left or right key; focus loss clears the keyboard and device 0.
void IO_HandleWindowEvent(const host::WindowEvent& event);

}  // namespace runner
