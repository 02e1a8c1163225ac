// What the built-ins need of the program above them: the window's message pump that the
// input-clearing built-ins run first, and the command line that parameter_count and
// parameter_string read.
//
// Every entry is wiring: start-up fills them and ProgramServices_Missing checks them. A test that
// runs the built-ins alone may leave them null: the clearing built-ins then pump nothing and the
// command line is empty.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <string>
#include <vector>

namespace runner
{

#define PROGRAM_SERVICES_ENTRIES(WIRING, SEAM)                                   \
    /* Empties the window's event queue; false when the quit message arrived. */ \
    WIRING(processMessages, bool (*)())                                          \
    /* The command line's parameters, the program's own name first. */           \
    WIRING(parameters, const std::vector<std::string>& (*)())
struct ProgramServices
{
    PROGRAM_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern ProgramServices g_programServices;

// "the built-ins' services lack: ..." for the entries start-up has not filled; empty when none
// is missing.
std::string ProgramServices_Missing();

}  // namespace runner
