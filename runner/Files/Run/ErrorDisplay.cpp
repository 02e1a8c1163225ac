/*
 * Turns a script error into text, then throws it, shows it or drops it. ComposeScriptError builds
 * a report from the error context, names, call frames and an optional interpreter position;
 * ReportScriptError hands that report to the services as an exception or passes its long text to
 * ShowError. ShowError runs the dialog, clears input, records and logs the text, and requests the
 * quit when the outcome is an abort, after which it ignores errors until ClearAborting. Apart from
 * this, a release-mode flag is kept and its changes are passed to two registered callbacks.
 */
#include "Files/Run/ErrorDisplay.h"

#include <cstdio>
#include <cstring>

namespace runner
{

namespace
{

constexpr size_t kComposedLimit = 32767;
constexpr char kCompiledObjectPrefix[] = "kfl_Object";
constexpr size_t kCompiledObjectPrefixLength = 10;

// printf into a std::string of whatever length the result needs.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
    // The first call measures, the second writes. It may write size() + 1 bytes because the string
    // keeps room for a terminator, which lands on its own zero. A formatting error or an empty
    // result gives an empty string.
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
    {
        return {};
    }
    std::string out(static_cast<size_t>(length), '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

// Cuts a text to at most limit bytes without splitting a UTF-8 sequence.
void CutUtf8(std::string& text, size_t limit)
{
    if (text.size() <= limit)
    {
        return;
    }
    // text[end] is the first byte to drop. While it is a continuation byte (10xxxxxx) the cut
    // moves back to the lead byte, so the whole character goes: with limit 4, the bytes 61 62 63
    // C3 A9 become 61 62 63.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    text.resize(end);
}

// The action number at the end of a compiled object code name, or fallback when it has none.
int TrailingNumber(const std::string& name, int fallback)
{
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
    {
        --start;
    }
    // No digits, or more than nine, give the fallback; nine digits fit an int, so std::stoi cannot
    // fail on range. A name ending in "_12" gives 12.
    if (start == name.size() || name.size() - start > 9)
    {
        return fallback;
    }
    return std::stoi(name.substr(start));
}

ReleaseModeRebinder g_dataStructureRebinder = nullptr;
ReleaseModeRebinder g_vertexWriterRebinder = nullptr;
bool g_releaseMode = false;

}  // namespace

std::string LayoutErrorDialogText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 64);
    out += "\r\n";
    out.append(43, '_');
    out += "\r\n";
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\t')
        {
            out.append(7, ' ');
        }
        else if (c == '\n' || c == '\r')
        {
            const char other = c == '\n' ? '\r' : '\n';
            // The opposite character right after this one belongs to the same break and is
            // skipped; a repeated one starts a new break, so "\r\n\n" gives two.
            if (i + 1 < text.size() && text[i + 1] == other)
            {
                ++i;
            }
            out += "\r\n";
        }
        else
        {
            out += c;
        }
    }
    return out;
}

std::string FormatCallFrame(const CallFrameEntry& frame)
{
    if (frame.line < 0)
    {
        return frame.function;
    }
    return Format("%s (line %d)", frame.function.c_str(), frame.line);
}

