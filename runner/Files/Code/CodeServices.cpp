#include "Files/Code/CodeServices.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

CodeServices g_codeServices;

std::string CodeServices_Missing()
{
    ServiceCheck check("the script runtime's");
    SERVICE_NEED(check, g_codeServices, extensionFindFunction);
    SERVICE_NEED(check, g_codeServices, extensionIsDeclared);
    SERVICE_NEED(check, g_codeServices, extensionCall);
    SERVICE_NEED(check, g_codeServices, attachDebugInfo);
    SERVICE_NEED(check, g_codeServices, withBegin);
    SERVICE_NEED(check, g_codeServices, runMethod);
    SERVICE_NEED(check, g_codeServices, callMethod);
    return check.Line();
}

}  // namespace runner
