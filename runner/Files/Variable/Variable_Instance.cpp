#include "Files/Variable/Variable_Instance.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

int32_t g_asyncLoadMapId = -1;
int32_t g_eventDataMapId = -1;
InstanceVariableHooks g_instanceVariableHooks;

std::string InstanceVariableHooks_Missing()
{
    const InstanceVariableHooks& hooks = g_instanceVariableHooks;
    ServiceCheck check("the instance variables'");
    SERVICE_NEED(check, hooks, readBody);
    SERVICE_NEED(check, hooks, writeBody);
    SERVICE_NEED(check, hooks, worldScale);
    SERVICE_NEED(check, hooks, collisionPointCount);
    SERVICE_NEED(check, hooks, collisionPoint);
    SERVICE_NEED(check, hooks, collisionNormal);
    return check.Line();
}

}  // namespace runner
