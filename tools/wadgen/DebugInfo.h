// DebugInfo: the debug-information file that sits beside a data file (".vkdebug").
//
// Same container as the data file, with three chunks:
//   "DBGI"  u32 n, n u32 debug-entry indices (one per code index), u32 m, m u32 file offsets of
//           debug records (0: none); the records follow the table.
//   "SCPT"  u32 count, count u32 file offsets of the code entries' source texts (0: none).
//   "INST"  u32 count, count u32 file offsets of the instance creation-code texts (0: none).
// The texts are zero-terminated and follow their chunk's list. What a debug record holds is the
// debugger's business, so records are written as the caller gives them.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct DebugInfo
{
    std::vector<uint32_t> entryIndices;         // per code index: its debug record's index
    std::vector<std::optional<Bytes>> records;  // none: offset 0
    std::vector<std::optional<std::string>> sourceTexts;    // per code index
    std::vector<std::optional<std::string>> instanceTexts;  // instance creation-code texts
};

// Adds the DBGI, SCPT and INST chunks to a file.
void addDebugChunks(DataFile& file, const DebugInfo& info);

// The whole debug-information file.
Built buildDebugFile(const DebugInfo& info);

}  // namespace wadgen
