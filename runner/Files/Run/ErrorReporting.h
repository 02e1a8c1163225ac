// The runner's error display: where ReportScriptError and ShowError lead.
//
// ReportScriptError composes a script error from the current event context, the names of what
// it refers to and the stack-trace chain, then throws the script exception (show false) or shows
// it (show true). ShowError shows and logs through the runner's ErrorDisplay: the error dialog
// unless dialogs are off ("-noerrors", "-headless"), the line "ERROR!!! :: <text>" on the output
// console unless errors are suppressed, and a quit request when the error aborts.
//
// The context is the current event of event dispatch (its type, number and object), which room
// creation code and the shader compiler set too. What the display needs of other subsystems comes
// through hooks that the runner sets at start-up: the names of the context (event, object, room,
// timeline, shader), the interpreter's position, clearing the input state and the quit request.
// The last error text and the error-occurred flag are the game state that "error_last" and
// "error_occurred" read. With a debugger connected an error holds the game for it instead of
// showing the dialog. Main thread only, except the crash frame
// writer, which the crash handler calls.
#pragma once

#include "Files/Code/RuntimeError.h"
#include "Files/Run/ErrorDisplay.h"

#include <string>

namespace runner
{

// ReportScriptError and ShowError (RuntimeError.h) lead here. A hook, when set, takes the text of
// ShowError instead (tests capture reports with it).
using ShowErrorHook = void (*)(const char* text, bool abort);
void SetShowErrorHook(ShowErrorHook hook);

namespace host
{
class Dialogs;
}

// The runner's error display.
ErrorDisplay& GetErrorDisplay();

// The current event context: the event that dispatch runs (set for each event and restored
// afterwards), room creation code or a shader compilation.
ErrorEventContext CurrentErrorContext();
void SetCurrentErrorContext(const ErrorEventContext& context);
// Raises the text as a runtime error composed in the given context; the current context is put
// back afterwards, also when the error is thrown.
void RaiseErrorInContext(const ErrorEventContext& context, const char* text);

// Fills the names the composition shows for the context (all empty without a provider).
using ErrorNamesProvider = void (*)(const ErrorEventContext& context, ErrorContextNames* names);
void SetErrorNamesProvider(ErrorNamesProvider provider);

// Fills the running interpreter context's position; false when no interpreted code runs (the
// answer without a provider).
using InterpreterPositionProvider = bool (*)(InterpreterPosition* position);
void SetInterpreterPositionProvider(InterpreterPositionProvider provider);

// Clears the input state after an error was shown.
using ClearInputHook = void (*)();
void SetErrorClearInputHook(ClearInputHook hook);

// Sets the pending room code to quit and posts the quit message.
using QuitRequestHook = void (*)();
void SetErrorQuitRequestHook(QuitRequestHook hook);

// Where the error dialog is shown and its caption (the game's display name); the game's modal
// dialogs (SetModalDialogHost) use the same driver. Without dialogs the dialog text goes to the
// standard error stream and the answer is Abort.
void SetErrorDialogs(host::Dialogs* dialogs, std::string caption);

// The command line's and the game's choices: dialogs off, and the always-abort option.
void ConfigureErrorDisplay(bool dialogsOff, bool alwaysAbort);

// Writes the stack-trace chain into fd, innermost first, one "name (line n)" (or bare name) per
// line. Async-signal-safe: the crash handler's frame writer.
void WriteStackTraceFrames(int fd);
// Makes WriteStackTraceFrames the crash handler's frame writer.
void InstallStackTraceCrashWriter();

}  // namespace runner
