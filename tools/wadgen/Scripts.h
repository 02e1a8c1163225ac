// Scripts: the script chunk "SCPT" and the code-index lists "GLOB" and "KFEN".
//
//   SCPT  u32 count N, N u32 offsets of entries (0: an empty slot); entry {u32 name offset,
//         u32 code index}, bit 31 of the code index marking a constructor
//   GLOB  u32 count, count u32 code indices of the global script files
//   KFEN  u32 count, count u32 code indices of the game-end code
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wadgen
{

struct ScriptEntry
{
    std::string name;
    uint32_t codeIndex = 0;
};

void addScriptChunk(DataFile& file, const std::vector<std::optional<ScriptEntry>>& scripts);

// A u32 count and the code indices, under `tag` ("GLOB" or "KFEN").
void addCodeIndexChunk(DataFile& file, std::string_view tag, const std::vector<uint32_t>& indices);

}  // namespace wadgen
