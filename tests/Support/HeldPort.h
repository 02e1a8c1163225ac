// A loopback port that nothing answers on and that nobody else can take while the test runs:
// a socket bound to a port of the system's choosing and never put to listen. A TCP connect to
// it is refused; a datagram sent to it is taken in by the held socket and read by no one.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace runtest
{

class HeldPort
{
public:
    explicit HeldPort(bool datagram = false)
        : fd_(::socket(AF_INET, datagram ? SOCK_DGRAM : SOCK_STREAM, 0))
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
        {
            socklen_t length = sizeof a;
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
            port_ = ntohs(a.sin_port);
        }
    }
    ~HeldPort()
    {
        if (fd_ >= 0)
        {
            ::close(fd_);
        }
    }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    // The held port; 0 when no socket could be bound (a connect to port 0 fails as well).
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

}  // namespace runtest
