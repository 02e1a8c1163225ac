#include "Files/Function/ProgramServices.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

ProgramServices g_programServices;

std::string ProgramServices_Missing()
{
    ServiceCheck check("the built-ins'");
    SERVICE_NEED_LIST(check, PROGRAM_SERVICES_ENTRIES, g_programServices);
    return check.Line();
}

}  // namespace runner
