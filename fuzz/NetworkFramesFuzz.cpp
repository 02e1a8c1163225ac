// libFuzzer entry: feeds arbitrary bytes, cut into reads at points the input chooses, to the
// packet cutter (as a stream socket gets them) and to the WebSocket frame parser of a server's
// client, and reads every packet and message they hand on. Any crash, sanitizer report, hang or
// allocation driven by a length in the input is a fault.
#include "Files/Networking/NetworkPacket.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace
{

// Every packet or message must lie inside the bytes given so far.
size_t g_total = 0;

void Use(std::span<const uint8_t> bytes)
{
    size_t sum = 0;
    for (const uint8_t b : bytes)
    {
        sum += b;
    }
    g_total += sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace runner;
    if (size == 0)
    {
        return 0;
    }
    // The first byte picks the read length (1 to 256 bytes); the rest is the stream.
    const size_t step = size_t(data[0]) + 1;
    const std::span<const uint8_t> stream(data + 1, size - 1);
    GetNetworkSettings().maxMessageSize = 1 << 16;

    SocketByteBuffer leftover;
    static vkServer server(true);
    vkSocket client(kSocketWs);
    client.server = &server;
    client.protocolState = kProtocolConnected;
    for (size_t at = 0; at < stream.size(); at += step)
    {
        const std::span<const uint8_t> read = stream.subspan(at, std::min(step, stream.size() - at));
        CutPackets(leftover, read, GetNetworkSettings().maxMessageSize, &Use);
        client.ParseWebSocketFrames(read, [](std::span<const uint8_t> message, bool) {
            Use(message);
        });
        if (const auto payload = PacketPayload(read))
        {
            Use(*payload);
        }
    }
    return 0;
}
