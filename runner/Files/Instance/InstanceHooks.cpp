#include "Files/Instance/InstanceHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

bool g_allInstancesInTree = false;
InstanceHooks g_instanceHooks;

std::string InstanceHooks_Missing()
{
    ServiceCheck check("the instances'");
    SERVICE_NEED(check, g_instanceHooks, markCollisionDirty);
    SERVICE_NEED(check, g_instanceHooks, removeFromCollision);
    SERVICE_NEED(check, g_instanceHooks, computeBoundingBox);
    return check.Line();
}

}  // namespace runner
