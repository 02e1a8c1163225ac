/*
 * Formats each message once into a fixed buffer and sends that text to the capture hook, the
 * debugger stream, a log file and the standard output, as the settings and the kind of console
 * decide. The three accessors share one settings object, which is read again on every output, so a
 * changed setting takes effect with the next message. The debug console only forwards: to the
 * error console or to a silent one.
 */
#include "Platform/Console.h"

#include "Platform/ConsoleCapture.h"

#include <cstring>

namespace runner
{

namespace
{

void AppendToFile(const std::string& name, const char* text)
{
    // Opened and closed for each message, so the text has left the stdio buffer before the caller
    // goes on. A file that can't be opened loses the message without a report.
    std::FILE* file = std::fopen(name.c_str(), "a+");
    if (file == nullptr)
    {
        return;
    }
    std::fputs(text, file);
    std::fclose(file);
}

}  // namespace

ConsoleSettings& GetConsoleSettings()
{
    static ConsoleSettings settings;
    return settings;
}

namespace
{

ConsoleCaptureHook s_captureHook = nullptr;

}  // namespace

void SetConsoleCaptureHook(ConsoleCaptureHook hook)
{
    s_captureHook = hook;
}

void tagIConsole::Output(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    OutputV(format, args);
    va_end(args);
}

TConsole::TConsole(bool debugTarget, const ConsoleSettings& settings, std::FILE* standardOutput,
                   std::FILE* debuggerOutput)
    : settings_(settings),
      standardOutput_(standardOutput),
      debuggerOutput_(debuggerOutput),
      debugTarget_(debugTarget)
{}

void TConsole::OutputV(const char* format, va_list args)
{
    if (format == nullptr)
    {
        return;
    }
    // Before a new-format game is known the text goes out whole, as formatted.
    if (!settings_.newFormat)
    {
        // vfprintf uses up the list it is given, and args is needed again for the buffer below,
        // hence the copy.
        va_list copy;
        va_copy(copy, args);
        std::vfprintf(standardOutput_, format, copy);
        va_end(copy);
    }

    char buffer[kConsoleBufferSize] = {};
    // Cuts to 4095 bytes plus the terminator. The hook, debugger stream and files get this cut
    // text even when the standard output got the whole one.
    std::vsnprintf(buffer, sizeof buffer, format, args);

    if (const ConsoleCaptureHook capture = s_captureHook)
    {
        capture(buffer);
    }
    if (settings_.outputDebugString)
    {
        std::fputs(buffer, debuggerOutput_);
        std::fflush(debuggerOutput_);
    }
    if (debugTarget_ && settings_.debugOutput && !settings_.debugOutputFile.empty())
    {
        AppendToFile(settings_.debugOutputFile, buffer);
    }
    if (!debugTarget_ && !settings_.outputFile.empty())
    {
        AppendToFile(settings_.outputFile, buffer);
    }
    // In the old format the text already went out above; writing here too would print it twice.
    if (settings_.newFormat)
    {
        std::fputs(ReduceLineBreakPairs(buffer).c_str(), standardOutput_);
    }
    std::fflush(standardOutput_);
}

void DebugConsoleSwitch::OutputV(const char* format, va_list args)
{
    if (settings_.debugOutput)
    {
        speaking_.OutputV(format, args);
        return;
    }
    silent_.OutputV(format, args);
}

tagIConsole& GetErrorConsole()
{
    static TConsole console(true, GetConsoleSettings(), stdout, stderr);
    return console;
}

tagIConsole& GetOutputConsole()
{
    static TConsole console(false, GetConsoleSettings(), stdout, stderr);
    return console;
}

tagIConsole& GetDebugConsole()
{
    // Asking for the error console here builds it first, so it also outlives the switch that
    // refers to it.
    static DebugConsoleSwitch console(GetConsoleSettings(), GetErrorConsole());
    return console;
}

std::string ReduceLineBreakPairs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') ||
                                                  (c == '\n' && text[i + 1] == '\r'));
        if (pair)
        {
            out += '\n';
            // Skips the second half of the pair, so it can't start another: LF CR LF gives two
            // LFs.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

namespace
{

DebugConsoleSink s_debugConsoleSink = nullptr;

}  // namespace

void WriteDebugConsole(const char* text)
{
    if (s_debugConsoleSink != nullptr && text != nullptr)
    {
        s_debugConsoleSink(text);
    }
}

void SetDebugConsoleSink(DebugConsoleSink sink)
{
    s_debugConsoleSink = sink;
}

}  // namespace runner
