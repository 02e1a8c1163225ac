// Sockets and servers over loopback in one process, through the network built-ins, the per-step
// poll and the asynchronous stage: the handshake, raw servers, refusals, UDP senders, the
// asynchronous connect and the socket layer's own rules.
#include "Files/Networking/vkSocket.h"
#include "NetworkFixture.h"
#include "Support/HeldPort.h"

#include <gtest/gtest.h>

namespace sockets_test
{

using namespace runner;
using namespace nettest;

namespace
{

// Runs the body while gtest holds back standard output and returns what was printed. Captures do
// not nest, so the body must not start one itself, and results it computes have to leave through
// variables captured by reference.
std::string Captured(const std::function<void()>& body)
{
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// A packet travels behind a header of 12 bytes that the send's result counts: "ping!" gives 5 + 12
// = 17. "pong" is sent with size 4000 but its buffer holds 4 bytes, so the result is 4 + 12 = 16.
// The receiving side sees the payload alone.
TEST_F(Network, TcpClientAndServerWithTheHandshake)
{
    int port = 0;
    const double server = StartServer("network_create_server", 0, 4, &port);
    ASSERT_GE(server, 0) << error;
    const double client = Call("network_create_socket", {Real(0)});
    ASSERT_GE(client, 0);
    std::string log;
    double connected = -1;
    log = Captured([&] {
        // The call blocks until the handshake has ended, so its result is final and needs no
        // pumping. The log can only be checked once the capture is over.
        connected = Call("network_connect", {Real(client), Text("localhost"), Real(port)});
    });
    // The same process's server answers while the connect waits.
    ASSERT_EQ(connected, 0) << log;
    EXPECT_NE(log.find("Handshake completed."), std::string::npos) << log;

    ASSERT_TRUE(PumpEvents("1", 1));
    const Event joined = OfType("1")[0];
    EXPECT_EQ(joined.at("id"), std::to_string(int(server)));
    // The event names the port the server was made with: 0, for the system to choose.
    EXPECT_EQ(joined.at("port"), "0");
    EXPECT_EQ(joined.at("ip"), "127.0.0.1");
    // The server gives each accepted client a socket slot of its own. This number, not the
    // server's, identifies the client in later data and disconnect events and is the target for
    // sends back to it.
    const std::string accepted = joined.at("socket");

    // A packet from the client arrives whole at the server's slot of the client.
    EXPECT_EQ(Call("network_send_packet", {Real(client), Real(Buffer("ping!")), Real(5)}), 17);
    ASSERT_TRUE(PumpEvents("3", 1));
    Event data = OfType("3")[0];
    EXPECT_EQ(data.at("id"), accepted);
    EXPECT_EQ(data.at("size"), "5");
    EXPECT_EQ(data.at("bytes"), "ping!");
    // Plain TCP data has no message_type entry at all; web sockets set it to tell binary from
    // text.
    EXPECT_EQ(data.count("message_type"), 0u);

    // And one the other way round, with a size past the buffer cut to the buffer.
    EXPECT_EQ(
        Call("network_send_packet", {Real(std::stod(accepted)), Real(Buffer("pong")), Real(4000)}),
        16);
    // Events stay in the list for the whole test, so the count is a running total: the second data
    // event is awaited here, and index 1 below is the new one.
    ASSERT_TRUE(PumpEvents("3", 2));
    data = OfType("3")[1];
    EXPECT_EQ(data.at("id"), std::to_string(int(client)));
    EXPECT_EQ(data.at("bytes"), "pong");

    // The client goes: the server reports the disconnect of a connected client.
    Call("network_destroy", {Real(client)});
    // The disconnect names the same slot as the connect event did, which lets a game match the
    // two.
    ASSERT_TRUE(PumpEvents("2", 1));
    EXPECT_EQ(OfType("2")[0].at("socket"), accepted);
}

// The server's maximum is 1, so the first client fills it and the second takes the refusal path.
TEST_F(Network, RawServerAndTheRefusalPastItsMaximum)
{
    int port = 0;
    const double server = StartServer("network_create_server_raw", 0, 1, &port);
    ASSERT_GE(server, 0);
    const double first = Call("network_create_socket", {Real(0)});
    ASSERT_EQ(Call("network_connect_raw", {Real(first), Text("127.0.0.1"), Real(port)}), 0);
    // A raw server reports the client at once and sends no greeting.
    ASSERT_TRUE(PumpEvents("1", 1));
    // A raw send adds no header: 9 bytes go out and 9 is the result, where a packet of that size
    // would give 21.
    EXPECT_EQ(Call("network_send_raw", {Real(first), Real(Buffer("raw bytes")), Real(9)}), 9);
    ASSERT_TRUE(PumpEvents("3", 1));
    EXPECT_EQ(OfType("3")[0].at("bytes"), "raw bytes");
    EXPECT_EQ(OfType("3")[0].at("id"), OfType("1")[0].at("socket"));

    // The second client is refused with "KF:BYE".
    const double second = Call("network_create_socket", {Real(0)});
    // An ASSERT inside the lambda returns from the lambda only. The checks after the capture still
    // run then, and standard output is given back either way.
    std::string log = Captured([&] {
        // The refused client's connect still succeeds, since TCP is established before the server
        // turns it away. Game code learns of the refusal from the data that follows.
        ASSERT_EQ(Call("network_connect_raw", {Real(second), Text("127.0.0.1"), Real(port)}), 0);
        // Waiting for a count of data events would not tell whose they are, so the wait looks for
        // one that carries the second client's slot.
        ASSERT_TRUE(PumpUntil([&] {
            for (const Event& e : OfType("3"))
            {
                if (e.at("id") == std::to_string(int(second)))
                {
                    return true;
                }
            }
            return false;
        }));
    });
    EXPECT_NE(log.find("Client Refused: 127.0.0.1\n"), std::string::npos) << log;
    EXPECT_EQ(OfType("3").back().at("bytes"), "KF:BYE");
    // Still the first client's event alone: a refused client never raises a connect event.
    EXPECT_EQ(OfType("1").size(), 1u);
}

// With UDP there is no accepted slot: the data event carries the server's own id, and the sender
// is known only by the ip and port entries. The packet's result is again payload plus header, 3 +
// 12 = 15.
TEST_F(Network, UdpDataCarriesTheSendersAddressAndPort)
{
    int port = 0;
    const double server = StartServer("network_create_server", 1, 8, &port);
    ASSERT_GE(server, 0);
    const double client = Call("network_create_socket", {Real(1)});
    const vkSocket* s = SocketSlot_Socket(int32_t(client));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->handle, host::kNoNetHandle);  // made before any send

    EXPECT_EQ(Call("network_send_udp",
                   {Real(client), Text("127.0.0.1"), Real(port), Real(Buffer("abc")), Real(3)}),
              15);
    ASSERT_TRUE(PumpEvents("3", 1));
    // Read after the send, because an unbound UDP socket gets its local port from the system at
    // its first send.
    const int senderPort = host::netLocalPort(s->handle);
    Event e = OfType("3")[0];
    EXPECT_EQ(e.at("id"), std::to_string(int(server)));
    EXPECT_EQ(e.at("bytes"), "abc");
    EXPECT_EQ(e.at("ip"), "127.0.0.1");
    EXPECT_EQ(e.at("port"), std::to_string(senderPort));

    // A raw datagram arrives as sent, header-like bytes included.
    const std::string raw = std::string("\xde\xc0\xad\xde\x0d\x00\x00\x00", 8) + "xy";
    EXPECT_EQ(Call("network_send_udp_raw",
                   {Real(client), Text("127.0.0.1"), Real(port), Real(Buffer(raw)), Real(10)}),
              10);
    // The raw datagram has 8 header-like bytes and "xy", 10 in all. The string is built with an
    // explicit length, as its zero bytes would otherwise cut it short.
    ASSERT_TRUE(PumpEvents("3", 2));
    EXPECT_EQ(OfType("3")[1].at("bytes"), raw);
}

// The asynchronous calls return the socket's number at once, even when the connect is going to
// fail. The outcome arrives later as an event of type 4, whose succeeded entry is "1" or "0".
TEST_F(Network, AsynchronousConnectsEndWithAResultEvent)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server", 0, 4, &port), 0);
    const double client = Call("network_create_socket", {Real(0)});
    EXPECT_EQ(Call("network_connect_async", {Real(client), Text("127.0.0.1"), Real(port)}), client);
    ASSERT_TRUE(PumpEvents("4", 1));
    Event result = OfType("4")[0];
    EXPECT_EQ(result.at("succeeded"), "1");
    EXPECT_EQ(result.at("socket"), std::to_string(int(client)));
    EXPECT_EQ(result.at("port"), std::to_string(port));
    EXPECT_EQ(OfType("1").size(), 1u);  // the handshake reached the server

