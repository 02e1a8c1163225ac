// Result<T>: a value or an error message saying what failed and where.
//
// Used by everything that reads outside input (data-file chunks, images, sounds, INI, saves) and
// by the host drivers. Bad input yields an Error, never an exception or an abort.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace runner
{

struct Error
{
    std::string message;
    size_t offset = static_cast<size_t>(-1);  // byte offset in the input, when one applies

    Error() = default;
    explicit Error(std::string text) : message(std::move(text)) {}
    Error(std::string text, size_t at) : message(std::move(text)), offset(at) {}

    // The message with the offset appended, for logs and dialogs.
    std::string describe() const
    {
        if (offset == static_cast<size_t>(-1))
        {
            return message;
        }
        return message + " (at offset " + std::to_string(offset) + ")";
    }
};

template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value()
    {
        assert(ok());
        return std::get<0>(state_);
    }
    const T& value() const
    {
        assert(ok());
        return std::get<0>(state_);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const
    {
        assert(!ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, Error> state_;
};

// Result of an operation with no value.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const
    {
        assert(failed_);
        return error_;
    }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace runner
