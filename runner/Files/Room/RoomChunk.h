// RoomChunk: the reader of the ROOM chunk of the game data file.
//
//   ROOM   u32 count N, N u32 file offsets of room entries (0: an empty slot)
//   entry  0x00 name, 0x04 caption (string offsets); 0x08 width, 0x0C height, 0x10 speed,
//          0x14 persistent, 0x18 background colour, 0x1C show background colour, 0x20 creation
//          code index; 0x24 u16 flags (bit 0 views enabled, bit 1 clear with window colour,
//          bit 2 do not clear the display buffer), 0x26 i16 format level; 0x28 backgrounds,
//          0x2C views, 0x30 instances, 0x34 tiles (list offsets); format version 6 and up:
//          0x38 physics world flag, 0x3C 16 unused bytes, 0x4C gravity x, 0x50 gravity y,
//          0x54 pixels to metres (floats); format level 2 and up: 0x58 layer data offset;
//          format level 3 and up: 0x5C offset of {u32 count, count int32 sequence indices}
//
// A list is a u32 count and that many u32 file offsets of its items; a list offset of 0 is an
// empty list. Every offset is from the start of the file. The reader checks each count, offset
// and text against the file before it follows it, and the count of an array held inline in a
// record against the chunk, so a damaged file fails with a message naming the chunk, the room
// and the field instead of reading outside the file block or taking other data for its items. It
// copies what it reads and never writes into the file. Main thread only (the chunk pass).
#pragma once

#include "Platform/RecordClaims.h"

#include "Files/Layer/RoomRecord.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runner
{

// Sizes of the fixed records of the chunk; a tile record's is in RoomLayerData.h.
constexpr size_t kRoomBackgroundEntrySize = 40;
constexpr size_t kRoomViewEntrySize = 56;
constexpr size_t kRoomInstanceEntrySize = 48;

// The format version from which room entries carry the physics world settings.
constexpr unsigned kRoomPhysicsFormatVersion = 6;

// Reads the ROOM chunk: one record per non-zero entry offset, nothing for an empty slot. An
// entry offset or a layer record that an earlier entry or layer named is refused.
// `file` is the whole data file, `dataOffset` and `length` the chunk's data within it, and
// `formatVersion` the game header's format version.
Result<std::vector<std::optional<RoomRecord>>> ReadRoomChunk(std::span<const std::byte> file,
                                                             size_t dataOffset, uint32_t length,
                                                             unsigned formatVersion);

// Reads one room entry at a file offset; `index` names the room in messages. Layer records
// are claimed in layerClaims (with none given, in claims of the entry's own). The arrays its
// records hold inline must end by `chunkEnd`, the file offset past the ROOM chunk's data.
Result<RoomRecord> ReadRoomEntry(std::span<const std::byte> file, uint32_t entryOffset,
                                 size_t index, unsigned formatVersion,
                                 RecordClaims* layerClaims = nullptr, size_t chunkEnd = SIZE_MAX);

}  // namespace runner
