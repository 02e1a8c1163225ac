// Error display: how a script error reaches the person playing.
//
// A script error's text is composed with its context (which event of which object, a timeline
// moment, the room creation code or a shader compilation) and the call-frame chain; it is then
// either thrown as the script exception for game code to catch, or shown in the error dialog and
// logged, after which the game may be aborted. Main thread only.
//
// The composition and the show/abort flow are here; what they need of other subsystems (input
// clearing, the console, the quit request, the debugger link, the dialog itself and the script
// exception) comes through ErrorDisplayServices, which the runtime implements.
#pragma once

#include "Files/Object/EventContext.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// The current event context kept by event dispatch.
struct ErrorEventContext
{
    int eventType = 0;     // 0 before any event has run, or one of the kErrorContext values
    int eventNumber = 0;   // the event number, or the time step of a timeline moment
    int objectIndex = -1;  // the object type, or the timeline (-1 before any event has run)
    int actionNumber = 0;  // counted from 0
};

// Names the composition shows, looked up by the caller for the context at hand.
struct ErrorContextNames
{
    std::string roomName;         // the current room (room creation code)
    std::string timelineName;     // the timeline of a moment
    std::string eventName;        // the event's name for its type and number
    std::string objectName;       // the object type's name
    std::string shaderName;       // the shader being compiled
    bool fragmentShader = false;  // the fragment shader is being compiled, else the vertex shader
};

// One frame of the call-frame chain, newest first.
struct CallFrameEntry
{
    std::string function;
    int line = -1;  // negative when unknown
};

// The running interpreter context, when there is one.
struct InterpreterPosition
{
    std::string contextName;
    bool hasDebugInfo = false;  // the fields below are set only then
    int line = 0;
    std::string sourceLine;
    std::string codeName;  // the code entry's name at the position
};

// A composed script error: what the dialog shows and what the script exception carries.
struct ScriptErrorReport
{
    std::string message;
    std::string text;      // the composed text (at most 32767 bytes)
    std::string longText;  // the text with the interpreter position
    std::string script;    // the script's name, else the context's, else "unknown"
    int line = -1;
    int actionNumber = 0;
    std::vector<std::string> callStack;
};

// The error form that the error dialog reads.
struct ErrorForm
{
    std::string dialogText;
    bool showIgnore = false;
};

// What error display needs of the rest of the runtime.
class ErrorDisplayServices
{
public:
    virtual ~ErrorDisplayServices() = default;

    // Clears the input state after an error was shown.
    virtual void ClearInput() = 0;
    // True while runtime errors are being suppressed; nothing is logged then.
    virtual bool ErrorsSuppressed() = 0;
    // Makes a copy of the text the last error text and sets the error-occurred flag.
    virtual void RecordError(const std::string& text) = 0;
    // Writes one line to the output console.
    virtual void LogError(const std::string& line) = 0;
    // Sets the pending room code to quit and posts the quit message.
    virtual void RequestQuit() = 0;
    virtual bool DebuggerConnected() = 0;
    // Hands the text to the debugger and runs its paused loop until it lets the game go on.
    virtual void DebuggerPause(const std::string& text) = 0;
    // Shows the error dialog for the form; true when it ended with Abort.
    virtual bool ShowErrorForm(const ErrorForm& form) = 0;
    // Creates the script exception from the report and throws it; does not return normally.
    virtual void ThrowScriptException(const ScriptErrorReport& report) = 0;
};

// The dialog's text: a rule of 43 underscores between "\r\n" pairs, then the text with each tab
// as seven spaces and each line break ("\n", "\r", or a "\r\n" or "\n\r" pair) as "\r\n". The
// result grows as needed, so no text (tabs, length) can overrun it.
std::string LayoutErrorDialogText(std::string_view text);

// "name (line n)", or the bare name when the line is negative.
std::string FormatCallFrame(const CallFrameEntry& frame);

// Composes a script error's texts from its context; message may be null.
ScriptErrorReport ComposeScriptError(const char* message, const ErrorEventContext& context,
                                     const ErrorContextNames& names,
                                     std::span<const CallFrameEntry> frames,
                                     const InterpreterPosition* position);

class ErrorDisplay
{
public:
    explicit ErrorDisplay(ErrorDisplayServices& services) : services_(services) {}

    // Error dialogs off ("-headless" or "-noerrors"): errors are logged and recorded only.
    void SetDialogsOff(bool off) { dialogsOff_ = off; }
    // The game's always-abort option: every shown error aborts and offers no Ignore.
    void SetAlwaysAbort(bool on) { alwaysAbort_ = on; }
    // Cleared only when the runner hands over to the next data file.
    void ClearAborting() { aborting_ = false; }
    // Set by debug_event("BreakOnError"): an attached debugger breaks before the error dialog.
    void SetBreakOnError(bool on) { breakOnError_ = on; }
    bool BreakOnError() const { return breakOnError_; }

    // Shows and logs an error; may abort the game. Ignored once the game is aborting.
    void ShowError(const std::string& text, bool abort);
    // Throws the script exception when show is false, else shows the report's long text.
    void ReportScriptError(const ScriptErrorReport& report, bool abortable, bool show);
    // Lays out the text into the error form and shows it (or hands it to a connected debugger,
    // which never aborts); true when the game should abort.
    bool ShowErrorDialog(const std::string& text, bool offerIgnore);

    bool Aborting() const { return aborting_; }
    const ErrorForm& Form() const { return form_; }

private:
    ErrorDisplayServices& services_;
    ErrorForm form_;
    bool aborting_ = false;
    bool alwaysAbort_ = false;
    bool dialogsOff_ = false;
    bool breakOnError_ = false;
};

// The release-mode switch of the checked built-ins. The data-structure built-ins and the
// vertex-buffer writers each register one rebinder, called with the new mode.
using ReleaseModeRebinder = void (*)(bool release);
void SetReleaseModeRebinders(ReleaseModeRebinder dataStructures, ReleaseModeRebinder vertexWriters);
void SetReleaseMode(bool release);
bool GetReleaseMode();

}  // namespace runner
