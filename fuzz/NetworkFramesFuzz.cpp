// libFuzzer entry: feeds the framing what peers can send, as the input chooses it: stream reads
// split at any point, empty reads and empty datagrams, datagrams through the packet header and
// the reliable-UDP header, and oversized packets and WebSocket frames whose bodies arrive over
// many reads. Every packet, message and payload handed on is read. Any crash, sanitizer report
// or allocation driven by a length in the input is a fault, and so is an input whose feeding
// takes longer than a bound linear in the bytes fed: work that grows with what came before (a
// leftover copied again on every read) shows as a slow input.
#include "Files/Networking/NetworkPacket.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace
{

using namespace runner;

// Every byte handed on is read, in one library call: the address sanitizer checks the whole
// range at once, where a loop of the fuzzer's own (instrumented for coverage byte by byte) would
// spend most of an input's time on the megabytes of an oversized body.
size_t g_found = 0;

void Use(std::span<const uint8_t> bytes)
{
    if (!bytes.empty() && std::memchr(bytes.data(), 0xa5, bytes.size()) != nullptr)
    {
        ++g_found;
    }
}

// The acknowledgements the reliable layer owes go nowhere: the fed datagrams come from no socket.
int SendNowhere(int32_t, const std::string&, int32_t, std::span<const uint8_t>)
{
    return -1;
}

// The input as operations, each led by a byte that picks it.
class Ops
{
public:
    explicit Ops(std::span<const uint8_t> data) : data_(data) {}
    bool More() const { return at_ < data_.size(); }
    uint8_t Byte() { return at_ < data_.size() ? data_[at_++] : 0; }
    std::span<const uint8_t> Take(size_t n)
    {
        const size_t k = std::min(n, data_.size() - at_);
        const std::span<const uint8_t> out = data_.subspan(at_, k);
        at_ += k;
        return out;
    }

private:
    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

// What one input feeds: a stream (packet cutter and WebSocket frame parser of a server's client
// side by side) and datagrams.
struct Peer
{
    SocketByteBuffer leftover;
    vkSocket client{kSocketWs};
    size_t fed = 0;

    explicit Peer(vkServer& server)
    {
        client.server = &server;
        client.protocolState = kProtocolConnected;
    }

    void Stream(std::span<const uint8_t> read)
    {
        fed += read.size();
        if (CutPackets(leftover, read, GetNetworkSettings().maxMessageSize, &Use) ==
            CutResult::Malformed)
        {
            leftover.Free();
        }
        client.ParseWebSocketFrames(read,
                                    [](std::span<const uint8_t> message, bool) { Use(message); });
    }

    void Datagram(std::span<const uint8_t> datagram)
    {
        fed += datagram.size();
        if (const auto payload = PacketPayload(datagram))
        {
            Use(*payload);
        }
        if (const auto payload =
                ReliableUDP_Unpack(-1, datagram, "127.0.0.1", 1000 + int(fed % 64), &SendNowhere))
        {
            Use(*payload);
        }
    }

    // A header that states a body of size bytes, then the body in reads of piece bytes.
    void Oversized(std::span<const uint8_t> header, size_t size, size_t piece)
    {
        Stream(header);
        const std::vector<uint8_t> filler(piece, 0x5a);
        for (size_t sent = 0; sent < size; sent += piece)
        {
            Stream(std::span(filler.data(), std::min(piece, size - sent)));
        }
    }
};

// The bodies of one input's oversized packets and frames together: a quarter megabyte is many
// reads of every piece size, while bodies of many megabytes made each input cost the page faults
// of fresh buffers that size (a few inputs a second).
constexpr size_t kMaxOversized = size_t(256) << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetNetworkSettings().maxMessageSize = int64_t(kMaxOversized) + 64;
    static vkServer server(true);
    Peer peer(server);
    Ops ops(std::span(data, size));
    size_t oversized = 0;
    const auto start = std::chrono::steady_clock::now();
    while (ops.More())
    {
        const uint8_t op = ops.Byte();
        switch (op % 6)
        {
            case 0:
            case 1:
                peer.Stream(ops.Take(size_t(ops.Byte()) + 1));
                break;
            case 2:
                peer.Stream({});
                peer.Datagram({});
                break;
            case 3:
                peer.Datagram(ops.Take(size_t(ops.Byte()) + 1));
                break;
            case 4:
            case 5:
            {
                // A packet header (or a binary WebSocket frame with a 64-bit length) stating up
                // to what is left of the input's quarter megabyte, its body in reads of 1 to 64
                // KiB.
                size_t body = (size_t(ops.Byte()) << 16 | size_t(ops.Byte()) << 8) + ops.Byte();
                body = std::min(body, kMaxOversized - std::min(oversized, kMaxOversized));
                const size_t piece = (size_t(ops.Byte() % 64) + 1) << 10;
                oversized += body;
                std::vector<uint8_t> header;
                if (op % 6 == 4)
                {
                    header.resize(kPacketHeaderSize);
                    WritePacketHeader(header, uint32_t(body));
                }
                else
                {
                    header = {0x82, 127};
                    for (int i = 7; i >= 0; --i)
                    {
                        header.push_back(uint8_t(uint64_t(body) >> (8 * i)));
                    }
                }
                peer.Oversized(header, body, piece);
                break;
            }
        }
    }
    // A generous bound for slow machines and sanitizers, linear in what was fed.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double bound = 1.0 + 100e-9 * double(peer.fed);
    if (seconds > bound)
    {
        std::fprintf(stderr, "network frames: %zu bytes took %.3f s (bound %.3f s)\n", peer.fed,
                     seconds, bound);
        std::abort();
    }
    ReliableUDP_Reset();
    return 0;
}
