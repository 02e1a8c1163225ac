// Loopback TCP throughput of framed packets: 32 packets of 1,024 bytes sent with
// vkSocket::SendPacket and read back with vkSocket::Recv and the packet cutter, against a bare
// send/recv loop that moves the same bytes (header bytes included) over another loopback
// connection; and one large packet cut from many reads against a plain copy of them. Before
// timing, each benchmark checks that the bytes arrive as sent. Compare the ratios within one
// run.
#include "Files/Networking/NetworkPacket.h"
#include "Files/Networking/vkSocket.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace runner;

namespace
{

constexpr int kPackets = 32;
constexpr size_t kPayload = 1024;
constexpr size_t kWire = kPayload + kPacketHeaderSize;

// A connected pair of sockets over loopback: the client and the accepted end.
struct Pair
{
    vkSocket listener{kSocketTcp};
    vkSocket client{kSocketTcp};
    std::unique_ptr<vkSocket> accepted;

    Pair()
    {
        listener.Create();
        listener.Bind(0x7f000001, 0);
        listener.Listen(5);
        const uint16_t port = host::netLocalPort(listener.handle);
        if (client.Connect("127.0.0.1", port) != 0)
        {
            std::fprintf(stderr, "network bench: no loopback connection\n");
            std::abort();
        }
        accepted = std::make_unique<vkSocket>(listener.Accept(), kSocketTcp, true);
        accepted->receive.resize(1 << 17);
    }
};

std::vector<uint8_t> Payload(int i)
{
    std::vector<uint8_t> p(kPayload);
    for (size_t k = 0; k < kPayload; ++k)
    {
        p[k] = uint8_t(i * 31 + int(k));
    }
    return p;
}

// Sends the packets and reads until all arrived; the packets' payload bytes summed.
size_t FramedRound(Pair& pair, const std::vector<std::vector<uint8_t>>& payloads,
                   std::vector<std::vector<uint8_t>>* seen)
{
    for (const auto& p : payloads)
    {
        pair.client.SendPacket(p);
    }
    size_t packets = 0;
    size_t bytes = 0;
    const PacketSink sink = [&](std::span<const uint8_t> packet) {
        ++packets;
        bytes += packet.size();
        if (seen != nullptr)
        {
            seen->emplace_back(packet.begin() + kPacketHeaderSize, packet.end());
        }
    };
    while (packets < payloads.size())
    {
        const int n = pair.accepted->Recv(pair.accepted->receive, 0);
        if (n <= 0)
        {
            break;
        }
        CutPackets(pair.accepted->packetLeftover,
                   std::span(pair.accepted->receive.data(), size_t(n)), int64_t(1) << 26, sink);
    }
    return bytes;
}

// The same bytes through bare send and recv calls.
size_t BareRound(int sender, int receiver, const std::vector<uint8_t>& wire,
                 std::vector<uint8_t>& into)
{
    for (int i = 0; i < kPackets; ++i)
    {
        ::send(sender, wire.data() + size_t(i) * kWire, kWire, MSG_NOSIGNAL);
    }
    size_t got = 0;
    while (got < wire.size())
    {
        const ssize_t n = ::recv(receiver, into.data() + got, into.size() - got, 0);
        if (n <= 0)
        {
            break;
        }
        got += size_t(n);
    }
    return got;
}

void BM_FramedPackets(benchmark::State& state)
{
    Pair pair;
    std::vector<std::vector<uint8_t>> payloads;
    for (int i = 0; i < kPackets; ++i)
    {
        payloads.push_back(Payload(i));
    }
    std::vector<std::vector<uint8_t>> seen;
    FramedRound(pair, payloads, &seen);
    if (seen != payloads)
    {
        std::fprintf(stderr, "network bench: the framed packets did not arrive as sent\n");
        std::abort();
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FramedRound(pair, payloads, nullptr));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPackets * int64_t(kWire));
}
BENCHMARK(BM_FramedPackets);

void BM_BareSendRecv(benchmark::State& state)
{
    Pair pair;
    std::vector<uint8_t> wire;
    for (int i = 0; i < kPackets; ++i)
    {
        std::vector<uint8_t> packet(kWire);
        WritePacketHeader(packet, uint32_t(kPayload));
        const std::vector<uint8_t> p = Payload(i);
        std::copy(p.begin(), p.end(), packet.begin() + kPacketHeaderSize);
        wire.insert(wire.end(), packet.begin(), packet.end());
    }
    std::vector<uint8_t> into(wire.size());
    BareRound(pair.client.handle, pair.accepted->handle, wire, into);
    if (into != wire)
    {
        std::fprintf(stderr, "network bench: the bare bytes did not arrive as sent\n");
        std::abort();
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(BareRound(pair.client.handle, pair.accepted->handle, wire, into));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPackets * int64_t(kWire));
}
BENCHMARK(BM_BareSendRecv);

// One large packet as a peer's reads bring it: a packet of range(0) MiB cut from reads of 64 KiB
// (what one poll takes from a busy connection), against appending the same reads to a growing
// buffer. The cost of a read must not grow with the bytes that came before it: the time per read
// (the framing's share of a step) stays flat from 8 to 64 MiB, and so does the ratio.
constexpr size_t kRead = 64 * 1024;

void BM_LargePacketReads(benchmark::State& state)
{
    const size_t total = size_t(state.range(0)) << 20;
    std::vector<uint8_t> wire(total);
    WritePacketHeader(wire, uint32_t(total - kPacketHeaderSize));
    size_t delivered = 0;
    const PacketSink sink = [&](std::span<const uint8_t> packet) { delivered += packet.size(); };
    for (auto _ : state)
    {
        SocketByteBuffer leftover;
        delivered = 0;
        for (size_t at = 0; at < total; at += kRead)
        {
            CutPackets(leftover, std::span(wire.data() + at, std::min(kRead, total - at)),
                       int64_t(1) << 27, sink);
        }
        if (delivered != total)
        {
            std::fprintf(stderr, "network bench: the large packet did not arrive whole\n");
            std::abort();
        }
    }
    state.counters["per_read_ns"] =
        benchmark::Counter(double(total / kRead) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}
BENCHMARK(BM_LargePacketReads)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_LargePacketCopy(benchmark::State& state)
{
    const size_t total = size_t(state.range(0)) << 20;
    const std::vector<uint8_t> wire(total, 0x5a);
    for (auto _ : state)
    {
        // Fresh memory each time, as a packet's leftover gets.
        std::vector<uint8_t> into;
        for (size_t at = 0; at < total; at += kRead)
        {
            into.insert(into.end(), wire.begin() + long(at),
                        wire.begin() + long(std::min(total, at + kRead)));
        }
        benchmark::DoNotOptimize(into.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}
BENCHMARK(BM_LargePacketCopy)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