ScriptErrorReport ComposeScriptError(const char* message, const ErrorEventContext& context,
                                     const ErrorContextNames& names,
                                     std::span<const CallFrameEntry> frames,
                                     const InterpreterPosition* position)
{
    ScriptErrorReport report;
    report.message = message != nullptr ? message : "";
    // Points into report.message, which must stay unchanged until the texts below are formatted.
    const char* msg = report.message.c_str();

    // The context counts actions from 0, the text from 1. In compiled object code a number at the
    // end of the code name replaces this value.
    report.actionNumber = context.actionNumber + 1;
    if (position != nullptr && position->hasDebugInfo)
    {
        report.line = position->line;
        if (position->codeName.compare(0, kCompiledObjectPrefixLength, kCompiledObjectPrefix) == 0)
        {
            report.actionNumber = TrailingNumber(position->codeName, report.actionNumber);
        }
    }

    for (const CallFrameEntry& frame : frames)
    {
        report.callStack.push_back(FormatCallFrame(frame));
    }
    // Frames come newest first, so the front one names the function that was running.
    const std::string scriptName = frames.empty() ? std::string() : frames.front().function;

    switch (context.eventType)
    {
        case kErrorContextRoomCreation:
            report.text = Format("%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n", "",
                                 names.roomName.c_str(), msg);
            break;
        case kErrorContextTimeline:
            report.text =
                Format("%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", "",
                       report.actionNumber, context.eventNumber, names.timelineName.c_str(), msg);
            break;
        case kErrorContextParticles:
            report.text = Format("%sERROR in\nthe particle update\nof particle system %d:\n\n\n%s",
                                 "", context.eventNumber, msg);
            break;
        case kErrorContextShaderCompile:
        {
            const char* head = names.fragmentShader
                                   ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                   : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
            report.text = Format("%s%s\n\n\n%s\n", head, names.shaderName.c_str(), msg);
            break;
        }
        default:
            report.text =
                Format("%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", "",
                       report.actionNumber, names.eventName.c_str(), names.objectName.c_str(), msg);
            break;
    }
    // The limit applies to the composed text; the position added to longText below comes on top of
    // it.
    CutUtf8(report.text, kComposedLimit);

    report.longText = report.text + "\n";
    if (position != nullptr)
    {
        if (position->hasDebugInfo)
        {
            const std::string& where = scriptName.empty() ? position->contextName : scriptName;
            report.longText += Format(" at %s (line %d) - %s\n", where.c_str(), position->line,
                                      position->sourceLine.c_str());
        }
        else
        {
            report.longText += Format("at %s\n", position->contextName.c_str());
        }
    }

    if (!scriptName.empty())
    {
        report.script = scriptName;
    }
    else if (position != nullptr && !position->contextName.empty())
    {
        report.script = position->contextName;
    }
    else
    {
        report.script = "unknown";
    }
    return report;
}

void ErrorDisplay::ShowError(const std::string& text, bool abort)
{
    if (aborting_)
    {
        return;
    }
    // From here abort carries the decision: a forced abort offers no Ignore, otherwise the
    // dialog's answer replaces it. With dialogs off, the caller's wish and the always-abort option
    // decide alone.
    abort = abort || alwaysAbort_;
    if (!dialogsOff_)
    {
        if (abort)
        {
            // The answer is not used, so the abort stands even when a debugger takes the error and
            // the call returns false.
            ShowErrorDialog(text, false);
        }
        else
        {
            abort = ShowErrorDialog(text, true);
        }
    }
    services_.ClearInput();
    services_.RecordError(text);
    if (!services_.ErrorsSuppressed())
    {
        services_.LogError("ERROR!!! :: " + text + "\n");
    }
    if (abort)
    {
        // Set before the quit request, so an error raised while quitting returns at the top.
        aborting_ = true;
        services_.RequestQuit();
    }
}

void ErrorDisplay::ReportScriptError(const ScriptErrorReport& report, bool abortable, bool show)
{
    if (!show)
    {
        services_.ThrowScriptException(report);
        return;
    }
    ShowError(report.longText, abortable);
}

bool ErrorDisplay::ShowErrorDialog(const std::string& text, bool offerIgnore)
{
    form_.dialogText = LayoutErrorDialogText(text);
    form_.showIgnore = offerIgnore;
    if (!services_.DebuggerConnected())
    {
        return services_.ShowErrorForm(form_);
    }
    services_.DebuggerPause(form_.dialogText);
    return false;
}

void SetReleaseModeRebinders(ReleaseModeRebinder dataStructures, ReleaseModeRebinder vertexWriters)
{
    g_dataStructureRebinder = dataStructures;
    g_vertexWriterRebinder = vertexWriters;
}

// The flag is stored before the callbacks run, so one that asks GetReleaseMode sees the new mode.
// Rebinders registered later hear of the mode at the next call.
void SetReleaseMode(bool release)
{
    g_releaseMode = release;
    if (g_dataStructureRebinder != nullptr)
    {
        g_dataStructureRebinder(release);
    }
    if (g_vertexWriterRebinder != nullptr)
    {
        g_vertexWriterRebinder(release);
    }
}

bool GetReleaseMode()
{
    return g_releaseMode;
}

}  // namespace runner
