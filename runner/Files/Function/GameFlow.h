// The cores of the room-change and game-end built-ins: room_goto and its relatives, game_end
// with the game-end scripts, and game_restart. They only set the pending room code; the frame
// step acts on it at the end of the step.
//
// Thread: main thread.
#pragma once

#include "Files/Object/PendingRoom.h"

#include <cstdint>

namespace runner
{

// Asks for a change to the room; a room the table lacks raises "Unexisting room number: " and
// quits. Ignored, with a console note, while the game is ending or quitting.
void Room_Goto(int32_t room);
// The room after (before) the current one in room order; past the last (first) room an error
// is raised and the game quits.
void Room_GotoNext();
void Room_GotoPrevious();

// Runs the game-end code of the data file once, with the global object as self and other, then
// asks for the end of the game.
void RunGameEndScripts();
// True while the game-end code runs.
bool GameEndScriptsRunning();
// The front end of game_end: prints the return code and runs the game-end scripts, unless they
// are already running. Without a code the last one given is used.
void GameEnd(bool hasCode, int32_t returnCode);
// The return code game_end was last given (0 until then).
int32_t GameEndReturnCode();
// Asks for a restart of the game.
void RequestGameRestart();
// Back to the state at start: no room change pending, the game-end code not yet run, no
// return code.
void GameFlow_Reset();

}  // namespace runner
