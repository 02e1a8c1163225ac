// The gamepad built-ins: thin readers of the pad slots (Files/IO/Gamepad_Devices), their dead
// zones, thresholds and vibration, and the mapping database.
//
// Standard codes 32769 to 32788 (a, b, x, y, shoulders, triggers, select, start, stick presses,
// pad up/down/left/right, then the four stick axes) are translated per slot kind: controller
// slots 0 to 3 read their raw layout (the vertical sticks inverted, so down is positive); the
// joystick slots read buttons 0 to 15 and axes 0 to 3 in order. Codes below 32768 address a
// pad's arrays directly.
//
// Main thread.
#pragma once

#include <cstdint>

namespace runner
{

// InitGamepadFunctions: the 29 built-ins (flag 1), then the mapping sources, then the controller
// back end.
void InitGamepadFunctions();

int32_t Gamepad_TranslateButtonCode(int slot, int32_t code);
int32_t Gamepad_TranslateAxisCode(int slot, int32_t code);

}  // namespace runner
