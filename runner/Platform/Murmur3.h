// MurmurHash3, x86 32-bit form, as published. The runner hashes names with it (seed 0, the
// text's bytes without the terminator): the string keys of OpenHashMap and the sprite names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace runner
{

uint32_t MurmurHash3(std::span<const std::byte> data, uint32_t seed);

inline uint32_t MurmurHash3(std::string_view text, uint32_t seed)
{
    return MurmurHash3(std::as_bytes(std::span{text.data(), text.size()}), seed);
}

}  // namespace runner
