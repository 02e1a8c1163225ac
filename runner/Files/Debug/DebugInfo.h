// DebugInfo: the debug-information file that may sit beside the game data file.
//
// Its name is the data file's with the extension of the file-name part replaced by ".vkdebug";
// a file name without an extension has no debug file. It has the data file's container form and
// three chunks:
//   "DBGI"  u32 n, n u32 debug-entry indices (one per code index), u32 m, m u32 offsets within
//           the debug file of debug records (0: none)
//   "SCPT"  u32 count, count u32 offsets of the code entries' source texts (0: none)
//   "INST"  u32 count, count u32 offsets of the instance creation-code texts (0: none)
// A file whose length word does not match its size is kept but none of its chunks is used.
// Every index and offset is checked when the file is read, so lookups never leave the block.
#pragma once

#include "Files/Code/LoadBinder.h"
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

// The debug-information path for a game path, or nothing when its file name has no extension.
// Both '/' and '\\' separate folders.
std::optional<std::string> DebugInfoPathFor(std::string_view gamePath);

class DebugInformation
{
public:
    DebugInformation() = default;
    // Move-only: the texts are views into the block.
    DebugInformation(DebugInformation&&) = default;
    DebugInformation& operator=(DebugInformation&&) = default;
    DebugInformation(const DebugInformation&) = delete;
    DebugInformation& operator=(const DebugInformation&) = delete;

    // Takes the file's bytes; walks its chunks when its length word is right. `log` receives
    // "Process Chunk: %s   %d\n" for each chunk.
    static Result<DebugInformation> Parse(std::vector<std::byte> block, LoadLog& log);

    bool loaded() const { return !block_.empty(); }
    bool chunksUsed() const { return chunksUsed_; }
    std::span<const std::byte> block() const { return block_; }

    // The debug record of a code entry: the bytes from the record to the end of the debug
    // file; empty when the index has no entry or its entry has no record.
    std::span<const std::byte> FindForCode(int codeIndex) const;

    // The source text of a code entry and the instance creation-code texts.
    std::optional<std::string_view> SourceText(int codeIndex) const;
    const std::vector<std::optional<std::string_view>>& InstanceTexts() const
    {
        return instanceTexts_;
    }
    uint32_t EntryCount() const { return static_cast<uint32_t>(entryIndices_.size()); }

private:
    std::vector<std::byte> block_;
    bool chunksUsed_ = false;
    std::vector<uint32_t> entryIndices_;  // DBGI: per code index, an index into recordOffsets_
    std::vector<uint32_t> recordOffsets_;
    std::vector<std::optional<std::string_view>> sourceTexts_;
    std::vector<std::optional<std::string_view>> instanceTexts_;
};

// Reads the debug file at `path` when a plain file is there; an empty DebugInformation when not.
Result<DebugInformation> LoadDebugInformation(const std::string& path, LoadLog& log);

}  // namespace runner
