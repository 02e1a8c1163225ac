/*
 * Converts bytes to padded Base64 text and back, in buffers the caller supplies and sizes
 * beforehand with the two length functions. Encoding is all or nothing, while decoding stores what
 * fits and stops at the first character outside the alphabet, be it padding, a line break or the
 * end.
 */
#include "Platform/Base64.h"

#include <cstring>

namespace runner
{

namespace
{

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

uint8_t AlphabetIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return static_cast<uint8_t>(c - 'A');
    }
    if (c >= 'a' && c <= 'z')
    {
        return static_cast<uint8_t>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9')
    {
        return static_cast<uint8_t>(c - '0' + 52);
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return 255;
}

}  // namespace

// Rounds up to whole groups of three and adds the terminating zero: 4 bytes need (4 + 2) / 3 * 4 +
// 1 = 9 characters, no bytes need 1.
size_t Base64EncodedSize(size_t length)
{
    return (length + 2) / 3 * 4 + 1;
}

bool Base64Encode(std::span<const std::byte> data, std::span<char> out)
{
    if (out.size() < Base64EncodedSize(data.size()))
    {
        return false;
    }
    const auto* in = reinterpret_cast<const uint8_t*>(data.data());
    const size_t length = data.size();
    size_t o = 0;
    size_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        const uint32_t group = (static_cast<uint32_t>(in[i]) << 16) |
                               (static_cast<uint32_t>(in[i + 1]) << 8) | in[i + 2];
        out[o++] = kAlphabet[(group >> 18) & 0x3F];
        out[o++] = kAlphabet[(group >> 12) & 0x3F];
        out[o++] = kAlphabet[(group >> 6) & 0x3F];
        out[o++] = kAlphabet[group & 0x3F];
    }
    // One or two bytes are left over. The missing ones count as zero bits, and '=' fills the
    // group: one byte gives two characters and "==", two bytes give three and "=".
    const size_t rest = length - i;
    if (rest > 0)
    {
        uint32_t group = static_cast<uint32_t>(in[i]) << 16;
        if (rest == 2)
        {
            group |= static_cast<uint32_t>(in[i + 1]) << 8;
        }
        out[o++] = kAlphabet[(group >> 18) & 0x3F];
        out[o++] = kAlphabet[(group >> 12) & 0x3F];
        out[o++] = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out[o++] = '=';
    }
    out[o] = 0;
    return true;
}

int Base64DecodedLength(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    const size_t length = std::strlen(text);
    if (length == 0)
    {
        return 0;
    }
    // Every group but the last counts as 3 bytes, and the last adds one per alphabet character
    // after its first. "QUI=" has one group: 0, plus 1 each for 'U' and 'I', makes 2. Earlier
    // groups are not inspected, so a text broken off in the middle decodes to less.
    const size_t groups = (length + 3) / 4;
    int result = static_cast<int>(3 * (groups - 1));
    for (size_t i = groups * 4 - 3; i < length && IsAlphabet(text[i]); ++i)
    {
        ++result;
    }
    return result;
}

size_t Base64Decode(const char* text, std::span<std::byte> out, bool terminate)
{
    if (terminate && out.empty())
    {
        return 0;
    }
    // Holds back one byte for the terminating zero, which the returned count leaves out.
    const size_t limit = terminate ? out.size() - 1 : out.size();
    size_t position = 0;
    auto store = [&](uint8_t value) {
        if (position < limit)
        {
            out[position] = static_cast<std::byte>(value);
        }
        ++position;
    };
    auto convert = [&](const uint8_t(&c)[4], int keep) {
        const uint8_t bytes[3] = {
            static_cast<uint8_t>((c[0] << 2) | ((c[1] >> 4) & 3)),
            static_cast<uint8_t>((c[1] << 4) | ((c[2] >> 2) & 0x0F)),
            static_cast<uint8_t>((c[2] << 6) | c[3]),
        };
        for (int i = 0; i < keep; ++i)
        {
            store(bytes[i]);
        }
    };

    uint8_t group[4] = {};
    int filled = 0;
    for (const char* p = text; p != nullptr && *p != 0 && IsAlphabet(*p); ++p)
    {
        group[filled++] = AlphabetIndex(*p);
        if (filled == 4)
        {
            convert(group, 3);
            filled = 0;
        }
    }
    // An unfinished group of n characters carries n - 1 whole bytes, so missing padding does no
    // harm; a single character yields nothing. Zeroing clears what the previous group left behind.
    if (filled > 0)
    {
        for (int i = filled; i < 4; ++i)
        {
            group[i] = 0;
        }
        convert(group, filled - 1);
    }

    const size_t stored = position < limit ? position : limit;
    if (terminate)
    {
        out[stored] = std::byte{0};
    }
    return stored;
}

}  // namespace runner
