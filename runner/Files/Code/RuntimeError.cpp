// Placeholder error path: formats the message and throws it. The error module replaces this file.
#include "Files/Code/RuntimeError.h"

#include <cstdarg>
#include <cstdio>

namespace runner
{

void ReportRuntimeError(const char* fmt, ...)
{
    char message[kRuntimeErrorMaxLength + 1] = {};
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);
    throw RuntimeErrorException(message);
}

}  // namespace runner
