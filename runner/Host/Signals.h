// Host signals: the requests to end the program that arrive as signals (SIGINT from the
// terminal, SIGTERM from the system). The first is noted here; the main loop reads the note and
// ends the game as it would for a closed window. Whatever state the program is in, it ends: a
// second request, or kQuitGraceSeconds after the first without quitFinished, ends the process at
// once (exit code 128 + the signal's number), with a line on stderr. The signal of a write past
// the file-size limit is ignored, so that the write fails as it does on a full disk.
//
// Thread safety: install once on the main thread; quitSignalled() may be read from any thread.
#pragma once

namespace runner::host
{

// Notes SIGINT and SIGTERM (and takes SIGALRM for the grace time) instead of ending the process,
// forgetting a note of an earlier run. Handlers installed later by other libraries for the same
// signals are left to them.
void installQuitSignalHandlers();
// True once SIGINT or SIGTERM arrived.
bool quitSignalled();
// The run has ended: a request noted no longer ends the process by itself.
void quitFinished();

// A write past the file-size limit (RLIMIT_FSIZE) fails with EFBIG, as on a full disk, instead of
// raising SIGXFSZ, which would end the process: the writer tells the failure and the game plays
// on.
void ignoreFileSizeSignal();

constexpr unsigned kQuitGraceSeconds = 5;

}  // namespace runner::host
