/*
 * Folds the input into a 32-bit state four bytes at a time, then the one to three bytes left over,
 * then the length, before a final scramble.
 */
#include "Platform/Murmur3.h"

namespace runner
{

namespace
{

constexpr uint32_t Rotl(uint32_t x, int r)
{
    // r must lie in 1 to 31, since r = 0 would shift right by 32, which is undefined.
    return (x << r) | (x >> (32 - r));
}

constexpr uint32_t MixBlock(uint32_t k)
{
    k *= 0xcc9e2d51u;
    k = Rotl(k, 15);
    k *= 0x1b873593u;
    return k;
}

}  // namespace

uint32_t MurmurHash3(std::span<const std::byte> data, uint32_t seed)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const size_t length = data.size();
    const size_t blocks = length / 4;
    uint32_t h = seed;

    // Blocks are read little-endian byte by byte, so no unaligned loads.
    for (size_t i = 0; i < blocks; ++i)
    {
        const uint8_t* b = bytes + i * 4;
        const uint32_t k = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                           (static_cast<uint32_t>(b[2]) << 16) |
                           (static_cast<uint32_t>(b[3]) << 24);
        h ^= MixBlock(k);
        h = Rotl(h, 13);
        h = h * 5 + 0xe6546b64u;
    }

    const uint8_t* tail = bytes + blocks * 4;
    uint32_t k = 0;
    // For length 7, blocks is 1 and input bytes 6, 5 and 4 gather in k before a single mix.
    switch (length & 3)
    {
        case 3:
            k ^= static_cast<uint32_t>(tail[2]) << 16;
            [[fallthrough]];
        case 2:
            k ^= static_cast<uint32_t>(tail[1]) << 8;
            [[fallthrough]];
        case 1:
            k ^= tail[0];
            h ^= MixBlock(k);
            break;
        default:
            break;
    }

    // Trailing zero bytes leave k unchanged, so only the length separates "a" from "a" followed by
    // a zero byte.
    h ^= static_cast<uint32_t>(length);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

}  // namespace runner