    // Nobody listens: the result says so.
    const runtest::HeldPort refusing;
    const double lonely = Call("network_create_socket", {Real(0)});
    EXPECT_EQ(
        Call("network_connect_raw_async", {Real(lonely), Text("127.0.0.1"), Real(refusing.port())}),
        lonely);
    // Two, because the successful connect's result is still in the list; the failed one is at
    // index 1.
    ASSERT_TRUE(PumpEvents("4", 2));
    EXPECT_EQ(OfType("4")[1].at("succeeded"), "0");
}

TEST_F(Network, HandshakeFailuresAndTimeouts)
{
    // A raw server greets nobody: the client's first step runs out of time.
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 0, 4, &port), 0);
    // Parameter 0 is the connect timeout in milliseconds. It has to be set before the connect,
    // which would otherwise wait for its longer default on a server that never greets.
    Call("network_set_config", {Real(0), Real(200)});
    const double client = Call("network_create_socket", {Real(0)});
    double r = 0;
    const std::string log = Captured([&] {
        r = Call("network_connect", {Real(client), Text("127.0.0.1"), Real(port)});
    });
    EXPECT_EQ(r, -1);
    EXPECT_NE(log.find("Handshake step 1 timed out"), std::string::npos) << log;
    // The socket is left without an OS socket and can connect again.
    EXPECT_EQ(SocketSlot_Socket(int32_t(client))->handle, host::kNoNetHandle);
    // The raw connect expects no greeting, so the same server that failed the handshake accepts
    // this one on the same slot.
    EXPECT_EQ(Call("network_connect_raw", {Real(client), Text("127.0.0.1"), Real(port)}), 0);
}

