// vkSocket: the one socket object of the networking layer. It wraps up to two OS sockets (IPv4)
// and keeps what the layers above need per connection: buffers, connect and handshake state,
// the peer's address, the WebSocket parts and the server that accepted it.
//
// The socket operations (vkSocketM.cpp) talk to Host/Net; the receive paths and the framed sends
// (vkSocket.cpp) cut bytes into packets (NetworkPacket.h) and hand them to the owning server or
// post them as networking data events. Every log line goes to the error console, and
// "Socket(%d)" in a line is the socket's id.
//
// Thread: main thread (or the debugger link's), always under "SocketMutex" (SocketSlots.h).
#pragma once

#include "Files/Networking/NetworkPacket.h"
#include "Files/Networking/ReliableUDP.h"
#include "Host/Net/Net.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class vkSocket;
class WebSocketClient;
struct WebSocketURL;

// The server that accepted a socket, as the socket sees it: what a client reads is handed to it
// (vkServer is the one).
class SocketServer
{
public:
    // What the server does with one received packet of a client.
    virtual void ProcessData(vkSocket* client, std::span<const uint8_t> data,
                             int32_t messageType) = 0;
    // The part of a read that follows a client's passed handshake answer, to be cut into
    // packets; nothing while the answer is incomplete or failed.
    virtual std::span<const uint8_t> TakeHandshakeAnswer(vkSocket* client,
                                                         std::span<const uint8_t> run) = 0;

protected:
    ~SocketServer() = default;
};

// Socket kinds.
constexpr int32_t kSocketTcp = 0;
constexpr int32_t kSocketUdp = 1;
constexpr int32_t kSocketBluetooth = 2;
constexpr int32_t kSocketWs = 6;
constexpr int32_t kSocketWss = 7;

// Kinds read as streams and as datagrams (3 to 5 are accepted without a meaning of their own).
bool SocketKindIsStream(int32_t kind);
bool SocketKindIsDatagram(int32_t kind);

// Protocol states of a server's client.
constexpr int32_t kProtocolNone = 0;
constexpr int32_t kProtocolHandshake = 1;
constexpr int32_t kProtocolConnected = 2;
constexpr int32_t kProtocolClosed = 3;
constexpr int32_t kProtocolUpgrade = 4;

// The most datagrams one poll reads from a socket: a peer that sends faster than the game
// steps cannot hold a step; the rest wait for the next poll.
constexpr int kDatagramsPerPoll = 1024;

// Receive buffer sizes: sockets of the built-ins and accepted clients.
constexpr int32_t kSocketReceiveSize = 65536;
constexpr int32_t kClientReceiveSize = 4096;

class vkSocket
{
public:
    // An unconnected socket of the kind; time-outs 120 and 120 ms.
    explicit vkSocket(int32_t kind);
    // A socket that accept returned; withBuffer gives it a 4096-byte receive buffer.
    vkSocket(host::NetHandle handle, int32_t kind, bool withBuffer);
    ~vkSocket();
    vkSocket(const vkSocket&) = delete;
    vkSocket& operator=(const vkSocket&) = delete;

    int Init() { return 0; }
    void AllocReceiveBuffer(int32_t size) { receive.assign(size_t(size), 0); }
    void FreeBuffers();

    // ---- Socket operations ----
    void Create();
    // Makes and configures a server's listening socket: 0 or the failing call's result.
    int Open();
    // bind to address:port, retried once with SO_REUSEADDR.
    int Bind(uint32_t address, uint16_t port);
    int Listen(int backlog);
    host::NetHandle Accept();
    // 0 connected or pending, else negative.
    int Connect(const char* host, int32_t port);
    // 0 not yet, 1 connected, -1 failed.
    int CheckConnected();
    int BytesAvailable();
    int Recv(std::span<uint8_t> into, int flags);
    // The sender's dotted address and port are stored in *fromText and *fromPort.
    int RecvFrom(std::span<uint8_t> into, int flags, std::string* fromText, int32_t* fromPort);
    // The bytes sent, or -1. A server's client does not block: what its peer does not take at
    // once waits in the output queue (kept in order, sent by the server's polls), and the
    // result is the whole length; a send that would take the queue past the largest message is
    // refused whole.
    int Send(std::span<const uint8_t> bytes);
    // Sends what waits in the output queue as far as the peer takes it; false on a send error.
    bool FlushOutput();
    bool HasPendingOutput() const { return outputAt < output.size(); }
    // 0 all sent, -3 fewer sent, -2 send error, -1 unresolvable host.
    int SendTo(const char* host, int32_t port, std::span<const uint8_t> bytes);
    int SendBroadcast(int32_t port, std::span<const uint8_t> bytes);
    int SetTimeouts(int32_t readMs, int32_t writeMs);
    int SetLingerZero();
    // Stores the peer's dotted address and its port (in otherPort); returns the port.
    int32_t ReadPeerAddress();
    void Close();

