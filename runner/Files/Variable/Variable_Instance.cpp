/*
 * Keeps the two event map ids and the hook table, whose empty members are found through the same
 * entry list that declares them.
 */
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
    SERVICE_NEED_LIST(check, INSTANCE_VARIABLE_HOOKS_ENTRIES, hooks);
    return check.Line();
}

}  // namespace runner
