/*
 * Turns the chunk's list of file offsets into a vector with one slot per listed path. One reader
 * walks the list inside the chunk, while a second one over the whole file follows an offset to its
 * entry and hands the points to CPath::LoadFromChunk. The first failure returns an error and drops
 * the paths read so far.
 */
#include "Files/Path/PathChunk.h"

#include "Platform/ByteReader.h"

#include <string>

namespace runner
{

Result<std::vector<std::optional<PathChunkEntry>>> ReadPathChunk(std::span<const std::byte> file,
                                                                 size_t chunkOffset,
                                                                 size_t chunkLength)
{
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return Error{"PATH: chunk lies outside the file", chunkOffset};
    }
    ByteReader chunk(*data);
    const auto count = chunk.u32();
    // A count too large for the chunk is refused here, before the vector is sized from it.
    if (!count || !chunk.fits(*count, 4))
    {
        return Error{"PATH: bad path count", chunkOffset};
    }

    std::vector<std::optional<PathChunkEntry>> paths(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        const size_t listAt = chunkOffset + chunk.offset();
        const uint32_t offset = chunk.u32().value_or(0);  // fits() checked the whole list
        if (offset == 0)
        {
            // The slot stays nullopt, so later paths keep their indices.
            continue;
        }
        ByteReader entry(file);
        const auto nameOffset = entry.seek(offset) ? entry.u32() : std::nullopt;
        if (!nameOffset)
        {
            return Error{"PATH: entry " + std::to_string(i) + " lies outside the file", listAt};
        }
        const auto name = whole.cstringAt(*nameOffset);
        if (!name)
        {
            return Error{"PATH: entry " + std::to_string(i) + " has a bad name offset", offset};
        }
        // Reading the name offset moved the reader four bytes on, and LoadFromChunk expects it at
        // the entry's start.
        entry.seek(offset);
        PathChunkEntry loaded;
        loaded.name = std::string(*name);
        if (auto read = loaded.path.LoadFromChunk(entry); !read)
        {
            return Error{"PATH: entry " + std::to_string(i) + ": " + read.error().message,
                         read.error().offset};
        }
        paths[i] = std::move(loaded);
    }
    return paths;
}

}  // namespace runner
