#include "Files/Code/StringChunk.h"

#include "Platform/ByteReader.h"

#include <string>

namespace runner
{

namespace
{

// The text of the entry whose length word lies at `at`, when it fits the file with its zero.
std::optional<std::string_view> EntryText(std::span<const std::byte> file, uint32_t at)
{
    ByteReader in(file);
    if (at == 0 || !in.seek(at))
    {
        return std::nullopt;
    }
    const auto length = in.u32();
    if (!length || *length >= in.remaining())
    {
        return std::nullopt;
    }
    const size_t text = in.offset();
    if (file[text + *length] != std::byte{0})
    {
        return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(file.data()) + text, *length);
}

}  // namespace

Result<StringTable> ReadStringTable(std::span<const std::byte> file, size_t dataOffset,
                                    uint32_t length)
{
    ByteReader in(file.subspan(dataOffset, length));
    const auto count = in.u32();
    if (!count)
    {
        return Error{"STRG: the chunk has no entry count", dataOffset};
    }
    if (!in.fits(*count, 4))
    {
        return Error{"STRG: " + std::to_string(*count) + " entries do not fit the chunk",
                     dataOffset};
    }
    for (uint32_t i = 0; i < *count; ++i)
    {
        const size_t at = dataOffset + in.offset();
        const uint32_t entry = *in.u32();
        if (entry != 0 && !EntryText(file, entry))
        {
            return Error{"STRG: entry " + std::to_string(i) + " at offset " +
                             std::to_string(entry) +
                             " is not a length and zero-terminated text inside the file",
                         at};
        }
    }
    return StringTable{dataOffset + 4, *count};
}

std::optional<std::string_view> StringTableEntry(std::span<const std::byte> file,
                                                 const StringTable& table, uint32_t index)
{
    if (index >= table.count)
    {
        return std::nullopt;
    }
    ByteReader in(file);
    if (!in.seek(table.listOffset + 4 * size_t{index}))
    {
        return std::nullopt;
    }
    const auto entry = in.u32();
    if (!entry)
    {
        return std::nullopt;
    }
    return EntryText(file, *entry);
}

}  // namespace runner
