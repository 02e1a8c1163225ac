#include "Files/Code/RuntimeError.h"

#include "Platform/Console.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace runner
{

bool g_errorSuppressed = false;
StackTraceFrame* g_stackTraceHead = nullptr;

namespace
{

// The 1024-byte message buffer of the error routines: printf rules, cut to 1023 characters.
struct Message
{
    char text[kRuntimeErrorMaxLength + 1] = {};

    void Format(const char* fmt, va_list args) { std::vsnprintf(text, sizeof(text), fmt, args); }
};

const char* NameOrNull(const char* name)
{
    return name != nullptr ? name : "(null)";
}

}  // namespace

// ---- Stack-trace chain -----------------------------------------------------------------------

void PopStackTraceFrame(StackTraceFrame* frame)
{
    g_stackTraceHead = frame->previous;
}

void RestoreCurrentSelf(VKObjectBase* saved)
{
    g_currentSelf = saved;
}

std::vector<std::string> GetStackTraceTexts()
{
    std::vector<std::string> texts;
    for (const StackTraceFrame* frame = g_stackTraceHead; frame != nullptr; frame = frame->previous)
    {
        const char* name = NameOrNull(frame->functionName);
        if (frame->line < 0)
        {
            texts.emplace_back(name);
            continue;
        }
        const int length = std::snprintf(nullptr, 0, "%s (line %d)", name, frame->line);
        std::string text(static_cast<size_t>(length), '\0');
        std::snprintf(text.data(), text.size() + 1, "%s (line %d)", name, frame->line);
        texts.push_back(std::move(text));
    }
    return texts;
}

// ---- The script exception --------------------------------------------------------------------

VKKFLException::VKKFLException(std::string message, std::string longMessage, std::string script,
                               int line, std::vector<std::string> stacktrace, const RValue& value)
    : runnerError_(true),
      message_(std::move(message)),
      longMessage_(std::move(longMessage)),
      script_(std::move(script)),
      line_(line),
      stacktrace_(std::move(stacktrace))
{
    InitValueCopy(&value_, &value);
}

VKKFLException::VKKFLException(const RValue& thrown)
{
    InitValueCopy(&value_, &thrown);
}

VKKFLException::VKKFLException(const VKKFLException& other)
    : std::exception(other),
      runnerError_(other.runnerError_),
      message_(other.message_),
      longMessage_(other.longMessage_),
      script_(other.script_),
      line_(other.line_),
      stacktrace_(other.stacktrace_)
{
    InitValueCopy(&value_, &other.value_);
}

VKKFLException& VKKFLException::operator=(const VKKFLException& other)
{
    if (this != &other)
    {
        AssignValue(&value_, &other.value_);
        runnerError_ = other.runnerError_;
        message_ = other.message_;
        longMessage_ = other.longMessage_;
        script_ = other.script_;
        line_ = other.line_;
        stacktrace_ = other.stacktrace_;
    }
    return *this;
}

VKKFLException::~VKKFLException()
{
    FreeValue(&value_);
}

// ---- Error routines --------------------------------------------------------------------------

void ReportRuntimeError(const char* fmt, ...)
{
    if (g_errorSuppressed)
    {
        g_errorPending = true;
        return;
    }
    Message message;
    va_list args;
    va_start(args, fmt);
    message.Format(fmt, args);
    va_end(args);
    if (g_errorSuppressed)
    {
        g_errorPending = true;
        return;
    }
    ReportScriptError(message.text, true, false);
}

void RaiseErrorText(const char* text)
{
    ReportRuntimeError("%s", text != nullptr ? text : "");
}

bool IsScriptExceptionPending()
{
    return false;
}

void DebugPrintf(const char* fmt, ...)
{
    Message message;
    va_list args;
    va_start(args, fmt);
    message.Format(fmt, args);
    va_end(args);
    WriteDebugConsole(message.text);
}

}  // namespace runner
