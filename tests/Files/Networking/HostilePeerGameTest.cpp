// Hostile peers on loopback against a started game: peers that connect and reset, a client that
// stops reading, packets far larger than any game sends (and one over the limit), empty
// datagrams, reliable-UDP peers that forge acknowledgements or come from thousands of ports, and
// a wss server that sends part of a TLS record. In each, the game keeps stepping (no step takes
// the seconds a blocking socket call costs) and a well-behaved peer is served afterwards.
#include "Files/Networking/NetworkPacket.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/vkSocket.h"
#include "HostileGame.h"
#include "Platform/Crc32.h"
#include "TlsWebSocketServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hostile_peer_game_test
{

using namespace runner;
using hostile::Call;
using hostile::EventsOfType;
using runner::test::Real;

namespace
{

// A connection to the port that is reset at once (no FIN: an RST).
void ConnectAndReset(int port)
{
    const int fd = hostile::ConnectTo(port);
    if (fd >= 0)
    {
        linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
    }
}

// A UDP socket on loopback (port 0: any free one).
int UdpSocket(int port = 0)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
}

void SendDatagram(int fd, int port, const std::string& bytes)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// A reliable-UDP datagram of the kind (1 data, 2 acknowledgement) with its CRC.
std::string ReliableDatagram(uint8_t kind, uint32_t sequence, const std::string& payload)
{
    std::string d = hostile::Le32(0) + std::string(1, char(kind)) + std::string(3, '\0') +
                    hostile::Le32(sequence) + payload;
    const uint32_t crc = Crc32(std::as_bytes(std::span(d.data() + 4, d.size() - 4)));
    d.replace(0, 4, hostile::Le32(crc));
    return d;
}

// The data events whose payload is the text.
size_t DataEvents(const std::string& bytes)
{
    size_t n = 0;
    for (const nettest::Event& e : EventsOfType("3"))
    {
        n += e.at("bytes") == bytes ? 1 : 0;
    }
    return n;
}

// Joins a peer thread when the scope ends (every peer's calls have time-outs).
struct PeerThread
{
    std::thread thread;
    ~PeerThread()
    {
        if (thread.joinable())
        {
            thread.join();
        }
    }
};

}  // namespace

TEST(HostilePeers, PeersThatConnectAndResetGiveTheirPlacesBack)
{
    // A server for two clients; ten peers connect and reset before it accepts them (one each
    // step, as the server accepts one per poll), then a real client comes.
    int port = 0;  // the server's, once the game has made it
    std::atomic<bool> shook{false};
    std::atomic<bool> finished{false};
    PeerThread good;
    hostile::Scenario scenario;
    scenario.create = [&](VKObjectBase* self) {
        port = nettest::BoundPort(Call("network_create_server", self, {Real(0), Real(0), Real(2)}));
    };
    scenario.step = [&](VKObjectBase*, int step) {
        if (step <= 10)
        {
            ConnectAndReset(port);
        }
        else if (step == 12)
        {
            good.thread = std::thread([&] {
                const int fd = hostile::ConnectTo(port);
                shook = fd >= 0 && hostile::ShakeHands(fd);
                finished = true;
                ::close(fd);
            });
        }
        return finished && !EventsOfType("1").empty();
    };
    const hostile::Outcome out = hostile::RunHostileGame(scenario);
    EXPECT_EQ(out.code, 0) << out.printed;
    EXPECT_FALSE(out.timedOut) << out.printed;
    EXPECT_TRUE(shook) << out.printed;
    EXPECT_EQ(EventsOfType("1").size(), 1u) << out.printed;
    EXPECT_EQ(out.printed.find("Client Refused"), std::string::npos) << out.printed;
    EXPECT_LT(out.longestStepMs, hostile::kLongestStepMs);
}

