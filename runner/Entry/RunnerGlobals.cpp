/*
 * Builds the one RunnerGlobals on first use and forwards loader lines to the consoles.
 */
#include "Entry/RunnerGlobals.h"

#include "Entry/RuntimeBinder.h"
#include "Platform/Console.h"

namespace runner
{

void ConsoleLoadLog::Debug(std::string_view line)
{
    // A string_view need not end in a null, so the precision bounds the read.
    GetDebugConsole().Output("%.*s", static_cast<int>(line.size()), line.data());
}

void ConsoleLoadLog::Error(std::string_view line)
{
    GetErrorConsole().Output("%.*s", static_cast<int>(line.size()), line.data());
}

RunnerGlobals& GetRunnerGlobals()
{
    static RunnerGlobals globals;
    return globals;
}

}  // namespace runner
