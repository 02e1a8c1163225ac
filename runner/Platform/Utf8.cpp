/*
 * Decodes, encodes and converts text one code point at a time, with path, environment and
 * line-break helpers built on top. The routines for zero-terminated text read through
 * UTF8_GetChar, which goes by the lead byte alone. It steps over a terminator it is called on, so
 * its callers here test for the zero byte first. UTF8_ToUTF16 has a stricter decoder of its own,
 * because its input is a counted view that may end anywhere and malformed bytes must become
 * U+FFFD. UTF8_PutChar is the shared encoder.
 */
#include "Platform/Utf8.h"

#include <cstdlib>
#include <cstring>

namespace runner
{

namespace
{

constexpr uint32_t kReplacement = 0xFFFD;

// Length of the sequence that a lead byte starts, by the lead byte alone.
int LeadLength(uint8_t lead)
{
    if (lead < 0x80)
    {
        return 1;
    }
    // Tested before bit 0x20, because 0xF0 to 0xF7 have that bit set too and would otherwise count
    // as three bytes.
    if ((lead & 0xF8) == 0xF0)
    {
        return 4;
    }
    // 0xE2 has the bit and gives 3, 0xC3 lacks it and gives 2. A stray continuation byte goes the
    // same way (0x80 gives 2, 0xA9 gives 3), so it takes following bytes along.
    return (lead & 0x20) != 0 ? 3 : 2;
}

uint32_t FoldAsciiUpper(uint32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Code points
// ------------------------------------------------------------------------------------------------

uint32_t UTF8_GetChar(const char** cursor)
{
    const auto* p = reinterpret_cast<const uint8_t*>(*cursor);
    const uint8_t lead = p[0];
    const int length = LeadLength(lead);
    if (length == 1)
    {
        *cursor += 1;
        return lead;
    }
    // The lead keeps 3, 4 or 5 payload bits and each continuation byte adds 6. For E2 82 AC the
    // value goes 0x2, then 0x82, then 0x20AC.
    uint32_t codePoint = length == 4   ? (lead & 0x07u)
                         : length == 3 ? (lead & 0x0Fu)
                                       : (lead & 0x1Fu);
    int used = 1;
    // A terminator inside the sequence ends it there, so the cursor never passes the terminator.
    while (used < length && p[used] != 0)
    {
        codePoint = (codePoint << 6) | (p[used] & 0x3Fu);
        ++used;
    }
    *cursor += used;
    return codePoint;
}

uint32_t UTF8_GetChar(char** cursor)
{
    // A const copy is needed because char** does not convert to const char**. Passing &p picks the
    // other overload, so this one does not call itself.
    const char* p = *cursor;
    const uint32_t codePoint = UTF8_GetChar(&p);
    *cursor += p - *cursor;
    return codePoint;
}

// The caller provides up to 4 writable bytes; room is not checked. Surrogates are encoded like
// other values, so UTF16_ToUTF8 has to replace unpaired ones before it calls this.
void UTF8_PutChar(char** cursor, uint32_t codePoint)
{
    auto* out = reinterpret_cast<uint8_t*>(*cursor);
    if (codePoint < 0x80)
    {
        out[0] = static_cast<uint8_t>(codePoint);
        *cursor += 1;
    }
    else if (codePoint < 0x800)
    {
        out[0] = static_cast<uint8_t>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        *cursor += 2;
    }
    else if (codePoint < 0x10000)
    {
        out[0] = static_cast<uint8_t>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        *cursor += 3;
    }
    else
    {
        out[0] = static_cast<uint8_t>(0xF0 | ((codePoint >> 18) & 0x07));
        out[1] = static_cast<uint8_t>(0x80 | ((codePoint >> 12) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
        out[3] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        *cursor += 4;
    }
}

// ------------------------------------------------------------------------------------------------
// Measuring, comparing, searching
// ------------------------------------------------------------------------------------------------

int UTF8_Length(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    int count = 0;
    while (*text != 0)
    {
        UTF8_GetChar(&text);
        ++count;
    }
    return count;
}

int UTF8_CompareN(const char* a, const char* b, int n)
{
    if (a == nullptr || b == nullptr)
    {
        return 0;
    }
    for (; n > 0; --n)
    {
        // Zero stands for an ended text, so the shorter text sorts first: "ab" against "abc" with
        // n = 3 gives 0 - 99 = -99.
        const uint32_t ca = *a != 0 ? UTF8_GetChar(&a) : 0;
        const uint32_t cb = *b != 0 ? UTF8_GetChar(&b) : 0;
        if (ca != cb)
        {
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
        if (ca == 0)
        {
            return 0;
        }
    }
    return 0;
}

int UTF8_CompareNoCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
    {
        return 0;
    }
    for (;;)
    {
        const uint32_t ca = *a != 0 ? UTF8_GetChar(&a) : 0;
        const uint32_t cb = *b != 0 ? UTF8_GetChar(&b) : 0;
        // A mismatch is judged on the folded values but reported with the stored ones: "a" against
        // "B" gives 97 - 66 = 31.
        if (ca == 0 || cb == 0 || FoldAsciiUpper(ca) != FoldAsciiUpper(cb))
        {
            return ca == cb ? 0 : static_cast<int>(ca) - static_cast<int>(cb);
        }
    }
}

const char* UTF8_FindLastOfEither(const char* text, uint32_t c1, uint32_t c2)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    // Walking forwards finds the same code point as a backward scan, without having to guess
    // where a sequence starts when stepping back over unvalidated bytes.
    const char* found = nullptr;
    while (*text != 0)
    {
        const char* start = text;
        const uint32_t c = UTF8_GetChar(&text);
        if (c == c1 || c == c2)
        {
            found = start;
        }
    }
    return found;
}

// ------------------------------------------------------------------------------------------------
// UTF-16
// ------------------------------------------------------------------------------------------------

std::u16string UTF8_ToUTF16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<uint8_t>(text[i]);
        // Bytes in none of the lead ranges below (0x80 to 0xC1, 0xF5 to 0xFF) keep this value and
        // length 1, so such a byte gives one U+FFFD.
        uint32_t codePoint = kReplacement;
        size_t length = 1;
        uint32_t minimum = 0;
        if (lead < 0x80)
        {
            codePoint = lead;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        }
        if (length > 1)
        {
            size_t used = 1;
            // Stops at the first byte that is not a continuation and leaves it for the next round:
            // E2 82 41 gives one U+FFFD and then 'A'.
            while (used < length && i + used < text.size() &&
                   (static_cast<uint8_t>(text[i + used]) & 0xC0) == 0x80)
            {
                codePoint = (codePoint << 6) | (static_cast<uint8_t>(text[i + used]) & 0x3F);
                ++used;
            }
            // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, below 0x800. The last
            // two tests catch what the lead ranges let through, such as F4 90 80 80 (0x110000) and
            // ED A0 80 (0xD800).
            const bool bad = used < length || codePoint < minimum || codePoint > 0x10FFFF ||
                             (codePoint >= 0xD800 && codePoint <= 0xDFFF);
            if (bad)
            {
                codePoint = kReplacement;
            }
            length = used;
        }
        if (codePoint >= 0x10000)
        {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            codePoint -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(codePoint));
        }
        i += length;
    }
    return out;
}

std::string UTF16_ToUTF8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t codePoint = text[i];
        // The length test comes before text[i + 1] is read, so a high surrogate at the end falls
        // to the next branch and becomes U+FFFD.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        {
            codePoint = kReplacement;
        }
        char bytes[4] = {};
        char* cursor = bytes;
        UTF8_PutChar(&cursor, codePoint);
        out.append(bytes, static_cast<size_t>(cursor - bytes));
    }
    return out;
}