// Each refused call has two results to keep in step: the value returned to the game and the error
// text. The text is searched for as a part, so the runner may put more around it.
TEST_F(Network, BuiltinArgumentErrors)
{
    struct Case
    {
        const char* name;
        std::vector<double> args;
        double result;
        const char* error;
    };
    // The network_connect_raw row also passes a number where a host belongs, yet the error is
    // about the socket: the index is checked before the other arguments are read.
    const Case cases[] = {
        {"network_create_socket", {2}, -1, "Error: Bluetooth not yet implemented"},
        {"network_create_server",
         {0, 0, 1015},
         -1,
         "Maximum number of clients for server must be less than 1014 on this platform"},
        {"network_create_server",
         {0, 0, 0},
         -1,
         "Maximum number of clients for server cannot be less than 1"},
        {"network_create_server", {7, 0, 4}, -1, "Error: WSS not yet implemented"},
        {"network_connect_raw", {-1, 0, 0}, -1, "Illegal socket index"},
        {"network_set_config", {9, 0}, -1, "network_set_config : unknown parameter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RValue> args;
        for (const double d : c.args)
        {
            args.push_back(Real(d));
        }
        EXPECT_EQ(Call(c.name, args), c.result);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // network_connect checks its count first.
    EXPECT_EQ(Call("network_connect", {Real(0), Text("x")}), 0);
    EXPECT_NE(error.find("Illegal argument count"), std::string::npos);
}

// Needs a start with all slots free: the loop takes every one, numbered from 0, so the last must
// be kSocketSlotCount - 1.
TEST_F(Network, SlotsAreReusedLowestFirst)
{
    std::vector<double> made;
    for (int i = 0; i < kSocketSlotCount; ++i)
    {
        made.push_back(Call("network_create_socket", {Real(0)}));
    }
    EXPECT_EQ(made.back(), kSocketSlotCount - 1);
    EXPECT_EQ(Call("network_create_socket", {Real(0)}), -1);
    EXPECT_NE(error.find("Cannot allocate any more sockets"), std::string::npos);
    // Servers take their slots from the same pool as sockets. The two built-ins word the error
    // differently ("any more" and "anymore"), so each text is checked on its own.
    EXPECT_EQ(Call("network_create_server", {Real(0), Real(0), Real(1)}), -1);
    EXPECT_NE(error.find("Cannot allocate anymore sockets"), std::string::npos);
    Call("network_destroy", {Real(17)});
    // Slot 17 is the only free one now, so a successful create has to return it.
    EXPECT_EQ(Call("network_create_socket", {Real(0)}), 17);
}

TEST(SocketLayer, ResolveAndErrorTexts)
{
    EXPECT_EQ(vkSocket_ResolveToString("localhost").value_or(""), "127.0.0.1");
    EXPECT_EQ(vkSocket_ResolveToString("255.255.255.255").value_or(""), "255.255.255.255");
    EXPECT_FALSE(vkSocket_Resolve("").has_value());

    // Connect resolves the host before it makes the OS socket, so a failed lookup leaves nothing
    // to close and the handle stays kNoNetHandle.
    vkSocket s(kSocketTcp);
    EXPECT_EQ(s.Connect("", 80), -1);
    EXPECT_EQ(s.handle, host::kNoNetHandle);  // nothing was made for a host that did not resolve

    // The whole text is compared, spelling and line break included, so any edit to the table of
    // messages has to be made here too.
    EXPECT_STREQ(vkSocket_ErrorText(host::NetError::Refused),
                 "Error (WSAECONNREFUSED): Connection refused.\n");
    EXPECT_STREQ(vkSocket_ErrorText(host::NetError::ProtocolUnsupported),
                 "Error (WSAEPROTONOSUPPORT): protocol not suppported\n");
    // An error without a text of its own gives a null pointer, which a caller has to check for
    // before printing.
    EXPECT_EQ(vkSocket_ErrorText(host::NetError::Other), nullptr);
}

// The first socket must be listening: Linux refuses a port with a listener even to a socket that
// sets SO_REUSEADDR, so the retry fails as well and both messages are printed.
TEST(SocketLayer, BindingAPortInUseRetries)
{
    vkSocket first(kSocketTcp);
    first.Create();
    ASSERT_EQ(first.Bind(0x7f000001, 0), 0);
    first.Listen(5);
    // The bind to port 0 let the system choose, so the real number is asked from the handle. The
    // address 0x7f000001 is 127.0.0.1.
    const uint16_t port = host::netLocalPort(first.handle);
    vkSocket second(kSocketTcp);
    second.Create();
    int r = 0;
    const std::string log = Captured([&] { r = second.Bind(0x7f000001, port); });
    EXPECT_NE(r, 0);
    EXPECT_NE(log.find("Can't bind port\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Setting SO_REUSEADDR and retrying..."), std::string::npos);
    EXPECT_NE(log.find("Can't bind port even with SO_REUSEADDR\n"), std::string::npos);
}

TEST_F(Network, StreamWithAnUnusableLengthIsClosed)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 0, 4, &port), 0);
    // An OS socket is used directly because the built-ins write correct headers themselves and
    // could not send a false length.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_TRUE(PumpEvents("1", 1));
    // A header that claims almost 4 GB: nothing is allocated for it, the connection ends.
    const uint8_t header[12] = {0xde, 0xc0, 0xad, 0xde, 12, 0, 0, 0, 0xf0, 0xff, 0xff, 0xff};
    ::send(fd, header, sizeof header, MSG_NOSIGNAL);
    // The last four header bytes, low byte first, are 0xfffffff0 = 4294967280. The test's end is
    // still open at this point, so the disconnect can only come from the server giving up the
    // stream.
    EXPECT_TRUE(PumpEvents("2", 1));
    EXPECT_TRUE(OfType("3").empty());
    ::close(fd);
}