    // ---- Framing and receive paths ----
    // Header and payload on a stream: n + 12 or -1.
    int SendPacket(std::span<const uint8_t> payload);
    // One datagram, led by the header when asked: its length or SendTo's negative result.
    int SendToPacket(const char* host, int32_t port, std::span<const uint8_t> payload,
                     bool withHeader);
    // Reads what a stream socket has waiting and hands on every packet; false: nothing read, or
    // a length the cutting rule cannot use closed the connection.
    bool ReceiveStream(SocketServer* server);
    // Reads the waiting datagrams (at most kDatagramsPerPoll) and hands each on; empty ones are
    // read and dropped. A socket in reliable mode acknowledges through send.
    void ReceiveDatagrams(ReliableSend send);
    // One packet as a networking data event; messageType 0 for none (1 binary, 2 text).
    void PostDataEvent(std::span<const uint8_t> packet, int32_t messageType);
    // Hands one packet to the owning server or posts it.
    void HandOn(std::span<const uint8_t> packet, int32_t messageType);

    // ---- WebSocket ----
    // Joins the frame leftover with bytes and hands each complete message of a server-side
    // WebSocket client to sink (text or binary); a socket that is not one hands all bytes on as
    // one message. False when a close, an unknown opcode or a bad length ended the parse.
    bool ParseWebSocketFrames(std::span<const uint8_t> bytes,
                              const std::function<void(std::span<const uint8_t>, bool)>& sink);
    // One message (led by the packet header when asked): n on success, -1 on failure.
    int SendWebSocket(std::span<const uint8_t> data, bool withHeader, bool text);
    void StartWebSocketClient();

    // ---- Connecting and the handshake ----
    // 2 when exactly size bytes were read, 1 when they are not there yet, 0 otherwise.
    int ReadExact(std::span<uint8_t> into);
    // Advances an asynchronous connect, a WebSocket open and an asynchronous handshake.
    void PollConnect();

    host::NetHandle handle = host::kNoNetHandle;
    host::NetHandle broadcastHandle = host::kNoNetHandle;
    int32_t kind = kSocketTcp;
    int32_t transferFlags = 0;
    host::NetAddress acceptedAddress{};
    int32_t protocolState = kProtocolNone;
    bool debugger = false;
    bool asyncConnectPending = false;
    bool webSocketConnectPending = false;
    bool handshakeWanted = false;
    bool asyncHandshakePending = false;
    bool reliableUdp = false;
    // A server's client whose handshake or upgrade failed: its server frees it after the read
    // that found the failure, and nothing more of that read is handed on.
    bool dropRequested = false;
    int32_t handshakeState = 0;
    int64_t handshakeStepStart = 0;
    int64_t connectStart = 0;
    int32_t debuggerBuffer = -1;
    std::vector<uint8_t> receive;
    std::vector<uint8_t> sendBuffer;
    std::vector<uint8_t> eventCopy;
    SocketByteBuffer packetLeftover;
    SocketByteBuffer frameLeftover;
    // A WebSocket client's upgrade request as far as it has arrived: a request split over
    // several reads is answered once its blank line is here.
    std::string upgradeRequest;
    int32_t id = -1;
    std::string addressText;
    int32_t port = 0;
    int32_t otherPort = 0;
    int32_t readTimeout = 120;
    int32_t writeTimeout = 120;
    std::unique_ptr<WebSocketURL> url;
    std::unique_ptr<WebSocketClient> webSocket;
    SocketServer* server = nullptr;
    std::vector<uint8_t> messageAssembly;
    bool messageText = false;
    // A server's client: bytes sent but not yet taken by the peer, from outputAt on.
    std::vector<uint8_t> output;
    size_t outputAt = 0;
};

// Nothing to do on POSIX; kept as the one place the layer starts.
int vkSocket_Startup();
// "localhost", a dotted text or the first IPv4 address of a name lookup.
std::optional<uint32_t> vkSocket_Resolve(const char* host);
// The resolved address as "%d.%d.%d.%d"; nothing when it does not resolve.
std::optional<std::string> vkSocket_ResolveToString(const char* host);
// Logs the text of the last socket error (codes without a text log nothing).
void vkSocket_LogLastError();
// The text vkSocket_LogLastError logs for an error; null for none.
const char* vkSocket_ErrorText(host::NetError error);

// The connect time-out (ms), the asynchronous-connect setting and the largest packet, frame or
// message accepted from a peer (64 MiB unless changed). A length over it is refused as soon as
// the header that states it has arrived: the stream is closed, the datagram or message dropped.
// It also bounds what waits to be sent to an accepted client that does not read. Guarded by
// "SocketMutex".
struct NetworkSettings
{
    int32_t connectTimeoutMs = 50000;
    bool asyncConnect = false;
    int64_t maxMessageSize = int64_t(64) << 20;
    bool networkDebug = false;  // "-networkdebug": traffic dumps
};
NetworkSettings& GetNetworkSettings();

}  // namespace runner
