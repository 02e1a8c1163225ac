/*
 * Connects the composing and showing of errors to the running game. ReportScriptError gathers the
 * event context, names, stack frames and interpreter position, has them composed and gives the
 * report to the one ErrorDisplay; that display calls back into RunnerErrorServices, which reaches
 * input, console, debugger, dialogs and the script exception. Start-up code fills the hooks
 * through the setters, and an unset hook is skipped or replaced by a default. The stack-trace
 * chain can also be written straight to a file descriptor for crash reports.
 */
#include "Files/Run/ErrorReporting.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/StringRef.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Crash/Crash.h"
#include "Host/Dialogs/Dialogs.h"
#include "Platform/Console.h"
#include "Platform/OsQueries.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace runner
{

namespace
{

int g_actionNumber = 0;
ErrorNamesProvider g_namesProvider = nullptr;
InterpreterPositionProvider g_positionProvider = nullptr;
ClearInputHook g_clearInput = nullptr;
QuitRequestHook g_quitRequest = nullptr;
ShowErrorHook g_showErrorHook = nullptr;
host::Dialogs* g_dialogs = nullptr;
std::string g_dialogCaption;

// What the runner has for the error display today.
class RunnerErrorServices final : public ErrorDisplayServices
{
public:
    void ClearInput() override
    {
        if (g_clearInput != nullptr)
        {
            g_clearInput();
        }
    }
    bool ErrorsSuppressed() override { return g_errorSuppressed; }
    void RecordError(const std::string& text) override
    {
        // errorLast takes its own share of the new holder, so Release gives up just the reference
        // held here.
        StringRef* holder = StringRef::Create(text.c_str());
        ShareStringHolder(&g_gameGlobals.errorLast, holder);
        holder->Release();
        g_gameGlobals.errorOccurred = true;
    }
    void LogError(const std::string& line) override
    {
        // The text goes in as an argument, so a percent sign in an error message is not read as a
        // format.
        GetOutputConsole().Output("%s", line.c_str());
    }
    void RequestQuit() override
    {
        if (g_quitRequest != nullptr)
        {
            g_quitRequest();
        }
    }
    bool DebuggerConnected() override { return Debug_IsConnected(); }
    void DebuggerPause(const std::string& text) override { Debug_PauseOnError(text); }
    bool ShowErrorForm(const ErrorForm& form) override
    {
        Debug_NoteEvent(1, "Show error");
        if (g_dialogs != nullptr)
        {
            return ErrorDialog_Show(*g_dialogs, g_dialogCaption, form.dialogText, form.showIgnore);
        }
        const auto stream = host::makeStreamDialogs(stderr);
        return ErrorDialog_Show(*stream, g_dialogCaption, form.dialogText, form.showIgnore);
    }
    void ThrowScriptException(const ScriptErrorReport& report) override
    {
        // The qualifier is needed: inside the class the bare name finds this member, which hides
        // the namespace function. An unknown line (-1) is passed on as 0.
        runner::ThrowScriptException(report.message.c_str(), report.longText.c_str(),
                                     report.script.c_str(), report.line < 0 ? 0 : report.line);
    }
};

RunnerErrorServices& Services()
{
    static RunnerErrorServices services;
    return services;
}

}  // namespace

ErrorDisplay& GetErrorDisplay()
{
    // Services() finishes constructing its object before the display is built, so at exit the
    // display is destroyed first and its reference stays valid.
    static ErrorDisplay display(Services());
    return display;
}

ErrorEventContext CurrentErrorContext()
{
    const EventIdentity& current = CurrentEvent();
    return ErrorEventContext{current.type, current.number, current.owner, g_actionNumber};
}

void SetCurrentErrorContext(const ErrorEventContext& context)
{
    // EventIdentity takes the owner first while ErrorEventContext starts with the type, so the
    // fields are reordered here.
    SetCurrentEvent({context.objectIndex, context.eventType, context.eventNumber});
    g_actionNumber = context.actionNumber;
}

void RaiseErrorInContext(const ErrorEventContext& context, const char* text)
{
    // The member initializer saves the old context before SetCurrentErrorContext replaces it, and
    // the destructor puts it back during unwinding too.
    struct Restore
    {
        ErrorEventContext saved = CurrentErrorContext();
        ~Restore() { SetCurrentErrorContext(saved); }
    } restore;
    SetCurrentErrorContext(context);
    RaiseErrorText(text);
}

void SetErrorNamesProvider(ErrorNamesProvider provider)
{
    g_namesProvider = provider;
}

void SetInterpreterPositionProvider(InterpreterPositionProvider provider)
{
    g_positionProvider = provider;
}

void SetErrorClearInputHook(ClearInputHook hook)
{
    g_clearInput = hook;
}

void SetErrorQuitRequestHook(QuitRequestHook hook)
{
    g_quitRequest = hook;
}

void SetErrorDialogs(host::Dialogs* dialogs, std::string caption)
{
    // The game's modal dialogs are shown by the same driver, and forget it with it.
    SetModalDialogHost(dialogs, caption, nullptr);
    // The caption is moved from last, after SetModalDialogHost has been given it. The dialogs
    // pointer is kept without ownership.
    g_dialogs = dialogs;
    g_dialogCaption = std::move(caption);
}

void ConfigureErrorDisplay(bool dialogsOff, bool alwaysAbort)
{
    GetErrorDisplay().SetDialogsOff(dialogsOff);
    GetErrorDisplay().SetAlwaysAbort(alwaysAbort);
}

// ---- The error path of script errors and error texts -------------------------------------------

void ReportScriptError(const char* message, bool abortable, bool show)
{
    const ErrorEventContext context = CurrentErrorContext();
    ErrorContextNames names;
    if (g_namesProvider != nullptr)
    {
        g_namesProvider(context, &names);
    }
    std::vector<CallFrameEntry> frames;
    for (const StackTraceFrame* frame = g_stackTraceHead; frame != nullptr; frame = frame->previous)
    {
        // A null name is replaced because a std::string cannot be built from a null pointer.
        frames.push_back(
            {frame->functionName != nullptr ? frame->functionName : "(null)", frame->line});
    }
    InterpreterPosition position;
    const bool running = g_positionProvider != nullptr && g_positionProvider(&position);
    // A null position tells the composer that no interpreted code runs: longText then gets no
    // position line, and without frames the script name becomes "unknown".
    const ScriptErrorReport report =
        ComposeScriptError(message, context, names, frames, running ? &position : nullptr);
    GetErrorDisplay().ReportScriptError(report, abortable, show);
}

void ShowError(const char* text, bool abort)
{
    // The hook replaces the whole display path, so no dialog, log line or quit request follows
    // from here. It gets the text as passed, which may be null.
    if (g_showErrorHook != nullptr)
    {
        g_showErrorHook(text, abort);
        return;
    }
    GetErrorDisplay().ShowError(text != nullptr ? text : "", abort);
}

void SetShowErrorHook(ShowErrorHook hook)
{
    g_showErrorHook = hook;
}

// ---- Crash reports ---------------------------------------------------------------------------

void WriteStackTraceFrames(int fd)
{
    // The chain's frames live on the stacks of the functions that linked them; the handler only
    // reads them and writes their existing texts.
    for (const StackTraceFrame* frame = g_stackTraceHead; frame != nullptr; frame = frame->previous)
    {
        host::WriteCrashText(fd, frame->functionName != nullptr ? frame->functionName : "(null)");
        if (frame->line >= 0)
        {
            host::WriteCrashText(fd, " (line ");
            host::WriteCrashDecimal(fd, frame->line);
            host::WriteCrashText(fd, ")");
        }
        host::WriteCrashText(fd, "\n");
    }
}

void InstallStackTraceCrashWriter()
{
    host::SetCrashFrameWriter(WriteStackTraceFrames);
}

}  // namespace runner