// Broadcasts go through a handle of their own, made by the first SendBroadcast and kept in the
// socket for later ones.
TEST(SocketLayer, BroadcastSocketIsMadeOnce)
{
    vkSocket s(kSocketUdp);
    s.Create();
    const uint8_t bytes[3] = {1, 2, 3};
    const runtest::HeldPort held(true);
    s.SendBroadcast(held.port(), bytes);
    const host::NetHandle first = s.broadcastHandle;
    ASSERT_NE(first, host::kNoNetHandle);
    s.SendBroadcast(held.port(), bytes);
    EXPECT_EQ(s.broadcastHandle, first);
}

TEST_F(Network, BuiltinsAreRegisteredInOrderWithTheirCounts)
{
    const std::pair<const char*, int> expected[] = {
        {"network_create_socket", 1},  {"network_create_socket_ext", 2},
        {"network_create_server", 3},  {"network_create_server_raw", 3},
        {"network_connect", 3},        {"network_connect_raw", 3},
        {"network_connect_async", 3},  {"network_connect_raw_async", 3},
        {"network_send_packet", 3},    {"network_send_raw", 3},
        {"network_send_broadcast", 3}, {"network_send_udp", 5},
        {"network_send_udp_raw", 5},   {"network_resolve", 1},
        {"network_destroy", 1},        {"network_set_timeout", 3},
        {"network_set_config", 2},
    };
    // Only the first name is looked up. The others are read at the indices right after it, so a
    // built-in registered between them, or two in another order, fails the test.
    const int first = FindBuiltinIndex(expected[0].first);
    ASSERT_GE(first, 0);
    for (int i = 0; i < int(std::size(expected)); ++i)
    {
        SCOPED_TRACE(expected[i].first);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(first + i, &record, &function, &argc);
        EXPECT_STREQ(GetBuiltinName(record), expected[i].first);
        EXPECT_EQ(argc, expected[i].second);
    }
    RValue name = Text("localhost");
    // Called without the fixture's Call, which returns a number, since this result is a text. The
    // argument and the result are then both freed here.
    RValue v = test::CallBuiltin("network_resolve", {name}, &error);
    FreeValue(&name);
    EXPECT_EQ(TextOf(v), "127.0.0.1");
    FreeValue(&v);
}

