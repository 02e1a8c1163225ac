/*
 * Appends text to one zero-terminated heap block: Append asks Grow for the text plus its
 * terminator, so length_ stays below capacity_ once anything was appended.
 */
#include "Platform/DebugTextBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace runner
{

DebugTextBuffer::~DebugTextBuffer()
{
    std::free(text_);
}

void DebugTextBuffer::Grow(size_t r)
{
    size_t capacity = (capacity_ != 0 ? capacity_ : r) * 3 / 2;
    // With 16 bytes holding 10 characters, 20 more ask for r = 21: 24 is below 31, so the capacity
    // becomes 46.
    if (capacity < length_ + r)
    {
        capacity = (length_ + r) * 3 / 2;
    }
    auto* text = static_cast<char*>(std::calloc(capacity, 1));
    if (text == nullptr)
    {
        throw std::bad_alloc{};
    }
    if (text_ != nullptr)
    {
        std::memcpy(text, text_, capacity_);
    }
    std::free(text_);
    text_ = text;
    capacity_ = capacity;
}

void DebugTextBuffer::Append(std::string_view text)
{
    if (length_ + text.size() + 1 > capacity_)
    {
        Grow(text.size() + 1);
    }
    if (!text.empty())
    {
        std::memcpy(text_ + length_, text.data(), text.size());
    }
    length_ += text.size();
    text_[length_] = 0;
}

}  // namespace runner
