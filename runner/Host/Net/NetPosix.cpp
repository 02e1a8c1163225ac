/*
 * Wraps the Linux socket calls for IPv4, translating between host-order addresses and the kernel's
 * network-order structures. Most calls pass their result through Keep, which saves errno per
 * thread at once; netLastError and netLastErrorCode read that saved value later, so a caller asks
 * for it before its next socket call on the same thread. A few helpers, such as netLookup,
 * netClose, netPendingError and netLocalPort, leave the saved value alone and report only through
 * their result.
 */
#include "Host/Net/Net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace runner::host
{

namespace
{

// One value per thread, like errno itself, so a failure on one thread does not show up on another.
thread_local int t_lastError = 0;

// Keeps errno of a failing call (and clears it on success) for netLastError.
int Keep(int result)
{
    // The failing call has to be passed in directly, since any other library call in between may
    // change errno.
    t_lastError = result < 0 ? errno : 0;
    return result;
}

sockaddr_in ToSockaddr(NetAddress address)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address.ip);
    a.sin_port = htons(address.port);
    return a;
}

NetAddress FromSockaddr(const sockaddr_in& a)
{
    return NetAddress{ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

int SetInt(NetHandle handle, int level, int option, int value)
{
    return Keep(setsockopt(handle, level, option, &value, sizeof value));
}

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. Zero and
// negative values leave the structure zeroed, which the kernel takes as no time limit.
int SetTimeval(NetHandle handle, int option, int milliseconds)
{
    timeval tv{};
    if (milliseconds > 0)
    {
        tv.tv_sec = milliseconds / 1000;
        tv.tv_usec = (milliseconds % 1000) * 1000;
    }
    return Keep(setsockopt(handle, SOL_SOCKET, option, &tv, sizeof tv));
}

}  // namespace

const int kNetNoWait = MSG_DONTWAIT;

// Reading does not clear the saved error, so it can be asked for more than once.
NetError netLastError()
{
    switch (t_lastError)
    {
        case 0:
            return NetError::None;
        case EINTR:
            return NetError::Interrupted;
        case EBADF:
            return NetError::BadHandle;
        case EACCES:
            return NetError::Access;
        case EFAULT:
            return NetError::Fault;
        case EINVAL:
            return NetError::Invalid;
        case EMFILE:
        case ENFILE:
            return NetError::TooManyFiles;
        // EWOULDBLOCK is the same number on Linux, so a second label for it would not compile.
        case EAGAIN:
            return NetError::WouldBlock;
        case EINPROGRESS:
            return NetError::InProgress;
        case EALREADY:
            return NetError::Already;
        case ENOTSOCK:
            return NetError::NotSocket;
        case EDESTADDRREQ:
            return NetError::NoDestination;
        case EPROTOTYPE:
            return NetError::WrongProtocolType;
        case EPROTONOSUPPORT:
            return NetError::ProtocolUnsupported;
        case EOPNOTSUPP:
            return NetError::OperationUnsupported;
        case ETIMEDOUT:
            return NetError::TimedOut;
        case ECONNREFUSED:
            return NetError::Refused;
        default:
            return NetError::Other;
    }
}

int netLastErrorCode()
{
    return t_lastError;
}

std::string netDotted(uint32_t ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (ip >> 24) & 255u, (ip >> 16) & 255u,
                  (ip >> 8) & 255u, ip & 255u);
    return text;
}

std::optional<uint32_t> netParseDotted(const char* text)
{
    in_addr a{};
    if (text == nullptr || inet_aton(text, &a) == 0)
    {
        return std::nullopt;
    }
    return ntohl(a.s_addr);
}

std::optional<uint32_t> netLookup(const char* host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (host == nullptr || getaddrinfo(host, nullptr, &hints, &found) != 0)
    {
        return std::nullopt;
    }
    std::optional<uint32_t> ip;
    // Stops at the first IPv4 entry, keeping the order in which the system's lookup returned them.
    for (const addrinfo* a = found; a != nullptr && !ip; a = a->ai_next)
    {
        if (a->ai_family == AF_INET)
        {
            ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
        }
    }
    freeaddrinfo(found);
    return ip;
}

NetHandle netSocket(bool datagram)
{
    // SOCK_CLOEXEC keeps the descriptor from leaking into a program started with exec.
    const int fd = datagram ? socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)
                            : socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    Keep(fd);
    return fd < 0 ? kNoNetHandle : fd;
}

void netClose(NetHandle handle)
{
    // Lets a caller close kNoNetHandle without a check of its own.
    if (handle >= 0)
    {
        close(handle);
    }
}

int netSetNoDelay(NetHandle handle, bool on)
{
    return SetInt(handle, IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0);
}

int netSetLinger(NetHandle handle, bool on, int seconds)
{
    linger l{};
    l.l_onoff = on ? 1 : 0;
    l.l_linger = seconds;
    return Keep(setsockopt(handle, SOL_SOCKET, SO_LINGER, &l, sizeof l));
}

int netSetNonBlocking(NetHandle handle, bool on)
{
    // The present flags are read first so that only O_NONBLOCK changes and the others survive.
    const int flags = fcntl(handle, F_GETFL, 0);
    if (flags < 0)
    {
        return Keep(flags);
    }
    return Keep(fcntl(handle, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)));
}

int netSetReceiveTimeout(NetHandle handle, int milliseconds)
{
    return SetTimeval(handle, SO_RCVTIMEO, milliseconds);
}

int netSetSendTimeout(NetHandle handle, int milliseconds)
{
    return SetTimeval(handle, SO_SNDTIMEO, milliseconds);
}

