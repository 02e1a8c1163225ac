// Event dispatch: running an object type's handler for an event on an instance.
//
// An event is a (type, number) pair looked up in the object type's event map (own or inherited
// handlers) and run with the instance as self. Dispatches nest at most 32 deep. The current event
// (the owner of the running handler, its type and number) is kept per depth, so event_inherited
// and the error display see the innermost event and an outer one is there again, untouched, once
// the inner dispatch is done.
//
// Also here: the per-event object lists the step passes walk, the collision pair set the
// physics world reads, and the pause event.
//
// Thread: main thread only; the current event and the depth are plain globals.
#pragma once

#include "Files/Object/CObjectEvent.h"
#include "Platform/OpenHashMap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace runner
{

class CInstance;

constexpr int32_t kMaxEventDepth = 32;
// The current event type while a timeline moment runs.
constexpr int32_t kTimelineEventType = 100000;

// Number of dispatches running.
extern int32_t g_eventDepth;
// The current event at each depth: entry d is the one while d dispatches run (entry 0 outside
// any). A dispatch at depth d makes its handler's record entry d + 1 and goes one deeper; coming
// back it only goes up again, as nothing deeper writes entry d. Never null.
extern std::array<const EventIdentity*, kMaxEventDepth + 1> g_eventStack;

// The current event: the owner of the running handler, its type and number ((-1, 0, 0) at start).
inline const EventIdentity& CurrentEvent()
{
    const auto depth = static_cast<uint32_t>(g_eventDepth);
    return *g_eventStack[depth <= static_cast<uint32_t>(kMaxEventDepth) ? depth : 0];
}
// Makes a copy of the event the current one at the current depth (until a dispatch at this depth
// or the next call replaces it, or the dispatch that went to this depth comes back).
void SetCurrentEvent(EventIdentity event);
// The start: no dispatch running, the current event (-1, 0, 0).
void ResetCurrentEvent();

// Makes an event current for its lifetime, then the one before again (a copy of it, also when an
// exception passes).
class CurrentEventOverride
{
public:
    explicit CurrentEventOverride(EventIdentity event) : saved_(CurrentEvent())
    {
        SetCurrentEvent(event);
    }
    ~CurrentEventOverride() { SetCurrentEvent(saved_); }
    CurrentEventOverride(const CurrentEventOverride&) = delete;
    CurrentEventOverride& operator=(const CurrentEventOverride&) = delete;

    // The current event when made.
    const EventIdentity& Saved() const { return saved_; }

private:
    const EventIdentity saved_;
};

// Runs the object type's handler for (type, number) with self and other, when a room runs and
// the pending-room rules allow it. Beyond 32 nested events it reports
// "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting"
// and runs nothing. Inline (EventDispatchInline.h): every event runs through it.
inline void PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type,
                         int32_t number);
// The same without the room and pending-room checks.
void PerformEventUnchecked(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type,
                           int32_t number);
// PerformEvent for the instance's own object type; nothing for null. A script exception that
// escapes the handler goes to the unhandled-exception path, which ends the program unless the
// game's handler takes it.
void PerformInstanceEvent(CInstance* instance, CInstance* other, int32_t type, int32_t number);
// PerformEvent for every active instance of the running room that is neither destroyed nor
// deactivated (each one's successor taken before its call); only with no room change pending.
void PerformEventAll(int32_t type, int32_t number);
// The core of event_inherited: the current event of the parent of the object type that defined
// the running handler, with self and other.
void PerformInheritedEvent(CInstance* self, CInstance* other);

// ---- Per-event object lists and collision pairs ----------------------------------------------

constexpr int32_t kEventNumberCount = 256;

// The object indices whose event map holds (type, number), own or inherited, in index order.
// Empty for types and numbers that have no list.
const std::vector<int32_t>& ObjectLists_Get(int32_t type, int32_t number);
// Rebuilds every list, then CreateColPairs.
void ObjectLists_Build();
// Frees every list and empties the pair set.
void ObjectLists_Free();
// Marks collision members and adds the pairs of object types that meet in collision events.
void CreateColPairs();

struct UInt64KeyTraits
{
    static uint32_t Hash(uint64_t key)
    {
        const uint64_t k = key * 0x9E3779B97F4A7C15ull;
        return static_cast<uint32_t>(k >> 32) + 1u;
    }
    static bool Equals(uint64_t a, uint64_t b) { return a == b; }
};
// The pair set: (larger index << 32) | smaller index for every pair; the value is unused.
using CollisionPairSet = OpenHashMap<uint64_t, uint8_t, UInt64KeyTraits>;
extern CollisionPairSet g_collisionPairs;
inline uint64_t CollisionPairKey(int32_t a, int32_t b)
{
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    return ua > ub ? (uint64_t{ua} << 32) | ub : (uint64_t{ub} << 32) | ua;
}

// ---- Event names -----------------------------------------------------------------------------

// The readable name of an event, for error messages (a process-wide buffer or a constant text).
const char* Event_GetName(int32_t type, int32_t number);
const char* Event_GetKeyName(int32_t key);
const char* Event_GetMouseName(int32_t number);
const char* Event_GetOtherName(int32_t number);
const char* Event_GetAsyncName(int32_t number);

// ---- Pause event -----------------------------------------------------------------------------

// The window was deactivated in favour of another application.
void PauseEvent_Register();
// Once per step: the paused flag is set for exactly one step after each registration.
void PauseEvent_Update();
// os_is_paused's answer.
bool PauseEvent_IsPaused();
// The platform id the game sees.
double OS_GetType();

}  // namespace runner

#include "Files/Object/EventDispatchInline.h"
