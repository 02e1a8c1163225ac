#include "Files/Variable/VariableSeams.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Instance/InstanceSeams.h"
#include "Files/Run/GameData.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"

namespace runner
{

VariableServices g_variableServices;

namespace
{

constexpr int32_t kPendingQuit = -400;
constexpr int32_t kPendingGameEnd = -100;

bool RoomExists(int32_t room)
{
    const auto& rooms = GameData().rooms;
    return room >= 0 && static_cast<size_t>(room) < rooms.size() &&
           rooms[static_cast<size_t>(room)].has_value();
}

}  // namespace

void VariableRoomGoto(int32_t room)
{
    if (g_variableServices.roomGoto != nullptr)
    {
        g_variableServices.roomGoto(room);
        return;
    }
    if (g_pendingRoom == kPendingQuit || g_pendingRoom == kPendingGameEnd)
    {
        GetDebugConsole().Output("Unable to change room when exiting the game\n");
        return;
    }
    g_gameGlobals.transitionKind = 0;
    g_pendingRoom = room;
    if (!RoomExists(room))
    {
        g_pendingRoom = kPendingQuit;
        ReportRuntimeError("Unexisting room number: %d", room);
    }
}

}  // namespace runner
