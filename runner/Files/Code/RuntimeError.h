// Runtime errors of script-facing code and the script exception.
//
// Every misuse by script code (a wrong kind, a bad index, a function id that names nothing) goes
// to ReportRuntimeError. Unless errors are suppressed, the message becomes the script exception:
// a C++ exception of class VKKFLException, thrown from the point of the error. It unwinds native
// code (ScopedStackTraceFrame unlinks its frame on the way; code that changed the current self
// restores it with RestoreCurrentSelf) until the event dispatcher, the frame tick, the start-up
// paths or a script try block catches it; one that leaves game code uncaught goes to
// HandleUnhandledException (ScriptException.h).
// The exception never crosses a C library boundary: code called back from C catches it there.
//
// With errors suppressed a report only sets the pending flag and returns, and the caller goes
// on with its neutral result; that is why every caller of ReportRuntimeError still returns one.
//
// Thread: main thread only. The flags, the stack-trace chain and the error sinks belong to it.
#pragma once

#include "Files/Code/CodeGates.h"
#include "Files/Code/RValue.h"

#include <exception>
#include <string>
#include <vector>

namespace runner
{

// Longest message ReportRuntimeError keeps, without the terminator.
constexpr int kRuntimeErrorMaxLength = 1023;

// ---- Error state -----------------------------------------------------------------------------

// While set, errors are not raised: they only set g_errorPending.
extern bool g_errorSuppressed;
// Set by every suppressed error and every VMError; cleared by the code runner at each run. Kept
// with the code gates, so that the dispatcher sees it clear in the same compare.
inline constexpr bool& g_errorPending = g_codeGates.errorPending;

// Saves both flags, suppresses errors, and restores both flags when it goes out of scope: the
// form of the built-ins that probe a value without wanting an error.
class SuppressedErrorScope
{
public:
    SuppressedErrorScope() : suppressed_(g_errorSuppressed), pending_(g_errorPending)
    {
        g_errorSuppressed = true;
    }
    ~SuppressedErrorScope()
    {
        g_errorSuppressed = suppressed_;
        g_errorPending = pending_;
    }
    SuppressedErrorScope(const SuppressedErrorScope&) = delete;
    SuppressedErrorScope& operator=(const SuppressedErrorScope&) = delete;

private:
    bool suppressed_;
    bool pending_;
};

// ---- Stack-trace chain -----------------------------------------------------------------------

// One call of a compiled game function. The function links its frame on entry, keeps the line
// up to date while it runs and unlinks it on return; the error path reads the chain.
struct StackTraceFrame
{
    StackTraceFrame* previous;
    const char* functionName;
    int32_t line;  // negative: no line is shown
};

// The innermost frame, null when no compiled game function runs.
extern StackTraceFrame* g_stackTraceHead;

// Unlinks frame: the chain head becomes the frame's previous one.
void PopStackTraceFrame(StackTraceFrame* frame);
// Makes saved the current self again (after an exception passed a call that changed it).
void RestoreCurrentSelf(VKObjectBase* saved);

// A frame linked for the lifetime of the object, unlinked also when an exception passes.
class ScopedStackTraceFrame
{
public:
    ScopedStackTraceFrame(const char* functionName, int32_t line)
        : frame_{g_stackTraceHead, functionName, line}
    {
        g_stackTraceHead = &frame_;
    }
    ~ScopedStackTraceFrame() { PopStackTraceFrame(&frame_); }
    ScopedStackTraceFrame(const ScopedStackTraceFrame&) = delete;
    ScopedStackTraceFrame& operator=(const ScopedStackTraceFrame&) = delete;

    void SetLine(int32_t line) { frame_.line = line; }

private:
    StackTraceFrame frame_;
};

// The texts of the chain, innermost first: "%s (line %d)", or the bare name for a negative line.
std::vector<std::string> GetStackTraceTexts();

// ---- The script exception --------------------------------------------------------------------

// The native exception that carries a script exception through native code.
//
// value() is what script code sees: the exception struct made by CreateKFLException for the
// runner's own errors, or whatever value game code threw. The runner's own errors also keep
// their fields natively, so the report can be written even where no struct could be made.
class VKKFLException : public std::exception
{
public:
    // The runner's own error; value is the exception struct (copied, counted).
    VKKFLException(std::string message, std::string longMessage, std::string script, int line,
                   std::vector<std::string> stacktrace, const RValue& value);
    // A value thrown by game code (copied, counted).
    explicit VKKFLException(const RValue& thrown);
    VKKFLException(const VKKFLException& other);
    VKKFLException& operator=(const VKKFLException& other);
    ~VKKFLException() override;

    const char* what() const noexcept override { return message_.c_str(); }

    // True for the runner's own errors, false for values thrown by game code.
    bool IsRunnerError() const { return runnerError_; }
    const RValue& value() const { return value_; }
    const std::string& message() const { return message_; }
    const std::string& longMessage() const { return longMessage_; }
    const std::string& script() const { return script_; }
    int line() const { return line_; }
    // Innermost call first, in the texts of GetStackTraceTexts.
    const std::vector<std::string>& stacktrace() const { return stacktrace_; }

private:
    RValue value_;
    bool runnerError_ = false;
    std::string message_;
    std::string longMessage_;
    std::string script_;
    int line_ = 0;
    std::vector<std::string> stacktrace_;
};

// The name under which code catches every runtime error.
using RuntimeErrorException = VKKFLException;

// ---- Error routines --------------------------------------------------------------------------

// Formats the message (printf rules, at most 1023 characters) and raises it as the script
// exception; with errors suppressed it only sets g_errorPending and returns.
[[gnu::format(printf, 1, 2)]] void ReportRuntimeError(const char* fmt, ...);
// ReportRuntimeError with text taken literally, not as a format.
void RaiseErrorText(const char* text);

// Where a raised error goes: the runner's error display, which defines both. ReportScriptError
// composes the long text of the error and throws the script exception (show false), or shows it
// (show true); ShowError shows and logs an error text and may end the game loop.
void ReportScriptError(const char* message, bool abortable, bool show);
void ShowError(const char* text, bool abort);

// True while a script exception is propagating. Script exceptions travel as native exceptions,
// so no call returns while one is on its way: always false.
bool IsScriptExceptionPending();

// Formats (at most 1023 characters) and writes the text to the debug console.
[[gnu::format(printf, 1, 2)]] void DebugPrintf(const char* fmt, ...);

}  // namespace runner
