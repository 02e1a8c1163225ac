// Host signals: the requests to end the program that arrive as signals (SIGINT from the
// terminal, SIGTERM from the system). They are only noted here; the main loop reads the note
// and ends the game as it would for a closed window.
//
// Thread safety: install once on the main thread; quitSignalled() may be read from any thread.
#pragma once

namespace runner::host
{

// Notes SIGINT and SIGTERM instead of ending the process, forgetting a note of an earlier run.
// Handlers installed later by other libraries for the same signals are left to them.
void installQuitSignalHandlers();
// True once SIGINT or SIGTERM arrived.
bool quitSignalled();

}  // namespace runner::host
