// The socket operations of vkSocket over Host/Net: making and configuring OS sockets, binding
// with a retry, listening, accepting, connecting with a time-out or asynchronously, sends and
// receives, broadcast, name resolution and the error texts.
#include "Files/Networking/WebSocket.h"
#include "Files/Networking/vkSocket.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <cstring>

namespace runner
{

using namespace host;

namespace
{

tagIConsole& Log()
{
    return GetErrorConsole();
}

}  // namespace

// A kind that is in neither this list nor the datagram list makes both tests false, so
// !SocketKindIsStream does not mean datagram.
bool SocketKindIsStream(int32_t kind)
{
    return kind == 0 || kind == 3 || kind == kSocketWs || kind == kSocketWss;
}

bool SocketKindIsDatagram(int32_t kind)
{
    return kind == kSocketUdp || kind == 4 || kind == 5;
}

NetworkSettings& GetNetworkSettings()
{
    // Built on the first call and shared from then on. The reference is mutable, so a change made
    // by one caller is seen by every later reader.
    static NetworkSettings settings;
    return settings;
}

vkSocket::vkSocket(int32_t k) : kind(k)
{}

// Takes over an OS socket that is already open, such as one from Accept. The destructor closes it,
// so the caller must not close the handle as well.
vkSocket::vkSocket(NetHandle h, int32_t k, bool withBuffer) : handle(h), kind(k)
{
    if (withBuffer)
    {
        AllocReceiveBuffer(kClientReceiveSize);
    }
}

vkSocket::~vkSocket()
{
    FreeBuffers();
    netClose(handle);
    netClose(broadcastHandle);
}

// Swapping with an empty vector gives the memory back at once, where clear() would keep the
// capacity.
void vkSocket::FreeBuffers()
{
    webSocket.reset();
    std::vector<uint8_t>().swap(receive);
    std::vector<uint8_t>().swap(eventCopy);
    std::vector<uint8_t>().swap(messageAssembly);
}

// Makes the bare OS socket without options, and a failure shows only as handle being kNoNetHandle.
// An earlier handle is overwritten, so none should be open when this is called.
void vkSocket::Create()
{
    handle = netSocket(kind == kSocketUdp);
}

// Makes the socket if there is none yet, then configures it. With a handle already set, the kind
// checks are skipped and just the options are applied. A failure after creation returns the error
// but leaves the handle open for its owner to close.
int vkSocket::Open()
{
    if (handle == kNoNetHandle)
    {
        if (!SocketKindIsStream(kind) && kind != kSocketUdp)
        {
            return -1;
        }
        if (kind == 3)
        {
            return -1;
        }
        handle = netSocket(kind == kSocketUdp);
        if (handle == kNoNetHandle)
        {
            Log().Output("Error: Can't create socket\n");
            return -1;
        }
    }
    // No-delay and linger belong to TCP, so a UDP socket skips both.
    if (kind != kSocketUdp)
    {
        if (const int r = netSetNoDelay(handle, true); r != 0)
        {
            Log().Output("Error (0x%8x): Could not set socket option\n", netLastErrorCode());
            return r;
        }
        // Linger switched on with zero seconds makes a close reset the connection and discard
        // unsent data. Here that applies to debugger sockets, while others keep the ordinary
        // close.
        if (const int r = netSetLinger(handle, debugger, 0); r != 0)
        {
            Log().Output("Error (0x%08x): Could not set socket option\n", netLastErrorCode());
            return r;
        }
    }
    // A failure here is logged and does not stop the opening, unlike the options around it.
    if (netSetNonBlocking(handle, true) != 0)
    {
        Log().Output("Error: Can't put socket into ASYNC mode\n");
    }
    if (const int r = netSetReceiveTimeout(handle, readTimeout); r != 0)
    {
        return r;
    }
    return netSetSendTimeout(handle, writeTimeout);
}

// An address of 0 binds to all local interfaces. The first try goes without SO_REUSEADDR, so the
// option is set just for a port that could not be had the plain way, for example one still held by
// old connections.
int vkSocket::Bind(uint32_t address, uint16_t portNumber)
{
    const NetAddress at{address, portNumber};
    if (const int r = netBind(handle, at); r == 0)
    {
        return r;
    }
    Log().Output("Error (0x%8x): Can't bind port\n", netLastErrorCode());
    Log().Output("Setting SO_REUSEADDR and retrying...");
    netSetReuseAddress(handle, true);
    const int r = netBind(handle, at);
    if (r != 0)
    {
        Log().Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", netLastErrorCode());
    }
    return r;
}

int vkSocket::Listen(int backlog)
{
    const int r = netListen(handle, backlog);
    if (r != 0)
    {
        Log().Output("Error: Can't listen to socket\n");
    }
    return r;
}

// Returns the new handle unconfigured, and the caller owns it. acceptedAddress changes only on
// success, so after a failure it still names the previous peer.
NetHandle vkSocket::Accept()
{
    NetAddress peer{};
    const NetHandle accepted = netAccept(handle, &peer);
    if (accepted == kNoNetHandle)
    {
        vkSocket_LogLastError();
        return kNoNetHandle;
    }
    acceptedAddress = peer;
    return accepted;
}

// Returns 0 for success and -1 for failure. In asynchronous mode 0 means merely that the attempt
// has started, and CheckConnected tells how it ended. The connect is made on a non-blocking socket
// in both modes, so that the waiting time is bounded by the poll below and not by the system.
int vkSocket::Connect(const char* host, int32_t portNumber)
{
    const std::optional<uint32_t> ip = vkSocket_Resolve(host);
    if (!ip)
    {
        return -1;
    }
    addressText = netDotted(*ip);
    port = portNumber;
    if (handle == kNoNetHandle)
    {
        handle = netSocket(false);
        if (handle == kNoNetHandle)
        {
            vkSocket_LogLastError();
            return -1;
        }
    }
    netSetNoDelay(handle, true);
    // With linger at zero a later close resets the connection instead of waiting for unsent data.
    if (netSetLinger(handle, true, 0) != 0)
    {
        Log().Output("Error (0x%08x): Could not set socket option\n", netLastErrorCode());
    }
    if (netSetNonBlocking(handle, true) != 0)
    {
        Log().Output("ioctlsocket failed with error: %ld\n", long(netLastErrorCode()));
    }
    // On a non-blocking socket a connect normally reports that it is in progress. That is no
    // failure, so only other errors end the attempt here.
    if (netConnect(handle, NetAddress{*ip, uint16_t(portNumber)}) != 0 &&
        netLastError() != NetError::InProgress && netLastError() != NetError::WouldBlock)
    {
        Log().Output("Error (0x%08x): connect failed\n", netLastErrorCode());
        Close();
        return -1;
    }
    // The socket stays non-blocking on this path, and connectStart lets the elapsed time be
    // measured.
    if (GetNetworkSettings().asyncConnect)
    {
        asyncConnectPending = true;
        connectStart = GetTimeMicroseconds();
        return 0;
    }
    NetPollEntry entry{handle, true, true};
    const int ready = netPoll(std::span(&entry, 1), GetNetworkSettings().connectTimeoutMs);
    // A socket becomes ready when the connect fails as well as when it succeeds, so readiness
    // alone proves nothing and the pending error has to be read.
    if (ready > 0 && netPendingError(handle) == 0)
    {
        // The synchronous path hands back a blocking socket, for which the read and write
        // time-outs matter.
        netSetNonBlocking(handle, false);
        return 0;
    }
    Log().Output(ready > 0 ? "Socket error connecting\n" : "Socket timeout connecting\n");
    Close();
    return -1;
}

// Returns 1 when connected, 0 while still waiting and -1 when the connect failed. The poll has a
// zero time-out, so this can be called every step.
int vkSocket::CheckConnected()
{
    NetPollEntry entry{handle, false, true};
    if (netPoll(std::span(&entry, 1), 0) <= 0 || !entry.writable)
    {
        return 0;
    }
    // A failed connect also makes the socket writable, and the pending error tells the two apart.
    return netPendingError(handle) != 0 ? -1 : 1;
}

int vkSocket::BytesAvailable()
{
    return netBytesAvailable(handle);
}

int vkSocket::Recv(std::span<uint8_t> into, int flags)
{
    return netRecv(handle, into, flags | transferFlags);
}

// The sender's text and port are written only when the receive succeeds. On a negative result both
// keep their old values.
int vkSocket::RecvFrom(std::span<uint8_t> into, int flags, std::string* fromText, int32_t* fromPort)
{
    NetAddress from{};
    const int n = netRecvFrom(handle, into, flags | transferFlags, &from);
    if (n >= 0)
    {
        *fromText = netDotted(from.ip);
        *fromPort = from.port;
    }
    return n;
}

// Without a server this is one plain send, which may take fewer bytes than given. For a server's
// client the result is either -1 or the full size, with whatever the system did not take kept in
// output. If 60 of 100 bytes go out, 40 are queued and 100 is returned.
int vkSocket::Send(std::span<const uint8_t> bytes)
{
    if (server == nullptr)
    {
        return netSend(handle, bytes, transferFlags);
    }
    // A server's client: a peer that stops reading must not hold the step, and a send is never
    // cut, so the stream stays in step with its packets.
    if (!FlushOutput())
    {
        return -1;
    }
    size_t sent = 0;
    // A direct send is allowed only with an empty queue. A would-block counts as zero bytes sent,
    // so the whole block is queued.
    if (!HasPendingOutput())
    {
        const int n = netSend(handle, bytes, transferFlags);
        if (n < 0 && netLastError() != NetError::WouldBlock)
        {
            return -1;
        }
        sent = n > 0 ? size_t(n) : 0;
    }
    else if (int64_t(output.size() - outputAt + bytes.size()) > GetNetworkSettings().maxMessageSize)
    {
        return -1;
    }
    output.insert(output.end(), bytes.begin() + long(sent), bytes.end());
    return int(bytes.size());
}

// False means the connection is broken. True means either that all went out or that the system
// takes no more for now, so a caller who needs an empty queue must still ask HasPendingOutput.
bool vkSocket::FlushOutput()
{
    while (HasPendingOutput())
    {
        const int n = netSend(handle, std::span(output).subspan(outputAt), transferFlags);
        if (n <= 0)
        {
            return n < 0 && netLastError() == NetError::WouldBlock;
        }
        // Sent bytes are skipped by moving outputAt rather than erased, which avoids shifting the
        // rest of the queue after each partial send.
        outputAt += size_t(n);
    }
    // Everything went: the queue starts again at its front (a large one gives its memory back).
    if (output.capacity() > (size_t(1) << 20))
    {
        std::vector<uint8_t>().swap(output);
    }
    output.clear();
    outputAt = 0;
    return true;
}

namespace
{

// Maps a datagram send to 0 for all bytes sent, -2 for a system error, which is logged, and -3 for
// a short send.
int SendToResult(int sent, size_t length)
{
    if (sent < 0)
    {
        vkSocket_LogLastError();
        return -2;
    }
    return size_t(sent) == length ? 0 : -3;
}

}  // namespace

// Besides the results of SendToResult, -1 means that the host did not resolve and -2 also that no
// socket is open.
int vkSocket::SendTo(const char* host, int32_t portNumber, std::span<const uint8_t> bytes)
{
    const std::optional<uint32_t> ip = vkSocket_Resolve(host);
    if (!ip)
    {
        return -1;
    }
    if (handle == kNoNetHandle)
    {
        return -2;
    }
    const int sent = netSendTo(handle, bytes, transferFlags, NetAddress{*ip, uint16_t(portNumber)});
    return SendToResult(sent, bytes.size());
}

// The broadcast socket is separate from handle, made on first use and kept for later calls. If
// making it fails, the handle is reset so that the next call tries again.
int vkSocket::SendBroadcast(int32_t portNumber, std::span<const uint8_t> bytes)
{
    if (broadcastHandle == kNoNetHandle)
    {
        broadcastHandle = netSocket(true);
        if (broadcastHandle == kNoNetHandle || netSetBroadcast(broadcastHandle, true) != 0)
        {
            netClose(broadcastHandle);
            broadcastHandle = kNoNetHandle;
            return -1;
        }
    }
    const int sent = netSendTo(broadcastHandle, bytes, transferFlags,
                               NetAddress{0xffffffffu, uint16_t(portNumber)});
    return SendToResult(sent, bytes.size());
}

// The values are stored even without a socket, and Open applies them later. In that case -1 says
// only that nothing was set on a live socket.
int vkSocket::SetTimeouts(int32_t readMs, int32_t writeMs)
{
    readTimeout = readMs;
    writeTimeout = writeMs;
    if (handle == kNoNetHandle)
    {
        return -1;
    }
    if (const int r = netSetReceiveTimeout(handle, readMs); r != 0)
    {
        return r;
    }
    return netSetSendTimeout(handle, writeMs);
}

int vkSocket::SetLingerZero()
{
    const int r = netSetLinger(handle, true, 0);
    if (r != 0)
    {
        Log().Output("Error (0x%08x): Could not set socket option\n", netLastErrorCode());
    }
    return r;
}

// If the peer can't be read, addressText and otherPort keep their values and the old port is
// returned.
int32_t vkSocket::ReadPeerAddress()
{
    if (const std::optional<NetAddress> peer = netPeer(handle))
    {
        addressText = netDotted(peer->ip);
        otherPort = peer->port;
    }
    return otherPort;
}

void vkSocket::Close()
{
    netClose(handle);
    // The handle must be forgotten after closing: the system may give the same number to another
    // socket, which the destructor would then close.
    handle = kNoNetHandle;
}

int vkSocket_Startup()
{
    return 0;
}

// Numeric addresses are parsed first, so they never cost a name lookup. The localhost test is
// case-sensitive, and other spellings go on to the lookup.
std::optional<uint32_t> vkSocket_Resolve(const char* host)
{
    if (host == nullptr)
    {
        return std::nullopt;
    }
    if (std::strcmp(host, "localhost") == 0)
    {
        host = "127.0.0.1";
    }
    if (const std::optional<uint32_t> dotted = netParseDotted(host))
    {
        return dotted;
    }
    return netLookup(host);
}

std::optional<std::string> vkSocket_ResolveToString(const char* host)
{
    if (const std::optional<uint32_t> ip = vkSocket_Resolve(host))
    {
        return netDotted(*ip);
    }
    return std::nullopt;
}

// The texts are literals, so the caller frees nothing. Each ends with its own line break, and
// nullptr stands for an error without a text.
const char* vkSocket_ErrorText(NetError error)
{
    switch (error)
    {
        case NetError::Interrupted:
            return "Error (WSAEINTR): interrupted system call\n";
        case NetError::BadHandle:
            return "Error (WSAEBADF): bad file number\n";
        case NetError::Access:
            return "Error (WSAEACCES): permission denied\n";
        case NetError::Fault:
            return "Error (WSAEFAULT): bad address\n";
        case NetError::Invalid:
            return "Error (WSAEINVAL): invalid argument\n";
        case NetError::TooManyFiles:
            return "Error (WSAEMFILE): too many open files\n";
        case NetError::WouldBlock:
            return "Error (WSAEWOULDBLOCK): operation would block\n";
        case NetError::InProgress:
            return "Error (WSAEINPROGRESS): operation now in progress\n";
        case NetError::Already:
            return "Error (WSAEALREADY): operation already in progress\n";
        case NetError::NotSocket:
            return "Error (WSAENOTSOCK): socket operation on non-socket\n";
        case NetError::NoDestination:
            return "Error (WSAEDESTADDRREQ): destination address required\n";
        case NetError::WrongProtocolType:
            return "Error (WSAEPROTOTYPE): protocol wrong type for socket\n";
        case NetError::ProtocolUnsupported:
            return "Error (WSAEPROTONOSUPPORT): protocol not suppported\n";
        case NetError::OperationUnsupported:
            return "Error (WSAEOPNOTSUPP): operation not supported on socket\n";
        case NetError::TimedOut:
            return "Error (WSAETIMEDOUT): Connection timed out.\n";
        case NetError::Refused:
            return "Error (WSAECONNREFUSED): Connection refused.\n";
        default:
            return nullptr;
    }
}

// Call this before any other network operation, which could replace the last error. An error
// without a text logs nothing.
void vkSocket_LogLastError()
{
    if (const char* text = vkSocket_ErrorText(netLastError()))
    {
        Log().Output("%s", text);
    }
}

}  // namespace runner
