// The legacy joystick events: Mouse events 16 to 19 and 21 to 28 for the first SDL joystick,
// 31 to 34 and 36 to 43 for the second (left, right, up, down, buttons 1 to 8). Every step, a
// stick below 20000 or above 44000 on its 0..65535 axes and every held button run their event
// again. Nothing runs with "-nodirectinput" or when the game has none of these events.
//
// Thread: main thread.
#pragma once

namespace runner
{

// Once per step, in the step's input-event stage.
void Joystick_Update();
// Device arrival or removal: when the game uses joystick events, both are tested again.
void Joystick_Detect();
// A new game: presence to be tested, the use of joystick events to be decided again.
void Joystick_Reset();
// Whether the joystick events run at all ("-nodirectinput" turns them off); on until set.
void Joystick_SetEnabled(bool enabled);

}  // namespace runner
