// CodeChunk: the code chunk "CODE": u32 count, then count u32 file offsets of code records
// (0: no record for that code index).
//
// New format (format version 15 or more), each record:
//   0   u32  name offset (0: no name)
//   4   u32  code length in bytes
//   8   u16  locals count
//   10  u16  bits 0-12 declared argument count, bits 13-15 flags
//   12  i32  offset of the code block, relative to this field
//   16  u32  offset of the entry's first instruction within the block
// Old format: {u32 name offset, u32 code length}, the code bytes following directly; the entry
// starts at the first byte and has no locals, arguments or flags.
//
// In compiled mode the header pass only notes that the chunk is there; the records serve the
// code entries of bytecode mode. Every record, name and code block is checked to lie in the file.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace runner
{

struct CodeRecord
{
    size_t offset = 0;  // file offset of the record
    std::optional<std::string_view> name;
    uint32_t length = 0;    // code length in bytes
    size_t codeOffset = 0;  // file offset of the code block
    uint16_t localsCount = 0;
    uint16_t argumentWord = 0;  // bits 0-12 argument count, bits 13-15 flags
    uint32_t entryOffset = 0;   // offset of the first instruction within the block

    uint32_t ArgumentCount() const { return argumentWord & 0x1FFFu; }
    uint32_t Flags() const { return argumentWord >> 13; }
};

struct CodeChunk
{
    bool newLayout = false;
    std::vector<std::optional<CodeRecord>> records;  // one per code index
};

Result<CodeChunk> ReadCodeChunk(std::span<const std::byte> file, size_t dataOffset, uint32_t length,
                                bool newFormat);

}  // namespace runner
