/*
 * Checks MD5 and SHA-1 against well-known digests, through the one-call helpers and through the
 * Init, Update, Final sequence on a context. The hex string of a context is read after Final. A
 * finished SHA-1 context keeps its digest until more input marks it corrupted, and Init makes it
 * usable again.
 */
#include "Platform/Digest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace digest_test
{

using namespace runner;

namespace
{

// A view, not a copy: it is valid only while the string lives. A temporary made from a literal
// lasts until the end of the full expression, long enough for the hash call.
std::span<const std::byte> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

}  // namespace

TEST(Digest, Md5MatchesTheReferenceVectors)
{
    struct Case
    {
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MD5_HexOf(Bytes(c.text)), c.hex);
        // The same text fed one byte at a time.
        MD5Context context;
        MD5_Init(&context);
        // Single bytes make the context collect partial 64-byte blocks: the 80-character text
        // completes one block and leaves 16 bytes for Final.
        for (size_t i = 0; i < std::strlen(c.text); ++i)
        {
            MD5_Update(&context, c.text + i, 1);
        }
        MD5_Final(&context);
        EXPECT_EQ(MD5_HexString(context), c.hex);
    }
}

TEST(Digest, Sha1MatchesTheReferenceVectors)
{
    struct Case
    {
        std::string text;
        const char* hex;
    };
    // The 56-character text is one byte too long for a single block: 56 + 1 padding byte + 8
    // length bytes = 65, so padding spills into a second.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 10));
        EXPECT_EQ(SHA1_HexOf(Bytes(c.text)), c.hex);
    }
    SHA1Context context;
    SHA1_Init(&context);
    SHA1_Update(&context, "abc", 3);
    ASSERT_EQ(SHA1_Final(&context), 1);
    // H0 to H4 are the digest words, most significant byte first.
    EXPECT_EQ(context.hash[0], 0xa9993e36u);
    EXPECT_EQ(context.hash[4], 0x9cd0d89du);
    // The length is counted in bits: 3 bytes * 8 = 24.
    EXPECT_EQ(context.lengthLow, 24u);
}

TEST(Digest, Sha1ContextIsComputedOnceAndCorruptedByLaterInput)
{
    SHA1Context context;
    SHA1_Init(&context);
    SHA1_Update(&context, "abc", 3);
    ASSERT_EQ(SHA1_Final(&context), 1);
    // A second Final changes nothing; an empty update is no input at all.
    EXPECT_EQ(SHA1_Final(&context), 1);
    SHA1_Update(&context, "x", 0);
    EXPECT_EQ(SHA1_Final(&context), 1);
    EXPECT_EQ(SHA1_HexString(context), "a9993e364706816aba3e25717850c26c9cd0d89d");

    SHA1_Update(&context, "d", 1);
    // The message was already padded and closed, so it cannot be extended. Final then returns 0
    // instead of 1.
    EXPECT_TRUE(context.corrupted);
    EXPECT_EQ(SHA1_Final(&context), 0);
    // Init starts over.
    SHA1_Init(&context);
    // With no input after Init this is the digest of the empty text, so neither the old hash words
    // nor the corrupted mark survived.
    EXPECT_EQ(SHA1_Final(&context), 1);
    EXPECT_EQ(SHA1_HexString(context), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

}  // namespace digest_test
