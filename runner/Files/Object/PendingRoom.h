// The room change the game asked for, which the frame loop acts on at the end of the step; event
// dispatch runs no more events of the room once one is pending. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// The pending room code: -1 none, a room index, -100 end, -200 restart, -400 quit.
extern int32_t g_pendingRoom;
constexpr int32_t kPendingGameEnd = -100;
constexpr int32_t kPendingQuit = -400;
// The return code game_end was last given (0 until then), with which the game ends.
extern int32_t g_gameEndReturnCode;

}  // namespace runner
