// The byte step that stores skeleton and atlas texts in skeleton-sprite payloads. Each text is
// scrambled on its own: a one-byte key starts at a fixed seed and changes after every byte, and
// each byte is stored xor-ed with the key. Applying the step again restores the text. The data
// file writer (wadgen) includes this header, so both sides share the key and its update rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

inline constexpr uint8_t kSkeletonScrambleSeed = 0x5B;

inline uint8_t SkeletonScrambleNextKey(uint8_t key)
{
    return static_cast<uint8_t>(key * 13u + 71u);
}

// Scrambles plain text and restores scrambled text, in place.
inline void SkeletonScramble(std::span<std::byte> text)
{
    uint8_t key = kSkeletonScrambleSeed;
    for (std::byte& b : text)
    {
        b ^= static_cast<std::byte>(key);
        key = SkeletonScrambleNextKey(key);
    }
}

}  // namespace runner
