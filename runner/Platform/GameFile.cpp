/*
 * Turns a container held in memory into a list of chunk positions, and resolves chunk data and
 * text references against the same bytes. WalkContainer goes first: FindChunk searches its list,
 * and ChunkData relies on the bounds it checked. The spans and texts handed out point into the
 * file's bytes, so those bytes must outlive them. Failures come back as Error values with a
 * message and, where one applies, a file offset.
 */
#include "Platform/GameFile.h"

#include "Platform/ByteReader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace runner
{

Result<std::vector<ChunkRef>> WalkContainer(std::span<const std::byte> file, std::string_view what,
                                            MagicCheck magicCheck)
{
    const std::string name(what);
    ByteReader in(file);
    const auto magic = in.bytes(4);
    const auto length = in.u32();
    if (!magic || !length)
    {
        return Error{name + ": " + std::to_string(file.size()) +
                         " bytes are too few for the container header",
                     0};
    }
    const std::string_view magicText(reinterpret_cast<const char*>(magic->data()), 4);
    if (magicCheck == MagicCheck::Require && magicText != "FORM")
    {
        return Error{name + ": the file does not start with \"FORM\"", 0};
    }
    // Both header words were read, so the subtraction cannot wrap. A file of 108 bytes needs a
    // length word of 100.
    if (*length != file.size() - kContainerHeaderSize)
    {
        return Error{name + ": the length word says " + std::to_string(*length) +
                         " bytes follow the header, the file holds " +
                         std::to_string(file.size() - kContainerHeaderSize),
                     4};
    }

    std::vector<ChunkRef> chunks;
    // A file that is only the 8-byte header skips the loop and gives an empty list, not an error.
    while (in.remaining() > 0)
    {
        ChunkRef chunk;
        chunk.offset = in.offset();
        const auto tag = in.bytes(4);
        const auto size = in.u32();
        if (!tag || !size)
        {
            return Error{name + ": truncated chunk header", chunk.offset};
        }
        for (size_t i = 0; i < 4; ++i)
        {
            chunk.tag[i] = static_cast<char>((*tag)[i]);
            // The first tag byte lands lowest: the characters "FORM" would give 0x4D524F46.
            chunk.tagValue |= static_cast<uint32_t>((*tag)[i]) << (8 * i);
        }
        chunk.dataOffset = in.offset();
        chunk.length = *size;
        // Checked before the chunk is stored, so every listed chunk lies wholly inside the file.
        if (!in.skip(*size))
        {
            return Error{name + ": chunk " + std::string(chunk.tagText()) + " is " +
                             std::to_string(*size) + " bytes long, only " +
                             std::to_string(in.remaining()) + " remain in the file",
                         chunk.offset};
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

// The result points into the caller's vector and dangles once that vector reallocates or is
// destroyed.
const ChunkRef* FindChunk(const std::vector<ChunkRef>& chunks, std::string_view tag)
{
    for (const ChunkRef& chunk : chunks)
    {
        if (chunk.tagText() == tag)
        {
            return &chunk;
        }
    }
    return nullptr;
}

std::span<const std::byte> ChunkData(std::span<const std::byte> file, const ChunkRef& chunk)
{
    // subspan does not report a bad range, so the chunk must come from a walk of this same file.
    return file.subspan(chunk.dataOffset, chunk.length);
}

std::span<std::byte> ChunkData(std::span<std::byte> file, const ChunkRef& chunk)
{
    return file.subspan(chunk.dataOffset, chunk.length);
}

Result<std::optional<std::string_view>> TextAt(std::span<const std::byte> file, uint32_t offset,
                                               std::string_view chunk, std::string_view field)
{
    if (offset == 0)
    {
        // Success with an empty optional, so callers can tell an absent text from a broken
        // reference.
        return std::optional<std::string_view>{};
    }
    const auto text = ByteReader(file).cstringAt(offset);
    if (!text)
    {
        return Error{std::string(chunk) + ": " + std::string(field) + " at offset " +
                         std::to_string(offset) + " is not a zero-terminated text in the file",
                     offset};
    }
    return std::optional<std::string_view>{*text};
}

Result<std::string_view> RequiredTextAt(std::span<const std::byte> file, uint32_t offset,
                                        std::string_view chunk, std::string_view field)
{
    if (offset == 0)
    {
        return Error{std::string(chunk) + ": " + std::string(field) + " has no text"};
    }
    auto text = TextAt(file, offset, chunk, field);
    if (!text)
    {
        return text.error();
    }
    // Offset 0 was ruled out above, so the optional holds a text: the first * opens the Result,
    // the second the optional.
    return **text;
}

Result<std::vector<std::byte>> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return Error{"cannot open " + path};
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
    {
        return Error{"cannot read the size of " + path};
    }
    std::vector<std::byte> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken reads short and is refused; one that grew is cut
    // to the earlier size.
    if (static_cast<uintmax_t>(in.gcount()) != size)
    {
        return Error{"cannot read " + path};
    }
    return bytes;
}

bool PlainFileExists(const std::string& path)
{
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of throwing; a directory gives false
    // too.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace runner
