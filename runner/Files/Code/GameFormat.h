// The loaded game's format flags that code of every subsystem reads: set by the loader from the
// game header before any chunk reader runs, and read-only afterwards. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// The version-2 flag of the loaded game header.
extern bool g_version2;
// The new-format flag of the loaded game header (format version 15 or more).
extern bool g_newFormat;
// The function classification mask of the loaded game header (bit 57 decides how collision pairs
// are made), all bits set until a header says otherwise.
extern uint64_t g_functionClassificationMask;

}  // namespace runner
