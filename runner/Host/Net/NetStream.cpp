// NetStream over a POSIX TCP socket (IPv4 or IPv6), with OpenSSL for TLS.
#include "Host/Net/Net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace runner::host
{

namespace
{

// Connects to the first address of the name that answers within the time.
int ConnectTcp(const std::string& host, uint16_t port, int timeoutMs, std::string* error,
               const std::atomic<bool>* cancel)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int r = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); r != 0)
    {
        *error = std::string("cannot resolve the host: ") + gai_strerror(r);
        return -1;
    }
    int fd = -1;
    for (const addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next)
    {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
        {
            continue;
        }
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0)
        {
            break;
        }
        int err = errno;
        if (err == EINPROGRESS)
        {
            // Waits in short slices, so that a cancel is seen.
            err = ETIMEDOUT;
            for (int waited = 0; waited < timeoutMs; waited += 100)
            {
                if (cancel != nullptr && cancel->load())
                {
                    err = ECANCELED;
                    break;
                }
                pollfd p{fd, POLLOUT, 0};
                if (poll(&p, 1, std::min(100, timeoutMs - waited)) > 0)
                {
                    socklen_t length = sizeof err;
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length);
                    break;
                }
            }
        }
        if (err != 0)
        {
            *error = std::string("cannot connect: ") + std::strerror(err);
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0)
    {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) & ~O_NONBLOCK);
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