// The raw server sends no greeting of its own, so the test can play the server's part and send a
// wrong one while the client waits in handshake step 1.
TEST_F(Network, AGreetingWithAnotherTextFailsTheAsynchronousHandshake)
{
    int port = 0;
    ASSERT_GE(StartServer("network_create_server_raw", 0, 4, &port), 0);
    const double client = Call("network_create_socket", {Real(0)});
    ASSERT_EQ(Call("network_connect_async", {Real(client), Text("127.0.0.1"), Real(port)}), client);
    ASSERT_TRUE(PumpEvents("1", 1));
    const double accepted = std::stod(OfType("1")[0].at("socket"));
    testing::internal::CaptureStdout();
    Call("network_send_raw", {Real(accepted), Real(Buffer("KF:Someone-Else!!!")), Real(18)});
    // The result is kept and asserted only after the capture has ended; an ASSERT in between would
    // leave the test with standard output still captured.
    const bool done = PumpEvents("4", 1);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    EXPECT_EQ(OfType("4")[0].at("succeeded"), "0");
    EXPECT_NE(log.find("Socket(" + std::to_string(int(client)) +
                       "): Handshake step 1 failed (format mismatch).\n"),
              std::string::npos)
        << log;
    // A failed handshake closes the OS socket but leaves the slot to the game, which still has to
    // destroy it or connect again.
    EXPECT_EQ(SocketSlot_Socket(int32_t(client))->handle, host::kNoNetHandle);
}

}  // namespace sockets_test
