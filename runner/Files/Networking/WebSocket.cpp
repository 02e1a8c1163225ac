// The WebSocket URL parser, the frame writer, and the server side's frame parser and send.
#include "Files/Networking/WebSocket.h"

#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Platform/Console.h"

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

size_t WriteWebSocketFrame(std::vector<uint8_t>& out, std::span<const uint8_t> payload, bool mask,
                           bool text)
{
    const uint64_t n = payload.size();
    const size_t header = WebSocketHeaderSize(n, mask);
    if (out.size() < header + n)
    {
        out.resize(header + n);
    }
    uint8_t* p = out.data();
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

bool vkSocket::ParseWebSocketFrames(std::span<const uint8_t> bytes,
                                    const std::function<void(std::span<const uint8_t>, bool)>& sink)
{
    if (server == nullptr || kind != kSocketWs || protocolState == kProtocolUpgrade)
    {
        sink(bytes, false);
        return true;
    }
    std::vector<uint8_t> data;
    data.swap(frameLeftover.bytes);
    data.insert(data.end(), bytes.begin(), bytes.end());
    // Before its handshake answer has passed, a client sends nothing longer than a control
    // frame: a larger frame is not kept.
    const uint64_t maxSize =
        protocolState == kProtocolHandshake ? 125 : uint64_t(GetNetworkSettings().maxMessageSize);
    size_t at = 0;
    while (at < data.size())
    {
        uint8_t* p = data.data() + at;
        const size_t r = data.size() - at;
        const bool fin = (p[0] & 0x80) != 0;
        const int opcode = p[0] & 0x0f;
        if (opcode > 2 && (opcode < 8 || opcode > 10))
        {
            GetErrorConsole().Output(
                "Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n", id,
                opcode, p[0], int(r));
            return false;
        }
        if (r < 2)
        {
            break;
        }
        const bool masked = (p[1] & 0x80) != 0;
        uint64_t length = p[1] & 0x7f;
        size_t header = 2;
        if (length == 126)
        {
            if (r < 4)
            {
                break;
            }
            length = uint64_t(p[2]) << 8 | p[3];
            header = 4;
        }
        else if (length == 127)
        {
            if (r < 10)
            {
                break;
            }
            length = 0;
            for (int i = 0; i < 8; ++i)
            {
                length = length << 8 | p[2 + i];
            }
            header = 10;
        }
        const bool control = opcode >= 8;
        if ((control && length > 125) || length > maxSize ||
            (!control && opcode == 0 && messageAssembly.size() + length > maxSize))
        {
            GetErrorConsole().Output("Socket(%d): WebSocket frame of %llu bytes refused\n", id,
                                     static_cast<unsigned long long>(length));
            frameLeftover.Free();
            messageAssembly.clear();
            if (protocolState == kProtocolHandshake)
            {
                GetErrorConsole().Output("ERROR: login failed\n");
                dropRequested = true;
            }
            return false;
        }
        if (masked)
        {
            header += 4;
        }
        if (r < header || r - header < length)
        {
            break;
        }
        uint8_t* payload = p + header;
        if (masked)
        {
            const uint8_t* key = p + header - 4;
            for (uint64_t i = 0; i < length; ++i)
            {
                payload[i] ^= key[i % 4];
            }
        }
        const std::span<const uint8_t> body(payload, size_t(length));
        at += header + size_t(length);
        switch (opcode)
        {
            case 0:
            case 1:
            case 2:
            {
                if (opcode != 0)
                {
                    messageText = opcode == 1;
                }
                if (fin && opcode != 0)
                {
                    messageAssembly.clear();
                    sink(body, messageText);
                }
                else
                {
                    if (opcode != 0)
                    {
                        messageAssembly.clear();
                    }
                    messageAssembly.insert(messageAssembly.end(), body.begin(), body.end());
                    if (fin)
                    {
                        const std::vector<uint8_t> whole = std::move(messageAssembly);
                        messageAssembly.clear();
                        sink(whole, messageText);
                    }
                }
                break;
            }
            case 8:
                if (length >= 2)
                {
                    GetErrorConsole().Output("Socket(%d): Connection closed, error code %d.\n", id,
                                             int(body[0]) << 8 | body[1]);
                }
                else
                {
                    GetErrorConsole().Output("Socket(%d): Connection closed, no error.\n", id);
                }
                return false;
            case 9:
            {
                std::vector<uint8_t> pong(2 + body.size());
                pong[0] = 0x8a;
                pong[1] = uint8_t(body.size());
                std::memcpy(pong.data() + 2, body.data(), body.size());
                Send(pong);
                break;
            }
            default:
                break;
        }
        if (dropRequested)
        {
            return false;
        }
    }
    // A frame that is not whole yet: the joined bytes stay as they are when it starts them, so a
    // large frame costs one copy of each read, not of everything before it.
    if (at == 0)
    {
        frameLeftover.bytes.swap(data);
    }
    else if (at < data.size())
    {
        frameLeftover.Assign(std::span(data.data() + at, data.size() - at));
    }
    return true;
}

int vkSocket::SendWebSocket(std::span<const uint8_t> data, bool withHeader, bool text)
{
    if (server == nullptr && webSocket == nullptr)
    {
        return -1;
    }
    std::vector<uint8_t> framed;
    std::span<const uint8_t> message = data;
    if (withHeader)
    {
        framed.resize(data.size() + kPacketHeaderSize);
        WritePacketHeader(framed, uint32_t(data.size()));
        std::memcpy(framed.data() + kPacketHeaderSize, data.data(), data.size());
        message = framed;
    }
    bool ok = false;
    if (server != nullptr)
    {
        const size_t size = WriteWebSocketFrame(sendBuffer, message, false, text);
        ok = Send(std::span(sendBuffer.data(), size)) == int(size);
    }
    else
    {
        ok = webSocket->Send(message, text);
    }
    return ok ? int(data.size()) : -1;
}

}  // namespace runner
