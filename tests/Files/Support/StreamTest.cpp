#include "Files/Support/Support_Stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace stream_test
{

using runner::CStream;
using runner::ZDecompressStream;

namespace
{

std::vector<uint8_t> Bytes(const CStream& s)
{
    const auto whole = s.GetBuffer();
    const auto* p = reinterpret_cast<const uint8_t*>(whole.data());
    return {p, p + whole.size()};
}

std::string Hex(const CStream& s)
{
    const runner::StreamText text = s.WriteHex();
    return text ? std::string(text.get()) : std::string("<null>");
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data)
{
    uLongf packedSize = compressBound(data.size());
    std::vector<uint8_t> packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, data.data(), data.size()), Z_OK);
    packed.resize(packedSize);
    return packed;
}

// A stream holding the u32 length of the block followed by the block and some trailing bytes.
void WriteBlock(CStream& s, const std::vector<uint8_t>& block, size_t trailing)
{
    s.WriteInteger(static_cast<int32_t>(block.size()));
    s.WriteBytes(std::as_bytes(std::span(block)));
    for (size_t i = 0; i < trailing; ++i)
    {
        s.WriteInteger(0x5A5A5A5A);
    }
}

std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i)
    {
        data[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    }
    return data;
}

}  // namespace

TEST(CStream, GrowsByDoublingAndWritesHexOfTheBytesWritten)
{
    CStream s(0);
    s.WriteInteger(1);
    EXPECT_EQ(s.GetSize(), 4);
    s.WriteString("abc");
    EXPECT_EQ(s.GetSize(), 16);
    EXPECT_EQ(s.GetPosition(), 11);
    EXPECT_EQ(Hex(s), "0100000003000000616263");
}

TEST(CStream, NullAndEmptyStringsWriteCountZeroAndReadBackAsNull)
{
    for (const char* text : {static_cast<const char*>(nullptr), ""})
    {
        SCOPED_TRACE(text == nullptr ? "null" : "empty");
        CStream s(0);
        s.WriteString(text);
        EXPECT_EQ(Hex(s), "00000000");
        s.Seek(0, 0);
        EXPECT_EQ(s.ReadString(), nullptr);
        EXPECT_EQ(s.GetPosition(), 4);
    }
}

TEST(CStream, ValuesRoundTripThroughTheHexText)
{
    CStream out(0);
    out.WriteInteger(-123456);
    out.WriteInt64(-0x123456789ABCLL);
    out.WriteReal(-2.5e-300);
    out.WriteString("tab\there \xC3\xA9");
    out.WriteInteger(0x7FFFFFFF);
    const runner::StreamText hex = out.WriteHex();
    ASSERT_NE(hex, nullptr);

    CStream in(0);
    in.ReadHex(hex.get());
    EXPECT_EQ(in.GetPosition(), 0);
    EXPECT_EQ(in.GetSize(), out.GetPosition());
    EXPECT_EQ(in.ReadInteger(), -123456);
    EXPECT_EQ(in.ReadInt64(), -0x123456789ABCLL);
    EXPECT_EQ(in.ReadReal(), -2.5e-300);
    const runner::StreamText text = in.ReadString();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "tab\there \xC3\xA9");
    EXPECT_EQ(in.ReadInteger(), 0x7FFFFFFF);
    EXPECT_EQ(in.GetPosition(), in.GetSize());
}

TEST(CStream, ReadHexTakesLeadingDigitPairsOnly)
{
    struct Case
    {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"0aFf", {0x0A, 0xFF}},
        {"abc", {0xAB}},  // the odd final digit is ignored
        {"zz", {}},
        {"12z4", {0x12}},  // stops at the first pair that is not two digits
        {"1g23", {}},
        {"09AFaf", {0x09, 0xAF, 0xAF}},
        {"0a 1b", {0x0A}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CStream s(0);
        s.WriteInteger(99);  // earlier contents are replaced
        s.ReadHex(c.text);
        EXPECT_EQ(Bytes(s), c.bytes);
        EXPECT_EQ(s.GetSize(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(s.GetPosition(), 0);
    }
}

TEST(CStream, EmptyHexTextChangesNothingAndPositionZeroGivesNoHex)
{
    CStream s(0);
    s.WriteInteger(7);
    s.ReadHex("");
    s.ReadHex(nullptr);
    EXPECT_EQ(s.GetSize(), 4);
    EXPECT_EQ(s.GetPosition(), 4);

    CStream fresh(16);
    EXPECT_EQ(fresh.WriteHex(), nullptr);
}

TEST(CStream, SeekFollowsItsOriginAndNeverGoesBeforeTheStart)
{
    struct Case
    {
        int32_t offset, origin;
        int64_t position;
    };
    const Case cases[] = {
        {-4, 2, 6}, {3, 0, 3}, {2, 1, 7}, {4, 7, 5}, {-20, 0, 0}, {-20, 1, 0}, {-11, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << ' ' << c.origin);
        CStream s(10);
        s.Seek(5, 0);
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.position);
        EXPECT_EQ(s.GetPosition(), c.position);
    }
}

TEST(CStream, ReadsAtOrNearTheEndGiveZeroAndDoNotMove)
{
    CStream s(0);
    s.ReadHex("050000007879");  // an int32, then two bytes: too few for any scalar
    EXPECT_EQ(s.ReadInteger(), 5);
    const int64_t before = s.GetPosition();
    EXPECT_EQ(s.ReadInteger(), 0);
    EXPECT_EQ(s.ReadInt64(), 0);
    EXPECT_EQ(s.ReadReal(), 0.0);
    EXPECT_EQ(s.GetPosition(), before);

    std::byte out[8] = {};
    EXPECT_EQ(s.Read(out), 2);
    EXPECT_EQ(s.Read(out), 0);
    EXPECT_EQ(s.Read({}), 0);
    EXPECT_EQ(s.ReadString(), nullptr);
}

TEST(CStream, StringCountIsBoundedByTheBytesLeft)
{
    struct Case
    {
        std::vector<uint8_t> data;
        const char* text;  // null: no text
        int64_t position;
    };
    const Case cases[] = {
        {{0x03, 0, 0, 0, 'a', 'b', 'c', 'd'}, "abc", 7},
        {{0xFF, 0xFF, 0xFF, 0xFF, 'x', 'y', 'z'}, "xyz", 7},  // damaged count near 2^32
        {{0x00, 0x00, 0x00, 0x80, 'q'}, "q", 5},              // count 2^31
        {{0x02, 0x00}, "", 2},  // a short count word reads as low bytes; nothing follows
        {{0x00}, nullptr, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.data.size() << " bytes");
        CStream s(0);
        s.WriteBytes(std::as_bytes(std::span(c.data)));
        s.Seek(0, 0);
        const runner::StreamText text = s.ReadString();
        if (c.text == nullptr)
        {
            EXPECT_EQ(text, nullptr);
        }
        else
        {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text.get(), c.text);
        }
        EXPECT_EQ(s.GetPosition(), c.position);
    }
}

