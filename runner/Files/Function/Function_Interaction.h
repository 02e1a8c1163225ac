// The interaction built-ins: the keyboard and mouse state of IO_Main as game logic reads it,
// key remapping and injection, Num Lock, input clearing, the high-score table, the dialog and
// error built-ins over Files/Debug/InputQuery and, in new-format games, the gesture settings.
//
// Key codes are Windows virtual-key codes; 0 means "no key" and 1 "any key". Mouse buttons: -1
// any, 0 none, 1 to 5 the buttons; devices 0 to 9. Main thread.
#pragma once

#include <cstdint>

namespace runner
{

struct RValue;
class VKObjectBase;

// InitInteractionFunctions: the interaction rows in their order.
void RegisterInteractionFunctions();

// The rule of keyboard_check for compiled game code: 0 no key down, 1 any key down, 2 to 255
// that key's down flag, anything larger false.
bool Interaction_KeyboardCheck(uint32_t key);

// The shared rule of the mouse-button tests (kind 0 down, 1 pressed, 2 released): button 0 is 1
// when no button 1 to 5 has the flag, -1 when any has it, 1 to 5 that button's flag.
bool Interaction_MouseCheck(int kind, int button, int device);
bool Interaction_MouseCheckButton(int button);
bool Interaction_MouseCheckButtonPressed(int button);
bool Interaction_MouseCheckButtonReleased(int button);

// The cores of device_mouse_check_button(_pressed/_released) and device_mouse_x/_y, which the
// platform-service registration binds under their names and their Vesk_ aliases.
void F_DeviceMouseCheckButton(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                              RValue* args);
void F_DeviceMouseCheckButtonPressed(RValue* result, VKObjectBase* self, VKObjectBase* other,
                                     int argc, RValue* args);
void F_DeviceMouseCheckButtonReleased(RValue* result, VKObjectBase* self, VKObjectBase* other,
                                      int argc, RValue* args);
void F_DeviceMouseX(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void F_DeviceMouseY(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);

// The flag device_mouse_dbclick_enable stores (nothing reads it).
extern bool g_deviceMouseDoubleClick;

}  // namespace runner
