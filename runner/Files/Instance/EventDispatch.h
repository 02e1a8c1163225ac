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

#include "Files/Code/CCode.h"
#include "Files/Code/CodeGates.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/CObjectEvent.h"
#include "Files/Object/PendingRoom.h"
#include "Files/Object/RunningRoom.h"
#include "Platform/OpenHashMap.h"

#include <cstddef>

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
// and runs nothing. Inline (below): every event runs through it.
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

// ---- The usual case, inline -----------------------------------------------------------------

// Inline in every caller of PerformEvent: a running room with no room change pending, the handler
// in the handlers by event and the code table's hook runs the handler with no call but the
// handler's own. Everything else goes to EventDispatch.cpp.

namespace dispatch_detail
{

// Reports the recursion depth failure.
[[gnu::cold, gnu::noinline]] void ReportDepthFailure();
// Runs an entry through the hook, with a result value that is freed after.
[[gnu::noinline]] bool ExecuteThroughHook(ExecuteCodeHook::Function execute, CInstance* self,
                                          CInstance* other, CCode* code);
// PerformEvent for what the usual case leaves: every room rule, then the dispatch with every
// lookup (the object table, the event map).
[[gnu::noinline]] void PerformEventChecked(CInstance* self, CInstance* other, int32_t objectIndex,
                                           int32_t type, int32_t number);

// Runs a handler: the depth guard, then the handler one depth deeper with the event current
// (the handler's record itself when it is its own event, see RunHandler).
[[gnu::always_inline]] inline void RunHandlerAs(CObjectEvent* event, const EventIdentity* current,
                                                CInstance* self, CInstance* other)
{
    // The depth is a plain value, so that it stays in a register across the handler; an
    // exception passing puts it back on its way. The entries of the outer depths stay as they are,
    // so going back up is the one store.
    const auto depth = static_cast<uint32_t>(g_eventDepth);
    if (depth >= static_cast<uint32_t>(kMaxEventDepth)) [[unlikely]]
    {
        ReportDepthFailure();
        return;
    }
    g_eventStack[static_cast<size_t>(depth) + 1] = current;
    g_eventDepth = static_cast<int32_t>(depth + 1);
    try
    {
        event->Execute(self, other);
    }
    catch (...)
    {
        g_eventDepth = static_cast<int32_t>(depth);
        throw;
    }
    g_eventDepth = static_cast<int32_t>(depth);
}

// Runs the handler of a row of the handlers by event: the record is its own event.
[[gnu::always_inline]] inline void RunHandler(CObjectEvent* event, CInstance* self,
                                              CInstance* other)
{
    RunHandlerAs(event, event, self, other);
}

// The dispatch as far as the handlers by event answer: true when a row covers the object index
// and the handler, if any, has run; false leaves the event to the lookups out of line. Nothing on
// the way here calls out, so the handler's call is the only one that needs a frame.
[[gnu::always_inline]] inline bool RunIndexedEvent(CInstance* self, CInstance* other,
                                                   int32_t objectIndex, int32_t type,
                                                   int32_t number)
{
    CObjectEvent* event = nullptr;
    if (!FindRowHandler(objectIndex, type, number, &event)) [[unlikely]]
    {
        return false;
    }
    if (event != nullptr)
    {
        RunHandler(event, self, other);
    }
    return true;
}

}  // namespace dispatch_detail

[[gnu::always_inline]] inline bool CObjectEvent::Execute(CInstance* self, CInstance* other)
{
    // The usual case: the loaded game's hook and its entry a plain call of a compiled row (found
    // at Load), the code on, the profiler off, `argument_relative` and the error-pending flag
    // clear, the gates tested at once. Neither flag needs clearing: the error-pending flag is
    // clear before the code runs, as RunCode leaves it (when set, the case out of line clears
    // it); the handler may set `argument_relative`, and it is clear again after (also when the
    // handler throws the script exception).
    const GameEventFunction function = plain;
    if (function != nullptr && CodeGatesPlain()) [[likely]]
    {
        struct ClearRelativeAfter
        {
            ClearRelativeAfter() = default;
            ~ClearRelativeAfter()
            {
                if (g_argumentRelative) [[unlikely]]
                {
                    g_argumentRelative = false;
                }
            }
            ClearRelativeAfter(const ClearRelativeAfter&) = delete;
            ClearRelativeAfter& operator=(const ClearRelativeAfter&) = delete;
        } relative;
        function(self, other);
        return true;
    }
    return ExecuteOther(self, other);
}

[[gnu::always_inline]] inline void PerformEvent(CInstance* self, CInstance* other,
                                                int32_t objectIndex, int32_t type, int32_t number)
{
    // A running room with no room change pending allows every event but Clean Up (which also
    // asks the error state): EventAllowed's usual answer, found with three tests.
    if (g_runningRoom == nullptr || g_pendingRoom != -1 || type == kEventCleanUp ||
        !dispatch_detail::RunIndexedEvent(self, other, objectIndex, type, number)) [[unlikely]]
    {
        dispatch_detail::PerformEventChecked(self, other, objectIndex, type, number);
    }
}

}  // namespace runner
