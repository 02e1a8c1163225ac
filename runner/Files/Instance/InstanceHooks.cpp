/*
 * Holds the shared instance hook table and the collision-tree switch, and names the required hooks
 * still unfilled.
 */
#include "Files/Instance/InstanceHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

bool g_allInstancesInTree = false;
InstanceHooks g_instanceHooks;

std::string InstanceHooks_Missing()
{
    ServiceCheck check("the instances'");
    SERVICE_NEED_LIST(check, INSTANCE_HOOKS_ENTRIES, g_instanceHooks);
    return check.Line();
}

}  // namespace runner
