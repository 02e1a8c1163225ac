#include "Files/Function/GameFlow.h"

#include "Files/Code/CCode.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"

namespace runner
{

namespace
{

bool g_gameEndRunning = false;
bool g_gameEndDone = false;

bool RoomExists(int32_t room)
{
    return Room_Exists(room);
}

RoomTable OrderOnly()
{
    RoomTable table;
    table.order = GameData().header.roomOrder;
    return table;
}

// Quits the game with a runtime error; the code is set first, since the error unwinds.
void Quit(const char* message)
{
    g_pendingRoom = kPendingQuit;
    ReportRuntimeError("%s", message);
}

}  // namespace

void Room_Goto(int32_t room)
{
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

void Room_GotoNext()
{
    const RoomTable table = OrderOnly();
    const int32_t current = g_roomSwitch.currentIndex;
    if (current == RoomOrder_Last(table))
    {
        Quit("Moving to next room after the last room.");
        return;
    }
    Room_Goto(RoomOrder_Next(table, current));
}

void Room_GotoPrevious()
{
    const RoomTable table = OrderOnly();
    const int32_t current = g_roomSwitch.currentIndex;
    if (current == RoomOrder_First(table))
    {
        Quit("Moving to previous room before the first room.");
        return;
    }
    Room_Goto(RoomOrder_Previous(table, current));
}

void RunGameEndScripts()
{
    g_gameEndRunning = true;
    // The end is pending while the scripts run, so a room change they ask for is ignored.
    g_pendingRoom = kPendingGameEnd;
    // The running mark must go even when a script raises an error.
    struct ClearRunning
    {
        ~ClearRunning() { g_gameEndRunning = false; }
    } clearRunning;
    if (!g_gameEndDone)
    {
        // Marked done first: the list runs once, even when a script ends in an error.
        g_gameEndDone = true;
        VKObjectBase* global = GetGlobalObject();
        for (const uint32_t codeIndex : GameData().gameEndCode)
        {
            CCode* code = GetCodeByIndex(AddCode(static_cast<int>(codeIndex), 0));
            if (code == nullptr)
            {
                continue;
            }
            RValue result{{0}, 0, kKindUndefined};
            ExecuteCode(global, global, code, &result, 0);
            FreeValue(&result);
        }
    }
    g_pendingRoom = kPendingGameEnd;
}

bool GameEndScriptsRunning()
{
    return g_gameEndRunning;
}

void GameEnd(bool hasCode, int32_t returnCode)
{
    // The code is taken first: a nested call from the game-end code still sets it.
    if (hasCode)
    {
        g_gameEndReturnCode = returnCode;
    }
    if (g_gameEndRunning)
    {
        return;
    }
    GetDebugConsole().Output("###game_end###%d\n", g_gameEndReturnCode);
    RunGameEndScripts();
}

int32_t GameEndReturnCode()
{
    return g_gameEndReturnCode;
}

void RequestGameRestart()
{
    g_pendingRoom = kPendingRestart;
}

void GameFlow_Reset()
{
    g_pendingRoom = -1;
    g_gameEndRunning = false;
    g_gameEndDone = false;
    g_gameEndReturnCode = 0;
}

}  // namespace runner
