// Packet framing: the 12-byte NetworkPacketHeader that leads packets sent with
// network_send_packet and network_send_udp, the rule that cuts received bytes into packets, and
// the traffic dump of "-networkdebug".
//
// Every length read from a peer is checked before it is used: a packet that claims more than
// the largest accepted message, or a debugger frame shorter than its own header, makes the cut
// fail (the stream is closed, the datagram or message dropped); nothing is allocated from an
// unchecked length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace runner
{

class tagIConsole;

constexpr uint32_t kPacketMagic = 0xdeadc0de;
constexpr uint32_t kPacketHeaderSize = 12;
constexpr uint32_t kDebugFrameMagic = 0xbe11c0de;
constexpr uint32_t kDebugFrameHeaderWord = 44;

// Bytes that did not yet form a whole packet or frame.
struct SocketByteBuffer
{
    std::vector<uint8_t> bytes;

    bool Empty() const { return bytes.empty(); }
    void Free() { std::vector<uint8_t>().swap(bytes); }
    void Assign(std::span<const uint8_t> data) { bytes.assign(data.begin(), data.end()); }
};

uint32_t ReadLe32(const uint8_t* p);
void WriteLe32(uint8_t* p, uint32_t v);
// Writes the header for a payload of n bytes into the first 12 bytes of out.
void WritePacketHeader(std::span<uint8_t> out, uint32_t n);

enum class CutResult
{
    Done,       // every byte was handed on or kept as the leftover
    Malformed,  // a length the rule cannot use; the leftover is emptied
};

using PacketSink = std::function<void(std::span<const uint8_t> packet)>;

// Cuts run (after the bytes already in leftover) into packets and hands each to sink:
// a NetworkPacketHeader packet is the header and its payload, a debugger frame its third word's
// length, anything else (including fewer than 12 bytes) all remaining bytes. A packet that is
// not complete yet stays in leftover, and so do fewer than 12 bytes that begin a header (a read
// that stopped inside one). maxSize bounds every length read from the bytes.
CutResult CutPackets(SocketByteBuffer& leftover, std::span<const uint8_t> run, int64_t maxSize,
                     const PacketSink& sink);

// The payload of one whole packet: after the header when it starts with one, else all of it.
// Nothing when the header claims more bytes than the packet holds.
std::optional<std::span<const uint8_t>> PacketPayload(std::span<const uint8_t> packet);

// "%08x :: ", " %02x" per byte, "\t", " %c" per byte (letters and digits, else '.'), "\n", for
// each row of 16 bytes.
void Console_HexDump(tagIConsole& console, std::span<const uint8_t> data);

}  // namespace runner
