/*
 * Compares the CRC-32 and MurmurHash3 functions with known values, calling both the form that
 * takes bytes and the form that takes text. The inputs include empty data, zero bytes and bytes
 * above 0x7F, where a wrong length or a signed byte would change the result.
 */
#include "Platform/Crc32.h"
#include "Platform/Murmur3.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace checksum_test
{

using namespace runner;

namespace
{

std::span<const std::byte> Bytes(std::string_view text)
{
    return std::as_bytes(std::span{text.data(), text.size()});
}

}  // namespace

// The final inversion of the usual CRC-32 is absent from these results: "123456789" has the
// standard value 0xCBF43926, and its complement is 0x340BC6D9.
TEST(Crc32, IsTheComplementOfTheStandardCrc)
{
    InitCrc32Table();
    InitCrc32Table();  // a second call changes nothing
    struct Case
    {
        std::string_view text;
        uint32_t crc;
    };
    // Each value is the bitwise complement of the standard CRC-32 (ISO-HDLC) of the text.
    const Case cases[] = {
        {"123456789", 0x340BC6D9u},
        {"", 0xFFFFFFFFu},
        {"a", 0x174841BCu},
        {"The quick brown fox jumps over the lazy dog", 0xBEB05CC6u},
        {std::string_view("\0\xFF", 2), 0x9324028Du},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(Crc32(Bytes(c.text)), c.crc);
        // Text with a zero inside is left out here, because the C string form would stop at that
        // zero and hash less.
        if (c.text.find('\0') == std::string_view::npos)
        {
            EXPECT_EQ(Crc32String(std::string(c.text).c_str()), c.crc);
        }
    }
    // A null pointer gives the same value as empty text.
    EXPECT_EQ(Crc32String(nullptr), 0xFFFFFFFFu);
}

TEST(Crc32, StringFormStopsAtTheTerminator)
{
    // The array goes on after the inner zero, so reading "def" as well would give another
    // checksum.
    const char text[] = "abc\0def";
    EXPECT_EQ(Crc32String(text), Crc32(Bytes("abc")));
}

TEST(MurmurHash3, MatchesThePublishedX86Vectors)
{
    struct Case
    {
        std::string_view data;
        uint32_t seed;
        uint32_t hash;
    };
    // The hash takes four bytes at a time and then a tail of up to three, so the lengths vary to
    // reach each tail: "abcd" has none and "Hello, world!" has three blocks and one byte. Empty
    // data still depends on the seed.
    const Case cases[] = {
        {"", 0, 0},
        {"", 1, 0x514E28B7u},
        {"", 0xFFFFFFFFu, 0x81F16F39u},
        {std::string_view("\0\0\0\0", 4), 0, 0x2362F9DEu},
        {"\xFF\xFF\xFF\xFF", 0, 0x76293B50u},
        {"\x21\x43\x65\x87", 0, 0xF55B516Bu},
        {"\x21\x43\x65", 0, 0x7E4A8634u},
        {"\x21\x43", 0, 0xA0F7B07Au},
        {"\x21", 0, 0x72661CF4u},
        {"aaaa", 0x9747B28Cu, 0x5A97808Au},
        {"aaa", 0x9747B28Cu, 0x283E0130u},
        {"aa", 0x9747B28Cu, 0x5D211726u},
        {"a", 0x9747B28Cu, 0x7FA09EA6u},
        {"abcd", 0x9747B28Cu, 0xF0478627u},
        {"abc", 0x9747B28Cu, 0xC84A62DDu},
        {"ab", 0x9747B28Cu, 0x74875592u},
        {"Hello, world!", 0x9747B28Cu, 0x24884CBAu},
        {"The quick brown fox jumps over the lazy dog", 0x9747B28Cu, 0x2FA826CDu},
        {"hello", 0, 0x248BFA47u},
        {"\xFF\xFE\xFD", 0, 0xD2BEF2DCu},  // tail bytes above 0x7F are taken unsigned
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.data << "\" seed " << c.seed);
        EXPECT_EQ(MurmurHash3(Bytes(c.data), c.seed), c.hash);
        EXPECT_EQ(MurmurHash3(c.data, c.seed), c.hash);
    }
}

}  // namespace checksum_test
