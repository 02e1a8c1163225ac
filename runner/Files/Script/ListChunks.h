// ListChunks: the chunks the loader keeps as plain lists.
//
//   "GLOB"  u32 count, count u32 code indices: the global script files, run once before the game
//   "KFEN"  u32 count, count u32 code indices: the game-end code
//   "TPAG"  u32 count, count u32 file offsets of 22-byte texture-page items
//   "SCPT"  u32 count N, N u32 file offsets (0: an empty slot) of entries {u32 name offset,
//           u32 code index}; bit 31 of the code index marks a constructor
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace runner
{

constexpr size_t kTexturePageItemSize = 22;

// GLOB and KFEN; `tag` names the chunk in messages.
Result<std::vector<uint32_t>> ReadCodeIndexList(std::span<const std::byte> data, size_t dataOffset,
                                                std::string_view tag);

// TPAG: the file offsets of the items, each checked to fit the file.
Result<std::vector<uint32_t>> ReadTexturePageList(std::span<const std::byte> file,
                                                  size_t dataOffset, uint32_t length);

struct ScriptRecord
{
    std::string_view name;
    uint32_t codeIndex = 0;  // bit 31: the script is a constructor
};

Result<std::vector<std::optional<ScriptRecord>>> ReadScriptChunk(std::span<const std::byte> file,
                                                                 size_t dataOffset,
                                                                 uint32_t length);

}  // namespace runner
