// A small HTTP/1.1 server on 127.0.0.1 for the request tests: one thread per connection, one
// request per connection, answers picked by path.
//
//   /text   "hello" with Content-Length and an "X-Test: one" header
//   /nul    the five bytes "ab\0cd" with Content-Length
//   /big    200,000 bytes of 'x' with no Content-Length (the end of the body is the close)
//   /hold   "held" once Release() has been called
//   /echo   the method, a ':' and the request body
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httptest
{

// A request as it arrived. The headers start with the request line and keep the line end of the
// last header, so a test can search for a whole line.
struct SeenRequest
{
    std::string method, path, headers, body;
};

// An acceptor thread starts one handler thread per connection, and each handler records its
// request before answering it. Tests look in from their own thread through Release, Holding and
// Seen, which take the same mutex as the handlers. The destructor joins every thread, so clients
// have to be finished or about to close by then.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname below reads which it was.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the port is known and every member is built, including those declared
        // after the thread.
        acceptor_ = std::thread([this] { Accept(); });
    }
    // Answers path with the whole response text (status line, headers and body).
    void Route(const std::string& path, const std::string& answer)
    {
        // Routes are looked up before the built-in paths, so one can replace /text. An empty
        // answer counts as no route.
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = answer;
    }

    ~LoopbackServer()
    {
        // A handler still waiting in /hold would never end, and the joins below would hang.
        Release();
        // Set before the listener is shut down, so a connection accepted at the last moment is
        // closed and not served.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Only the acceptor adds to handlers_, so once it has ended the list can be walked without
        // the lock.
        acceptor_.join();
        for (std::thread& t : handlers_)
        {
            t.join();
        }
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays set, so later requests for /hold are answered at once. Changing it under the mutex
        // keeps a handler from missing the wake-up between its check and its sleep.
        released_ = true;
        released_changed_.notify_all();
    }
    // Counts the requests that have reached /hold so far; it does not go down when they are
    // released.
    int Holding()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return holding_;
    }
    std::vector<SeenRequest> Seen()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void Accept()
    {
        for (;;)
        {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
            {
                return;
            }
            if (stopping_)
            {
                ::close(connection);
                return;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            handlers_.emplace_back([this, connection] { Serve(connection); });
        }
    }

    static void SendAll(int connection, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // closed connection into an error return where SIGPIPE would end the test program.
            const ssize_t n =
                ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
            {
                return;
            }
            sent += size_t(n);
        }
    }

    void Serve(int connection)
    {
        std::string request;
        char chunk[4096];
        size_t headerEnd = std::string::npos;
        // The whole text is searched after each read, so an end of headers split over two reads is
        // found.
        while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos)
        {
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0)
            {
                ::close(connection);
                return;
            }
            request.append(chunk, size_t(n));
        }
        SeenRequest seen;
        const size_t firstSpace = request.find(' ');
        const size_t secondSpace = request.find(' ', firstSpace + 1);
        seen.method = request.substr(0, firstSpace);
        // For "GET /text HTTP/1.1" the spaces are at 3 and 9, which gives five characters from
        // position 4.
        seen.path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        seen.headers = request.substr(0, headerEnd + 2);
        size_t bodyLength = 0;
        const size_t cl = seen.headers.find("Content-Length: ");
        if (cl != std::string::npos)
        {
            // 16 is the length of "Content-Length: ". Without that header the body counts as
            // empty.
            bodyLength = std::stoul(seen.headers.substr(cl + 16));
        }
        // The reads above may already have brought in part of the body.
        std::string body = request.substr(headerEnd + 4);
        while (body.size() < bodyLength)
        {
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0)
            {
                break;
            }
            body.append(chunk, size_t(n));
        }
        seen.body = body;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the answer goes out, so a test that has its result finds the request
            // in Seen().
            seen_.push_back(seen);
        }

        std::string answer;
        std::string routed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (const auto r = routes_.find(seen.path); r != routes_.end())
            {
                routed = r->second;
            }
        }
        if (!routed.empty())
        {
            answer = routed;
        }
        else if (seen.path == "/text")
        {
            answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Test: one\r\nX-Test: two\r\n"
                "Connection: close\r\n\r\nhello";
        }
        else if (seen.path == "/nul")
        {
            // The explicit length keeps the NUL and what follows; a plain literal would end at
            // "ab".
            answer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n" +
                     std::string("ab\0cd", 5);
        }
        else if (seen.path == "/big")
        {
            answer = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(200000, 'x');
        }
        else if (seen.path == "/hold")
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++holding_;
            // The wait gives up the mutex while it sleeps, so further requests can be counted and
            // Release can get in.
            released_changed_.wait(lock, [this] { return released_; });
            answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nheld";
        }
        else if (seen.path == "/echo")
        {
            const std::string text = seen.method + ":" + seen.body;
            answer = "HTTP/1.1 201 Created\r\nContent-Length: " + std::to_string(text.size()) +
                     "\r\nConnection: close\r\n\r\n" + text;
        }
        else
        {
            answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        SendAll(connection, answer);
        ::shutdown(connection, SHUT_WR);
        // Reads until the client closes. Closing with unread data could reset the connection and
        // cost the client the end of the answer.
        while (::recv(connection, chunk, sizeof chunk, 0) > 0)
        {}
        ::close(connection);
    }

    std::map<std::string, std::string> routes_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the acceptor reads it without the mutex.
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    // Guards the routes, the release flag, the count, the handler list and the recorded requests.
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
    int holding_ = 0;
    std::vector<std::thread> handlers_;
    std::vector<SeenRequest> seen_;
};

}  // namespace httptest
