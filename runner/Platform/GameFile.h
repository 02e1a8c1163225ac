// GameFile: the container of the game data file and of the debug-information file.
//
// The container is "FORM", a u32 length equal to the file size minus 8, then chunks back to
// back: 4 ASCII tag characters, a u32 data length and the data, with no padding. Inside chunk
// data a reference to a string or a record is a u32 offset from the start of the file, 0 for
// none; a referenced string is the zero-terminated text at that offset.
//
// The walk checks the whole container before any reader sees a chunk: a wrong magic or length
// word, a truncated chunk header or a chunk running past the end fails with a message, so no
// reader ever runs on a file whose layout is broken. Used by the loader's two passes and by the
// debug-information reader; main thread only.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

constexpr size_t kContainerHeaderSize = 8;  // "FORM" and the length word
constexpr size_t kChunkHeaderSize = 8;      // tag and length word

// One chunk of a walked container.
struct ChunkRef
{
    char tag[4] = {};
    uint32_t tagValue = 0;  // the four tag bytes as a little-endian number (for messages)
    size_t offset = 0;      // file offset of the chunk header
    size_t dataOffset = 0;  // file offset of the chunk data (offset + 8)
    uint32_t length = 0;    // data length in bytes

    std::string_view tagText() const { return std::string_view(tag, 4); }
};

enum class MagicCheck
{
    Require,  // the game data file: anything but "FORM" is refused
    Skip,     // the debug-information file: only its length word decides
};

// Walks a container. `what` names the file in messages ("game data file").
Result<std::vector<ChunkRef>> WalkContainer(std::span<const std::byte> file, std::string_view what,
                                            MagicCheck magic = MagicCheck::Require);

// The first chunk with this tag, or null.
const ChunkRef* FindChunk(const std::vector<ChunkRef>& chunks, std::string_view tag);

// The data of a chunk inside its (already walked) file.
std::span<const std::byte> ChunkData(std::span<const std::byte> file, const ChunkRef& chunk);
std::span<std::byte> ChunkData(std::span<std::byte> file, const ChunkRef& chunk);

// The zero-terminated text a u32 file offset refers to: nothing for offset 0, an error naming
// the chunk and the field when the offset lies outside the file or the text has no terminator.
Result<std::optional<std::string_view>> TextAt(std::span<const std::byte> file, uint32_t offset,
                                               std::string_view chunk, std::string_view field);

// As TextAt, but offset 0 is an error too.
Result<std::string_view> RequiredTextAt(std::span<const std::byte> file, uint32_t offset,
                                        std::string_view chunk, std::string_view field);

// Reads a whole file into memory; the error names the path.
Result<std::vector<std::byte>> ReadWholeFile(const std::string& path);

// True when a plain file exists at the path.
bool PlainFileExists(const std::string& path);

}  // namespace runner
