// IO_Gesture: touch gestures recognised from the button-1 state and positions of the ten mouse
// devices, raised as Gesture events (type 13).
//
// Each step the mouse pass calls Gesture_Update: the touch tracks take a sample of every device
// whose button 1 is down, the recognisers (tap, double tap, drag, pinch, rotate) advance one frame
// and post events, and the events are dispatched: the instance form (numbers 0 to 12) to the
// instances under the touch that have it, the global form (64 to 76) to every instance that has
// it, each with a ds_map of details in event_data. The maps live until the next update. Distances
// are inches through the display's DPI (96 when the display tells none); times are microseconds.
// Device 0 is the mouse, so two-finger gestures arise only from played-back devices 1 to 9.
//
// Thread: main thread. The event maps are destroyed under "DsMutex".
#pragma once

#include <cstdint>

namespace runner
{

enum GestureType : int32_t
{
    kGestureTap = 0,
    kGestureDoubleTap = 1,
    kGestureDragStart = 2,
    kGestureDragging = 3,
    kGestureDragEnd = 4,
    kGestureFlick = 5,
    kGesturePinchStart = 6,
    kGesturePinchIn = 7,
    kGesturePinchOut = 8,
    kGesturePinchEnd = 9,
    kGestureRotateStart = 10,
    kGestureRotating = 11,
    kGestureRotateEnd = 12,
};
constexpr int32_t kGestureTypeCount = 13;
constexpr int32_t kGestureGlobalBase = 64;

// The event number of a gesture type in its instance or global form; -1 above 12.
int32_t Gesture_EventSubtype(int32_t type, bool global);

// One frame of gesture processing at the clock's time.
void Gesture_Update();
// One frame at the time now (microseconds).
void Gesture_UpdateAt(int64_t now);
// Deletes every recogniser and touch track, destroys the posted events' maps and puts the
// settings back to their defaults; the next update counts the gesture handlers again.
void Gesture_Shutdown();
// The length of a window-pixel vector in inches.
float Gesture_DistanceInches(float dx, float dy);

// The clock Gesture_Update reads (microseconds); null puts back the runner's clock.
void Gesture_SetClock(int64_t (*clock)());

// Registers the 22 gesture setting built-ins.
void RegisterGestureFunctions();

}  // namespace runner
