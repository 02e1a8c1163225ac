#include "Files/Code/StringRef.h"

#include "Platform/MemoryManager.h"

#include <cassert>
#include <climits>
#include <cstring>
#include <new>

namespace runner
{

namespace
{

// A new block holding length bytes of text and a terminator; null when allocation fails.
char* CopyText(const char* text, size_t length)
{
    MemoryManager::PushScope("string copy");
    char* block = static_cast<char*>(RUNNER_ALLOC(length + 1));
    if (block != nullptr)
    {
        std::memcpy(block, text, length);
        block[length] = '\0';
    }
    MemoryManager::PopScope();
    return block;
}

}  // namespace

// ---- Holders ---------------------------------------------------------------------------------

StringRef* StringRef::Create(const char* text)
{
    StringRef* holder = new StringRef;
    holder->refCount = 1;
    if (text != nullptr)
    {
        const size_t length = std::strlen(text);
        holder->text = CopyText(text, length);
        holder->length = holder->text != nullptr ? static_cast<int32_t>(length) : 0;
    }
    return holder;
}

StringRef* StringRef::CreateOfLength(int length)
{
    StringRef* holder = new StringRef;
    holder->refCount = 1;
    if (length < 0)
    {
        length = 0;
    }
    if (length < INT_MAX)
    {
        holder->text = static_cast<char*>(Code_Alloc(length + 1));
    }
    if (holder->text != nullptr)
    {
        holder->text[length] = '\0';
        holder->length = length;
    }
    return holder;
}

void StringRef::Release()
{
    LockStringRefs();
    assert(refCount > 0);
    --refCount;
    if (refCount == 0)
    {
        Code_Free(text);
        text = nullptr;
        length = 0;
        delete this;
    }
    UnlockStringRefs();
}

// ---- Raw text blocks -------------------------------------------------------------------------

void* Code_Alloc(int size)
{
    if (size <= 0)
    {
        return nullptr;
    }
    return RUNNER_ALLOC(static_cast<uint64_t>(size));
}

void* Code_Realloc(void* block, int size)
{
    return RUNNER_REALLOC(block, static_cast<uint64_t>(size < 0 ? 0 : size));
}

void Code_Free(void* block)
{
    RUNNER_FREE(block);
}

// ---- Text routines ---------------------------------------------------------------------------

char* DupString(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    return CopyText(text, std::strlen(text));
}

char* ConcatStrings(const char* a, const char* b)
{
    if (a == nullptr)
    {
        return DupString(b);
    }
    if (b == nullptr)
    {
        return DupString(a);
    }
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    char* block = static_cast<char*>(RUNNER_ALLOC(lengthA + lengthB + 1));
    if (block != nullptr)
    {
        std::memcpy(block, a, lengthA);
        std::memcpy(block + lengthA, b, lengthB + 1);
    }
    return block;
}

int StrNLen(const char* text, int max)
{
    if (text == nullptr || max <= 0)
    {
        return 0;
    }
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(max));
    return nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - text) : max;
}

char* IntToText(int value, char* buffer, int radix)
{
    if (radix < 2 || radix > 36)
    {
        buffer[0] = '\0';
        return buffer;
    }
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const bool negative = radix == 10 && value < 0;
    uint32_t rest = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char reversed[32] = {};
    int count = 0;
    do
    {
        reversed[count++] = kDigits[rest % static_cast<uint32_t>(radix)];
        rest /= static_cast<uint32_t>(radix);
    } while (rest != 0);
    char* out = buffer;
    if (negative)
    {
        *out++ = '-';
    }
    while (count > 0)
    {
        *out++ = reversed[--count];
    }
    *out = '\0';
    return buffer;
}

const char* EmptyString()
{
    static const char kEmpty[] = "";
    return kEmpty;
}

// ---- TextBuffer ------------------------------------------------------------------------------

TextBuffer::~TextBuffer()
{
    Code_Free(data);
    data = nullptr;
    capacity = 0;
    length = 0;
}

bool TextBuffer::Append(const char* text, int count)
{
    if (count < 0 || (count > 0 && text == nullptr))
    {
        return false;
    }
    const int64_t needed = static_cast<int64_t>(length) + count + 1;
    if (needed > INT_MAX)
    {
        return false;
    }
    if (static_cast<int64_t>(capacity) - length < static_cast<int64_t>(count) + 1)
    {
        int64_t grown = capacity == 0 ? needed * 3 / 2 : static_cast<int64_t>(capacity) * 3 / 2;
        if (grown < needed)
        {
            grown = needed * 3 / 2;
        }
        if (grown > INT_MAX)
        {
            grown = INT_MAX;
        }
        char* block = static_cast<char*>(Code_Alloc(static_cast<int>(grown)));
        if (block == nullptr)
        {
            return false;
        }
        if (length > 0)
        {
            std::memcpy(block, data, static_cast<size_t>(length));
        }
        Code_Free(data);
        data = block;
        capacity = static_cast<int32_t>(grown);
    }
    if (count > 0)
    {
        std::memcpy(data + length, text, static_cast<size_t>(count));
    }
    length += count;
    data[length] = '\0';
    return true;
}

bool TextBuffer::Append(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    const size_t count = std::strlen(text);
    if (count > static_cast<size_t>(INT_MAX))
    {
        return false;
    }
    return Append(text, static_cast<int>(count));
}

}  // namespace runner
