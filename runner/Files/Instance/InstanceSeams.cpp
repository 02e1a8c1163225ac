// The state and hooks of InstanceSeams.h.
#include "Files/Instance/InstanceSeams.h"

#include "Files/Instance/CInstance.h"

namespace runner
{

int32_t g_pendingRoom = -1;
bool g_version2 = false;
int64_t g_eventPassCounter = 0;
bool g_allInstancesInTree = false;
int32_t g_lastInstanceId = kFirstInstanceId - 1;
InstanceHooks g_instanceHooks;

}  // namespace runner
