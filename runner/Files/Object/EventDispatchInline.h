// The usual case of event dispatch, inline in every caller of PerformEvent (EventDispatch.h
// includes this file): a running room with no room change pending, the record in the records by
// index, the handler in the record's event table and the code table's hook runs the handler with
// no call but the handler's own. Everything else goes to EventDispatch.cpp.
//
// Thread: main thread only.
#pragma once

#include "Files/Code/CCode.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Run/EventCodeBinding.h"
#include "Files/Run/FrameStep.h"
#include "Files/Variable/Variable_BuiltIn.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace runner
{

class CGameRoom;
extern CGameRoom* g_runningRoom;  // CGameRoom.h

namespace dispatch_detail
{

// The current event and the depth as two words, taken and put back with two word moves each.
struct SavedEvent
{
    uint64_t low = 0;
    uint64_t high = 0;

    // The depth saved, taken from the saved word rather than read again from the state.
    int32_t Depth() const { return static_cast<int32_t>(static_cast<uint32_t>(high >> 32)); }

    static SavedEvent Take()
    {
        // Two moves: the empty asm keeps the compiler from merging them into one vector load,
        // which could not be forwarded from the two word stores of the event before and would
        // wait for them to reach the cache.
        SavedEvent saved;
        auto* state = reinterpret_cast<unsigned char*>(&g_currentEvent);
        std::memcpy(&saved.low, state, sizeof saved.low);
        std::memcpy(&saved.high, state + sizeof saved.low, sizeof saved.high);
        asm("" : "+r"(saved.low), "+r"(saved.high));
        return saved;
    }
    // Two word stores, as the next event reads them (the same wait the other way round).
    void PutBack() const
    {
        auto* state = reinterpret_cast<unsigned char*>(&g_currentEvent);
        std::memcpy(state, &low, sizeof low);
        asm("");
        std::memcpy(state + sizeof low, &high, sizeof high);
    }
    // The new state is two word stores, each word put together in a general register: the asm
    // between them keeps the compiler from building both in a vector register first, a chain of
    // shuffles longer than the stores.
    static void Set(int32_t object, int32_t type, int32_t number, int32_t depth)
    {
        const uint64_t newLow =
            static_cast<uint32_t>(object) | static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32;
        const uint64_t newHigh = static_cast<uint32_t>(number) |
                                 static_cast<uint64_t>(static_cast<uint32_t>(depth)) << 32;
        auto* state = reinterpret_cast<unsigned char*>(&g_currentEvent);
        std::memcpy(state, &newLow, sizeof newLow);
        asm("");
        std::memcpy(state + sizeof newLow, &newHigh, sizeof newHigh);
    }

    // The depth is the high half of the second word.
    static_assert(sizeof(CurrentEventState) == 2 * sizeof(uint64_t));
    static_assert(offsetof(CurrentEventState, depth) == sizeof(uint64_t) + sizeof(int32_t));
    static_assert(std::endian::native == std::endian::little);
};

// Saves the current event and the depth when made, and restores them on every way out (an
// exception passing included); Set gives them the values for one handler.
class CurrentEventScope
{
public:
    CurrentEventScope() : saved_(SavedEvent::Take()) {}
    ~CurrentEventScope() { saved_.PutBack(); }
    CurrentEventScope(const CurrentEventScope&) = delete;
    CurrentEventScope& operator=(const CurrentEventScope&) = delete;

    int32_t SavedDepth() const { return saved_.Depth(); }
    static void Set(int32_t object, int32_t type, int32_t number, int32_t depth)
    {
        SavedEvent::Set(object, type, number, depth);
    }

private:
    const SavedEvent saved_;
};

// Reports the recursion depth failure.
[[gnu::cold, gnu::noinline]] void ReportDepthFailure();
// Runs an entry through the hook, with a result value that is freed after.
[[gnu::noinline]] bool ExecuteThroughHook(decltype(EventCodeHooks::executeCode) execute,
                                          CInstance* self, CInstance* other, CCode* code);
// PerformEvent for what the usual case leaves: every room rule, then the dispatch with every
// lookup (the object table, the event map).
[[gnu::noinline]] void PerformEventChecked(CInstance* self, CInstance* other, int32_t objectIndex,
                                           int32_t type, int32_t number);

// Runs the handler found for an event: the depth guard, then the handler with the current event
// set to it.
[[gnu::always_inline]] inline void RunHandler(CObjectEvent* event, CInstance* self,
                                              CInstance* other, int32_t type, int32_t number)
{
    // The saved words are plain values, not a scope object, so that they can stay in registers
    // across the handler; an exception passing puts them back on its way.
    const SavedEvent saved = SavedEvent::Take();
    const int32_t depth = saved.Depth() + 1;
    if (depth > kMaxEventDepth) [[unlikely]]
    {
        ReportDepthFailure();
        return;
    }
    SavedEvent::Set(event->owner, type, number, depth);
    try
    {
        event->Execute(self, other);
    }
    catch (...)
    {
        saved.PutBack();
        throw;
    }
    saved.PutBack();
}

// The dispatch as far as the direct tables answer (the record by index, the handler from the
// record's event table): true when they answered and the handler, if any, has run; false leaves
// the event to the lookups out of line. Nothing on the way here calls out, so the handler's call
// is the only one that needs a frame.
[[gnu::always_inline]] inline bool RunIndexedEvent(CInstance* self, CInstance* other,
                                                   int32_t objectIndex, int32_t type,
                                                   int32_t number)
{
    CGameObject* object = nullptr;
    if (!FindIndexedGameObject(objectIndex, &object)) [[unlikely]]
    {
        return false;
    }
    if (object == nullptr)
    {
        return true;
    }
    CObjectEvent* event = nullptr;
    if (!object->GetTableEvent(type, number, &event)) [[unlikely]]
    {
        return false;
    }
    if (event != nullptr)
    {
        RunHandler(event, self, other, type, number);
    }
    return true;
}

}  // namespace dispatch_detail

[[gnu::always_inline]] inline bool CObjectEvent::Execute(CInstance* self, CInstance* other)
{
    // The usual case: the loaded game's hook and its entry a plain call of a compiled row (found
    // at Load), the code on, the profiler off and `argument_relative` clear, all four tested at
    // once. The flag needs no clearing; the handler may set it, and it is clear again after (also
    // when the handler throws the script exception). Like RunCode the error-pending flag is
    // cleared before the code runs.
    const GameEventFunction function = plain;
    if (function != nullptr && CodeGatesPlain() &&
        g_eventCodeHooks.executeCode == &ExecuteEventCode) [[likely]]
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
        g_errorPending = false;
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
