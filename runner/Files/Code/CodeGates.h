// The three switches that every event handler's run consults, side by side in one word so that
// the event dispatcher tests them with one compare: the code switch, the profiler's flag and
// `argument_relative`. Each keeps its own name (a reference into the word) and is read and
// written as a plain bool.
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
    bool unused = false;
};
static_assert(sizeof(CodeGates) == sizeof(uint32_t));
extern CodeGates g_codeGates;

// The word when a handler runs as a plain call: code on, profiler off, `argument_relative`
// clear (so that it needs no clearing).
inline constexpr uint32_t kPlainCodeGates = 1u;

// True when the gates read kPlainCodeGates; one load and one compare.
inline bool CodeGatesPlain()
{
    uint32_t word = 0;
    std::memcpy(&word, &g_codeGates, sizeof word);
    return word == kPlainCodeGates;
}

}  // namespace runner
