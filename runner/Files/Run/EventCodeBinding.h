// EventCodeBinding: gives the event handlers of object types their code entries.
//
// A handler names its code by a code index of the data file. The binding makes one entry of the
// code table for each handler (a CCode bound to that row of the game function table) and runs it
// in the event form through ExecuteCode. The chunk pass installs it before the object types are
// built, so every handler of the loaded table runs the game's native function.
//
// Thread: main thread, during start-up.
#pragma once

namespace runner
{

// Installs the code-table hooks of the event handlers (g_eventCodeHooks).
void BindEventCodeToCodeTable();

}  // namespace runner
