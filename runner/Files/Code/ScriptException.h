// The script exception value, the unhandled-exception handler and the error console.
//
// An exception that leaves game code uncaught (in the event dispatcher, the frame tick and step,
// the start-up and restart paths) goes to HandleUnhandledException, which never returns: it runs
// the game's own handler when one is set, or writes the report
//   ###...### (92 number signs)
//   <long message>###...###
//   <one line per call, innermost first>
// through an error console to ShowError, and ends the process (exit code 1, or the handler's).
//
// Thread: main thread only.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

// The game's unhandled-exception handler (set by exception_unhandled_handler); undefined when
// none is set.
extern RValue g_unhandledExceptionHandler;

// out := the exception struct of class "VKKFLException" with the properties "message",
// "longMessage", "script" (strings), "line" (a number) and "stacktrace" (an array of the frame
// texts, innermost first), all with attributes 0; its prototype is a struct of class
// "[[VKKFLException]]" made with it, whose "toString" prints the struct. Takes the frame texts
// (memory-manager blocks) and frees them. What out held is released.
void CreateKFLException(RValue* out, const char* message, const char* longMessage,
                        const char* script, int line, char** frameTexts, int count);
// Builds the exception of the runner's own error from the message, its long text and the running
// code's name (null: the innermost frame's function name, else "unknown") and line, with the
// texts of the stack-trace chain, and throws it.
[[noreturn]] void ThrowScriptException(const char* message, const char* longMessage,
                                       const char* script, int line);
// The native exception that carries value: for the exception struct, the runner's error with the
// struct's message, long message, script, line and call stack; for any other value, that value as
// thrown by game code.
VKKFLException MakeNativeException(const RValue& value);
// When value is a struct of class "VKKFLException": its "longMessage" text and its "stacktrace"
// texts (a missing property gives nothing, a non-string element the empty text), and true.
bool ReadKFLExceptionObject(const RValue* value, std::string* longMessage,
                            std::vector<std::string>* stacktrace);

// Ends the process for an exception value that nothing caught.
[[noreturn]] void HandleUnhandledException(const RValue* exception);
// The same for the native exception: its value when that is a struct or a value thrown by game
// code, else the runner's own fields.
[[noreturn]] void HandleUnhandledException(const VKKFLException& exception);

// The console that collects the report of an unhandled exception.
class TErrStreamConsole
{
public:
    // Starts with a 102400-byte block holding the empty text.
    TErrStreamConsole();
    virtual ~TErrStreamConsole();
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

    virtual bool Query() { return true; }
    // Formats (printf rules, into a 16384-byte buffer) and appends the text; when the text's
    // length plus the new length plus 2 reaches the capacity, the capacity grows by the new
    // length + 1024. Returns the appended part (valid until the next output).
    [[gnu::format(printf, 2, 3)]] virtual const char* Output(const char* format, ...);
    const char* GetText() const { return text_; }
    int32_t Capacity() const { return capacity_; }

private:
    int32_t capacity_ = 0;
    char* text_ = nullptr;
    int32_t length_ = 0;
};

}  // namespace runner
