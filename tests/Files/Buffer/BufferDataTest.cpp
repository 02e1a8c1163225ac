// Whole-buffer operations: digests over the size range, base64 over the used range, zlib.
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/ValueTestSupport.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace buffer_data_test
{

using namespace runner;
using namespace runner::test;

namespace
{

Buffer_Standard* Holding(const std::string& bytes, int kind = kBufferFixed)
{
    auto* b = new Buffer_Standard(int32_t(bytes.size()), kind, 1);
    std::memcpy(b->Data(), bytes.data(), bytes.size());
    b->SetUsedSize(int32_t(bytes.size()));
    return b;
}

std::string Text(RValue& v)
{
    std::string s = GetValueKind(&v) == kKindString ? GetValueString(&v) : "<not a string>";
    FreeValue(&v);
    SetUndefined(&v);
    return s;
}

std::string g_log;

}  // namespace

TEST(BufferData, DigestsGiveTheKnownVectors)
{
    const struct
    {
        std::string bytes;
        int kind, offset, count;
        const char* md5;
        const char* sha1;
        double crc;
    } cases[] = {
        {"abc", kBufferFixed, 0, -1, "900150983cd24fb0d6963f7d28e17f72",
         "a9993e364706816aba3e25717850c26c9cd0d89d", 3403398717.0},
        // A count of 0 hashes no bytes.
        {"abc", kBufferFixed, 0, 0, "d41d8cd98f00b204e9800998ecf8427e",
         "da39a3ee5e6b4b0d3255bfef95601890afd80709", 4294967295.0},
        // Offsets are clamped and the count cut at the end of a fixed buffer.
        {"xxabc", kBufferFixed, 2, 100, "900150983cd24fb0d6963f7d28e17f72",
         "a9993e364706816aba3e25717850c26c9cd0d89d", 3403398717.0},
        // A wrap range runs on from byte 0, and a negative offset counts back from the end: from
        // the last byte of "bca", three bytes are "abc".
        {"bca", kBufferWrap, -1, 3, "900150983cd24fb0d6963f7d28e17f72",
         "a9993e364706816aba3e25717850c26c9cd0d89d", 3403398717.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes + " " + std::to_string(c.offset) + " " + std::to_string(c.count));
        std::unique_ptr<IBuffer> b(Holding(c.bytes, c.kind));
        RValue out{};
        SetUndefined(&out);
        b->MD5(&out, c.offset, c.count);
        EXPECT_EQ(Text(out), c.md5);
        b->SHA1(&out, c.offset, c.count);
        EXPECT_EQ(Text(out), c.sha1);
        b->CRC32(&out, c.offset, c.count);
        EXPECT_EQ(GetValueKind(&out), kKindReal);
        EXPECT_EQ(out.real, c.crc);
    }
    // A buffer of size 0 leaves every result unset.
    Buffer_Standard empty(0, kBufferGrow, 1);
    RValue out{};
    SetUndefined(&out);
    empty.MD5(&out, 0, -1);
    empty.SHA1(&out, 0, -1);
    empty.CRC32(&out, 0, -1);
    EXPECT_EQ(GetValueKind(&out), kKindUndefined);
}

TEST(BufferData, Base64EncodesTheUsedRangeAndDecodesIntoTheBuffer)
{
    const struct
    {
        std::string bytes;
        int offset, count;
        const char* text;
    } encodes[] = {{"", 0, -1, ""},         {"a", 0, -1, "YQ=="},         {"ab", 0, -1, "YWI="},
                   {"abc", 0, -1, "YWJj"},  {"hello", 0, -1, "aGVsbG8="}, {"hello", 3, 99, "bG8="},
                   {"hello", -4, 1, "aA=="}};
    for (const auto& c : encodes)
    {
        SCOPED_TRACE(c.bytes);
        std::unique_ptr<IBuffer> b(Holding(c.bytes));
        RValue out{};
        SetUndefined(&out);
        b->Base64Encode(&out, c.offset, c.count);
        EXPECT_EQ(Text(out), c.text);
    }
    // Only the used range counts: a fixed buffer of 8 bytes with 2 used.
    Buffer_Standard partly(8, kBufferFixed, 1);
    partly.Data()[0] = 'a';
    partly.Data()[1] = 'b';
    partly.SetUsedSize(2);
    RValue out{};
    SetUndefined(&out);
    partly.Base64Encode(&out, 0, -1);
    EXPECT_EQ(Text(out), "YWI=");

    // Two groups ending in one padding character decode to 5 bytes; a grow buffer grows to fit.
    Buffer_Standard grow(0, kBufferGrow, 1);
    EXPECT_TRUE(grow.Base64Decode("aGVsbG8=", 0, -1));
    EXPECT_EQ(grow.Size(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(grow.Data()), 5), "hello");
    EXPECT_FALSE(grow.Base64Decode("", 0, -1));
    // A fixed buffer keeps its size and takes what fits at the offset.
    Buffer_Standard fixed(4, kBufferFixed, 1);
    EXPECT_TRUE(fixed.Base64Decode("aGVsbG8=", 2, -1));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed.Data()), 4), std::string("\0\0he", 4));
}

