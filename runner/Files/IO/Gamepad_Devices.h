// The pad slots and the two device back ends that fill them.
//
// Slots 0 to 3 hold the controller records: Host/Gamepad's controller users 0 to 3, read in the
// raw controller layout (16 buttons: 0-3 pad up/down/left/right, 4 start, 5 back, 6-7 stick
// presses, 8-9 shoulders, 10-11 the triggers 0..255/256, 12-15 A B X Y; 4 axes / 32768 with Y
// up), while the game declares gamepad use (usage bit 4) and, for the per-step read, while the
// game window is active. Slots 4 to 11 hold the eight records of the joystick pool, given to the
// other joysticks from a free stack (record 0 first, a returned record next): their raw buttons,
// axes / 32768 and hats, or through the database mapping for their GUID. "-nodirectinput" keeps
// only the four controller slots.
//
// Device arrival and removal rescan both back ends. Connection changes post the System event's
// "gamepad discovered" / "gamepad lost" maps.
//
// Thread: main thread.
#pragma once

#include "Files/IO/Gamepad_Class.h"

#include <cstdint>

namespace runner
{

constexpr int kControllerSlots = 4;
constexpr int kJoystickPoolSize = 8;

// Starts the controller back end (during the gamepad registration); false when it is missing.
bool Gamepad_LoadXInput();
bool Gamepad_IsXInputLoaded();
// Window creation: the pool before the window, then the slot table. The number of joysticks
// opened, or -1 when the joystick back end is switched off.
void Gamepad_CreateDInputPool();
int Gamepad_InitDirectInput(bool directInput);
// Device arrival or removal.
void Gamepad_ScanXInput();
void Gamepad_RescanDirectInput();
// The per-step read (from IO_Update).
void Gamepad_Poll();
// At a restart: "gamepad discovered" for every connected slot, in slot order.
void Gamepad_PostDiscoveredEvents();
// Deletes every record and closes every device; the slot count becomes 0.
void Gamepad_Shutdown();

int Gamepad_SlotCount();
// Null for an index outside the table.
CGamepad* Gamepad_Slot(int index);
// The slot that holds the record, or -1.
int Gamepad_SlotOf(const CGamepad* pad);

}  // namespace runner
