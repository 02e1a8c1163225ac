// Cutting received bytes into packets: reads that split packets, bytes without a header, debugger
// frames, and lengths from the peer that the rule cannot use.
#include "Files/Networking/NetworkPacket.h"
#include "Platform/Console.h"

#include <cstdarg>
#include <cstdio>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace packet_cutting_test
{

using namespace runner;

namespace
{

using Bytes = std::vector<uint8_t>;

// Least significant byte first, whatever the host's byte order: 0xdeadc0de becomes de c0 ad de.
Bytes Le32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Three little-endian words, then the payload: the magic, 12 (also the size of these three words)
// and the payload's length without the header. Packet("first") is thus 12 + 5 = 17 bytes.
Bytes Packet(const std::string& payload)
{
    return Cat({Le32(0xdeadc0de), Le32(12), Le32(uint32_t(payload.size())),
                Bytes(payload.begin(), payload.end())});
}

// Here the third word counts the whole frame, header included, unlike the payload length in
// Packet.
Bytes DebugFrame(uint32_t total)
{
    Bytes frame = Cat({Le32(0xbe11c0de), Le32(44), Le32(total)});
    // The header stays whole even for a smaller total, so DebugFrame(0) is 12 bytes that claim a
    // length of 0; DebugFrame(40) gets 28 filler bytes.
    frame.resize(std::max<size_t>(total, 12), 0x5a);
    return frame;
}

// One run of the cutter: each element of reads is passed as a separate receive, and the expected
// packets keep their headers.
struct Case
{
    const char* name;
    std::vector<Bytes> reads;
    std::vector<Bytes> packets;  // what the sink receives, in order
    bool malformed = false;
};

}  // namespace

TEST(PacketCutting, SplitReadsAndForeignBytes)
{
    const Bytes a = Packet("first");
    const Bytes b = Packet("second!");
    const Bytes ab = Cat({a, b});
    // With a of 17 bytes and b of 19, this is 17 + 9 = 26: the first read ends inside b's header,
    // before its length is complete.
    const size_t half = a.size() + b.size() / 2;
    const Bytes badSecond = Cat({Le32(0xdeadc0de), Le32(13), Le32(2), Bytes{1, 2}});
    const Bytes frame = DebugFrame(40);
    const Bytes huge = Cat({Le32(0xdeadc0de), Le32(12), Le32(0xfffffff0)});
    // Eleven bytes are one short of a header. They are held back if they match its beginning, and
    // handed on at once if they do not. The 2^31 frame is written as a bare header, since
    // DebugFrame would allocate the full length.
    const Case cases[] = {
        {"one and a half packets, then the rest",
         {Bytes(ab.begin(), ab.begin() + long(half)), Bytes(ab.begin() + long(half), ab.end())},
         {a, b}},
        {"one byte", {{7}}, {{7}}},
        {"eleven bytes", {Bytes(11, 3)}, {Bytes(11, 3)}},
        {"header split after its magic",
         {Bytes(a.begin(), a.begin() + 4), Bytes(a.begin() + 4, a.end())},
         {a}},
        {"eleven bytes that begin a header, then the rest",
         {Bytes(b.begin(), b.begin() + 11), Bytes(b.begin() + 11, b.end())},
         {b}},
        {"bytes without a header",
         {{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
         {{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}}},
        {"magic with a second word other than 12", {badSecond}, {badSecond}},
        {"a debugger frame split over three reads",
         {Bytes(frame.begin(), frame.begin() + 12), Bytes(frame.begin() + 12, frame.begin() + 30),
          Bytes(frame.begin() + 30, frame.end())},
         {frame}},
        {"an empty payload", {Packet("")}, {Packet("")}},
        {"a payload length past the largest message", {huge}, {}, true},
        {"a debugger frame shorter than its header", {DebugFrame(0)}, {}, true},
        {"a debugger frame of 2^31 bytes",
         {Cat({Le32(0xbe11c0de), Le32(44), Le32(0x80000000)})},
         {},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Carries an unfinished packet from one read to the next, so it must outlive the loop over
        // reads and start empty for each case.
        SocketByteBuffer leftover;
        std::vector<Bytes> got;
        bool malformed = false;
        for (const Bytes& read : c.reads)
        {
            const CutResult r = CutPackets(
                leftover, read, int64_t(1) << 20,
                [&](std::span<const uint8_t> p) { got.emplace_back(p.begin(), p.end()); });
            // Kept once set, so a later good read cannot hide a malformed one.
            malformed = malformed || r == CutResult::Malformed;
        }
        EXPECT_EQ(got, c.packets);
        EXPECT_EQ(malformed, c.malformed);
        if (!c.malformed)
        {
            EXPECT_TRUE(leftover.Empty());
        }
    }
}

TEST(PacketCutting, PayloadOfAWholePacket)
{
    const Bytes p = Packet("abc");
    const auto payload = PacketPayload(p);
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(Bytes(payload->begin(), payload->end()), (Bytes{'a', 'b', 'c'}));

    // A datagram whose header claims more than arrived is refused; foreign bytes are all payload.
    const Bytes shortened(p.begin(), p.end() - 1);
    // The header promises 3 payload bytes, but only 14 - 12 = 2 are there.
    EXPECT_FALSE(PacketPayload(shortened).has_value());
    const Bytes raw{1, 2, 3};
    EXPECT_EQ(PacketPayload(raw)->size(), 3u);
}

namespace
{

// Collects the formatted output in call order, so the expected text does not depend on how the
// dump divides its calls.
class CapturingConsole final : public tagIConsole
{
public:
    bool Query() override { return true; }
    void OutputV(const char* format, va_list args) override
    {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        out += text;
    }
    std::string out;
};

}  // namespace

TEST(PacketCutting, TrafficDumpRows)
{
    CapturingConsole console;
    // 19 bytes: a full row of 16 and a row of 3 at offset 0x10, which is not padded. Punctuation
    // and the newline appear as dots in the text column.
    const std::string bytes = "KF:Wrenly-Connect\n!";
    Console_HexDump(console,
                    std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(console.out,
              "00000000 ::  4b 46 3a 57 72 65 6e 6c 79 2d 43 6f 6e 6e 65 63\t"
              " K F . W r e n l y . C o n n e c\n"
              "00000010 ::  74 0a 21\t t . .\n");
}

}  // namespace packet_cutting_test