TEST(HostilePeers, AClientThatStopsReadingHoldsNoStepAndGetsEveryPacketWhole)
{
    // The game sends 40 packets of 512 KiB to a client that reads nothing until they are all
    // sent: far more than the connection's buffers hold.
    constexpr int kPackets = 40;
    constexpr size_t kSize = 512 * 1024;
    const auto payload = [](int i) {
        std::string p(kSize, '\0');
        for (size_t k = 0; k < kSize; ++k)
        {
            p[k] = char(i * 7 + int(k % 251));
        }
        return p;
    };
    int port = 0;  // the server's, once the game has made it
    std::atomic<bool> startReading{false};
    std::atomic<int> whole{-1};
    std::atomic<bool> finished{false};
    int client = -1;
    int sent = 0;
    bool allAccepted = true;
    bool nonBlocking = false;
    PeerThread lazy;
    hostile::Scenario scenario;
    scenario.create = [&](VKObjectBase* self) {
        port = nettest::BoundPort(Call("network_create_server", self, {Real(0), Real(0), Real(4)}));
        lazy.thread = std::thread([&] {
            const int fd = hostile::ConnectTo(port, 10000);
            if (fd < 0 || !hostile::ShakeHands(fd))
            {
                finished = true;
                return;
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
            while (!startReading && std::chrono::steady_clock::now() < until)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            int count = 0;
            for (int i = 0; i < kPackets; ++i)
            {
                count += hostile::ReadBytes(fd, kSize + 12) == hostile::FramedPacket(payload(i));
            }
            whole = count;
            finished = true;
            ::close(fd);
        });
    };
    scenario.step = [&](VKObjectBase* self, int) {
        if (client < 0)
        {
            const std::vector<nettest::Event> connected = EventsOfType("1");
            if (connected.empty())
            {
                return finished.load();
            }
            client = std::stoi(connected[0].at("socket"));
            const vkSocket* socket = SocketSlot_Socket(client);
            nonBlocking = socket != nullptr && (fcntl(socket->handle, F_GETFL) & O_NONBLOCK) != 0;
        }
        if (sent < kPackets)
        {
            const double buffer = hostile::GameBuffer(self, payload(sent));
            allAccepted &=
                Call("network_send_packet", self,
                     {Real(client), Real(buffer), Real(double(kSize))}) == double(kSize + 12);
            ++sent;
            startReading = sent == kPackets;
        }
        return finished.load();
    };
    const hostile::Outcome out = hostile::RunHostileGame(scenario);
    EXPECT_EQ(out.code, 0) << out.printed;
    EXPECT_FALSE(out.timedOut);
    EXPECT_TRUE(nonBlocking);
    EXPECT_EQ(sent, kPackets);
    EXPECT_TRUE(allAccepted);
    EXPECT_EQ(whole, kPackets);
    EXPECT_LT(out.longestStepMs, hostile::kLongestStepMs);
}

TEST(HostilePeers, HugePacketsArriveWholeAndALengthOverTheLimitClosesAtOnce)
{
    struct Case
    {
        const char* name;
        uint32_t stated;  // the payload length the header states
        bool delivered;   // sent whole and handed to the game
    };
    const Case cases[] = {
        {"48 MiB", 48u << 20, true},
        {"over the 64 MiB limit", 100u << 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int port = 0;  // the server's, once the game has made it
        std::atomic<bool> finished{false};
        std::atomic<bool> refusedEarly{false};
        PeerThread peer;
        hostile::Scenario scenario;
        scenario.create = [&](VKObjectBase* self) {
            port = nettest::BoundPort(
                Call("network_create_server", self, {Real(0), Real(0), Real(4)}));
            peer.thread = std::thread([&] {
                const int fd = hostile::ConnectTo(port, 10000);
                if (fd >= 0 && hostile::ShakeHands(fd))
                {
                    // The header, then the body a MiB at a time for as long as the runner takes it.
                    const std::string header =
                        hostile::FramedPacket("").substr(0, 8) + hostile::Le32(c.stated);
                    bool ok = hostile::SendBytes(fd, header);
                    const std::string piece(1 << 20, 'h');
                    uint32_t at = 0;
                    for (; ok && at < c.stated; at += uint32_t(piece.size()))
                    {
                        ok = hostile::SendBytes(
                            fd, piece.substr(0, std::min<size_t>(piece.size(), c.stated - at)));
                    }
                    refusedEarly = !ok && at < c.stated;
                    ok = ok && hostile::SendBytes(fd, hostile::FramedPacket("after"));
                }
                ::close(fd);
                if (!c.delivered)
                {
                    // Another client is served afterwards.
                    const int next = hostile::ConnectTo(port);
                    if (next >= 0 && hostile::ShakeHands(next))
                    {
                        hostile::SendBytes(next, hostile::FramedPacket("after"));
                    }
                    ::close(next);
                }
                finished = true;
            });
        };
        scenario.step = [&](VKObjectBase*, int) { return finished && DataEvents("after") == 1; };
        const hostile::Outcome out = hostile::RunHostileGame(scenario, 30);
        EXPECT_EQ(out.code, 0) << out.printed;
        EXPECT_FALSE(out.timedOut);
        EXPECT_EQ(DataEvents("after"), 1u);
        size_t huge = 0;
        for (const nettest::Event& e : EventsOfType("3"))
        {
            if (e.at("size") == std::to_string(c.stated))
            {
                ++huge;
                EXPECT_EQ(e.at("bytes"), std::string(c.stated, 'h'));
            }
        }
        EXPECT_EQ(huge, c.delivered ? 1u : 0u);
        EXPECT_EQ(refusedEarly, !c.delivered);
        EXPECT_EQ(out.printed.find("over the limit of 67108864 bytes") != std::string::npos,
                  !c.delivered)
            << out.printed;
        EXPECT_LT(out.longestStepMs, hostile::kLongestStepMs);
    }
}

TEST(HostilePeers, EmptyDatagramsDoNotStopReception)
{
    // A UDP socket and a UDP server, each sent an empty datagram and then a real one.
    int socketPort = 0;
    int serverPort = 0;
    const int sender = UdpSocket();
    double socket = -1;
    double server = -1;
    hostile::Scenario scenario;
    scenario.create = [&](VKObjectBase* self) {
        socket = Call("network_create_socket_ext", self, {Real(1), Real(0)});
        server = Call("network_create_server", self, {Real(1), Real(0), Real(1)});
        socketPort = nettest::BoundPort(socket);
        serverPort = nettest::BoundPort(server);
    };
    scenario.step = [&](VKObjectBase*, int step) {
        if (step == 2)
        {
            for (const int port : {socketPort, serverPort})
            {
                SendDatagram(sender, port, "");
                SendDatagram(sender, port, "");
                SendDatagram(sender, port, hostile::FramedPacket("after"));
            }
        }
        return DataEvents("after") == 2;
    };
    const hostile::Outcome out = hostile::RunHostileGame(scenario, 10);
    ::close(sender);
    EXPECT_FALSE(out.timedOut);
    std::vector<std::string> ids;
    for (const nettest::Event& e : EventsOfType("3"))
    {
        ids.push_back(e.at("id") + ":" + e.at("bytes"));
    }
    std::sort(ids.begin(), ids.end());
    const std::vector<std::string> expected = {std::to_string(int(socket)) + ":after",
                                               std::to_string(int(server)) + ":after"};
    EXPECT_EQ(ids, expected);
}

TEST(HostilePeers, ReliableUdpTakesAcksOnlyFromTheirPeerAndBoundsItsPeers)
{
    int gamePort = 0;
    const int good = UdpSocket();
    const int forger = UdpSocket();
    sockaddr_in goodAddress{};
    socklen_t length = sizeof goodAddress;
    ::getsockname(good, reinterpret_cast<sockaddr*>(&goodAddress), &length);
    const int goodPort = ntohs(goodAddress.sin_port);
    timeval wait{0, 1000};
    ::setsockopt(good, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // The sequence of a reliable data datagram the good peer received; 0 for anything else.
    const auto receivedData = [good] {
        char d[64] = {};
        const ssize_t n = ::recv(good, d, sizeof d, 0);
        return n >= 12 && d[4] == 1 ? ReadLe32(reinterpret_cast<uint8_t*>(d) + 8) : 0u;
    };

    constexpr int kFloodSteps = 30;
    constexpr int kPerStep = 100;  // within what the socket's receive buffer holds
    double socket = -1;
    uint32_t sequence = 0;
    bool resent = false;
    size_t mostPeers = 0;
    int floodFrom = 0;
    hostile::Scenario scenario;
    scenario.create = [&](VKObjectBase* self) {
        socket = Call("network_create_socket_ext", self, {Real(1), Real(0)});
        gamePort = nettest::BoundPort(socket);
        Call("network_set_config", self, {Real(2), Real(socket)});
        const double buffer = hostile::GameBuffer(self, "data");
        Call("network_send_udp", self,
             {Real(socket), hostile::Text("127.0.0.1"), Real(goodPort), Real(buffer), Real(4)});
    };
    scenario.step = [&](VKObjectBase*, int step) {
        if (step == 1)
        {
            // The good peer has the datagram; another peer acknowledges it in its place.
            sequence = receivedData();
            SendDatagram(forger, gamePort, ReliableDatagram(2, 1000, hostile::Le32(sequence)));
        }
        else if (floodFrom == 0)
        {
            // The forged acknowledgement did not count: the datagram comes again when its
            // resend time is up. Then the good peer acknowledges it.
            if (sequence != 0 && receivedData() == sequence)
            {
                resent = true;
                SendDatagram(good, gamePort, ReliableDatagram(2, 1000, hostile::Le32(sequence)));
                floodFrom = step + 1;
            }
        }
        else if (step < floodFrom + kFloodSteps)
        {
            // Reliable datagrams from a new port each.
            for (int i = 0; i < kPerStep; ++i)
            {
                const int peer = UdpSocket();
                SendDatagram(peer, gamePort, ReliableDatagram(1, 1, "x"));
                ::close(peer);
            }
        }
        else if (step == floodFrom + kFloodSteps)
        {
            SendDatagram(good, gamePort, ReliableDatagram(1, 2000, "after"));
        }
        mostPeers = std::max(mostPeers, ReliableUDP_PeerCount());
        return DataEvents("after") == 1;
    };
    const hostile::Outcome out = hostile::RunHostileGame(scenario);
    ::close(good);
    ::close(forger);
    EXPECT_FALSE(out.timedOut);
    EXPECT_NE(sequence, 0u);
    EXPECT_TRUE(resent);
    EXPECT_GT(DataEvents("x"), size_t(kReliableMaxPeers));
    EXPECT_LE(mostPeers, size_t(kReliableMaxPeers));
    EXPECT_EQ(DataEvents("after"), 1u);
    EXPECT_LT(out.longestStepMs, hostile::kLongestStepMs);
}

TEST(HostilePeers, AWssServerThatSendsPartOfARecordDoesNotHoldTheGame)
{
    nettest::TlsWebSocketServer server("127.0.0.1", true);
    nettest::TrustedFile trust(server.certFile());
    double socket = -1;
    double connected = -1;
    hostile::Scenario scenario;
    scenario.create = [&](VKObjectBase* self) {
        Call("network_set_config", self, {Real(0), Real(5000)});
        socket = Call("network_create_socket", self, {Real(7)});
        connected =
            Call("network_connect_raw", self,
                 {Real(socket), hostile::Text("wss://127.0.0.1:" + std::to_string(server.port())),
                  Real(0)});
    };
    // The game sends only once the client has had time to start reading the partial record
    // (a quarter of a second after its first byte went).
    int partialAt = 0;
    int pings = 0;
    scenario.step = [&](VKObjectBase* self, int step) {
        if (partialAt == 0 && server.partialSent())
        {
            partialAt = step;
        }
        if (partialAt > 0 && step >= partialAt + 15 && pings < 10)
        {
            const double buffer = hostile::GameBuffer(self, "ping");
            Call("network_send_raw", self, {Real(socket), Real(buffer), Real(4)});
            ++pings;
        }
        return pings == 10 && DataEvents("late hello") == 1;
    };
    const hostile::Outcome out = hostile::RunHostileGame(scenario);
    EXPECT_EQ(connected, 0) << out.printed;
    EXPECT_FALSE(out.timedOut) << out.printed;
    EXPECT_TRUE(server.messageBeforeRecord());
    EXPECT_EQ(DataEvents("late hello"), 1u);
    EXPECT_LT(out.longestStepMs, hostile::kLongestStepMs);
}

}  // namespace hostile_peer_game_test
