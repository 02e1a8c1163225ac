// The runner's CRC-32: the reflected polynomial 0xEDB88320 table of the standard CRC-32, with
// the register started at 0xFFFFFFFF and no final inversion, so every result is the bitwise
// complement of the standard CRC-32 ("123456789" gives 0x340BC6D9). Script code sees this value
// through buffer_crc32, and string hashing and the ds_map key hashes are built on it, so it must
// not change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

// Makes sure the shared table is built. The table is computed when the program is compiled, so
// checksums are right even before start-up calls this; later calls return at once.
void InitCrc32Table();

// The checksum of the bytes; no bytes give 0xFFFFFFFF.
uint32_t Crc32(std::span<const std::byte> data);
// The checksum of the bytes of a zero-terminated text (without the terminator); null gives
// 0xFFFFFFFF.
uint32_t Crc32String(const char* text);

}  // namespace runner
