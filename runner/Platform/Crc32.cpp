/*
 * Computes the checksum a byte at a time from a 256-entry table built at compile time; both public
 * functions feed the same loop and differ only in how they find the length.
 */
#include "Platform/Crc32.h"

#include <array>
#include <cstring>

namespace runner
{

namespace
{

constexpr std::array<uint32_t, 256> BuildCrc32Table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            // One step per bit, lowest first. Entry 128 shifts down to 1 in seven steps, and the
            // eighth turns it into 0xEDB88320.
            c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrc32Table = BuildCrc32Table();

uint32_t Crc32Bytes(const unsigned char* data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
    {
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ data[i]) & 0xFF];
    }
    return crc;
}

}  // namespace

void InitCrc32Table()
{}

uint32_t Crc32(std::span<const std::byte> data)
{
    return Crc32Bytes(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

uint32_t Crc32String(const char* text)
{
    if (text == nullptr)
    {
        return 0xFFFFFFFFu;
    }
    return Crc32Bytes(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

}  // namespace runner
