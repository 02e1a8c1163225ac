// The switches that every event handler's run consults, side by side in one word so that the
// event dispatcher tests them with one compare: the code switch, the profiler's flag,
// `argument_relative`, the error-pending flag, and whether the hook that runs code entries is
// another than the loaded game's (set by every assignment of the hook). Each keeps its own name
// (a reference into the word) and is read and written as a plain bool.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <cstring>

namespace runner
{

struct CodeGates
{
    bool codeSwitchOn = true;       // g_codeSwitchOn
    bool profilerActive = false;    // g_profilerActive
    bool argumentRelative = false;  // g_argumentRelative
    bool errorPending = false;      // g_errorPending
    bool otherExecuteHook = true;   // g_eventCodeHooks.executeCode is not ExecuteEventCode
    bool unused[3] = {};
};
static_assert(sizeof(CodeGates) == sizeof(uint64_t));
extern CodeGates g_codeGates;

// `argument_relative`: saved, cleared and restored around every event handler.
inline constexpr bool& g_argumentRelative = g_codeGates.argumentRelative;

// The word when a handler runs as a plain call: code on, profiler off, `argument_relative` and
// the error-pending flag clear (so that neither needs clearing), the loaded game's hook.
inline constexpr uint64_t kPlainCodeGates = 1u;

// True when the gates read kPlainCodeGates; one load and one compare.
inline bool CodeGatesPlain()
{
    uint64_t word = 0;
    std::memcpy(&word, &g_codeGates, sizeof word);
    return word == kPlainCodeGates;
}

}  // namespace runner
