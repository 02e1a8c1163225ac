#include "Platform/ServiceCheck.h"

#include "Platform/Console.h"

#include <mutex>
#include <set>
#include <string>

namespace runner
{

void ReportEmptyService(const char* name)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(name).second)
    {
        GetErrorConsole().Output(
            "the service %s was called while empty: the start-up fills it; the call does "
            "nothing\n",
            name);
    }
}

}  // namespace runner
