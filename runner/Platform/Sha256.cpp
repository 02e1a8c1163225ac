/*
 * Hashes a byte stream in 64-byte blocks and builds the keyed hash on top of that. update gathers
 * input in block_ and hands each full block to compress, which folds it into state_. finish sends
 * the padding through update as well, so it changes the object, and a new message needs a new
 * Sha256. HmacSha256 runs two such hashes, the second over the digest of the first.
 */
#include "Platform/Sha256.h"

#include <algorithm>
#include <cstring>

namespace runner
{

namespace
{

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr size_t kBlockSize = 64;

// n must be 1 to 31, since 0 would shift by 32, which is undefined; the callers here pass 2 to 25.
uint32_t RotateRight(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{}

void Sha256::compress(const uint8_t* block)
{
    uint32_t w[64] = {};
    for (int i = 0; i < 16; ++i)
    {
        // Words are read big-endian whatever the host's byte order: 61 62 63 80 becomes
        // 0x61626380.
        w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
               (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
    }
    for (int i = 16; i < 64; ++i)
    {
        const uint32_t s0 =
            RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 =
            RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        // Reaches back up to 16 words, so the schedule has to be filled in ascending order.
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i)
    {
        const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t t1 = h + s1 + choice + kRound[i] + w[i];
        const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = s0 + majority;
        // The order matters: each variable takes its neighbour's old value, so e must be set
        // before d is overwritten, and a comes last.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Added to the old state, not stored over it, so that each block's result depends on the
    // blocks before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::update(std::span<const uint8_t> data)
{
    totalBytes_ += data.size();
    size_t at = 0;
    while (at < data.size())
    {
        // Takes what still fits in the block. On a fresh object, 100 bytes fill and compress one
        // block and leave 36 waiting, so the digest does not depend on how the input was split
        // between calls.
        const size_t take = std::min(kBlockSize - blockUsed_, data.size() - at);
        std::memcpy(block_.data() + blockUsed_, data.data() + at, take);
        blockUsed_ += take;
        at += take;
        if (blockUsed_ == kBlockSize)
        {
            compress(block_.data());
            blockUsed_ = 0;
        }
    }
}

Sha256Digest Sha256::finish()
{
    // Taken before the padding, because update counts the padding bytes into totalBytes_ too.
    const uint64_t bitLength = totalBytes_ * 8;
    const uint8_t marker = 0x80;
    update({&marker, 1});
    const uint8_t zero = 0;
    // Zeros run until 8 bytes are left for the length. A 3-byte message needs 52 after the marker;
    // a 60-byte one needs 3 to finish its block and 56 more in the next, which is why the test is
    // for inequality and not for less-than.
    while (blockUsed_ != kBlockSize - 8)
    {
        update({&zero, 1});
    }
    uint8_t length[8] = {};
    for (int i = 0; i < 8; ++i)
    {
        length[i] = static_cast<uint8_t>(bitLength >> (56 - 8 * i));
    }
    // These 8 bytes fill the block exactly, so update compresses it and state_ is final.
    update(length);

    Sha256Digest out{};
    for (int i = 0; i < 8; ++i)
    {
        out[4 * i] = static_cast<uint8_t>(state_[i] >> 24);
        out[4 * i + 1] = static_cast<uint8_t>(state_[i] >> 16);
        out[4 * i + 2] = static_cast<uint8_t>(state_[i] >> 8);
        out[4 * i + 3] = static_cast<uint8_t>(state_[i]);
    }
    return out;
}

Sha256Digest Sha256Of(std::span<const uint8_t> data)
{
    Sha256 hash;
    hash.update(data);
    return hash.finish();
}

Sha256Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message)
{
    std::array<uint8_t, kBlockSize> blockKey{};
    // A key of exactly 64 bytes is used as it is; one of 65 is replaced by its 32-byte digest,
    // which also keeps the copy inside blockKey. Shorter keys keep the zeros behind them.
    if (key.size() > kBlockSize)
    {
        const Sha256Digest hashed = Sha256Of(key);
        std::memcpy(blockKey.data(), hashed.data(), hashed.size());
    }
    else if (!key.empty())
    {
        std::memcpy(blockKey.data(), key.data(), key.size());
    }

    std::array<uint8_t, kBlockSize> pad{};
    for (size_t i = 0; i < kBlockSize; ++i)
    {
        pad[i] = blockKey[i] ^ 0x36;
    }
    Sha256 inner;
    inner.update(pad);
    inner.update(message);
    const Sha256Digest innerDigest = inner.finish();

    // pad can be reused because inner has already taken in its bytes. It is rebuilt from blockKey,
    // not from the earlier pad.
    for (size_t i = 0; i < kBlockSize; ++i)
    {
        pad[i] = blockKey[i] ^ 0x5c;
    }
    Sha256 outer;
    outer.update(pad);
    outer.update(innerDigest);
    return outer.finish();
}

}  // namespace runner
