// ChunkExtn: the extension packages chunk "EXTN", and its writer.
//
// Layout (u32 words; texts and records are file offsets, 0 meaning none):
//   body      N, N package offsets (0: an empty table entry)
//   package   name, text 2, text 3, file count F, F file offsets (0: a file with defaults)
//   file      file name, finalisation name, initialisation name, kind, function count K,
//             K function offsets
//   function  name, id, kind, result type, external name, argument count A, A argument types
// The records follow the package offsets, each package followed by its files and each file by
// its functions.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct ExtensionFunctionData
{
    std::optional<std::string> name;
    int32_t id = 0;
    int32_t kind = 0;
    int32_t resultType = 2;  // 1 string, 2 number
    std::optional<std::string> externalName;
    std::vector<int32_t> argTypes;    // 1 string, 2 number
    std::optional<int32_t> argCount;  // written in place of argTypes.size() when set
};

struct ExtensionFileData
{
    std::optional<std::string> fileName;
    std::optional<std::string> finalName;
    std::optional<std::string> initName;
    int32_t kind = 1;
    std::vector<ExtensionFunctionData> functions;
};

struct ExtensionPackageData
{
    std::optional<std::string> name;
    std::optional<std::string> text2;
    std::optional<std::string> text3;
    std::vector<std::optional<ExtensionFileData>> files;  // none: offset 0
};

// Writes the chunk data; a package slot without a value is an empty entry (offset 0).
void writeExtensionChunk(ChunkWriter& w,
                         const std::vector<std::optional<ExtensionPackageData>>& packages);

void addExtensionChunk(DataFile& file,
                       const std::vector<std::optional<ExtensionPackageData>>& packages);

}  // namespace wadgen
