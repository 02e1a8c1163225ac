// StringChunk: the string table "STRG".
//
// u32 count, then count u32 file offsets; each points at a u32 byte length followed by that
// many bytes of text and a zero byte. Bytecode string operands index this table; the runner
// keeps its start (the chunk data + 4) and count. Every entry is checked when the chunk is
// read, so a lookup never leaves the file.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace runner
{

struct StringTable
{
    size_t listOffset = 0;  // file offset of the first entry offset (chunk data + 4)
    uint32_t count = 0;
};

Result<StringTable> ReadStringTable(std::span<const std::byte> file, size_t dataOffset,
                                    uint32_t length);

// Text of entry `index`; nothing for an index out of range or an entry offset of 0.
std::optional<std::string_view> StringTableEntry(std::span<const std::byte> file,
                                                 const StringTable& table, uint32_t index);

}  // namespace runner
