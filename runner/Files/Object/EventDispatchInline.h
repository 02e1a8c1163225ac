// The usual case of event dispatch, inline in every caller of PerformEvent (EventDispatch.h
// includes this file): a running room with no room change pending, the handler in the handlers by
// event and the code table's hook runs the handler with no call but the handler's own. Everything
// else goes to EventDispatch.cpp.
//
// Thread: main thread only.
#pragma once

#include "Files/Code/CCode.h"
#include "Files/Code/CodeGates.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/EventCodeBinding.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Object/PendingRoom.h"

#include <cstddef>
#include <cstdint>

namespace runner
{

class CGameRoom;
extern CGameRoom* g_runningRoom;  // CGameRoom.h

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
