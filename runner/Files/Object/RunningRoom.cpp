/*
 * Defines the running-room pointer, constant-initialised to null before dynamic initialisers run.
 */
#include "Files/Object/RunningRoom.h"

namespace runner
{

constinit RunningRoomPointer g_runningRoom;

}  // namespace runner
