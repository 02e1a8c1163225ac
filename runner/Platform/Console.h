// The runner's consoles: every log line of the runner goes through one of them.
//
// Three consoles exist from process start: the error console and the output console (both
// TConsole; the error console is a debug target, the output console is not) and the debug
// console, which stays silent unless "-debugoutput" gives it the error console's behaviour.
// Output is printf-style and cut to 4095 bytes. It goes to the standard output, to the system
// debugger stand-in (the standard error stream) with "-outputdebugstring", and to the files named
// by "-output" (output console) and "-debugoutput" (debug targets).
//
// Output takes no lock: a thread other than the main thread that logs may interleave its lines
// with the main thread's.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

namespace runner
{

// Size of the formatting buffer; a message keeps at most kConsoleBufferSize - 1 bytes.
constexpr size_t kConsoleBufferSize = 4096;

// What the command line and the game header decide about console output.
struct ConsoleSettings
{
    bool newFormat = false;          // the game header's new-format flag: cut, reduced line breaks
    bool outputDebugString = false;  // "-outputdebugstring": also to the debugger stand-in
    bool debugOutput = false;        // "-debugoutput" was given: the debug console speaks
    std::string outputFile;          // "-output": appended to by the output console
    std::string debugOutputFile;     // "-debugoutput": appended to by debug targets
};

// The process's console settings, read by the three consoles on every output.
ConsoleSettings& GetConsoleSettings();

// The console interface.
class tagIConsole
{
public:
    virtual ~tagIConsole() = default;
    // Whether the console is there to take output; every console answers true.
    virtual bool Query() = 0;
    // Writes the formatted text; a null format writes nothing.
    virtual void OutputV(const char* format, va_list args) = 0;

    [[gnu::format(printf, 2, 3)]] void Output(const char* format, ...);
};

class TConsole final : public tagIConsole
{
public:
    // standardOutput and debuggerOutput are the streams behind the standard output and the
    // system debugger; tests hand in files of their own.
    TConsole(bool debugTarget, const ConsoleSettings& settings, std::FILE* standardOutput,
             std::FILE* debuggerOutput);

    bool Query() override { return true; }
    void OutputV(const char* format, va_list args) override;

    bool DebugTarget() const { return debugTarget_; }

private:
    const ConsoleSettings& settings_;
    std::FILE* standardOutput_;
    std::FILE* debuggerOutput_;
    bool debugTarget_;
};

// A console whose output does nothing.
class DummyConsole final : public tagIConsole
{
public:
    bool Query() override { return true; }
    void OutputV(const char*, va_list) override {}
};

// The debug console: a DummyConsole until the settings say "-debugoutput", then it writes as the
// console it was given (the error console).
class DebugConsoleSwitch final : public tagIConsole
{
public:
    DebugConsoleSwitch(const ConsoleSettings& settings, tagIConsole& speaking)
        : settings_(settings), speaking_(speaking)
    {}

    bool Query() override { return true; }
    void OutputV(const char* format, va_list args) override;

private:
    const ConsoleSettings& settings_;
    tagIConsole& speaking_;
    DummyConsole silent_;
};

// The process's consoles, built on first use over stdout and stderr.
tagIConsole& GetErrorConsole();
tagIConsole& GetOutputConsole();
tagIConsole& GetDebugConsole();

// The text with every CR LF and LF CR pair reduced to one LF; single CR and LF characters stay.
std::string ReduceLineBreakPairs(const std::string& text);

// Writes a finished text to the debug console (silent until a sink is set: the runner's start-up
// sets one that writes to GetDebugConsole; tests capture the texts with theirs).
void WriteDebugConsole(const char* text);
using DebugConsoleSink = void (*)(const char* text);
void SetDebugConsoleSink(DebugConsoleSink sink);

}  // namespace runner
