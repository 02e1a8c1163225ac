/*
 * Adds acknowledgement, duplicate detection and resending to datagrams that leave through a send
 * function the caller supplies. ReliableUDP_Send numbers and checksums a payload and keeps a copy
 * in the pending list. ReliableUDP_Unpack checks an arriving datagram and records its sequence for
 * that peer, then hands the payload on or removes the acknowledged copies. ReliableUDP_RunTimers
 * sends the acknowledgements owed and the overdue copies, so it has to run regularly. Both lists
 * have an index of iterators beside them, and list and index must change together.
 */
#include "Files/Networking/ReliableUDP.h"

#include "Files/Networking/NetworkPacket.h"
#include "Platform/Console.h"
#include "Platform/Crc32.h"
#include "Platform/Timing.h"

#include <array>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace runner
{

namespace
{

constexpr uint8_t kKindPlain = 0;
constexpr uint8_t kKindData = 1;
constexpr uint8_t kKindAck = 2;

struct ReliablePeer
{
    std::string address;
    int32_t port = 0;
    int32_t socketId = -1;
    // Acknowledged entries stay until they are overwritten, which is how late duplicates are still
    // caught. Sequences here start at 1, so the zeros of a new ring do not match a sender's first
    // numbers.
    std::array<uint32_t, kReliableRingSize> ring{};
    int first = 0;  // first sequence not acknowledged yet
    int next = 0;
    int64_t lastAck = 0;

    int PendingAcks() const
    {
        // The ring wraps: first 250 and next 3 give -247, and adding 255 makes 8 waiting.
        const int n = next - first;
        return n < 0 ? n + kReliableRingSize : n;
    }
    void SendAcks(ReliableSend send);
};

struct ReliablePending
{
    uint32_t sequence = 0;
    std::vector<uint8_t> datagram;
    std::string address;
    int32_t port = 0;
    int32_t socketId = -1;
    int64_t sent = 0;
    int resends = 0;
};

uint32_t g_sequence = 1;
// The peers, the one heard from longest ago first, and where each one is by its key.
std::list<ReliablePeer> g_peers;
std::unordered_map<std::string, std::list<ReliablePeer>::iterator> g_peerIndex;
// The pending datagrams, oldest first, and where each one is by its sequence.
std::list<ReliablePending> g_pending;
std::unordered_map<uint32_t, std::list<ReliablePending>::iterator> g_pendingIndex;
int64_t (*g_clock)() = nullptr;

int64_t Now()
{
    return g_clock != nullptr ? g_clock() : GetTimeMicroseconds();
}

float Seconds(int64_t microseconds)
{
    return float(microseconds) / 1000000.0f;
}

// The spaces keep socket 1 with address "2x" apart from socket 12 with address "x".
std::string PeerKey(int32_t socketId, const std::string& address, int32_t port)
{
    return std::to_string(socketId) + ' ' + address + ' ' + std::to_string(port);
}

// The iterator comes by value: erasing the index entry destroys the copy stored there, which a
// caller may have passed, and the list erase still needs it.
void ForgetPending(std::list<ReliablePending>::iterator entry)
{
    g_pendingIndex.erase(entry->sequence);
    g_pending.erase(entry);
}

uint32_t DatagramCrc(std::span<const uint8_t> datagram)
{
    return Crc32(std::as_bytes(datagram.subspan(4)));
}

// A datagram of the kind with the next sequence and the payload, its CRC filled in.
std::vector<uint8_t> BuildDatagram(uint8_t kind, std::span<const uint8_t> payload,
                                   uint32_t* sequence)
{
    std::vector<uint8_t> d(kReliableHeaderSize + payload.size());
    d[4] = kind;
    *sequence = g_sequence++;
    WriteLe32(d.data() + 8, *sequence);
    std::copy(payload.begin(), payload.end(), d.begin() + kReliableHeaderSize);
    // Last, because the CRC covers the kind, the sequence and the payload written above.
    WriteLe32(d.data(), DatagramCrc(d));
    return d;
}

void AddPending(int32_t socketId, const std::string& address, int32_t port,
                std::vector<uint8_t> datagram, uint32_t sequence)
{
    // Bounded: when peers make the list grow past its limit, the oldest entry is given up.
    if (g_pending.size() >= size_t(kReliableMaxPending))
    {
        ForgetPending(g_pending.begin());
    }
    g_pending.push_back(
        ReliablePending{sequence, std::move(datagram), address, port, socketId, Now(), 0});
    g_pendingIndex[sequence] = std::prev(g_pending.end());
}

// Sends the waiting sequences as one datagram, 4 bytes each: three make 12 bytes of payload and 24
// in all. It goes on the pending list too, because a duplicate of a recorded datagram causes no
// new acknowledgement; a lost one is made good by resending it.
void ReliablePeer::SendAcks(ReliableSend send)
{
    const int count = PendingAcks();
    if (count == 0)
    {
        return;
    }
    std::vector<uint8_t> list(size_t(count) * 4);
    for (int i = 0; i < count; ++i)
    {
        WriteLe32(list.data() + 4 * i, ring[size_t((first + i) % kReliableRingSize)]);
    }
    uint32_t sequence = 0;
    std::vector<uint8_t> datagram = BuildDatagram(kKindAck, list, &sequence);
    send(socketId, address, port, datagram);
    AddPending(socketId, address, port, std::move(datagram), sequence);
    // Moves on whatever send returned, since the pending copy now carries these sequences.
    first = next;
    lastAck = Now();
}

// The peer's record, made when it is new; it becomes the one heard from last. A full table first
// drops the peer heard from longest ago, after acknowledging what it is owed.
ReliablePeer& FindPeer(int32_t socketId, const std::string& address, int32_t port,
                       ReliableSend send)
{
    const std::string key = PeerKey(socketId, address, port);
    if (const auto found = g_peerIndex.find(key); found != g_peerIndex.end())
    {
        // splice relinks the node without moving the record, so the iterator in the index stays
        // valid.
        g_peers.splice(g_peers.end(), g_peers, found->second);
        return g_peers.back();
    }
    if (g_peers.size() >= size_t(kReliableMaxPeers))
    {
        ReliablePeer& oldest = g_peers.front();
        oldest.SendAcks(send);
        g_peerIndex.erase(PeerKey(oldest.socketId, oldest.address, oldest.port));
        g_peers.pop_front();
    }
    ReliablePeer& p = g_peers.emplace_back();
    p.address = address;
    p.port = port;
    p.socketId = socketId;
    p.lastAck = Now();
    g_peerIndex[key] = std::prev(g_peers.end());
    return p;
}

bool RecordReceived(int32_t socketId, const std::string& address, int32_t port, uint32_t sequence,
                    ReliableSend send)
{
    ReliablePeer& peer = FindPeer(socketId, address, port, send);
    for (const uint32_t s : peer.ring)
    {
        if (s == sequence)
        {
            GetErrorConsole().Output("Already received packet %d from %s:%d\n", int(sequence),
                                     address.c_str(), port);
            return false;
        }
    }
    peer.ring[size_t(peer.next)] = sequence;
    peer.next = (peer.next + 1) % kReliableRingSize;
    // A full ring would overwrite sequences not acknowledged yet: acknowledge them now.
    if (peer.PendingAcks() == kReliableRingSize - 1)
    {
        peer.SendAcks(send);
    }
    return true;
}

}  // namespace

void ReliableUDP_SetClock(int64_t (*clock)())
{
    g_clock = clock;
}

std::optional<std::span<const uint8_t>> ReliableUDP_Unpack(int32_t socketId,
                                                           std::span<const uint8_t> d,
                                                           const std::string& address, int32_t port,
                                                           ReliableSend send)
{
    const auto malformed = [&] {
        GetErrorConsole().Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n",
                                 address.c_str(), port);
        return std::nullopt;
    };
    // Eight bytes is the shortest header, that of a plain datagram; the CRC reads below rely on
    // it.
    if (d.size() < 8)
    {
        return malformed();
    }
    if (DatagramCrc(d) != ReadLe32(d.data()))
    {
        GetErrorConsole().Output(
            "RELY: crc on incoming packet from %s:%d does not match, discarding!\n",
            address.c_str(), port);
        return std::nullopt;
    }
    const uint8_t kind = d[4];
    // A plain datagram has no sequence: it is neither recorded nor acknowledged, and its payload
    // starts at byte 8 instead of 12.
    if (kind == kKindPlain)
    {
        return d.subspan(8);
    }
    if ((kind != kKindData && kind != kKindAck) || d.size() < kReliableHeaderSize)
    {
        return malformed();
    }
    if (!RecordReceived(socketId, address, port, ReadLe32(d.data() + 8), send))
    {
        return std::nullopt;
    }
    if (kind == kKindData)
    {
        return d.subspan(kReliableHeaderSize);
    }
    // An acknowledgement counts only from the peer its datagram went to.
    for (size_t at = kReliableHeaderSize; at + 4 <= d.size(); at += 4)
    {
        const auto found = g_pendingIndex.find(ReadLe32(d.data() + at));
        if (found != g_pendingIndex.end() && found->second->socketId == socketId &&
            found->second->port == port && found->second->address == address)
        {
            ForgetPending(found->second);
        }
    }
    return std::nullopt;
}

