// EventCodeBinding: gives the event handlers of object types their code entries.
//
// A handler names its code by a code index of the data file. The binding makes one entry of the
// code table for each handler (a CCode bound to that row of the game function table) and runs it
// in the event form through ExecuteCode. The chunk pass installs it before the object types are
// built, so every handler of the loaded table runs the game's native function.
//
// Thread: main thread: the binding during start-up, the hook at every event.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

class CCode;
class CInstance;
struct RValue;

// The hook that runs a handler's entry: ExecuteCode with self and other. The event dispatcher
// knows it by its address and takes ExecuteCode's usual case inline (RunPlainEventCode).
bool ExecuteEventCode(CInstance* self, CInstance* other, CCode* code, RValue* result, int flags);

// Installs the code-table hooks of the event handlers (g_eventCodeHooks).
void BindEventCodeToCodeTable();

// The hook that runs a code entry, read and called as the function it holds. Every assignment
// also tells the code gates whether it is ExecuteEventCode, so that the dispatcher's one compare
// of the gates covers the hook too.
class ExecuteCodeHook
{
public:
    using Function = bool (*)(CInstance* self, CInstance* other, CCode* code, RValue* result,
                              int flags);

    constexpr ExecuteCodeHook() = default;
    constexpr ExecuteCodeHook(Function function) : function_(function) {}
    ExecuteCodeHook(const ExecuteCodeHook&) = default;
    ExecuteCodeHook& operator=(Function function)
    {
        function_ = function;
        TellGates();
        return *this;
    }
    ExecuteCodeHook& operator=(const ExecuteCodeHook& other) { return *this = other.function_; }
    operator Function() const { return function_; }

private:
    void TellGates() const;

    Function function_ = nullptr;
};

// The code entries (`CCode`) that event handlers run: made for a code index and run in the
// event form. Both members are wiring: BindEventCodeToCodeTable installs the code table's at
// start-up (and again as the data file's object types and timelines are read), and
// EventCodeHooks_Missing checks them. Tests may install their own; with no hook installed a
// handler has no code and running it does nothing (and succeeds).
#define EVENT_CODE_HOOKS_ENTRIES(WIRING, SEAM)                                              \
    /* The code entry for a row of the game function table; null when there is none. */     \
    WIRING(createCode, CCode* (*)(int32_t codeIndex))                                       \
    /* Runs a code entry with self and other; false when it failed. flags: 1 event form. */ \
    WIRING(executeCode, ExecuteCodeHook)
struct EventCodeHooks
{
    EVENT_CODE_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern EventCodeHooks g_eventCodeHooks;
// "the event handlers' services lack: ..." for the empty members; empty when none is.
std::string EventCodeHooks_Missing();

}  // namespace runner
