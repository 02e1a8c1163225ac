/*
 * Checks that ByteReader refuses reads outside its data and gives an empty result instead. It
 * covers slices, little-endian numbers read in sequence and zero-terminated strings read at an
 * offset.
 */
#include "Platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace byte_reader_test
{

using runner::ByteReader;

TEST(ByteReader, SliceStaysInBounds)
{
    struct Case
    {
        size_t size, offset, length;
        bool ok;
    };
    // An empty slice at the very end is allowed. SIZE_MAX + 2 wraps around to 1, which a plain
    // check of the sum against 8 would let through.
    const Case cases[] = {
        {8, 0, 8, true},  {8, 1, 8, false},        {8, 8, 0, true},
        {0, 0, 1, false}, {8, SIZE_MAX, 2, false},  // offset + length wraps around
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << ' ' << c.offset << ' ' << c.length);
        std::vector<std::byte> data(c.size);
        EXPECT_EQ(ByteReader{data}.slice(c.offset, c.length).has_value(), c.ok);
    }
}

TEST(ByteReader, ReadsLittleEndianAndStopsAtTheEnd)
{
    const std::vector<std::byte> data = {std::byte{0x01}, std::byte{0x02}, std::byte{0x03},
                                         std::byte{0x04}, std::byte{0x05}};
    ByteReader in{data};
    EXPECT_EQ(in.u32(), 0x04030201u);
    EXPECT_FALSE(in.u32().has_value());
    EXPECT_EQ(in.offset(), 4u);  // a failed read does not move
    // The byte at offset 4 is still there to read after the failed u32.
    EXPECT_EQ(in.u8(), 0x05);
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteReader, StringNeedsATerminator)
{
    const std::vector<std::byte> data = {std::byte{'a'}, std::byte{'b'}, std::byte{0},
                                         std::byte{'c'}};
    ByteReader in{data};
    EXPECT_EQ(in.cstringAt(0), "ab");
    // Offset 2 is the terminator itself, which gives an empty string; from offset 3 no zero
    // follows.
    EXPECT_EQ(in.cstringAt(2), "");
    EXPECT_FALSE(in.cstringAt(3).has_value());
    EXPECT_FALSE(in.cstringAt(9).has_value());
}

}  // namespace byte_reader_test
