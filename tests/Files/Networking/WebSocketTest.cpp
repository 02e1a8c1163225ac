// WebSocket: the URL parser, frame sizes and the upgrade's accept value, then a WebSocket server
// of the runner against the runner's own client and against a hand-written client that sends
// fragments, pings, control frames and a close.
#include "Files/Networking/WebSocket.h"
#include "NetworkFixture.h"
#include "Platform/MemoryManager.h"
#include "Support/OneAnswerServer.h"
#include "Support/ProcessMemory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace web_socket_test
{

using namespace runner;
using namespace nettest;

// defaultScheme counts only when the text names no scheme: "example.com:9000/a" with 1 becomes
// wss. Scheme 0 is ws with port 80 unless given, 1 is wss with port 443, and a missing path
// becomes "/".
TEST(WebSocketUrl, ParsesSchemeHostPortAndPath)
{
    struct Case
    {
        const char* text;
        int32_t defaultScheme;
        bool valid;
        int32_t scheme;
        const char* host;
        int port;
        const char* path;
    };
    // Schemes are matched in lower case only. Port 65536 is one past the largest, and an empty
    // port, an empty host or letters right after the port's digits refuse the whole URL instead of
    // falling back to a default.
    const Case cases[] = {
        {"ws://example.com", 0, true, 0, "example.com", 80, "/"},
        {"wss://example.com/chat/room?id=7&x=1", 0, true, 1, "example.com", 443,
         "/chat/room?id=7&x=1"},
        {"ws://10.0.0.2:8080", 0, true, 0, "10.0.0.2", 8080, "/"},
        {"example.com:9000/a", 1, true, 1, "example.com", 9000, "/a"},
        {"example.com", 0, true, 0, "example.com", 80, "/"},
        {"http://example.com", 0, false, 0, "", 0, ""},
        {"WS://example.com", 0, false, 0, "", 0, ""},
        {"ws://example.com:65536", 0, false, 0, "", 0, ""},
        {"ws://example.com:", 0, false, 0, "", 0, ""},
        {"ws://:80/", 0, false, 0, "", 0, ""},
        {"ws://example.com:80chat", 0, false, 0, "", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::optional<WebSocketURL> url = ParseWebSocketURL(c.text, c.defaultScheme);
        // An ASSERT, because the checks below read through the optional, which must hold a value
        // by then.
        ASSERT_EQ(url.has_value(), c.valid);
        if (c.valid)
        {
            EXPECT_EQ(url->scheme, c.scheme);
            EXPECT_EQ(url->host, c.host);
            EXPECT_EQ(url->port, c.port);
            EXPECT_EQ(url->path, c.path);
        }
    }
}

// The sizes lie on both sides of each step in the length field. Up to 125 the length fits the
// 2-byte header, from 126 to 65535 it takes 2 more bytes (4), and from 65536 it takes 8 more (10).
// A masked frame adds its 4-byte key.
TEST(WebSocketFrame, HeaderSizesAndTheAcceptValue)
{
    struct Case
    {
        size_t n;
        size_t header;
    };
    for (const Case c : {Case{125, 2}, Case{126, 4}, Case{65535, 4}, Case{65536, 10}})
    {
        SCOPED_TRACE(c.n);
        std::vector<uint8_t> out;
        const std::vector<uint8_t> payload(c.n, 7);
        EXPECT_EQ(WriteWebSocketFrame(out, payload, false, false), c.header + c.n);
        EXPECT_EQ(out[0], 0x82);
        // The same vector is used again without clearing. Its first byte then being 0x81 shows
        // that a frame replaces what the vector held and is not appended.
        EXPECT_EQ(WriteWebSocketFrame(out, payload, true, true), c.header + 4 + c.n);
        EXPECT_EQ(out[0], 0x81);
        // The high bit of the second byte says that the payload is masked.
        EXPECT_EQ(out[1] & 0x80, 0x80);
    }
    // A key and its answer as the WebSocket standard pairs them; the server tests below expect the
    // same answer for this key.
    EXPECT_EQ(WebSocketAcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

// A web socket frames messages itself, so network_send_packet adds no header here: 3 bytes give 3,
// where plain TCP would give 15.
TEST_F(Network, RunnerClientAgainstRunnerServer)
{
    int port = 0;
    const double server = StartServer("network_create_server", 6, 4, &port);
    ASSERT_GE(server, 0);
    // Type 6 is a ws socket. Its port travels in the URL, so the connect's own port argument is
    // left at 0.
    const double client = Call("network_create_socket", {Real(6)});
    ASSERT_EQ(Call("network_connect",
                   {Real(client), Text("ws://127.0.0.1:" + std::to_string(port)), Real(0)}),
              0);
    ASSERT_TRUE(PumpEvents("1", 1));
    const std::string accepted = OfType("1")[0].at("socket");

    EXPECT_EQ(Call("network_send_packet", {Real(client), Real(Buffer("bin")), Real(3)}), 3);
    // The optional fourth argument chooses the kind of message. With 2 it goes out as text and
    // arrives with message_type "2"; network_send_packet sends binary, which arrives as "1".
    EXPECT_EQ(Call("network_send_raw", {Real(client), Real(Buffer("txt")), Real(3), Real(2)}), 3);
    ASSERT_TRUE(PumpEvents("3", 2));
    EXPECT_EQ(OfType("3")[0].at("bytes"), "bin");
    EXPECT_EQ(OfType("3")[0].at("message_type"), "1");
    EXPECT_EQ(OfType("3")[1].at("bytes"), "txt");
    EXPECT_EQ(OfType("3")[1].at("message_type"), "2");
    EXPECT_EQ(OfType("3")[1].at("id"), accepted);

    // The server's packet reaches the client as a binary message.
    EXPECT_EQ(
        Call("network_send_packet", {Real(std::stod(accepted)), Real(Buffer("back")), Real(4)}), 4);
    ASSERT_TRUE(PumpEvents("3", 3));
    EXPECT_EQ(OfType("3")[2].at("id"), std::to_string(int(client)));
    EXPECT_EQ(OfType("3")[2].at("bytes"), "back");
    EXPECT_EQ(OfType("3")[2].at("message_type"), "1");
}

namespace
{

// A client of our own: a plain TCP socket that writes frames by hand.
class RawClient
{
public:
    // The connect can succeed before the runner's server has looked at the connection, as the
    // system completes it for a listening port. Tests therefore pump for a while before they
    // expect the server to know the client.
    explicit RawClient(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawClient() { ::close(fd_); }
    bool connected() const { return connected_; }
    // MSG_NOSIGNAL matters when the server has already dropped the client: the send then fails
    // quietly where SIGPIPE would end the test process.
    void Write(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // What has arrived within the time.
    std::string Read(int ms)
    {
        std::string got;
        pollfd p{fd_, POLLIN, 0};
        // The full time is allowed only for the first piece. After that 50 ms of silence ends the
        // read, so Read(2000) returns soon after a short answer and waits 2 s only when nothing
        // comes.
        while (::poll(&p, 1, ms) > 0)
        {
            char piece[4096];
            const ssize_t n = ::recv(fd_, piece, sizeof piece, 0);
            // Zero means the server closed the connection; what came before is still returned.
            if (n <= 0)
            {
                break;
            }
            got.append(piece, size_t(n));
            ms = 50;
        }
        return got;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// One masked client frame.
std::string Frame(uint8_t first, const std::string& payload)
{
    std::string f;
    f += char(first);
    const uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
    // Longer payloads put 126 in the length field and the real length in two bytes, high byte
    // first: 126 bytes give fe 00 7e. Two bytes hold at most 65535, which is the limit for this
    // helper.
    if (payload.size() <= 125)
    {
        f += char(0x80 | payload.size());
    }
    else
    {
        f += char(0x80 | 126);
        f += char(payload.size() >> 8);
        f += char(payload.size() & 255);
    }
    f.append(reinterpret_cast<const char*>(key), 4);
    for (size_t i = 0; i < payload.size(); ++i)
    {
        // Each byte is combined with the key byte at its position modulo 4, so the 'h' (68) at the
        // start of a payload is sent as 79 with key byte 11, all in hexadecimal. The server undoes
        // it with the same key.
        f += char(uint8_t(payload[i]) ^ key[i % 4]);
    }
    return f;
}

}  // namespace

TEST_F(Network, WebSocketServerFramesFromAHandWrittenClient)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 6, 4, &port), 0);
    RawClient c(port);
    ASSERT_TRUE(c.connected());
    PumpFor(100);
    // Lower-case header names, no space after the colon, Upgrade among other tokens.
    c.Write(
        "GET /chat HTTP/1.1\r\nhost: x\r\nupgrade:websocket\r\n"
        "connection: keep-alive, Upgrade\r\nsec-websocket-key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
    // The result is not checked here; a missing connect event shows in the count below, after the
    // answer has been compared.
    PumpEvents("1", 1);
    EXPECT_EQ(c.Read(2000),
              "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
              "Connection: Upgrade\r\nSec-WebSocket-Accept: "
              "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
    ASSERT_EQ(OfType("1").size(), 1u);

    // A text message in three frames, with a ping between them; the frame after the ping in the
    // same write is still read.
    c.Write(Frame(0x01, "hel") + Frame(0x89, "are you there") + Frame(0x00, "lo ") +
            Frame(0x80, "world") + Frame(0x82, "next"));
    ASSERT_TRUE(PumpEvents("3", 2));
    // The first bytes used above are 01 for text with more to come, 00 for a middle part, 80 for
    // the last part and 89 for a ping. The parts join into one event, which keeps the kind named
    // by the first frame.
    EXPECT_EQ(OfType("3")[0].at("bytes"), "hello world");
    EXPECT_EQ(OfType("3")[0].at("message_type"), "2");
    EXPECT_EQ(OfType("3")[1].at("bytes"), "next");
    EXPECT_EQ(OfType("3")[1].at("message_type"), "1");
    // The pong is 8a, then the length 0d = 13, then the ping's own payload. It is unmasked, as
    // frames from a server are.
    EXPECT_EQ(c.Read(2000), std::string("\x8a\x0d", 2) + "are you there");

    // A control frame longer than 125 bytes is refused; nothing of it reaches game code.
    PrintCapture print;
    // The oversized ping and the valid message leave in one write, so the count of 2 below also
    // shows that nothing after a refused frame is delivered.
    c.Write(Frame(0x89, std::string(126, 'p')) + Frame(0x82, "lost"));
    EXPECT_TRUE(PumpUntil([&] { return print.Printed("refused"); })) << print.End();
    EXPECT_EQ(OfType("3").size(), 2u);
}

TEST_F(Network, WebSocketCloseFrameIsLoggedWithItsCode)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 6, 4, &port), 0);
    RawClient c(port);
    PumpFor(100);
    c.Write(
        "GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: abc\r\n\r\n");
    PumpEvents("1", 1);
    c.Read(500);
    PrintCapture print;
    // The close frame's payload is its code, high byte first: 03 e8 is 3 * 256 + 232 = 1000.
    c.Write(Frame(0x88, std::string("\x03\xe8", 2)));
    EXPECT_TRUE(PumpUntil([&] { return print.Printed("Connection closed, error code 1000.\n"); }))
        << print.End();
}

TEST_F(Network, UpgradeFailuresNameTheirReason)
{
    struct Case
    {
        const char* request;
        const char* reason;
    };
    // Rows two to four each lack one header. The last two lack others as well, yet the reason is
    // the wrong value: a header that is present but wrong is reported before any that is missing.
    const Case cases[] = {
        {"POST / HTTP/1.1\r\n\r\n", "first packet isn't a HTTP request"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
         "'Sec-WebSocket-Key' was not sent"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nSec-WebSocket-Key: k\r\n\r\n",
         "'Connection' was not sent"},
        {"GET / HTTP/1.1\r\nConnection: Upgrade\r\nSec-WebSocket-Key: k\r\n\r\n",
         "'Upgrade' was not sent"},
        {"GET / HTTP/1.1\r\nUpgrade: h2c\r\n\r\n", "'Upgrade' is not 'websocket'"},
        {"GET / HTTP/1.1\r\nConnection: keep-alive\r\n\r\n",
         "'Connection' does not contain 'Upgrade'"},
    };
    int port = 0;
    // Each case opens a connection of its own, and the maximum of 8 leaves room for all six even
    // if none has been cleared away yet.
    ASSERT_GE(StartServer("network_create_server_raw", 6, 8, &port), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        RawClient client(port);
        PumpFor(100);
        PrintCapture print;
        client.Write(c.request);
        const std::string line = std::string("WS handshake failed (") + c.reason + ")";
        EXPECT_TRUE(PumpUntil([&] { return print.Printed(line); })) << print.End();
    }
    // A client counts as connected only after its upgrade, so the failures raise no connect event
    // although TCP was established.
    EXPECT_TRUE(OfType("1").empty());
}

TEST_F(Network, AnUpgradeRequestSplitOverSeveralReadsIsAnsweredWhole)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 6, 4, &port), 0);
    RawClient c(port);
    ASSERT_TRUE(c.connected());
    PumpFor(100);
    // Cut inside "GET", inside a header name and just before the blank line.
    c.Write("GE");
    // The pump between writes lets the server read each piece alone. Without it the system could
    // join the pieces and the split would go untested.
    PumpFor(50);
    c.Write("T / HTTP/1.1\r\nUpgrade: websocket\r\nConn");
    PumpFor(50);
    c.Write("ection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
    PumpFor(50);
    // Every header has arrived by now, but only the blank line ends the request, so the server
    // must still be waiting.
    EXPECT_TRUE(OfType("1").empty());
    c.Write("\r\n");
    PumpEvents("1", 1);
    EXPECT_EQ(c.Read(2000),
              "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
              "Connection: Upgrade\r\nSec-WebSocket-Accept: "
              "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
    ASSERT_EQ(OfType("1").size(), 1u);
    // A frame sent afterwards shows that no leftover of the request is taken for frame data.
    c.Write(Frame(0x82, "after"));
    ASSERT_TRUE(PumpEvents("3", 1));
    EXPECT_EQ(OfType("3")[0].at("bytes"), "after");
}

TEST_F(Network, AnUpgradeRequestWithoutEndIsRefusedPastItsBound)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 6, 4, &port), 0);
    RawClient c(port);
    PumpFor(100);
    PrintCapture print;
    // 16 bytes of request line, 10 of header name and 20000 of filler, with no blank line. The
    // server keeps an unfinished request between reads, so without a bound a client could make it
    // grow without end.
    c.Write("GET / HTTP/1.1\r\nX-Filler: " + std::string(20000, 'x'));
    EXPECT_TRUE(PumpUntil([&] {
        return print.Printed("WS handshake failed (the request is too long)");
    })) << print.End();
    EXPECT_TRUE(OfType("1").empty());
}

}  // namespace web_socket_test

