// WebSocket (RFC 6455) for sockets of kinds 6 (ws) and 7 (wss): the URL parser, the frame
// writer and the client behind the abstract WebSocketClient. The server side's frame parser and
// upgrade live with vkSocket and vkServer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

struct WebSocketURL
{
    int32_t scheme = 0;  // 0 ws, 1 wss
    std::string host;
    uint16_t port = 80;
    std::string path = "/";
};

// Parses "ws://host:port/path?query" (scheme and port optional); defaultScheme 1 for wss.
// Nothing for an invalid URL (its error text is "Invalid WebSocket URL '<url>'").
std::optional<WebSocketURL> ParseWebSocketURL(std::string_view text, int32_t defaultScheme);

// Writes one whole frame (FIN, text or binary, masked with a random key when asked) to out,
// growing it; returns the frame's size.
size_t WriteWebSocketFrame(std::vector<uint8_t>& out, std::span<const uint8_t> payload, bool mask,
                           bool text);
// The header size of a frame of n payload bytes: 2, 4 or 10 (plus 4 when masked).
size_t WebSocketHeaderSize(uint64_t n, bool mask);

// The Sec-WebSocket-Accept value of a key: base64 of SHA-1 of the key and the RFC's GUID.
std::string WebSocketAcceptValue(std::string_view key);

// The client side of one WebSocket connection. Opening runs in the background.
class WebSocketClient
{
public:
    virtual ~WebSocketClient() = default;
    // 0 opening, 1 connected, 2 failed.
    virtual int ConnectState() = 0;
    // Waits until connected (1) or failed (2), or up to ms milliseconds (0); negative: no limit.
    virtual int WaitConnected(int ms) = 0;
    // Queues one message; false when not connected or closed.
    virtual bool Send(std::span<const uint8_t> bytes, bool text) = 0;
    // A complete received message, valid until the next Poll; false when there is none.
    virtual bool Poll(std::span<const uint8_t>* message, bool* text) = 0;
    // The server closed the connection.
    virtual bool IsClosed() = 0;
};

// A client for the socket id that starts opening the URL at once (ws over TCP, wss over TLS
// with the certificate and host name verified against the system's store).
std::unique_ptr<WebSocketClient> MakeWebSocketClient(int32_t socketId, const WebSocketURL& url);

}  // namespace runner
