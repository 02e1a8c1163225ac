// vkSocket's framed sends and receive paths: stream reads cut into packets, datagram reads,
// WebSocket messages, and the data event of one packet.
#include "Files/Networking/vkSocket.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Networking/NetworkEvents.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/WebSocket.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstring>

namespace runner
{

namespace
{

tagIConsole& Log()
{
    return GetErrorConsole();
}

}  // namespace

int vkSocket::SendPacket(std::span<const uint8_t> payload)
{
    if (GetNetworkSettings().networkDebug)
    {
        Log().Output("WRI : ");
        Console_HexDump(Log(), payload);
    }
    const size_t total = payload.size() + kPacketHeaderSize;
    if (sendBuffer.size() < total)
    {
        sendBuffer.resize(total);
    }
    WritePacketHeader(sendBuffer, uint32_t(payload.size()));
    std::copy(payload.begin(), payload.end(), sendBuffer.begin() + kPacketHeaderSize);
    return Send(std::span(sendBuffer.data(), total));
}

int vkSocket::SendToPacket(const char* host, int32_t portNumber, std::span<const uint8_t> payload,
                           bool withHeader)
{
    const size_t total = payload.size() + (withHeader ? kPacketHeaderSize : 0);
    if (sendBuffer.size() < total)
    {
        sendBuffer.resize(total);
    }
    if (withHeader)
    {
        WritePacketHeader(sendBuffer, uint32_t(payload.size()));
    }
    std::copy(payload.begin(), payload.end(), sendBuffer.begin() + (total - payload.size()));
    const int r = SendTo(host, portNumber, std::span(sendBuffer.data(), total));
    return r < 0 ? r : int(total);
}

void vkSocket::HandOn(std::span<const uint8_t> packet, int32_t messageType)
{
    if (dropRequested)
    {
        return;
    }
    if (server != nullptr)
    {
        server->ProcessData(this, packet, messageType);
    }
    else
    {
        PostDataEvent(packet, messageType);
    }
}

bool vkSocket::ReceiveStream(SocketServer* owner)
{
    const int64_t maxSize = GetNetworkSettings().maxMessageSize;
    if (webSocket != nullptr)
    {
        // A WebSocket client: every complete message, each cut into its packets.
        std::span<const uint8_t> message;
        bool text = false;
        bool any = false;
        while (webSocket != nullptr && webSocket->Poll(&message, &text))
        {
            any = true;
            const int32_t type = text ? 2 : 1;
            if (message.empty() && packetLeftover.Empty())
            {
                Log().Output(
                    "Got a WebSocket message, but UnpackKFS() didn't like it, dropping!\n");
                continue;
            }
            const std::vector<uint8_t> bytes(message.begin(), message.end());
            const CutResult cut = CutPackets(packetLeftover, bytes, maxSize,
                                             [&](std::span<const uint8_t> p) { HandOn(p, type); });
            if (cut == CutResult::Malformed || !packetLeftover.Empty())
            {
                Log().Output(
                    "Got a WebSocket message, but UnpackKFS() didn't like it, dropping!\n");
                if (cut == CutResult::Malformed)
                {
                    packetLeftover.Free();
                }
            }
        }
        return any;
    }

    int waiting = BytesAvailable();
    if (waiting <= 0 || receive.empty())
    {
        return false;
    }
    const int first = waiting;
    size_t used = 0;
    while (waiting > 0)
    {
        const size_t free = receive.size() - used;
        if (size_t(waiting) > free)
        {
            receive.resize(receive.size() + (size_t(waiting) - free) + 16384);
        }
        const size_t want = std::min(size_t(first), receive.size() - used);
        const int n = Recv(std::span(receive.data() + used, want), 0);
        if (n <= 0)
        {
            break;
        }
        used += size_t(n);
        if (n == first)
        {
            break;
        }
        waiting = BytesAvailable();
    }
    if (used == 0)
    {
        return false;
    }
    const std::span<const uint8_t> run(receive.data(), used);
    CutResult cut = CutResult::Done;
    if (owner != nullptr && kind == kSocketWs && protocolState != kProtocolUpgrade)
    {
        // The frames of a server-side WebSocket client: each whole message cut into packets.
        const bool open = ParseWebSocketFrames(run, [&](std::span<const uint8_t> m, bool text) {
            const int32_t type = text ? 2 : 1;
            if (cut == CutResult::Done)
            {
                cut = CutPackets(packetLeftover, m, maxSize,
                                 [&](std::span<const uint8_t> p) { HandOn(p, type); });
            }
        });
        (void)open;
    }
    else
    {
        // A server's client that has not answered the greeting yet gets no packets cut: its
        // answer is checked first, as it arrives.
        std::span<const uint8_t> rest = run;
        if (owner != nullptr && protocolState == kProtocolHandshake)
        {
            rest = owner->TakeHandshakeAnswer(this, run);
        }
        if (!rest.empty())
        {
            cut = CutPackets(packetLeftover, rest, maxSize,
                             [&](std::span<const uint8_t> p) { HandOn(p, 0); });
        }
    }
    if (cut == CutResult::Malformed)
    {
        // A peer length the rule cannot use: the stream cannot be followed any further.
        Log().Output(
            "Socket(%d): a packet length over the limit of %lld bytes or under its "
            "header's, closing the connection\n",
            id, static_cast<long long>(maxSize));
        packetLeftover.Free();
        Close();
        return false;  // a server's client is then disconnected
    }
    return true;
}

void vkSocket::ReceiveDatagrams(ReliableSend send)
{
    const int64_t maxSize = GetNetworkSettings().maxMessageSize;
    for (int count = 0; count < kDatagramsPerPoll; ++count)
    {
        // The size of the next datagram; 0 for an empty one as for none, so the receive itself
        // tells them apart and never waits.
        const int waiting = BytesAvailable();
        if (waiting < 0)
        {
            return;
        }
        while (size_t(waiting) > receive.size() && receive.size() < size_t(maxSize))
        {
            receive.resize(receive.size() + 32768);
        }
        const int n = RecvFrom(receive, host::kNetNoWait, &addressText, &port);
        if (n < 0)
        {
            return;
        }
        if (n == 0)
        {
            continue;  // an empty datagram carries nothing: read and dropped
        }
        const std::span<const uint8_t> datagram(receive.data(), size_t(n));
        if (reliableUdp)
        {
            if (const std::optional<std::span<const uint8_t>> payload =
                    ReliableUDP_Unpack(id, datagram, addressText, port, send))
            {
                HandOn(*payload, 0);
            }
        }
        else
        {
            PostDataEvent(datagram, 0);
        }
    }
}

void vkSocket::PostDataEvent(std::span<const uint8_t> packet, int32_t messageType)
{
    if (GetNetworkSettings().networkDebug)
    {
        Log().Output("RCV : ");
        Console_HexDump(Log(), packet);
    }
    if (eventCopy.size() < packet.size())
    {
        eventCopy.resize(packet.size());
    }
    std::copy(packet.begin(), packet.end(), eventCopy.begin());
    const std::optional<std::span<const uint8_t>> payload =
        PacketPayload(std::span(eventCopy.data(), packet.size()));
    if (!payload)
    {
        // The header claims more than arrived: nothing trustworthy reaches game code.
        Log().Output("Socket(%d): packet shorter than its header says, dropping\n", id);
        return;
    }
    const int32_t buffer = Buffer_Create(int32_t(payload->size()), kBufferFixed, 1);
    if (IBuffer* b = Buffer_Get(buffer); b != nullptr && !payload->empty())
    {
        std::memcpy(b->Data(), payload->data(), payload->size());
    }
    Network_PostDataEvent(id, buffer, int32_t(payload->size()), messageType, addressText, port);
}

// ---- WebSocket frames (the server side's parser and send) ---------------------------------------

bool vkSocket::ParseWebSocketFrames(std::span<const uint8_t> bytes,
                                    const std::function<void(std::span<const uint8_t>, bool)>& sink)
{
    if (server == nullptr || kind != kSocketWs || protocolState == kProtocolUpgrade)
    {
        sink(bytes, false);
        return true;
    }
    std::vector<uint8_t> data;
    data.swap(frameLeftover.bytes);
    data.insert(data.end(), bytes.begin(), bytes.end());
    // Before its handshake answer has passed, a client sends nothing longer than a control
    // frame: a larger frame is not kept.
    const uint64_t maxSize =
        protocolState == kProtocolHandshake ? 125 : uint64_t(GetNetworkSettings().maxMessageSize);
    size_t at = 0;
    while (at < data.size())
    {
        uint8_t* p = data.data() + at;
        const size_t r = data.size() - at;
        const bool fin = (p[0] & 0x80) != 0;
        const int opcode = p[0] & 0x0f;
        if (opcode > 2 && (opcode < 8 || opcode > 10))
        {
            GetErrorConsole().Output(
                "Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n", id,
                opcode, p[0], int(r));
            return false;
        }
        if (r < 2)
        {
            break;
        }
        const bool masked = (p[1] & 0x80) != 0;
        uint64_t length = p[1] & 0x7f;
        size_t header = 2;
        if (length == 126)
        {
            if (r < 4)
            {
                break;
            }
            length = uint64_t(p[2]) << 8 | p[3];
            header = 4;
        }
        else if (length == 127)
        {
            if (r < 10)
            {
                break;
            }
            length = 0;
            for (int i = 0; i < 8; ++i)
            {
                length = length << 8 | p[2 + i];
            }
            header = 10;
        }
        const bool control = opcode >= 8;
        if ((control && length > 125) || length > maxSize ||
            (!control && opcode == 0 && messageAssembly.size() + length > maxSize))
        {
            GetErrorConsole().Output("Socket(%d): WebSocket frame of %llu bytes refused\n", id,
                                     static_cast<unsigned long long>(length));
            frameLeftover.Free();
            messageAssembly.clear();
            if (protocolState == kProtocolHandshake)
            {
                GetErrorConsole().Output("ERROR: login failed\n");
                dropRequested = true;
            }
            return false;
        }
        if (masked)
        {
            header += 4;
        }
        if (r < header || r - header < length)
        {
            break;
        }
        uint8_t* payload = p + header;
        if (masked)
        {
            const uint8_t* key = p + header - 4;
            for (uint64_t i = 0; i < length; ++i)
            {
                payload[i] ^= key[i % 4];
            }
        }
        const std::span<const uint8_t> body(payload, size_t(length));
        at += header + size_t(length);
        switch (opcode)
        {
            case 0:
            case 1:
            case 2:
            {
                if (opcode != 0)
                {
                    messageText = opcode == 1;
                }
                if (fin && opcode != 0)
                {
                    messageAssembly.clear();
                    sink(body, messageText);
                }
                else
                {
                    if (opcode != 0)
                    {
                        messageAssembly.clear();
                    }
                    messageAssembly.insert(messageAssembly.end(), body.begin(), body.end());
                    if (fin)
                    {
                        const std::vector<uint8_t> whole = std::move(messageAssembly);
                        messageAssembly.clear();
                        sink(whole, messageText);
                    }
                }
                break;
            }
            case 8:
                if (length >= 2)
                {
                    GetErrorConsole().Output("Socket(%d): Connection closed, error code %d.\n", id,
                                             int(body[0]) << 8 | body[1]);
                }
                else
                {
                    GetErrorConsole().Output("Socket(%d): Connection closed, no error.\n", id);
                }
                return false;
            case 9:
            {
                std::vector<uint8_t> pong(2 + body.size());
                pong[0] = 0x8a;
                pong[1] = uint8_t(body.size());
                std::memcpy(pong.data() + 2, body.data(), body.size());
                Send(pong);
                break;
            }
            default:
                break;
        }
        if (dropRequested)
        {
            return false;
        }
    }
    // A frame that is not whole yet: the joined bytes stay as they are when it starts them, so a
    // large frame costs one copy of each read, not of everything before it.
    if (at == 0)
    {
        frameLeftover.bytes.swap(data);
    }
    else if (at < data.size())
    {
        frameLeftover.Assign(std::span(data.data() + at, data.size() - at));
    }
    return true;
}

int vkSocket::SendWebSocket(std::span<const uint8_t> data, bool withHeader, bool text)
{
    if (server == nullptr && webSocket == nullptr)
    {
        return -1;
    }
    std::vector<uint8_t> framed;
    std::span<const uint8_t> message = data;
    if (withHeader)
    {
        framed.resize(data.size() + kPacketHeaderSize);
        WritePacketHeader(framed, uint32_t(data.size()));
        std::memcpy(framed.data() + kPacketHeaderSize, data.data(), data.size());
        message = framed;
    }
    bool ok = false;
    if (server != nullptr)
    {
        const size_t size = WriteWebSocketFrame(sendBuffer, message, false, text);
        ok = Send(std::span(sendBuffer.data(), size)) == int(size);
    }
    else
    {
        ok = webSocket->Send(message, text);
    }
    return ok ? int(data.size()) : -1;
}

}  // namespace runner
