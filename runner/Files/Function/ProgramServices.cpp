#include "Files/Function/ProgramServices.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

ProgramServices g_programServices;

std::string ProgramServices_Missing()
{
    ServiceCheck check("the built-ins'");
    SERVICE_NEED(check, g_programServices, processMessages);
    SERVICE_NEED(check, g_programServices, parameters);
    return check.Line();
}

}  // namespace runner
