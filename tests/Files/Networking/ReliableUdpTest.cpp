// Reliable UDP between sockets of one process, with the timers on a clock the test moves:
// delivery without the header, acknowledgements, resends every 3 s until given up, duplicates,
// damaged and short datagrams.
#include "Files/Networking/NetworkPacket.h"
#include "Files/Networking/ReliableUDP.h"
#include "NetworkFixture.h"
#include "Platform/Crc32.h"

#include <gtest/gtest.h>

namespace reliable_udp_test
{

using namespace runner;
using namespace nettest;

namespace
{

int64_t g_now = 0;

int64_t FakeClock()
{
    return g_now;
}

class ReliableUdp : public Network
{
protected:
    void SetUp() override
    {
        Network::SetUp();
        g_now = 1000000;
        ReliableUDP_SetClock(&FakeClock);
    }
    void TearDown() override
    {
        Network::TearDown();
        ReliableUDP_SetClock(nullptr);
    }
    // A UDP socket bound to a port the system picks (*port), in reliable mode when asked.
    double Socket(int* port, bool reliable)
    {
        const double s = Call("network_create_socket_ext", {Real(1), Real(0)});
        *port = BoundPort(s);
        if (reliable)
        {
            Call("network_set_config", {Real(2), Real(s)});
        }
        return s;
    }
    // The data events that arrived on a socket.
    std::vector<std::string> DataOn(double socket)
    {
        std::vector<std::string> out;
        for (const Event& e : OfType("3"))
        {
            if (e.at("id") == std::to_string(int(socket)))
            {
                out.push_back(e.at("bytes"));
            }
        }
        return out;
    }
    void Advance(double seconds)
    {
        g_now += int64_t(seconds * 1000000);
        PumpFor(30);
    }
};

}  // namespace

TEST_F(ReliableUdp, DeliveredOnceAndAcknowledged)
{
    int portA = 0;
    int portB = 0;
    const double a = Socket(&portA, true);
    const double b = Socket(&portB, true);
    EXPECT_EQ(Call("network_send_udp",
                   {Real(a), Text("127.0.0.1"), Real(portB), Real(Buffer("hello")), Real(5)}),
              5);
    ASSERT_TRUE(PumpUntil([&] { return DataOn(b).size() == 1; }));
    EXPECT_EQ(DataOn(b)[0], "hello");
    EXPECT_EQ(ReliableUDP_PendingCount(), 1u);

    // About a second later b acknowledges; a frees its datagram and owes b an acknowledgement of
    // that acknowledgement, which a sends a second after that.
    Advance(1.1);
    EXPECT_EQ(ReliableUDP_PendingCount(), 1u);  // b's acknowledgement, waiting for a's
    Advance(1.1);
    Advance(0.1);
    // Acknowledgements keep travelling, but nothing reaches game code and nothing is resent.
    EXPECT_EQ(DataOn(b).size(), 1u);
    EXPECT_TRUE(DataOn(a).empty());
}

TEST_F(ReliableUdp, ResentEveryThreeSecondsThenGivenUp)
{
    int portA = 0;
    int portC = 0;
    const double a = Socket(&portA, true);
    const double c = Socket(&portC, false);  // never acknowledges
    Call("network_send_udp", {Real(a), Text("127.0.0.1"), Real(portC), Real(Buffer("x")), Real(1)});
    ASSERT_TRUE(PumpUntil([&] { return DataOn(c).size() == 1; }));
    // The receiver without reliable mode gets the reliable header in front of the payload.
    const std::string first = DataOn(c)[0];
    ASSERT_EQ(first.size(), 13u);
    EXPECT_EQ(first.back(), 'x');
    EXPECT_EQ(uint8_t(first[4]), 1);

    Advance(2.9);
    EXPECT_EQ(DataOn(c).size(), 1u);
    Advance(0.2);
    ASSERT_EQ(DataOn(c).size(), 2u);
    EXPECT_EQ(DataOn(c)[1], first);
    Advance(3.1);
    EXPECT_EQ(DataOn(c).size(), 3u);
    for (int i = 0; i < kReliableMaxResends + 2; ++i)
    {
        Advance(3.1);
    }
    EXPECT_EQ(DataOn(c).size(), size_t(kReliableMaxResends) + 1);
    EXPECT_EQ(ReliableUDP_PendingCount(), 0u);
}

TEST_F(ReliableUdp, DuplicatesDamageAndShortDatagramsAreDropped)
{
    int portB = 0;
    int portC = 0;
    const double b = Socket(&portB, true);
    const double c = Socket(&portC, false);

    // A data datagram with sequence 77 and a plain one, made by hand.
    const auto datagram = [](uint8_t kind, uint32_t sequence, const std::string& payload) {
        std::string d(12, '\0');
        d[4] = char(kind);
        WriteLe32(reinterpret_cast<uint8_t*>(d.data()) + 8, sequence);
        d += payload;
        const uint32_t crc = Crc32(std::as_bytes(std::span(d.data() + 4, d.size() - 4)));
        WriteLe32(reinterpret_cast<uint8_t*>(d.data()), crc);
        return d;
    };
    const std::string data = datagram(1, 77, "once");
    std::string damaged = data;
    damaged.back() ^= 1;
    std::string plain = datagram(0, 0, "");
    plain = plain.substr(0, 8) + "plain";
    const uint32_t crc = Crc32(std::as_bytes(std::span(plain.data() + 4, plain.size() - 4)));
    WriteLe32(reinterpret_cast<uint8_t*>(plain.data()), crc);

    PrintCapture print;
    for (const std::string& d : {data, data, damaged, plain, std::string("abc")})
    {
        Call("network_send_udp_raw",
             {Real(c), Text("127.0.0.1"), Real(portB), Real(Buffer(d)), Real(double(d.size()))});
    }
    // The short datagram, sent last, is the last one read.
    const std::string malformed = "RELY: malformed packet from 127.0.0.1:" + std::to_string(portC) +
                                  " (unknown type).  discarding!\n";
    EXPECT_TRUE(PumpUntil([&] { return print.Printed(malformed); }));
    const std::string log = print.End();
    const std::vector<std::string> got = DataOn(b);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "once");
    EXPECT_EQ(got[1], "plain");  // kind 0: the payload from its ninth byte
    const std::string dup = "Already received packet 77 from 127.0.0.1:" + std::to_string(portC);
    EXPECT_NE(log.find(dup), std::string::npos) << log;
    EXPECT_EQ(log.find(dup, log.find(dup) + 1), std::string::npos);
    EXPECT_NE(log.find("RELY: crc on incoming packet from 127.0.0.1:" + std::to_string(portC) +
                       " does not match, discarding!\n"),
              std::string::npos);
    EXPECT_NE(log.find(malformed), std::string::npos) << log;
}

}  // namespace reliable_udp_test
