#include "Files/Instance/InstanceHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

bool g_allInstancesInTree = false;
InstanceHooks g_instanceHooks;

std::string InstanceHooks_Missing()
{
    ServiceCheck check("the instances'");
    check.Need(g_instanceHooks.markCollisionDirty, "markCollisionDirty");
    check.Need(g_instanceHooks.removeFromCollision, "removeFromCollision");
    check.Need(g_instanceHooks.computeBoundingBox, "computeBoundingBox");
    return check.Line();
}

}  // namespace runner
