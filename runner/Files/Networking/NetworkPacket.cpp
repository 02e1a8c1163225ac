#include "Files/Networking/NetworkPacket.h"

#include "Platform/Console.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace runner
{

uint32_t ReadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void WritePacketHeader(std::span<uint8_t> out, uint32_t n)
{
    WriteLe32(out.data(), kPacketMagic);
    WriteLe32(out.data() + 4, kPacketHeaderSize);
    WriteLe32(out.data() + 8, n);
}

namespace
{

// True when the r < 12 bytes at p are the start of a packet header or a debugger frame header:
// a stream read that stopped inside a header must wait for the rest of it.
bool HeaderPrefix(const uint8_t* p, size_t r)
{
    uint8_t packet[8];
    uint8_t frame[8];
    WriteLe32(packet, kPacketMagic);
    WriteLe32(packet + 4, kPacketHeaderSize);
    WriteLe32(frame, kDebugFrameMagic);
    WriteLe32(frame + 4, kDebugFrameHeaderWord);
    const size_t n = std::min<size_t>(r, 8);
    return std::equal(p, p + n, packet) || std::equal(p, p + n, frame);
}

}  // namespace

CutResult CutPackets(SocketByteBuffer& leftover, std::span<const uint8_t> run, int64_t maxSize,
                     const PacketSink& sink)
{
    // Bytes kept from an earlier read go first: the run is appended to them. A packet that is
    // still not whole keeps the joined bytes as they are, so a large packet costs one copy of
    // each read, never a copy of everything that came before it.
    std::vector<uint8_t> joined;
    if (!leftover.Empty())
    {
        joined.swap(leftover.bytes);
        joined.insert(joined.end(), run.begin(), run.end());
        run = joined;
    }
    const auto keep = [&](size_t at) {
        if (at == 0 && !joined.empty())
        {
            leftover.bytes.swap(joined);
        }
        else
        {
            leftover.Assign(run.subspan(at));
        }
        return CutResult::Done;
    };
    size_t at = 0;
    while (at < run.size())
    {
        const size_t r = run.size() - at;
        const uint8_t* p = run.data() + at;
        size_t length = r;
        if (r < kPacketHeaderSize && HeaderPrefix(p, r))
        {
            return keep(at);
        }
        if (r >= kPacketHeaderSize)
        {
            const uint32_t magic = ReadLe32(p);
            const uint32_t second = ReadLe32(p + 4);
            if (magic == kPacketMagic && second == kPacketHeaderSize)
            {
                // The limit holds as soon as the header is here, before any of the body.
                const int64_t total = int64_t(ReadLe32(p + 8)) + kPacketHeaderSize;
                if (total > maxSize)
                {
                    return CutResult::Malformed;
                }
                length = size_t(total);
            }
            else if (magic == kDebugFrameMagic && second == kDebugFrameHeaderWord)
            {
                const int64_t total = ReadLe32(p + 8);
                if (total < int64_t(kPacketHeaderSize) || total > maxSize)
                {
                    return CutResult::Malformed;
                }
                length = size_t(total);
            }
            if (length > r)
            {
                return keep(at);
            }
        }
        sink(std::span(p, length));
        at += length;
    }
    return CutResult::Done;
}

std::optional<std::span<const uint8_t>> PacketPayload(std::span<const uint8_t> packet)
{
    if (packet.size() >= kPacketHeaderSize && ReadLe32(packet.data()) == kPacketMagic &&
        ReadLe32(packet.data() + 4) == kPacketHeaderSize)
    {
        const uint64_t n = ReadLe32(packet.data() + 8);
        if (n > packet.size() - kPacketHeaderSize)
        {
            return std::nullopt;
        }
        return packet.subspan(kPacketHeaderSize, size_t(n));
    }
    return packet;
}

void Console_HexDump(tagIConsole& console, std::span<const uint8_t> data)
{
    for (size_t row = 0; row < data.size(); row += 16)
    {
        const size_t end = std::min(data.size(), row + 16);
        std::string line;
        char piece[16];
        std::snprintf(piece, sizeof piece, "%08x :: ", unsigned(row));
        line += piece;
        for (size_t i = row; i < end; ++i)
        {
            std::snprintf(piece, sizeof piece, " %02x", data[i]);
            line += piece;
        }
        line += '\t';
        for (size_t i = row; i < end; ++i)
        {
            line += ' ';
            line += std::isalnum(data[i]) != 0 ? char(data[i]) : '.';
        }
        line += '\n';
        console.Output("%s", line.c_str());
    }
}

}  // namespace runner
