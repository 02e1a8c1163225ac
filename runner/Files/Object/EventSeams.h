// Services of other runtime modules that object types and event dispatch call, each in the small
// form these modules need until its owner provides it:
// - the code entries (`CCode`) that event handlers run: made for a code index and run in the
//   event form by the code-entry module, reached through g_eventCodeHooks. With no hook
//   installed a handler has no code and running it does nothing (and succeeds);
// - the `argument_relative` flag of the built-in variables, which a handler runs with cleared;
// - the game header's function classification mask (bit 57 decides how collision pairs are
//   made), all bits set until the header says otherwise.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class CCode;
class CInstance;
struct RValue;

struct EventCodeHooks
{
    // The code entry for a row of the game function table; null when there is none.
    CCode* (*createCode)(int32_t codeIndex) = nullptr;
    // Runs a code entry with self and other; false when it failed. flags: 1 event form.
    bool (*executeCode)(CInstance* self, CInstance* other, CCode* code, RValue* result,
                        int flags) = nullptr;
};
extern EventCodeHooks g_eventCodeHooks;

// `argument_relative`: saved, cleared and restored around every handler.
extern bool g_argumentRelative;

// The function classification mask of the game header.
extern uint64_t g_functionClassificationMask;

}  // namespace runner