class TcpStream : public NetStream
{
public:
    explicit TcpStream(int fd) : fd_(fd), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
    }
    ~TcpStream() override
    {
        close();
        ::close(fd_);
        if (wake_ >= 0)
        {
            ::close(wake_);
        }
    }

    int read(std::span<uint8_t> into, int timeoutMs) override
    {
        if (closed_)
        {
            return -1;
        }
        // Bytes already there (or kept by TLS) come without a wait.
        if (const int n = Take(into); n != 0)
        {
            return n;
        }
        // Bytes that arrive may give nothing to read (TLS takes a session ticket or the first
        // part of a record): the wait then goes on for the time that is left.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
        for (int left = timeoutMs;;)
        {
            pollfd p[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
            const int ready = poll(p, wake_ >= 0 ? 2 : 1, left);
            if (ready < 0)
            {
                return errno == EINTR ? 0 : -1;
            }
            const bool woken = (p[1].revents & POLLIN) != 0;
            if (woken)
            {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t drained = ::read(wake_, &count, sizeof count);
            }
            if (closed_)
            {
                return -1;
            }
            if ((p[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            {
                return 0;
            }
            const int n = Take(into);
            if (n != 0 || woken)
            {
                return n;
            }
            if (timeoutMs >= 0)
            {
                const auto now = std::chrono::steady_clock::now();
                if (now >= deadline)
                {
                    return 0;
                }
                left = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
            }
        }
    }

    bool write(std::span<const uint8_t> bytes) override
    {
        size_t at = 0;
        while (at < bytes.size())
        {
            if (closed_)
            {
                return false;
            }
            short want = POLLOUT;
            const int n = Put(bytes.subspan(at), &want);
            if (n < 0)
            {
                return false;
            }
            if (n > 0)
            {
                at += size_t(n);
                continue;
            }
            // No room yet: waits in slices, so that a close is seen.
            pollfd p{fd_, want, 0};
            poll(&p, 1, 100);
        }
        return true;
    }

    void wake() override
    {
        if (wake_ >= 0)
        {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
        }
    }

    void close() override
    {
        if (!closed_.exchange(true))
        {
            shutdown(fd_, SHUT_RDWR);
            wake();
        }
    }

protected:
    // Bytes read (> 0), 0 when none are there yet, -1 when the stream ended or failed.
    virtual int Take(std::span<uint8_t> into)
    {
        const ssize_t n = recv(fd_, into.data(), into.size(), 0);
        if (n > 0)
        {
            return int(n);
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    }
    // Bytes written (> 0), 0 when the socket has no room (*want: what to wait for), -1 failed.
    virtual int Put(std::span<const uint8_t> bytes, short* want)
    {
        const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n >= 0)
        {
            return int(n);
        }
        *want = POLLOUT;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }

    int fd_;
    int wake_;
    std::atomic<bool> closed_{false};
};

// OpenSSL writes to the socket with write(), which raises SIGPIPE when the peer has gone: the
// signal is blocked on the calling thread for the call and a pending one is taken away.
class NoSigPipe
{
public:
    NoSigPipe()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigpending(&pending_);
        wasPending_ = sigismember(&pending_, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &old_);
    }
    ~NoSigPipe()
    {
        if (!wasPending_)
        {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec none{};
            while (sigtimedwait(&pipe, nullptr, &none) > 0)
            {}
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t old_{};
    sigset_t pending_{};
    bool wasPending_ = false;
};

// TLS over the non-blocking socket: a record that has only partly arrived, or one that holds no
// application bytes (a session ticket), is kept or taken by OpenSSL and Take returns 0, so
// nothing ever waits inside the library; read() waits on in poll for the time left.
class TlsStream : public TcpStream
{
public:
    TlsStream(int fd, SSL_CTX* context, SSL* ssl) : TcpStream(fd), context_(context), ssl_(ssl) {}
    ~TlsStream() override
    {
        close();
        SSL_free(ssl_);
        SSL_CTX_free(context_);
    }

private:
    int Take(std::span<uint8_t> into) override
    {
        const NoSigPipe noSignal;
        size_t n = 0;
        if (SSL_read_ex(ssl_, into.data(), into.size(), &n) == 1)
        {
            return int(n);
        }
        const int e = SSL_get_error(ssl_, 0);
        return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }

    int Put(std::span<const uint8_t> bytes, short* want) override
    {
        const NoSigPipe noSignal;
        size_t written = 0;
        // A write that found no room is repeated with the same bytes, as OpenSSL asks.
        if (SSL_write_ex(ssl_, bytes.data(), bytes.size(), &written) == 1)
        {
            return int(written);
        }
        const int e = SSL_get_error(ssl_, 0);
        *want = e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }

    SSL_CTX* context_;
    SSL* ssl_;
};

std::string TlsErrorText()
{
    char text[256] = "unknown";
    if (const unsigned long e = ERR_get_error(); e != 0)
    {
        ERR_error_string_n(e, text, sizeof text);
    }
    return text;
}

}  // namespace

std::unique_ptr<NetStream> netOpenStream(const std::string& host, uint16_t port, bool tls,
                                         int timeoutMs, std::string* error,
                                         const std::atomic<bool>* cancel)
{
    const int fd = ConnectTcp(host, port, timeoutMs, error, cancel);
    if (fd < 0)
    {
        return nullptr;
    }
    if (!tls)
    {
        return std::make_unique<TcpStream>(fd);
    }
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr)
    {
        *error = "TLS: " + TlsErrorText();
        ::close(fd);
        return nullptr;
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(context);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL* ssl = SSL_new(context);
    in6_addr ip6{};
    in_addr ip4{};
    const bool literal =
        inet_pton(AF_INET, host.c_str(), &ip4) == 1 || inet_pton(AF_INET6, host.c_str(), &ip6) == 1;
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (literal)
    {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
    }
    else
    {
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
        SSL_set_tlsext_host_name(ssl, host.c_str());
    }
    SSL_set_fd(ssl, fd);
    // The TLS handshake gets at most ten seconds of silence from the server.
    const int handshakeMs = std::min(timeoutMs, 10000);
    timeval tv{handshakeMs / 1000, (handshakeMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (SSL_connect(ssl) != 1)
    {
        const long verify = SSL_get_verify_result(ssl);
        *error = verify != X509_V_OK ? std::string("TLS: certificate refused: ") +
                                           X509_verify_cert_error_string(verify)
                                     : "TLS: " + TlsErrorText();
        SSL_free(ssl);
        SSL_CTX_free(context);
        ::close(fd);
        return nullptr;
    }
    timeval none{};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
    return std::make_unique<TlsStream>(fd, context, ssl);
}

}  // namespace runner::host
