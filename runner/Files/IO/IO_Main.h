// IO_Main: the keyboard and mouse state that game logic reads, and the per-step input update.
//
// The state exists twice. The message side is written by the handlers below as the window's
// events arrive, at any moment between two steps. The game side is what the built-ins, the
// built-in variables and the keyboard and mouse event passes read. Once per step IO_Update clears
// the game side's one-step flags and IO_Latch copies the message side into the game side, so
// everything game logic sees in one step comes from one snapshot, and "pressed" and "released"
// hold for exactly the step that follows the transition.
//
// Key codes are Windows virtual-key codes 0 to 255; mouse buttons are 1 left, 2 right, 3 middle,
// 4 and 5 the extra buttons; mouse devices are 0 to 9 (device 0 is the system mouse; 1 to 9 are
// fed only by playback here). Codes out of range read as false or 0 and are ignored on write.
//
// With "-record FILE" every step's game-side state is appended to a raw stream of 5146 bytes a
// step; with "-playback FILE" that stream replaces the real input (playback wins over record).
//
// Thread: main thread only (the window pump and the step both run there); no lock is taken.
#pragma once

#include "Files/IO/InputState.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace runner
{

namespace host
{
struct WindowEvent;
}

// ---- Life cycle and the step ---------------------------------------------------------------

// What the command line asks of input: the raw input stream to record ("-record") or play back
// ("-playback"), each with its file, and the legacy joystick events (off with "-nodirectinput").
struct InputStartOptions
{
    bool record = false;
    std::string recordFile;
    bool playback = false;
    std::string playbackFile;
    bool joystickEvents = true;
};

// Start-up, before the game data loads: the touch table zeroed, IO_Clear, the identity key map,
// the raw input stream opened when the options ask for one, the virtual-key table, the joystick
// events on or off.
void IO_Init(const InputStartOptions& options);
// The input state as a new process has it: no key or button down, the pointers at (0, 0), the
// identity key map. A start of the runner in a process that ran a game before begins here.
void IO_ResetForStart();
// Program end: closes the raw input stream and frees the virtual-key table.
void IO_Shutdown();
// The runner options file: nothing in it concerns input.
void IO_ReadOptions();
// The first input work of every step: clears the game side's one-step flags, then either reads
// one raw playback record, or latches the window's input, tests the virtual keys and records or
// plays back a frame of the input recorder; then writes the raw record.
void IO_Update();
// Copies the message side into the game side (called by IO_Update).
void IO_Latch();
// The main loop's copy of the message-side touch table over the game-side one, before a tick.
void IO_CopyTouchPoints();

// Opens the raw stream: playback (read) wins over record (create); null or empty names open
// nothing. A stream already open is closed first. False when no stream could be opened.
bool IO_OpenRawStream(bool record, const char* recordFile, bool playback, const char* playbackFile);
bool IO_RawStreamOpen();
// The raw record of the current game-side state, and its reverse.
void IO_WriteRawRecord(uint8_t out[kRawInputRecordSize]);
void IO_ReadRawRecord(const uint8_t in[kRawInputRecordSize]);

// ---- Clearing ------------------------------------------------------------------------------

// Text, last/current keys and characters, any-key flags, all six key tables and device 0's
// buttons and wheel, both sides. Key map, positions, touch table and devices 1-9 stay.
void IO_Clear();
// As IO_Clear for the keyboard, keeping the typed text.
void IO_ClearKeyboard();
void IO_ClearKey(int key);
// Game side; device 0 on the message side too.
void IO_ClearMouseButton(int button, int device);
void IO_ClearMouseDevice(int device);
// At room end: the game-side buttons and wheel flags of every device start again (positions
// and the message side kept).
void IO_ResetDeviceEntries();

// ---- Game side -----------------------------------------------------------------------------

bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
bool IO_MouseButtonDown(int button, int device);
bool IO_MouseButtonPressed(int button, int device);
bool IO_MouseButtonReleased(int button, int device);
bool IO_WheelUp(int device);
bool IO_WheelDown(int device);
int IO_GetCurrentButton(int device);
int IO_GetLastButton(int device);
void IO_SetCurrentButton(int button, int device);
void IO_SetLastButton(int button, int device);
// The device's position in window client pixels; 0 for a device out of range.
int IO_GetMouseX(int device);
int IO_GetMouseY(int device);

int IO_GetCurrentKey();
int IO_GetLastKey();
int IO_GetLastChar();
// A key outside 0 to 255 keeps the current key; the next latch replaces it anyway.
void IO_SetCurrentKey(int key);
// Both sides; the message-side current key becomes 0.
void IO_SetLastKey(int key);
// Both sides.
void IO_SetLastChar(int code);
// The typed text as UTF-8 in one static buffer, valid until the next call.
const char* IO_GetKeyboardString();
// The first 1024 characters of text (null or empty: the empty text), on both sides.
void IO_SetKeyboardString(const char* text);
int IO_MapKey(int key);
void IO_SetKeyMap(int key, int mappedKey);
void IO_ResetKeyMap();

// ---- Message side (the window procedure's handlers) -----------------------------------------

// repeat: the key was already down before this message (auto-repeat).
void IO_OnKeyDown(int key, bool repeat);
void IO_OnKeyUp(int key);
void IO_OnChar(int code);
void IO_OnMouseMove(int x, int y);
void IO_OnMouseButtonDown(int button, int x, int y);
void IO_OnMouseButtonUp(int button, int x, int y);
void IO_OnMouseWheelUp();
void IO_OnMouseWheelDown();
// The window procedure: one window event as the handlers above. Control and Alt are reported
// as the generic key and then the left or right one; Shift as the generic key only (the latch
// derives its sides); Backspace, Tab, Return and Escape also give their character; a focus
// change either way clears the keyboard and mouse device 0.
void IO_HandleWindowEvent(const host::WindowEvent& event);

}  // namespace runner
