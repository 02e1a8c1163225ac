/*
 * Runs MD5 and SHA-1 over nettle's contexts in the steps Init, Update, Final and HexString, in
 * that order on one context; the HexOf functions do the whole sequence for a byte range. The MD5
 * steps pass straight through to nettle. The SHA-1 steps also count the message bits and track the
 * computed and corrupted states, which decide whether an update or a final step still takes
 * effect.
 */
#include "Platform/Digest.h"

#include <algorithm>
#include <cstdio>

namespace runner
{

void MD5_Init(MD5Context* context)
{
    *context = MD5Context{};
    md5_init(&context->state);
}

void MD5_Update(MD5Context* context, const void* data, unsigned length)
{
    md5_update(&context->state, length, static_cast<const uint8_t*>(data));
}

void MD5_Final(MD5Context* context)
{
    md5_digest(&context->state, sizeof context->digest, context->digest);
}

std::string MD5_HexString(const MD5Context& context)
{
    char text[33] = {};
    for (int i = 0; i < 16; ++i)
    {
        // Size 3 is two digits and a zero byte, which the next pair overwrites.
        std::snprintf(text + 2 * i, 3, "%02x", context.digest[i]);
    }
    return text;
}

void SHA1_Init(SHA1Context* context)
{
    *context = SHA1Context{};
    // SHA-1's standard starting words; the running hash lives in state, so these stay unchanged
    // until SHA1_Final stores the digest.
    context->hash[0] = 0x67452301u;
    context->hash[1] = 0xEFCDAB89u;
    context->hash[2] = 0x98BADCFEu;
    context->hash[3] = 0x10325476u;
    context->hash[4] = 0xC3D2E1F0u;
    sha1_init(&context->state);
}

void SHA1_Update(SHA1Context* context, const void* data, int length)
{
    if (length <= 0)
    {
        return;
    }
    if (context->computed || context->corrupted)
    {
        // The words in hash stay, but SHA1_Final answers 0 from now on.
        context->corrupted = true;
        return;
    }
    // The 64-bit bit count, kept as two words; running past it corrupts the context.
    const uint64_t bits = (uint64_t{context->lengthHigh} << 32) | context->lengthLow;
    const uint64_t added = uint64_t(length) * 8;
    // Compared by subtraction because bits + added could wrap.
    if (bits > UINT64_MAX - added)
    {
        context->corrupted = true;
        return;
    }
    const uint64_t total = bits + added;
    context->lengthLow = static_cast<uint32_t>(total);
    context->lengthHigh = static_cast<uint32_t>(total >> 32);
    sha1_update(&context->state, size_t(length), static_cast<const uint8_t*>(data));
}

int SHA1_Final(SHA1Context* context)
{
    if (context->corrupted)
    {
        return 0;
    }
    if (context->computed)
    {
        // nettle's digest call resets its state, so running it again would replace the digest with
        // that of an empty message.
        return 1;
    }
    uint8_t digest[SHA1_DIGEST_SIZE] = {};
    sha1_digest(&context->state, sizeof digest, digest);
    for (int w = 0; w < 5; ++w)
    {
        // The digest bytes are big-endian: 01 23 45 67 becomes 0x01234567.
        context->hash[w] = uint32_t{digest[4 * w]} << 24 | uint32_t{digest[4 * w + 1]} << 16 |
                           uint32_t{digest[4 * w + 2]} << 8 | digest[4 * w + 3];
    }
    context->computed = true;
    return 1;
}

std::string SHA1_HexString(const SHA1Context& context)
{
    char text[41] = {};
    for (int w = 0; w < 5; ++w)
    {
        std::snprintf(text + 8 * w, 9, "%08x", context.hash[w]);
    }
    return text;
}

std::string MD5_HexOf(std::span<const std::byte> bytes)
{
    MD5Context context;
    MD5_Init(&context);
    // Calls nettle directly, since MD5_Update's unsigned length could cut a size_t.
    md5_update(&context.state, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    MD5_Final(&context);
    return MD5_HexString(context);
}

std::string SHA1_HexOf(std::span<const std::byte> bytes)
{
    SHA1Context context;
    SHA1_Init(&context);
    // Fed in pieces an int can count.
    constexpr size_t kPiece = size_t{1} << 30;
    // 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB; an empty range gives the digest of the empty
    // message.
    for (size_t at = 0; at < bytes.size(); at += kPiece)
    {
        const size_t n = std::min(kPiece, bytes.size() - at);
        SHA1_Update(&context, bytes.data() + at, static_cast<int>(n));
    }
    SHA1_Final(&context);
    return SHA1_HexString(context);
}

}  // namespace runner
