// ChunkBgnd: the backgrounds and tilesets chunk "BGND", and its writer.
//
// Layout: a u32 count N and N u32 file offsets of the entries, 0 leaving a slot empty. An entry:
//   0x00 u32 name (string offset)  0x04 transparent  0x08 smooth  0x0C preload (u32 each)
//   0x10 u32 file offset of its texture-page item (0: none)  0x14 i32 tileset version
// and, for a tileset version of 2 or more:
//   0x18 tile width  0x1C tile height  0x20 output border x  0x24 output border y
//   0x28 columns  0x2C frames per tile  0x30 tile count  0x34 unused (i32 each)
//   0x38 i64 frame time (microseconds)  0x40 tile count x frames per tile i32 tile numbers
// The entries follow the offset list in slot order.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct BackgroundData
{
    std::string name;
    bool transparent = false;
    bool smooth = false;
    bool preload = false;
    std::optional<Label> pageItem;  // the texture-page item it draws from
    int32_t tilesetVersion = 2;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t outputBorderX = 0;
    int32_t outputBorderY = 0;
    int32_t columns = 0;
    int32_t framesPerTile = 1;
    int32_t tileCount = 0;
    int64_t frameTime = 0;
    // tileCount x framesPerTile numbers; when empty, every tile shows itself in every frame.
    std::vector<int32_t> animation;
};

// Writes the chunk data; a slot without a value is an empty slot (offset 0).
void writeBackgroundChunk(ChunkWriter& w, const std::vector<std::optional<BackgroundData>>& list);

void addBackgroundChunk(DataFile& file, const std::vector<std::optional<BackgroundData>>& list);

}  // namespace wadgen