int ReliableUDP_Send(int32_t socketId, const char* address, int32_t port,
                     std::span<const uint8_t> payload, ReliableSend send)
{
    uint32_t sequence = 0;
    std::vector<uint8_t> datagram = BuildDatagram(kKindData, payload, &sequence);
    const std::string to = address != nullptr ? address : "";
    const int sent = send(socketId, to, port, datagram);
    // Kept even when the send failed, so the timers try it again although the caller gets the
    // negative result.
    AddPending(socketId, to, port, std::move(datagram), sequence);
    if (sent < 0)
    {
        return sent;
    }
    // A payload of 20 bytes leaves as 32 and gives 20; an empty one leaves as 12 and gives -4.
    return sent > int(kReliableHeaderSize) ? sent - int(kReliableHeaderSize) : -4;
}

void ReliableUDP_RunTimers(ReliableSend send)
{
    const int64_t now = Now();
    for (ReliablePeer& peer : g_peers)
    {
        // lastAck does not move while nothing is owed, so a datagram that arrives after more than
        // a second of quiet is acknowledged at the next call.
        if (Seconds(now - peer.lastAck) > kReliableAckInterval)
        {
            peer.SendAcks(send);
        }
    }
    // The oldest entries first; each one resent goes to the end of the list.
    std::list<ReliablePending> resent;
    while (!g_pending.empty() && Seconds(now - g_pending.front().sent) > kReliableResendInterval)
    {
        // With a 3-second interval and 10 resends, an unanswered datagram goes out 11 times and is
        // dropped a little over 33 seconds after the first send.
        const auto entry = g_pending.begin();
        // A peer that has not answered for a long time: the datagram is given up.
        if (entry->resends >= kReliableMaxResends ||
            send(entry->socketId, entry->address, entry->port, entry->datagram) < 0)
        {
            ForgetPending(entry);
            continue;
        }
        ++entry->resends;
        entry->sent = now;
        // The entry keeps its node, so its iterator in g_pendingIndex stays right in the side list
        // and after it is put back.
        resent.splice(resent.end(), g_pending, entry);
    }
    g_pending.splice(g_pending.end(), resent);
}

void ReliableUDP_Reset()
{
    g_peers.clear();
    g_peerIndex.clear();
    g_pending.clear();
    g_pendingIndex.clear();
    g_sequence = 1;
}

size_t ReliableUDP_PeerCount()
{
    return g_peers.size();
}

size_t ReliableUDP_PendingCount()
{
    return g_pending.size();
}

}  // namespace runner