TEST(BufferData, ASmallStreamInflatesToManyTimesItsSize)
{
    // 16 MB of zeros pack into some 16 KB; the output grows to its size whatever the ratio.
    const std::string zeros(16u << 20, '\0');
    std::unique_ptr<IBuffer> source(Holding(zeros));
    int32_t length = 0;
    uint8_t* packed = source->Compress(0, -1, &length);
    ASSERT_NE(packed, nullptr);
    EXPECT_LT(length, 64 * 1024);
    Buffer_Standard stream(packed, length, kBufferFixed, 1, true);
    stream.SetUsedSize(length);
    const int64_t before = MemoryManager::GetBytesInUse();
    MemoryManager::ResetPeak();
    int32_t unpackedLength = 0;
    uint8_t* unpacked = stream.Decompress(&unpackedLength);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_LE(MemoryManager::GetPeakBytes() - before, int64_t{3} * int64_t(zeros.size()))
        << "at most the output and one smaller copy of it";
    ASSERT_EQ(unpackedLength, int32_t(zeros.size()));
    EXPECT_EQ(std::memcmp(unpacked, zeros.data(), zeros.size()), 0);
    MemoryManager::Free(unpacked);
}

TEST(BufferData, CompressionRoundTripsAndATruncatedStreamIsRefused)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
    {
        text += "buffer " + std::to_string(i % 17) + ";";
    }
    std::unique_ptr<IBuffer> source(Holding(text));
    int32_t length = 0;
    uint8_t* packed = source->Compress(0, -1, &length);
    ASSERT_NE(packed, nullptr);
    EXPECT_LT(length, int32_t(text.size()) / 4);
    // A zlib stream: header 0x78 and a check that makes the first two bytes a multiple of 31.
    EXPECT_EQ(packed[0], 0x78);
    EXPECT_EQ((packed[0] * 256 + packed[1]) % 31, 0);

    Buffer_Standard stream(packed, length, kBufferFixed, 1, true);
    stream.SetUsedSize(length);
    int32_t unpackedLength = 0;
    uint8_t* unpacked = stream.Decompress(&unpackedLength);
    ASSERT_NE(unpacked, nullptr);
    ASSERT_EQ(unpackedLength, int32_t(text.size()));
    EXPECT_EQ(std::memcmp(unpacked, text.data(), text.size()), 0);
    MemoryManager::Free(unpacked);

    g_log.clear();
    SetDebugConsoleSink([](const char* t) { g_log += t; });
    const struct
    {
        int used;
        const char* log;
    } broken[] = {{length / 2, "inflate failed with error:-5 \n"}, {0, ""}};
    for (const auto& c : broken)
    {
        SCOPED_TRACE(c.used);
        g_log.clear();
        Buffer_Standard cut(stream.Data(), length, kBufferFixed, 1, false);
        cut.SetUsedSize(c.used);
        int32_t n = -7;
        EXPECT_EQ(cut.Decompress(&n), nullptr);
        EXPECT_EQ(n, -7);
        EXPECT_EQ(g_log, c.log);
    }
    // Bytes that are no zlib stream at all.
    g_log.clear();
    std::unique_ptr<IBuffer> junk(Holding("not zlib at all"));
    int32_t n = 0;
    EXPECT_EQ(junk->Decompress(&n), nullptr);
    EXPECT_EQ(g_log.rfind("inflate failed with error:-3 ", 0), 0u) << g_log;
    SetDebugConsoleSink(nullptr);

    // An empty range compresses to nothing.
    Buffer_Standard none(4, kBufferFixed, 1);
    EXPECT_EQ(none.Compress(0, -1, &length), nullptr);
}

}  // namespace buffer_data_test
