/*
 * Holds the one table of services and reports the members that start-up left empty.
 */
#include "Files/Code/CodeServices.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

CodeServices g_codeServices;

std::string CodeServices_Missing()
{
    ServiceCheck check("the script runtime's");
    SERVICE_NEED_LIST(check, CODE_SERVICES_ENTRIES, g_codeServices);
    return check.Line();
}

}  // namespace runner
