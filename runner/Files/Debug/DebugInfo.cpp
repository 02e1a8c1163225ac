/*
 * Finds, reads and checks the debug file beside the game data, then answers lookups by code index.
 * LoadDebugInformation hands the bytes to DebugInformation::Parse, which moves them into the
 * object first and only then takes views and offsets into them, so what it finds stays tied to
 * that block. A malformed chunk fails the whole load, while a missing file or a wrong length word
 * gives an object without chunk data.
 */
#include "Files/Debug/DebugInfo.h"

#include "Platform/ByteReader.h"
#include "Platform/GameFile.h"

namespace runner
{

namespace
{

// The count is checked against the bytes left before the vector is sized, so a bad count can
// neither cause a huge allocation nor run past the chunk. It also means the reads in the loop
// cannot come up empty.
Result<std::vector<uint32_t>> ReadWords(ByteReader& in, std::string_view tag, size_t dataOffset)
{
    const auto count = in.u32();
    if (!count || !in.fits(*count, 4))
    {
        return Error{std::string(tag) + ": the list count does not fit the chunk",
                     dataOffset + in.offset()};
    }
    std::vector<uint32_t> words(*count);
    for (auto& word : words)
    {
        word = *in.u32();
    }
    return words;
}

Result<std::vector<std::optional<std::string_view>>> ReadTexts(std::span<const std::byte> file,
                                                               const ChunkRef& chunk)
{
    ByteReader in(ChunkData(file, chunk));
    const std::string tag(chunk.tagText());
    auto offsets = ReadWords(in, tag, chunk.dataOffset);
    if (!offsets)
    {
        return offsets.error();
    }
    std::vector<std::optional<std::string_view>> texts;
    texts.reserve(offsets->size());
    for (const uint32_t offset : *offsets)
    {
        auto text = TextAt(file, offset, tag, "text " + std::to_string(texts.size()));
        if (!text)
        {
            return text.error();
        }
        texts.push_back(*text);
    }
    return texts;
}

}  // namespace

std::optional<std::string> DebugInfoPathFor(std::string_view gamePath)
{
    const size_t separator = gamePath.find_last_of("/\\");
    const size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    // The last dot counts only inside the file name: games/data.win gives games/data.vkdebug,
    // while v1.2/data has its last dot in the folder part and gives nothing.
    const size_t dot = gamePath.rfind('.');
    if (dot == std::string_view::npos || dot < nameStart)
    {
        return std::nullopt;
    }
    return std::string(gamePath.substr(0, dot)) + ".vkdebug";
}

Result<DebugInformation> DebugInformation::Parse(std::vector<std::byte> block, LoadLog& log)
{
    DebugInformation info;
    // Moving a vector keeps its heap memory, so the views taken below stay valid when info is
    // moved out to the caller.
    info.block_ = std::move(block);
    const std::span<const std::byte> file = info.block_;
    ByteReader header(file);
    header.skip(4);
    const auto length = header.u32();
    if (!length || *length != file.size() - kContainerHeaderSize)
    {
        return info;
    }
    // Only the length word decides whether the chunks are used; the walk still checks them all.
    auto chunks = WalkContainer(file, "debug-information file", MagicCheck::Skip);
    if (!chunks)
    {
        return chunks.error();
    }
    for (const ChunkRef& chunk : *chunks)
    {
        log.Debug("Process Chunk: " + std::string(chunk.tagText()) + "   " +
                  std::to_string(static_cast<int32_t>(chunk.length)) + "\n");
        const std::string_view tag = chunk.tagText();
        if (tag == "DBGI")
        {
            ByteReader in(ChunkData(file, chunk));
            auto entries = ReadWords(in, "DBGI", chunk.dataOffset);
            if (!entries)
            {
                return entries.error();
            }
            auto records = ReadWords(in, "DBGI", chunk.dataOffset);
            if (!records)
            {
                return records.error();
            }
            // FindForCode relies on this test when it cuts the block at a record. Offset 0 passes
            // and means no record.
            for (size_t i = 0; i < records->size(); ++i)
            {
                if ((*records)[i] >= file.size())
                {
                    return Error{"DBGI: record " + std::to_string(i) + " at offset " +
                                     std::to_string((*records)[i]) + " lies outside the debug file",
                                 chunk.dataOffset};
                }
            }
            info.entryIndices_ = std::move(*entries);
            info.recordOffsets_ = std::move(*records);
        }
        else if (tag == "SCPT" || tag == "INST")
        {
            auto texts = ReadTexts(file, chunk);
            if (!texts)
            {
                return texts.error();
            }
            (tag == "SCPT" ? info.sourceTexts_ : info.instanceTexts_) = std::move(*texts);
        }
    }
    info.chunksUsed_ = true;
    return info;
}

// Goes through two tables. With entry indices {2, 0} and record offsets {0, 64, 120}, code 0 takes
// entry 2 and gets the bytes from 120 on; code 1 takes entry 0, whose offset 0 gives an empty
// span. The entry index is tested here because Parse stores it unchecked.
std::span<const std::byte> DebugInformation::FindForCode(int codeIndex) const
{
    if (codeIndex < 0 || static_cast<size_t>(codeIndex) >= entryIndices_.size())
    {
        return {};
    }
    const uint32_t entry = entryIndices_[codeIndex];
    if (entry >= recordOffsets_.size() || recordOffsets_[entry] == 0)
    {
        return {};
    }
    return std::span<const std::byte>(block_).subspan(recordOffsets_[entry]);
}

std::optional<std::string_view> DebugInformation::SourceText(int codeIndex) const
{
    if (codeIndex < 0 || static_cast<size_t>(codeIndex) >= sourceTexts_.size())
    {
        return std::nullopt;
    }
    return sourceTexts_[codeIndex];
}

Result<DebugInformation> LoadDebugInformation(const std::string& path, LoadLog& log)
{
    // Having no debug file is a normal case and gives an empty object; a file that is there but
    // cannot be read is an error.
    if (!PlainFileExists(path))
    {
        return DebugInformation{};
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes)
    {
        return bytes.error();
    }
    return DebugInformation::Parse(std::move(*bytes), log);
}

}  // namespace runner
