// The game control built-ins: game_end, game_restart, saving and loading the game, the room
// changes, room_next and room_previous, sleep, the scheduler resolution and the room-transition
// stubs. They set the pending room code; the frame tick acts on it after the step.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/GameFlow.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameSave.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>

namespace runner
{

void Game_End(int argc, const RValue* args)
{
    GameEnd(argc > 0, argc > 0 ? ValueToInt32(&args[0]) : 0);
}

namespace
{

// The timer period game logic asked for, or -1. Linux has no process-wide timer period: the
// frame wait already sleeps with a fine-grained clock. The value is kept for
// scheduler_resolution_get, and it lowers the frame wait's sleep margin as a period would.
constexpr int32_t kMinimumPeriod = 1;
constexpr int32_t kMaximumPeriod = 1000000;
int32_t g_schedulerResolution = -1;
int g_savedSleepMargin = 0;

void Scheduler_SetResolution(int32_t milliseconds)
{
    if (g_schedulerResolution >= 0)
    {
        GetDebugConsole().Output("Unsetting previous scheduler resolution of %d\n",
                                 g_schedulerResolution);
        g_schedulerResolution = -1;
        Timing_SetSleepMargin(g_savedSleepMargin);
    }
    if (milliseconds <= 0)
    {
        return;
    }
    const int32_t period = std::clamp(milliseconds, kMinimumPeriod, kMaximumPeriod);
    g_schedulerResolution = period;
    GetDebugConsole().Output("Setting scheduler resolution to %d\n", period);
    g_savedSleepMargin = Timing_GetSleepMargin();
    if (period < g_savedSleepMargin)
    {
        Timing_SetSleepMargin(period);
    }
}

void F_GameEnd(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    GameEnd(argc > 0, argc > 0 ? GetArgInt32(args, 0) : 0);
}

void F_GameRestart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    RequestGameRestart();
}

void F_GameSave(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GameSave_SaveFile(GetArgString(args, 0));
}

void F_GameLoad(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GameSave_LoadFile(GetArgString(args, 0));
}

void F_GameSaveBuffer(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GameSave_SaveBuffer(GetArgInt32(args, 0));
}

void F_GameLoadBuffer(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GameSave_LoadBuffer(GetArgInt32(args, 0));
}

void F_RoomGoto(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Room_Goto(GetArgInt32(args, 0));
}

void F_RoomRestart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Room_Goto(g_roomSwitch.currentIndex);
}

void F_RoomGotoNext(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Room_GotoNext();
}

void F_RoomGotoPrevious(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Room_GotoPrevious();
}

// A room that exists but is not in the room order has no neighbours there: -1.
void F_RoomNext(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t room = GetArgInt32(args, 0);
    SetRealResult(result, Room_Exists(room) ? RoomOrder_Next(Room_Table(), room) : -1);
}

void F_RoomPrevious(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t room = GetArgInt32(args, 0);
    SetRealResult(result, Room_Exists(room) ? RoomOrder_Previous(Room_Table(), room) : -1);
}

void F_Sleep(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    PreciseWaitMicroseconds(static_cast<int64_t>(GetArgInt32(args, 0)) * 1000, false);
}

void F_SchedulerResolutionSet(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Scheduler_SetResolution(GetArgInt32(args, 0));
}

void F_SchedulerResolutionGet(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_schedulerResolution);
}

// Room transitions do not exist.
void F_TransitionStub(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, -1);
}

constexpr BuiltinRow kControlRows[] = {
    {"game_end", F_GameEnd, -1},
    {"game_restart", F_GameRestart, 0},
    {"game_save", F_GameSave, 1},
    {"game_load", F_GameLoad, 1},
    {"game_save_buffer", F_GameSaveBuffer, 1},
    {"game_load_buffer", F_GameLoadBuffer, 1},
    {"room_goto", F_RoomGoto, 1},
    {"room_restart", F_RoomRestart, 0},
    {"room_goto_next", F_RoomGotoNext, 0},
    {"room_goto_previous", F_RoomGotoPrevious, 0},
    {"room_next", F_RoomNext, 1},
    {"room_previous", F_RoomPrevious, 1},
    {"sleep", F_Sleep, 1},
    {"scheduler_resolution_set", F_SchedulerResolutionSet, 1},
    {"scheduler_resolution_get", F_SchedulerResolutionGet, 0},
    {"transition_define", F_TransitionStub, 2},
    {"transition_exists", F_TransitionStub, 1},
};

}  // namespace

std::span<const BuiltinRow> GameControlRows()
{
    return kControlRows;
}

}  // namespace runner
