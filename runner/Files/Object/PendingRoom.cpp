/*
 * Defines the pending room code, initially none, and return code 0.
 */
#include "Files/Object/PendingRoom.h"

namespace runner
{

int32_t g_pendingRoom = -1;
int32_t g_gameEndReturnCode = 0;

}  // namespace runner