namespace web_socket_test
{

namespace
{

// A WebSocket server of our own on 127.0.0.1 (a port the system picks): it answers the upgrade,
// then sends one binary message of 60 MB, a megabyte at a time, until sent or the client goes.
class LargeMessageServer : public testsupport::OneAnswerServer
{
public:
    static constexpr uint64_t kMessageBytes = uint64_t{60} << 20;

    LargeMessageServer() : OneAnswerServer(Answer) {}

private:
    // Runs once the client's request is there and writes the upgrade's answer and the frame header
    // in one send, the payload after it.
    static void Answer(int connection, const std::string& request)
    {
        // 19 is the length of "Sec-WebSocket-Key: ", so the key starts right after it. The search
        // is exact and relies on the runner's client writing the name in this way.
        const size_t at = request.find("Sec-WebSocket-Key: ") + 19;
        const std::string key = request.substr(at, request.find("\r\n", at) - at);
        std::string head =
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
            "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
            runner::WebSocketAcceptValue(key) + "\r\n\r\n";
        head += char(0x82);
        // 127 announces a length of 8 bytes, high byte first. 60 MB is 0x03c00000, so the loop
        // writes 00 00 00 00 03 c0 00 00.
        head += char(127);
        for (int shift = 56; shift >= 0; shift -= 8)
        {
            head += char(kMessageBytes >> shift & 0xFF);
        }
        const std::string megabyte(size_t{1} << 20, 'm');
        bool going = Send(connection, head.data(), head.size());
        // Sixty rounds of one megabyte. A failed send ends the loop early, which is the expected
        // end here, as the client gives up before it has the whole message.
        for (uint64_t sent = 0; going && sent < kMessageBytes; sent += megabyte.size())
        {
            going = Send(connection, megabyte.data(), megabyte.size());
        }
    }
};

// Turns a failed allocation into an exception, so that code which can do without the memory may
// catch it, as the child does for its last allocation.
void RaiseOnFailure(const char* message, bool)
{
    throw std::runtime_error(message);
}

}  // namespace

// With 48 MB of address space left, a message of 60 MB cannot be held: the client's worker gives
// up the connection, the log saying why, and what the game sends on it then is refused; nothing
// ends the game, which has its memory again. The client runs in a child process under the limit.
TEST_F(Network, AMessageLargerThanTheMemoryLeftLosesTheConnectionAndTheGameGoesOn)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    // Made before the fork, so the child knows its port while the server itself runs in the
    // parent, outside the memory limit.
    LargeMessageServer server;
    char said[] = "/tmp/websocket-said-XXXXXX";
    const int saidFd = ::mkstemp(said);
    ASSERT_GE(saidFd, 0);
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        ::dup2(saidFd, 1);
        ::dup2(saidFd, 2);
        runner::MemoryManager::SetFailureHook(RaiseOnFailure);
        if (!testmemory::LimitAddressSpace(rlim_t{48} << 20))
        {
            // Exit code 2 means the limit could not be set, 1 that an expectation failed. _Exit
            // skips destructors and exit handlers, which belong to the parent's test run.
            std::_Exit(2);
        }
        const double client = Call("network_create_socket", {Real(6)});
        Call("network_connect_raw",
             {Real(client), Text("ws://127.0.0.1:" + std::to_string(server.port())), Real(0)});
        // The game is not told of a client's lost connection (the log is): what it sends then is
        // refused.
        const auto logged = [&] {
            // The child's own output is in the file it reads, so it must be flushed first. pread
            // leaves the file position alone; the position is shared with standard output, and
            // moving it would make later lines overwrite earlier ones.
            std::fflush(nullptr);
            std::string text(1 << 16, '\0');
            const ssize_t n = ::pread(saidFd, text.data(), text.size(), 0);
            text.resize(size_t(std::max<ssize_t>(n, 0)));
            return text.find("Lost connection") != std::string::npos;
        };
        const double one = Buffer("x");
        // The order matters: the send is tried only once the log tells of the loss, since before
        // that it could still succeed.
        const bool lost =
            PumpUntil(logged) && Call("network_send_raw", {Real(client), Real(one), Real(1)}) < 0;
        void* after = nullptr;
        try
        {
            // 24 MB fit under the limit only if what was gathered of the message has been
            // released, so this shows that the game has its memory back.
            after = RUNNER_ALLOC(uint64_t{24} << 20);
        }
        catch (const std::runtime_error&)
        {}
        std::fprintf(stderr, "\nlost %d, messages %zu, memory after %d\n", lost, OfType("3").size(),
                     after != nullptr);
        std::fflush(nullptr);
        std::_Exit(lost && OfType("3").empty() && after != nullptr ? 0 : 1);
    }
    int status = -1;
    // Waiting is repeated when a signal interrupts it; otherwise the status would be read before
    // the child has ended.
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {}
    std::string text;
    char piece[4096];
    ssize_t n = 0;
    ::lseek(saidFd, 0, SEEK_SET);
    while ((n = ::read(saidFd, piece, sizeof piece)) > 0)
    {
        text.append(piece, size_t(n));
    }
    ::close(saidFd);
    ::unlink(said);
    // Tells an end by signal from an ordinary exit, whose code means something only in the second
    // case. The child's output is attached, as it appears nowhere else.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    // Ties the loss to its cause: a connection lost for another reason would pass the exit code
    // but lack this line.
    EXPECT_NE(text.find("Memory allocation failed: Attempting to allocate "), std::string::npos)
        << text;
}

}  // namespace web_socket_test
