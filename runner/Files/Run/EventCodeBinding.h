// EventCodeBinding: gives the event handlers of object types their code entries.
//
// A handler names its code by a code index of the data file. The binding makes one entry of the
// code table for each handler (a CCode bound to that row of the game function table) and runs it
// in the event form through ExecuteCode. The chunk pass installs it before the object types are
// built, so every handler of the loaded table runs the game's native function.
//
// Thread: main thread: the binding during start-up, the hook at every event.
#pragma once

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

}  // namespace runner
