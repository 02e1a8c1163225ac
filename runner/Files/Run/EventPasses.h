// EventPasses: the per-step passes that decide which instances receive one family of events
// and run them: Begin Step, Step and End Step, timelines, alarms, keyboard, mouse, the Other
// events of rooms and views, and the asynchronous events. The frame step calls them in its
// fixed order.
//
// Every pass takes a stamp of the event-pass counter (the current value, then the counter goes
// up by one) before it walks instances, and skips instances whose stamp is newer: an instance
// made while a pass runs waits for the next pass. A list pass walks, for each object type that
// has the event (own or inherited), the instances of exactly that type, taking each successor
// before handling the instance and skipping destroyed and deactivated ones.
//
// The services of modules that are not here yet (the precise point test of collisions, sprites,
// cameras, gestures, sequences, the request list of asynchronous work and its maps) come through
// g_eventPassHooks; a null member leaves that part out.
//
// Thread: main thread. Async_Step takes the "HttpMutex" lock and the data-structure lock while
// it walks the request list, because worker threads complete requests under the same locks.
#pragma once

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

// One record of asynchronous work (an HTTP request, a file dialog, a buffer save, ...), put on
// the request list by the module that starts it and completed by its worker thread.
struct HTTP_REQ_CONTEXT
{
    // States of a record.
    static constexpr int32_t kInProgress = 3;
    static constexpr int32_t kFinished = 7;

    HTTP_REQ_CONTEXT* next = nullptr;
    int32_t id = 0;
    int32_t state = 0;
    bool done = false;  // set by the worker when there is something to deliver
    std::string url;
    double contentLength = 0.0;
    double sizeDownloaded = 0.0;
    void* userData = nullptr;
    void (*progress)(HTTP_REQ_CONTEXT* request) = nullptr;
    // Fills the async_load map (its index written through asyncLoad) and returns the Other event
    // number to raise (60 or more), or less than 60 for none.
    int32_t (*result)(HTTP_REQ_CONTEXT* request, void* userData, int32_t* asyncLoad) = nullptr;
    void (*cleanup)(HTTP_REQ_CONTEXT* request) = nullptr;
};

// The head of the request list (records made with new; the asynchronous pass deletes finished
// ones). Guarded by Async_RequestLock().
extern HTTP_REQ_CONTEXT* g_pHttpHead;

class Mutex;
// The "HttpMutex" lock of the request list, made on first use.
Mutex& Async_RequestLock();

struct EventPassHooks
{
    // ---- Mouse pass ----
    // Whether the game window is visible; null: visible.
    bool (*windowVisible)() = nullptr;
    void (*gestureUpdate)() = nullptr;
    // The room position of a mouse device; null: the window position of the device.
    void (*mouseRoomPosition)(int device, int32_t* x, int32_t* y) = nullptr;
    // The precise point test of an instance's mask; null: no instance is ever under the mouse.
    bool (*collisionPoint)(CInstance* instance, float x, float y) = nullptr;

    // ---- Other events ----
    // Whether a sprite index names a sprite (an instance with a sprite or mask has a box).
    bool (*spriteExists)(int32_t sprite) = nullptr;
    // Version 2: the four corners (x, y pairs) of view j's camera, from its inverse
    // view-projection; false when the view has no camera.
    bool (*cameraCorners)(int32_t view, float corners[8]) = nullptr;

    // ---- Sequences ----
    // The running room's sequences receive an event (type, number).
    void (*sequenceRoomEvent)(int32_t type, int32_t number) = nullptr;

    // ---- Asynchronous events ----
    void (*platformPoll)() = nullptr;
    void (*httpReapThreads)() = nullptr;
    void (*lockDataStructures)() = nullptr;
    void (*unlockDataStructures)() = nullptr;
    // Builds the ds_map of a request in progress ("id", "status" 1, "url", "contentLength",
    // "sizeDownloaded") and returns its index.
    int32_t (*createProgressMap)(const HTTP_REQ_CONTEXT& request) = nullptr;
    void (*destroyMap)(int32_t map) = nullptr;
    // Sets the async_load variable (-1: none).
    void (*setAsyncLoad)(int32_t map) = nullptr;
};
extern EventPassHooks g_eventPassHooks;

// Takes a stamp: the current value of the event-pass counter, which then goes up by one.
int64_t EventPass_TakeStamp();

// Step events (type 3) of number 0 (Step), 1 (Begin Step) or 2 (End Step).
void PerformStepEvents(int32_t number);
// The plain list dispatch of (type, number): a new stamp, then the event for every instance.
void PerformListEvent(int32_t type, int32_t number);
// The mouse-family list dispatch that the joystick pass calls with numbers 16 to 43.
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
