// A server of a test's own on 127.0.0.1, on a port the system picks: it takes one connection,
// reads the request's head and hands it with the connection to the test's answer, on a thread of
// its own, then closes the connection. The answer sends with Send, which stops once the client
// goes; the server's end shuts the listener, so an answer never waits on a client that never came.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

namespace testsupport
{

class OneAnswerServer
{
public:
    using Answer = std::function<void(int connection, const std::string& request)>;

    explicit OneAnswerServer(Answer answer) : answer_(std::move(answer))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneAnswerServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    OneAnswerServer(const OneAnswerServer&) = delete;
    OneAnswerServer& operator=(const OneAnswerServer&) = delete;

    int port() const { return port_; }

    // Sends all of `bytes`; false once the client has gone.
    static bool Send(int connection, const char* bytes, size_t size)
    {
        while (size > 0)
        {
            const ssize_t n = ::send(connection, bytes, size, MSG_NOSIGNAL);
            if (n <= 0)
            {
                return false;
            }
            bytes += n;
            size -= size_t(n);
        }
        return true;
    }

private:
    void Serve()
    {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
        {
            return;
        }
        std::string request;
        char part[4096];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t n = ::recv(connection, part, sizeof part, 0);
            if (n <= 0)
            {
                ::close(connection);
                return;
            }
            request.append(part, size_t(n));
        }
        answer_(connection, request);
        ::close(connection);
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testsupport
