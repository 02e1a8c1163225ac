// Runtime errors of script-facing code. ReportRuntimeError formats a printf-style message of at
// most 1023 characters and raises it. In this form it always throws RuntimeErrorException, so
// callers never see it return; the runtime's error module replaces it with the script exception,
// the call-frame chain and error suppression (after which callers return their fallback result).
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace runner
{

// Longest message ReportRuntimeError keeps, without the terminator.
constexpr int kRuntimeErrorMaxLength = 1023;

// The exception raised by ReportRuntimeError; carries the formatted message.
class RuntimeErrorException : public std::exception
{
public:
    explicit RuntimeErrorException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

[[gnu::format(printf, 1, 2)]] void ReportRuntimeError(const char* fmt, ...);

}  // namespace runner
