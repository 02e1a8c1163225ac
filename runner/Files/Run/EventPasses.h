// EventPasses: the per-step passes that decide which instances receive one family of events
// and run them: Begin Step, Step and End Step, timelines, alarms, keyboard, mouse, the Other
// events of rooms and views, and the asynchronous events. The frame step calls them in its
// fixed order.
//
// Every pass takes a stamp of the event-pass counter before it walks instances and leaves out the
// instances made since; a list pass walks the instances of the object types that have the event
// (Instance/ListEvents.h).
//
// The services of modules that are not here yet (the precise point test of collisions, sprites,
// gestures, sequences) come through g_eventPassHooks; a null member (a test running a pass
// alone) leaves that part out. Every member is wiring: EventPasses_FillServices
// (EventPassServices.cpp) fills them all at start-up, and EventPasses_MissingServices checks
// them before a game starts.
//
// Thread: main thread. Async_Step takes the "HttpMutex" lock and then the data-structure lock
// while it walks the request list of Files/Support/Async_Requests.h, because other threads add
// requests and fill their maps under the same locks.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

class CInstance;

// The mouse position in room coordinates at the current and the previous mouse pass.
extern int32_t g_mouseRoomX;
extern int32_t g_mouseRoomY;
extern int32_t g_mouseRoomPreviousX;
extern int32_t g_mouseRoomPreviousY;

#define EVENT_PASS_HOOKS_ENTRIES(WIRING, SEAM)                                                 \
    /* ---- Mouse pass ---- */                                                                 \
    /* Whether the game window is visible; null: visible. */                                   \
    WIRING(windowVisible, bool (*)())                                                          \
    WIRING(gestureUpdate, void (*)())                                                          \
    /* The precise point test of an instance's mask; null: no instance is ever under the */    \
    /* mouse. */                                                                               \
    WIRING(collisionPoint, bool (*)(CInstance*, float x, float y))                             \
    /* ---- Other events ---- */                                                               \
    /* Whether a sprite index names a sprite (an instance with a sprite or mask has a box). */ \
    WIRING(spriteExists, bool (*)(int32_t sprite))                                             \
    /* ---- Sequences ---- */                                                                  \
    /* The running room's sequences receive an event (type, number). */                        \
    WIRING(sequenceRoomEvent, void (*)(int32_t type, int32_t number))
struct EventPassHooks
{
    EVENT_PASS_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern EventPassHooks g_eventPassHooks;

// Fills every member; the program says whether its game window is visible.
void EventPasses_FillServices(bool (*windowVisible)());
// "the event passes' services lack: ..." for the empty members; empty when none is.
std::string EventPasses_MissingServices();

// Step events (type 3) of number 0 (Step), 1 (Begin Step) or 2 (End Step).
void PerformStepEvents(int32_t number);
// The mouse-family list dispatch of (6, number) for every listed instance.
void PerformMouseEventAll(int32_t number);
// The walk of (6, number): only instances under the current mouse position get the event.
void PerformMouseEventOnInstance(int32_t number);
// Asynchronous event (Other 60 to 75, not 65): the sequences first, then every listed instance,
// without the pending-room checks.
void PerformAsyncEvent(int32_t number);

void Timeline_Step();
void Alarm_Step();
void Keyboard_Step();
void Mouse_Step();
void MouseEnterLeave_Step();
void Other_Step();
void Async_Step();

}  // namespace runner
