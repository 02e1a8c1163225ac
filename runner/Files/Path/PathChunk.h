// The PATH chunk of the game data file: the paths the game ships with.
//
// Layout: a u32 count N and N u32 offsets from the start of the data file, 0 leaving the slot
// empty. An entry is a u32 offset of its name text, then kind, closed flag, precision and the
// points as CPath::LoadFromChunk reads them.
//
// Called by the path table while the chunk pass runs; main thread only.
#pragma once

#include "Files/Path/CPath.h"
#include "Platform/Result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner
{

struct PathChunkEntry
{
    std::string name;
    CPath path;
};

// Reads the chunk whose data lies at [chunkOffset, chunkOffset + chunkLength) of the file. Every
// offset is checked against the file; a bad count, offset, name or entry fails the whole chunk.
Result<std::vector<std::optional<PathChunkEntry>>> ReadPathChunk(std::span<const std::byte> file,
                                                                 size_t chunkOffset,
                                                                 size_t chunkLength);

}  // namespace runner