ManagedText WideToNarrowBytes(std::u16string_view wide)
{
    ManagedText block{static_cast<char*>(RUNNER_ALLOC_CLEAR(wide.size() + 1))};
    if (block)
    {
        for (size_t i = 0; i < wide.size(); ++i)
        {
            // The low byte alone is kept, so U+0141 becomes 0x41. The loop leaves the last byte of
            // the cleared block untouched as the terminator.
            block[i] = static_cast<char>(wide[i] & 0xFF);
        }
    }
    return block;
}

// ------------------------------------------------------------------------------------------------
// Environment and paths
// ------------------------------------------------------------------------------------------------

ManagedText GetEnvUTF8(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // The environment already holds bytes on this platform; no round trip through UTF-16.
    const char* value = std::getenv(name);
    if (value == nullptr)
    {
        return nullptr;
    }
    return CopyToManagedText(value);
}

ManagedText ExtractDirectory(const char* path, bool keepSeparator)
{
    const char* separator = UTF8_FindLastOfEither(path, '\\', '/');
    if (separator == nullptr)
    {
        return CopyToManagedText({});
    }
    // A byte offset, not a code-point count: "a/b.txt" has its separator at 1, giving "a/" when it
    // is kept and "a" otherwise.
    const size_t length = static_cast<size_t>(separator - path) + (keepSeparator ? 1 : 0);
    return CopyToManagedText(std::string_view{path, length});
}

// ------------------------------------------------------------------------------------------------
// Legacy line breaks
// ------------------------------------------------------------------------------------------------

int ConvertHashToNewline(char* text, bool newFormat)
{
    if (text == nullptr)
    {
        return 0;
    }
    if (newFormat)
    {
        return UTF8_Length(text);
    }
    // The rewrite never writes more bytes than it has read: a code point re-encodes in at most
    // the bytes it was decoded from, so it can run in place.
    const char* in = text;
    // For a\#b#c the output is a#b, a line feed and c, with a count of 5: the backslash was
    // counted when it was copied, so the '#' replacing it adds nothing.
    char* out = text;
    uint32_t previous = 0;
    int count = 0;
    while (*in != 0)
    {
        const uint32_t c = UTF8_GetChar(&in);
        if (c == '#' && previous == '\\')
        {
            // The backslash was written as one byte; the '#' takes its place.
            out[-1] = '#';
        }
        else if (c == '#')
        {
            *out++ = '\n';
            ++count;
        }
        else
        {
            UTF8_PutChar(&out, c);
            ++count;
        }
        // After a pair this is '#', not the backslash, so in \## the second '#' becomes a line
        // feed.
        previous = c;
    }
    *out = 0;
    return count;
}

}  // namespace runner
