/*
 * Checks Base64 encoding and decoding together with the two functions that tell how large a buffer
 * they need. The Encode and Decode helpers fill their buffers with 0x7F before the call, so a
 * missing terminator or a write past the end becomes visible. The cases cover padding, text that
 * ends early and outputs that are too small.
 */
#include "Platform/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace base64_test
{

using namespace runner;

namespace
{

std::span<const std::byte> Bytes(std::string_view text)
{
    return std::as_bytes(std::span{text.data(), text.size()});
}

// Reads the result back as a C string, so it depends on the encoder writing the closing zero. For
// "foobar" the buffer has 6 * 4 / 3 + 4 = 12 characters, of which 8 and the zero are used.
std::string Encode(std::string_view data)
{
    // Sized as the callers size it: length * 4 / 3 + 4, cleared.
    std::vector<char> out(data.size() * 4 / 3 + 4, '\x7F');
    EXPECT_TRUE(Base64Encode(Bytes(data), out));
    return std::string(out.data());
}

// Offers the decoder only the first capacity bytes and keeps four more behind them as guards. The
// returned string has the n bytes reported as stored, so a terminating zero is not part of it.
std::string Decode(const char* text, size_t capacity, bool terminate, size_t* stored = nullptr)
{
    std::vector<std::byte> out(capacity + 4, std::byte{0x7F});
    const size_t n = Base64Decode(text, std::span{out.data(), capacity}, terminate);
    if (stored != nullptr)
    {
        *stored = n;
    }
    // Bytes past the capacity must be untouched.
    for (size_t i = capacity; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i], std::byte{0x7F}) << "byte " << i << " written";
    }
    return std::string(reinterpret_cast<const char*>(out.data()), n);
}

}  // namespace

TEST(Base64, EncodesWithPadding)
{
    struct Case
    {
        std::string_view data;
        std::string text;
    };
    const Case cases[] = {
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {"a", "YQ=="},
        {"", ""},
        {"foobar", "Zm9vYmFy"},
        {"fooba", "Zm9vYmE="},
        {std::string_view("\xFB\xFF\x00", 3), "+/8A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Encode(c.data), c.text);
    }
}

TEST(Base64, EncodeRefusesAShortOutput)
{
    // The size is four characters for each started group of three bytes, plus the zero: 4 bytes
    // make two groups, so 2 * 4 + 1 = 9.
    EXPECT_EQ(Base64EncodedSize(0), 1u);
    EXPECT_EQ(Base64EncodedSize(1), 5u);
    EXPECT_EQ(Base64EncodedSize(3), 5u);
    EXPECT_EQ(Base64EncodedSize(4), 9u);

    // Five characters hold one group and the zero. "abcd" needs nine and is refused with the first
    // character untouched, while "abc" fits exactly.
    char out[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_FALSE(Base64Encode(Bytes("abcd"), out));
    EXPECT_EQ(out[0], 'x');
    EXPECT_TRUE(Base64Encode(Bytes("abc"), out));
    EXPECT_STREQ(out, "YWJj");
}

TEST(Base64, DecodedLengthCountsTheLastGroup)
{
    struct Case
    {
        const char* text;
        int length;
    };
    // A last group of two characters carries 12 bits and so one whole byte; a single character
    // carries only 6 bits and adds nothing.
    const Case cases[] = {
        {"YWJj", 3},     {"YWI=", 2},     {"YQ==", 1},       {"YQ", 1},   {"Y", 0}, {"", 0},
        {"Zm9vYmFy", 6}, {"Zm9vYmE=", 5}, {"Zm9vYmFyYQ", 7}, {"YW J", 1},  // counting in the last
                                                                           // group stops at the
                                                                           // space
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64DecodedLength(c.text), c.length);
    }
    EXPECT_EQ(Base64DecodedLength(nullptr), 0);
}

TEST(Base64, DecodesAndStopsOutsideTheAlphabet)
{
    struct Case
    {
        const char* text;
        std::string data;
    };
    const Case cases[] = {
        {"YWJj", "abc"},
        {"YWI=", "ab"},
        {"YQ==", "a"},
        {"YQ", "a"},
        {"Zm9vYmFy", "foobar"},
        {"YW Jj", "a"},        // the space ends the text: "YW" alone
        {"YWJj=ZGVm", "abc"},  // so does the first '='
        {"Y", ""},
        {"", ""},
        {"+/8A", std::string("\xFB\xFF\x00", 3)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decode(c.text, 16, false), c.data);
    }
}

TEST(Base64, DecodeNeverWritesPastItsCapacity)
{
    size_t stored = 0;
    // The capacity may end inside a group: of "foobar" the first group and one byte of the second
    // are stored.
    EXPECT_EQ(Decode("Zm9vYmFy", 4, false, &stored), "foob");
    EXPECT_EQ(stored, 4u);

    // With terminate the last byte of the capacity holds the zero.
    std::vector<std::byte> out(4, std::byte{0x7F});
    EXPECT_EQ(Base64Decode("Zm9vYmFy", out, true), 3u);
    EXPECT_EQ(std::memcmp(out.data(), "foo\0", 4), 0);

    // With no capacity there is no room even for the zero, so terminate must not cause a write;
    // the guards in Decode check that.
    EXPECT_EQ(Decode("YWJj", 0, true, &stored), "");
    EXPECT_EQ(stored, 0u);
    EXPECT_EQ(Decode("YWJj", 0, false, &stored), "");

    // The buffer built-in sizes the output from the decoded length, without terminate.
    const char* text = "YWI=";
    const size_t exact = static_cast<size_t>(Base64DecodedLength(text));
    EXPECT_EQ(Decode(text, exact, false), "ab");
}

}  // namespace base64_test
