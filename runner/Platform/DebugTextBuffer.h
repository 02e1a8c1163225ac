// The growing text buffer of the debugger link's text writer.
//
// Growth is by half again: a request for r more bytes makes the capacity (the old capacity, or r
// when there is none) * 3 / 2, raised to (length + r) * 3 / 2 when that still does not fit. The
// text moves to a new block of the process heap, not the memory manager, so the writer can be
// used while the manager reports on itself.
#pragma once

#include <cstddef>
#include <string_view>

namespace runner
{

class DebugTextBuffer
{
public:
    DebugTextBuffer() = default;
    ~DebugTextBuffer();

    DebugTextBuffer(const DebugTextBuffer&) = delete;
    DebugTextBuffer& operator=(const DebugTextBuffer&) = delete;

    // Moves the text to a larger block for a request of r more bytes (the growth rule above).
    void Grow(size_t r);
    // Appends the text and keeps it zero-terminated, growing when it does not fit.
    void Append(std::string_view text);

    const char* Text() const { return text_ != nullptr ? text_ : ""; }
    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_; }

private:
    char* text_ = nullptr;
    size_t capacity_ = 0;
    size_t length_ = 0;
};

}  // namespace runner
