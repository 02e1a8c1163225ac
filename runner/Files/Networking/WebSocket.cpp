// The WebSocket URL parser and the frame writer.
#include "Files/Networking/WebSocket.h"

#include "Host/Net/Net.h"

#include <cstring>

namespace runner
{

std::optional<WebSocketURL> ParseWebSocketURL(std::string_view text, int32_t defaultScheme)
{
    WebSocketURL url;
    size_t at = 0;
    const size_t sep = text.size() >= 3 ? text.find("://") : std::string_view::npos;
    if (sep != std::string_view::npos)
    {
        const std::string_view scheme = text.substr(0, sep);
        if (scheme == "ws")
        {
            url.scheme = 0;
        }
        else if (scheme == "wss")
        {
            url.scheme = 1;
        }
        else
        {
            return std::nullopt;
        }
        // Stops just past the colon, then skips however many slashes follow.
        at = sep + 1;
        while (at < text.size() && text[at] == '/')
        {
            ++at;
        }
    }
    else
    {
        url.scheme = defaultScheme;
    }
    const size_t hostEnd = std::min(text.find_first_of(":/", at), text.size());
    if (hostEnd == at)
    {
        return std::nullopt;
    }
    url.host.assign(text.data() + at, hostEnd - at);
    at = hostEnd;
    url.port = url.scheme == 1 ? 443 : 80;
    if (at < text.size() && text[at] == ':')
    {
        ++at;
        uint32_t port = 0;
        size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        {
            port = port * 10 + uint32_t(text[at] - '0');
            ++at;
            // Checked after each digit, so port cannot overflow: "00080" is 80, and a sixth digit
            // is refused.
            if (++digits > 5 || port > 65535)
            {
                return std::nullopt;
            }
        }
        if (digits == 0)
        {
            return std::nullopt;
        }
        url.port = uint16_t(port);
    }
    if (at == text.size())
    {
        url.path = "/";
    }
    else if (text[at] != '/')
    {
        return std::nullopt;
    }
    else
    {
        url.path.assign(text.data() + at, text.size() - at);
    }
    return url;
}

size_t WebSocketHeaderSize(uint64_t n, bool mask)
{
    const size_t size = n <= 125 ? 2 : (n < 65536 ? 4 : 10);
    return size + (mask ? 4 : 0);
}

// The payload size sets the header's shape: 300 bytes give 126 in the second byte, then 1 and 44,
// high byte first; with a mask the header is 8 bytes and the frame 308.
size_t WriteWebSocketFrame(std::vector<uint8_t>& out, std::span<const uint8_t> payload, bool mask,
                           bool text)
{
    const uint64_t n = payload.size();
    const size_t header = WebSocketHeaderSize(n, mask);
    // out may be longer than the frame and keep old bytes at its end, so the caller has to go by
    // the returned size.
    if (out.size() < header + n)
    {
        out.resize(header + n);
    }
    uint8_t* p = out.data();
    // The top bit marks the frame as the last of its message; 1 is text, 2 binary.
    p[0] = text ? 0x81 : 0x82;
    const uint8_t maskBit = mask ? 0x80 : 0;
    size_t at = 2;
    if (n <= 125)
    {
        p[1] = uint8_t(n) | maskBit;
    }
    else if (n < 65536)
    {
        p[1] = 126 | maskBit;
        p[2] = uint8_t(n >> 8);
        p[3] = uint8_t(n);
        at = 4;
    }
    else
    {
        p[1] = 127 | maskBit;
        for (int i = 0; i < 8; ++i)
        {
            p[2 + i] = uint8_t(n >> (56 - 8 * i));
        }
        at = 10;
    }
    uint8_t key[4] = {};
    if (mask)
    {
        // A fresh key for each masked frame; the receiver undoes the mask by applying the same
        // XOR.
        host::netRandomBytes(key);
        std::memcpy(p + at, key, 4);
        at += 4;
    }
    for (size_t i = 0; i < n; ++i)
    {
        p[at + i] = mask ? uint8_t(payload[i] ^ key[i % 4]) : payload[i];
    }
    return header + size_t(n);
}

}  // namespace runner
