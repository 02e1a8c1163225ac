// LanguageTable: the language table of the "LANG" chunk.
//
// Layout: u32 (not read), u32 entry count e, u32 language count l, l u32 string offsets (the
// language names), then e entries of (l + 2) u32 string offsets: the entry's name, a second
// text and one text per language. With e or l 0 or less the table is empty and no language is
// current; otherwise language 0 is. No built-in reads the table; it is kept for completeness.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

struct LanguageEntry
{
    std::string name;
    std::string secondText;
    std::vector<std::string> texts;  // one per language, in the table's language order
};

struct LanguageTable
{
    std::vector<std::string> languages;  // the language names
    std::vector<LanguageEntry> entries;
    int32_t currentLanguage = -1;  // -1 when the table is empty
};

// Reads the chunk whose data lies at `dataOffset` (`length` bytes) in `file`, the whole data
// file. A string offset of 0 gives an empty text. Counts that do not fit the chunk and texts
// outside the file are errors.
Result<LanguageTable> Language_Load(std::span<const std::byte> file, size_t dataOffset,
                                    uint32_t length);

}  // namespace runner
