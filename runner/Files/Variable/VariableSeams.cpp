/*
 * Holds the services table and passes room changes to Room_Goto.
 */
#include "Files/Variable/VariableSeams.h"

#include "Files/Function/GameFlow.h"

namespace runner
{

VariableServices g_variableServices;

void VariableRoomGoto(int32_t room)
{
    Room_Goto(room);
}

}  // namespace runner
