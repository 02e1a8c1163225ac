/*
 * Compares SHA-256 and HMAC-SHA-256 results with published hexadecimal digests, then checks that
 * hashing in small pieces agrees with the one-call form. Text is turned into bytes on the way in
 * and digests into lowercase hex on the way out, so a mismatch prints readably.
 */
#include "Platform/Sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace sha256_test
{

namespace
{

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string Hex(const runner::Sha256Digest& digest)
{
    std::string out;
    // Two digits and the terminator. The zero padding in the format matters: 0x0b must give "0b",
    // or the digest text would come out short.
    char pair[3] = {};
    for (uint8_t b : digest)
    {
        std::snprintf(pair, sizeof pair, "%02x", b);
        out += pair;
    }
    return out;
}

}  // namespace

TEST(Sha256, MatchesPublishedDigests)
{
    struct Case
    {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits in the first block's padding.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
    {
        // Cuts the trace to 16 characters so that a failure does not print a million letters.
        SCOPED_TRACE(c.message.substr(0, 16));
        EXPECT_EQ(Hex(runner::Sha256Of(Bytes(c.message))), c.digest);
    }
}

TEST(Sha256, PiecewiseUpdatesGiveTheSameDigest)
{
    std::string text(200, 'x');
    text.append("tail");
    const auto message = Bytes(text);
    runner::Sha256 hash;
    for (size_t at = 0; at < message.size(); at += 7)
    {
        // The 204 bytes make 29 pieces of 7 and a last one of 1. Because 7 does not divide the
        // 64-byte block, pieces straddle block edges: bytes 63 to 69 arrive in one update. The
        // minimum keeps the last subspan inside the message.
        hash.update(std::span(message).subspan(at, std::min<size_t>(7, message.size() - at)));
    }
    EXPECT_EQ(hash.finish(), runner::Sha256Of(message));
}

TEST(HmacSha256, MatchesPublishedVectors)
{
    struct Case
    {
        std::vector<uint8_t> key;
        std::string message;
        const char* mac;
    };
    // Keys of 20 and 4 bytes are below the 64-byte block and are padded with zeros; the 131-byte
    // key takes the other path.
    const Case cases[] = {
        {std::vector<uint8_t>(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Bytes("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than one block is hashed first.
        {std::vector<uint8_t>(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Hex(runner::HmacSha256(c.key, Bytes(c.message))), c.mac);
    }
}

}  // namespace sha256_test
