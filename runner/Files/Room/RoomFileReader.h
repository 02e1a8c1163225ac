// RoomFileReader: the checked reads the ROOM chunk reader makes of the file block.
//
// Everything a room entry refers to (texts, lists, records, layer data) is reached through a
// u32 offset from the start of the file. This reader follows such offsets only after checking
// that what it reads there lies inside the file, and words every failure with the chunk and the
// room ("ROOM: room 3: ..."). The arrays that the chunk holds inline (a list's offset table, the
// layer table, a layer's effect properties, instance ids and tile cells, a room's sequence list)
// belong to the ROOM chunk: their counts are bounded by the chunk's bytes after them, so that one
// damaged count cannot make the reader take the rest of the file for ids. Private to the room
// readers.
#pragma once

#include "Platform/ByteReader.h"
#include "Platform/Result.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runner
{

class RoomFileReader
{
public:
    // `chunkEnd` is the file offset just past the ROOM chunk's data (at most the file's size).
    RoomFileReader(std::span<const std::byte> file, size_t chunkEnd, std::string context)
        : file_(file), chunkEnd_(std::min(chunkEnd, file.size())), context_(std::move(context))
    {}

    std::span<const std::byte> file() const { return file_; }

    // True when `count` records of `size` bytes at the reader's position end within the chunk.
    bool fitsChunk(const ByteReader& in, uint64_t count, uint64_t size) const;

    // An error whose message starts with the chunk and the room.
    Error fail(std::string_view what, size_t at) const;

    // A reader placed at `offset` with at least `size` bytes after it. Offset 0 is an error:
    // callers test for "none" before they ask for a record.
    Result<ByteReader> record(uint32_t offset, size_t size, std::string_view what) const;

    // The zero-terminated text at `offset`, copied; nothing for offset 0.
    Result<std::optional<std::string>> text(uint32_t offset, std::string_view what) const;

    // The item offsets of the list at `offset` (u32 count, count u32 offsets), each item
    // checked to hold `itemSize` bytes. Offset 0 is an empty list. Only the first `maxItems`
    // items are returned and checked; the whole offset table must still fit the chunk.
    Result<std::vector<uint32_t>> list(uint32_t offset, size_t itemSize, std::string_view what,
                                       size_t maxItems = SIZE_MAX) const;

    // `count` int32 values at the reader's position, for inline arrays whose count the file
    // gives as an int32 (negative counts fail, and so do counts the chunk cannot hold).
    Result<std::vector<int32_t>> int32Array(ByteReader& in, int32_t count,
                                            std::string_view what) const;

private:
    std::span<const std::byte> file_;
    size_t chunkEnd_;
    std::string context_;
};

}  // namespace runner