TEST(CStream, WritingToAViewLeavesTheViewedBytesAlone)
{
    const std::vector<uint8_t> original = {1, 2, 3, 4};
    CStream view(std::as_bytes(std::span(original)));
    EXPECT_EQ(view.ReadInteger(), 0x04030201);
    view.Seek(0, 0);
    view.WriteInteger(-1);
    EXPECT_EQ(original, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(Bytes(view), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(ZDecompressStream, InflatesALengthPrefixedBlock)
{
    // Sizes around and well past the 16 KB chunks, so input and output both take several rounds.
    for (size_t n : {size_t{1}, size_t{16384}, size_t{16385}, size_t{200000}})
    {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> data = Pattern(n);
        const std::vector<uint8_t> block = Compress(data);
        CStream source(0);
        source.WriteInteger(77);
        WriteBlock(source, block, 2);
        source.Seek(4, 0);

        const auto output = ZDecompressStream(source);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->GetPosition(), 0);
        EXPECT_EQ(source.GetPosition(), static_cast<int64_t>(8 + block.size()));
        ASSERT_GE(output->GetSize(), static_cast<int32_t>(n));
        std::vector<uint8_t> inflated(n);
        EXPECT_EQ(output->Read(std::as_writable_bytes(std::span(inflated))),
                  static_cast<int32_t>(n));
        EXPECT_EQ(inflated, data);
    }
}

TEST(ZDecompressStream, LengthZeroInflatesTheWholeSource)
{
    const std::vector<uint8_t> data = Pattern(5000);
    const std::vector<uint8_t> block = Compress(data);
    CStream source(0);
    source.WriteBytes(std::as_bytes(std::span(block)));  // the position is now at the size
    const auto output = ZDecompressStream(source);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(source.GetPosition(), source.GetSize());
    std::vector<uint8_t> inflated(data.size());
    output->Read(std::as_writable_bytes(std::span(inflated)));
    EXPECT_EQ(inflated, data);
}

TEST(ZDecompressStream, DamagedBlocksGiveNull)
{
    const std::vector<uint8_t> good = Compress(Pattern(40000));

    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> corrupted = good;
    corrupted[good.size() / 2] ^= 0xFF;
    corrupted[good.size() / 2 + 1] ^= 0x55;
    const std::vector<uint8_t> garbage = {0x12, 0x34, 0x56, 0x78, 0x9A};

    // A block that asks for a preset dictionary, which the stream cannot supply.
    std::vector<uint8_t> withDictionary(256);
    {
        z_stream zs{};
        ASSERT_EQ(deflateInit(&zs, Z_DEFAULT_COMPRESSION), Z_OK);
        const char dictionary[] = "dictionary";
        deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary), sizeof dictionary);
        std::string text = "dictionary dictionary";
        zs.next_in = reinterpret_cast<Bytef*>(text.data());
        zs.avail_in = static_cast<uInt>(text.size());
        zs.next_out = withDictionary.data();
        zs.avail_out = static_cast<uInt>(withDictionary.size());
        ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
        withDictionary.resize(zs.total_out);
        deflateEnd(&zs);
    }

    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* block;
    };
    const Case cases[] = {{"truncated", &truncated},
                          {"corrupted", &corrupted},
                          {"garbage", &garbage},
                          {"dictionary", &withDictionary}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStream source(0);
        WriteBlock(source, *c.block, 0);
        source.Seek(0, 0);
        EXPECT_EQ(ZDecompressStream(source), nullptr);
    }
}

TEST(ZDecompressStream, LengthPastTheEndUsesOnlyTheBytesThere)
{
    const std::vector<uint8_t> data = Pattern(3000);
    const std::vector<uint8_t> block = Compress(data);
    CStream source(0);
    source.WriteInteger(static_cast<int32_t>(block.size() + 1000));
    source.WriteBytes(std::as_bytes(std::span(block)));
    source.Seek(0, 0);
    const auto output = ZDecompressStream(source);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(source.GetPosition(), source.GetSize());
}

}  // namespace stream_test