int netSetReuseAddress(NetHandle handle, bool on)
{
    return SetInt(handle, SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0);
}

int netSetBroadcast(NetHandle handle, bool on)
{
    return SetInt(handle, SOL_SOCKET, SO_BROADCAST, on ? 1 : 0);
}

int netBind(NetHandle handle, NetAddress address)
{
    const sockaddr_in a = ToSockaddr(address);
    return Keep(bind(handle, reinterpret_cast<const sockaddr*>(&a), sizeof a));
}

int netListen(NetHandle handle, int backlog)
{
    return Keep(listen(handle, backlog));
}

NetHandle netAccept(NetHandle handle, NetAddress* peer)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    // On Linux the new socket does not inherit non-blocking mode from the listening one, so a
    // caller that wants it sets it again with netSetNonBlocking.
    const int fd = accept4(handle, reinterpret_cast<sockaddr*>(&a), &length, SOCK_CLOEXEC);
    Keep(fd);
    if (fd < 0)
    {
        return kNoNetHandle;
    }
    if (peer != nullptr)
    {
        *peer = FromSockaddr(a);
    }
    return fd;
}

// In non-blocking mode the usual result is -1 with InProgress. The caller then waits with netPoll
// until the socket is writable and asks netPendingError whether the connect worked.
int netConnect(NetHandle handle, NetAddress address)
{
    const sockaddr_in a = ToSockaddr(address);
    return Keep(connect(handle, reinterpret_cast<const sockaddr*>(&a), sizeof a));
}

int netPendingError(NetHandle handle)
{
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it in the kernel, so a second call gives 0 unless a new error
    // has come up. If the query itself fails, its errno is returned in the same way.
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) < 0)
    {
        return errno;
    }
    return error;
}

uint16_t netLocalPort(NetHandle handle)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    // A socket that is not bound yet succeeds here with port 0, so 0 covers both that and a
    // failure.
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&a), &length) < 0)
    {
        return 0;
    }
    return ntohs(a.sin_port);
}

std::optional<NetAddress> netPeer(NetHandle handle)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (Keep(getpeername(handle, reinterpret_cast<sockaddr*>(&a), &length)) < 0)
    {
        return std::nullopt;
    }
    return FromSockaddr(a);
}

int netBytesAvailable(NetHandle handle)
{
    int count = 0;
    if (Keep(ioctl(handle, FIONREAD, &count)) < 0)
    {
        return -1;
    }
    return count;
}

// On a TCP socket, 0 for a non-empty span means that the peer has ended its side; on a UDP socket
// it can be an empty datagram.
int netRecv(NetHandle handle, std::span<uint8_t> into, int flags)
{
    return Keep(int(recv(handle, into.data(), into.size(), flags)));
}

int netRecvFrom(NetHandle handle, std::span<uint8_t> into, int flags, NetAddress* from)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    const int n = Keep(int(recvfrom(handle, into.data(), into.size(), flags,
                                    reinterpret_cast<sockaddr*>(&a), &length)));
    if (n >= 0 && from != nullptr)
    {
        *from = FromSockaddr(a);
    }
    return n;
}

// May take fewer bytes than offered, above all in non-blocking mode; the caller sends the rest
// from the returned count on.
int netSend(NetHandle handle, std::span<const uint8_t> bytes, int flags)
{
    return Keep(int(send(handle, bytes.data(), bytes.size(), flags | MSG_NOSIGNAL)));
}

int netSendTo(NetHandle handle, std::span<const uint8_t> bytes, int flags, NetAddress to)
{
    const sockaddr_in a = ToSockaddr(to);
    return Keep(int(sendto(handle, bytes.data(), bytes.size(), flags | MSG_NOSIGNAL,
                           reinterpret_cast<const sockaddr*>(&a), sizeof a)));
}

void netRandomBytes(std::span<uint8_t> out)
{
    size_t filled = 0;
    // getrandom may return fewer bytes than asked for or be interrupted by a signal, so the
    // request is repeated for the part still unfilled.
    while (filled < out.size())
    {
        const ssize_t n = getrandom(out.data() + filled, out.size() - filled, 0);
        if (n > 0)
        {
            filled += size_t(n);
        }
        else if (errno != EINTR)
        {
            break;
        }
    }
}

int netPoll(std::span<NetPollEntry> entries, int timeoutMs)
{
    std::vector<pollfd> fds(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // poll skips negative descriptors, so an entry holding kNoNetHandle may stay in the list
        // and is never ready.
        fds[i].fd = entries[i].handle;
        fds[i].events =
            short((entries[i].wantRead ? POLLIN : 0) | (entries[i].wantWrite ? POLLOUT : 0));
    }
    int ready = 0;
    // A signal that interrupts the wait starts it again instead of being reported as a failure.
    do
    {
        ready = poll(fds.data(), fds.size(), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    Keep(ready);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // After a timeout or a failure the events count as none, so flags from an earlier round
        // are cleared when the entries are used again.
        const short r = ready > 0 ? fds[i].revents : short(0);
        // poll reports a hang-up or an error even when it was not asked for. Folding both into the
        // wanted direction wakes the caller, whose next receive or send then meets the cause. An
        // entry that wants neither direction can thus add to the returned count with both flags
        // false.
        entries[i].readable = entries[i].wantRead && (r & (POLLIN | POLLHUP | POLLERR)) != 0;
        entries[i].writable = entries[i].wantWrite && (r & (POLLOUT | POLLHUP | POLLERR)) != 0;
    }
    return ready;
}

}  // namespace runner::host
