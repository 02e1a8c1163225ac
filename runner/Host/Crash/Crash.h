// Host/Crash: what the runner leaves behind when the process crashes.
//
// The program entry installs the crash handler when the command line asks for crash reports
// ("-minidump", "-fullminidump") or runs headless. On SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT
// the handler prints the crash notice with the script call-frame chain to stdout, writes a text
// report "<uuid>.dmp" (signal, fault address, native backtrace, call frames; the full report adds
// the memory map) into the given folder with mode 0600 (creating the folder, mode 0700, when it is
// missing), prints "Exception happened code=..." to stderr and ends the process with exit code 1.
//
// Everything that could fail or allocate (the report's path, the UUID, loading the backtrace
// machinery) happens at install time; the handler itself only makes async-signal-safe calls, and
// a failure there (the folder or file cannot be made) is printed. It runs on an alternate signal
// stack (of the installing thread), so a stack overflow of that thread is reported too. Installing
// again replaces the settings (the program entry does so once the save area is known).
#pragma once

#include "Host/Result.h"

#include <string>
#include <string_view>

namespace runner::host
{

// Writes the runner's call-frame chain, one entry per line, into fd, followed by "Failing function
// is\n" and the name when an interpreter context is running. Set by the runtime; called from the
// crash handler (once for stdout, once for the report), so it may only write text that already
// exists (no allocation, no locks).
using CrashFrameWriter = void (*)(int fd);

struct CrashSettings
{
    bool writeReport = false;  // write "<uuid>.dmp"
    bool fullReport = false;   // the report also holds the process memory map
    std::string folder;        // the "-minidumpdir" folder, else the save area
};

// Installs the handlers for the crash signals. Returns the path the report will be written to
// (empty when no report is asked for); an error when a report has no folder or no UUID can be
// made.
Result<std::string> InstallCrashHandler(const CrashSettings& settings);

// Sets (or with null clears) the writer of the call-frame chain.
void SetCrashFrameWriter(CrashFrameWriter writer);

// The output a frame writer may use: write(2) of existing text, or of a number's decimal digits.
// Async-signal-safe.
void WriteCrashText(int fd, const char* text);
void WriteCrashDecimal(int fd, long value);

// "<folder>/<uuid>.dmp", with '\\' in the folder read as '/' and no second separator after a
// trailing one.
std::string CrashReportPath(std::string_view folder, std::string_view uuid);

// A random (version 4) UUID in its 36-character text form, from /dev/urandom.
Result<std::string> CreateRandomUuid();

}  // namespace runner::host
