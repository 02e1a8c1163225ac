// ChunkLang: the language table chunk "LANG".
//
// u32 (not read by the runner), u32 entry count e, u32 language count l, l u32 string offsets
// of the language names, then e entries of (l + 2) u32 string offsets: the entry's name, a
// second text and one text per language.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct LanguageChunkEntry
{
    std::optional<std::string> name;  // none: offset 0
    std::optional<std::string> secondText;
    std::vector<std::optional<std::string>> texts;  // one per language; missing ones are 0
};

struct LanguageChunk
{
    uint32_t unused = 1;
    std::vector<std::string> languages;
    std::vector<LanguageChunkEntry> entries;
};

void writeLanguageChunk(ChunkWriter& w, const LanguageChunk& table);

void addLanguageChunk(DataFile& file, const LanguageChunk& table);

}  // namespace wadgen
