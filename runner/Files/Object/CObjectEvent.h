// CObjectEvent: one event handler of an object type, the code it runs and the object type that
// defined it. One record is made per handler of the object chunk and shared by every object type
// that inherits it, so its owner stays the ancestor that defined it. Records live as long as the
// program. Main thread only.
#pragma once

#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

class CCode;
class CInstance;

// An event as its handler runs it: the object type that defined the handler, the event type
// and number. What event_object, event_type and event_number read while the handler runs.
struct EventIdentity
{
    int32_t owner = -1;
    int32_t type = 0;
    int32_t number = 0;
};

// A handler record is its own event as its handler runs it: the object type that defined it
// (owner) and the event it is stored under (type and number, set where it is inserted), so that
// dispatch makes the record itself the current event.
class CObjectEvent : public EventIdentity
{
public:
    CObjectEvent() = default;
    CObjectEvent(int32_t ownerIndex, int32_t codeIndex)
    {
        owner = ownerIndex;
        Load(codeIndex);
    }

    // Makes the code entry of the handler's first action (a row of the game function table),
    // through g_eventCodeHooks; defined with those hooks (EventCodeBinding.cpp).
    bool Load(int32_t codeIndex);
    // Runs the code through g_eventCodeHooks with `argument_relative` cleared (and restored
    // after, also when the handler throws); the code's success. Defined inline with the event
    // dispatch (EventDispatch.h), its only caller, which runs it for every event.
    bool Execute(CInstance* self, CInstance* other);
    // Execute's case when the handler is not a plain call (out of line, EventDispatch.cpp).
    bool ExecuteOther(CInstance* self, CInstance* other);
    // Clearing an event leaves its code in place.
    void Clear() {}
    // Compiled code needs no preparation.
    bool Compile() { return true; }

    CCode* code = nullptr;  // null until loaded
    // The handler's native function when the loaded game's hook runs the entry as a plain call
    // of it (a compiled event row with no bytecode), found once at Load; null otherwise. The
    // dispatcher calls it while the code gates are plain and that hook is installed.
    GameEventFunction plain = nullptr;
};

}  // namespace runner
