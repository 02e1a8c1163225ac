// Fills what the instance built-ins ask of the running room (InstanceRoomHooks.h): start-up calls
// it once, and a test that makes instances in a room of its own may too.
#pragma once

namespace runner
{

void RoomInstances_FillHooks();

}  // namespace runner
