// Host/Net: IPv4 TCP and UDP sockets for the runtime's networking layer (POSIX sockets).
//
// Calls return what the socket calls return (a negative result on failure) and leave the cause
// in netLastError(), in the runtime's own terms, so the layer above can log its error texts.
// Sends never raise SIGPIPE. Connects started in non-blocking mode report NetError::InProgress
// as pending. Readiness waits go through poll(), so descriptor numbers have no upper limit.
//
// Addresses are IPv4 in host byte order; ports are in host byte order.
//
// Thread: any; one socket is not used by two threads at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace runner::host
{

using NetHandle = int;
constexpr NetHandle kNoNetHandle = -1;

// Why the last call on this thread failed.
enum class NetError
{
    None,
    Interrupted,
    BadHandle,
    Access,
    Fault,
    Invalid,
    TooManyFiles,
    WouldBlock,
    InProgress,
    Already,
    NotSocket,
    NoDestination,
    WrongProtocolType,
    ProtocolUnsupported,
    OperationUnsupported,
    TimedOut,
    Refused,
    Other,
};
NetError netLastError();
// The raw code behind the last error (errno), for log lines that show a number.
int netLastErrorCode();

struct NetAddress
{
    uint32_t ip = 0;  // host order
    uint16_t port = 0;
};

// "%d.%d.%d.%d" of an address.
std::string netDotted(uint32_t ip);
// A dotted IPv4 text; nothing when it is not one (inet_addr's rule).
std::optional<uint32_t> netParseDotted(const char* text);
// The first IPv4 address the system's name lookup gives; nothing when the lookup fails.
std::optional<uint32_t> netLookup(const char* host);

// A TCP (datagram false) or UDP socket; kNoNetHandle on failure.
NetHandle netSocket(bool datagram);
void netClose(NetHandle handle);

int netSetNoDelay(NetHandle handle, bool on);
// SO_LINGER: on with that many seconds (0 resets the connection on close), or off.
int netSetLinger(NetHandle handle, bool on, int seconds);
int netSetNonBlocking(NetHandle handle, bool on);
int netSetReceiveTimeout(NetHandle handle, int milliseconds);
int netSetSendTimeout(NetHandle handle, int milliseconds);
int netSetReuseAddress(NetHandle handle, bool on);
int netSetBroadcast(NetHandle handle, bool on);

int netBind(NetHandle handle, NetAddress address);
int netListen(NetHandle handle, int backlog);
// The accepted socket and the peer's address; kNoNetHandle on failure.
NetHandle netAccept(NetHandle handle, NetAddress* peer);
// 0 when connected at once, -1 otherwise (NetError::InProgress: still connecting).
int netConnect(NetHandle handle, NetAddress address);
// The socket's pending error (SO_ERROR) as raw code; 0 when there is none.
int netPendingError(NetHandle handle);
// The local port a socket is bound to; 0 when it has none.
uint16_t netLocalPort(NetHandle handle);
// The peer of a connected socket.
std::optional<NetAddress> netPeer(NetHandle handle);

// Bytes waiting to be read (FIONREAD); negative on failure. On a datagram socket: the size of
// the next datagram, 0 for an empty one as for none.
int netBytesAvailable(NetHandle handle);
// A receive flag: the call does not wait, whatever the socket's mode (NetError::WouldBlock when
// nothing is there).
extern const int kNetNoWait;
int netRecv(NetHandle handle, std::span<uint8_t> into, int flags);
int netRecvFrom(NetHandle handle, std::span<uint8_t> into, int flags, NetAddress* from);
int netSend(NetHandle handle, std::span<const uint8_t> bytes, int flags);
int netSendTo(NetHandle handle, std::span<const uint8_t> bytes, int flags, NetAddress to);

// Fills the bytes from the kernel's random source (getrandom).
void netRandomBytes(std::span<uint8_t> out);

// One entry of a readiness wait.
struct NetPollEntry
{
    NetHandle handle = kNoNetHandle;
    bool wantRead = false;
    bool wantWrite = false;
    bool readable = false;  // out: readable, hung up or in error
    bool writable = false;  // out
};
// Waits up to timeoutMs (0: a look, negative: no limit); the number of ready entries, or -1.
int netPoll(std::span<NetPollEntry> entries, int timeoutMs);

// A byte stream to a host over TCP, or TLS on top of it. TLS verifies the server's certificate
// against the system's store (SSL_CERT_FILE / SSL_CERT_DIR name another) and the host name (or
// IP address) it was opened with, and sends the name for SNI. Used by the WebSocket client,
// which may reach IPv6 hosts too.
//
// Once open the socket never blocks a read: bytes that do not yet make a whole TLS record are
// kept by the stream and the read returns what it has (0 for nothing). A write waits for room
// until every byte has gone.
//
// Thread: one thread reads and writes; wake() and close() may come from any other.
class NetStream
{
public:
    virtual ~NetStream() = default;
    // Bytes read (> 0), 0 when none came within timeoutMs or wake() was called, -1 when closed
    // or failed. Bytes that TLS takes for itself (a session ticket, part of a record) do not end
    // the wait.
    virtual int read(std::span<uint8_t> into, int timeoutMs) = 0;
    // False when not every byte could be written.
    virtual bool write(std::span<const uint8_t> bytes) = 0;
    // Ends the wait of a read under way (it returns 0).
    virtual void wake() = 0;
    // Ends the connection; a read or write under way returns -1 or false.
    virtual void close() = 0;
};
// Connects within timeoutMs; on failure *error says why. A connect under way gives up soon
// after *cancel becomes true.
std::unique_ptr<NetStream> netOpenStream(const std::string& host, uint16_t port, bool tls,
                                         int timeoutMs, std::string* error,
                                         const std::atomic<bool>* cancel = nullptr);

}  // namespace runner::host
