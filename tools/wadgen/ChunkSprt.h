// ChunkSprt: the sprites chunk "SPRT", and its writer.
//
// Layout: a u32 count N and N u32 file offsets of the entries, 0 leaving a slot empty. An entry:
//   0   u32 name (pooled text)          32  u32 smooth            52  i32 origin y
//   4   i32 width                       36  u32 preload           56  i32 frame count, or -1
//   8   i32 height                      40  i32 bbox mode
//   12  i32 bbox left, 16 right,        44  i32 collision kind (1 precise, 2 rotated rectangle)
//   20  bottom, 24 top (in that order)  48  i32 origin x
//   28  u32 transparent
// A classic entry (frame count 0 or more) is a bitmap whose payload starts at 60. The extended
// form (-1) continues with i32 version (1 to 3) and i32 kind (0 bitmap, 1 vector, 2 skeleton);
// with the new-format flag (game header major version 2 or more) f32 playback speed, i32 speed
// type, from version 2 the u32 offset of an embedded sequence block and from version 3 the u32
// offset of a nine-slice block. The payload follows.
//
// Bitmap payload: with the new-format flag and an extended entry (or a classic count of 0) a u32
// frame count first (an extended entry of an old-format game has no frames); one u32 offset of a
// TPAG item per frame (0: none); an i32 packed mask count and the masks, each height rows of
// (width + 7) / 8 bytes, most significant bit leftmost.
// Vector payload: u32 vector version; from version 8 a u32 count and the TPAG items of the
// bitmap fills; then the shape data. Skeleton payload: written by its hook.
// Nine-slice block: ten i32 (left, top, right, bottom, enabled, five tile modes). Sequence block:
// a u32 that the reader skips, then the sequence written by its hook.
// The entries follow the offset list; the nine-slice and sequence blocks follow the entries.
#pragma once

#include "wadgen/DataFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct NineSliceBlock
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool enabled = true;
    std::array<int32_t, 5> tileModes{};  // left, top, right, bottom edge, centre
};

struct SpriteData
{
    std::string name;
    int32_t width = 1;
    int32_t height = 1;
    int32_t bboxLeft = 0;
    int32_t bboxRight = 0;
    int32_t bboxBottom = 0;
    int32_t bboxTop = 0;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    int32_t bboxMode = 0;
    int32_t collisionKind = 0;
    int32_t originX = 0;
    int32_t originY = 0;

    // 0: the classic entry; 1 to 3 (or any other value, to make damaged files): the extended
    // entry of that version.
    int32_t extendedVersion = 0;
    int32_t kind = 0;
    float playbackSpeed = 30;
    int32_t playbackSpeedType = 0;
    // With the new-format flag, a classic entry writes frame count 0 and the count in the
    // payload (as it always does for a sprite without frames).
    bool countInPayload = false;

    // Bitmap frames: the TPAG items (none: offset 0).
    std::vector<std::optional<Label>> frames;
    // Unpacked masks, width x height bytes each (non-zero solid); packed by the writer.
    std::vector<std::vector<uint8_t>> masks;
    std::optional<NineSliceBlock> nineSlice;

    // Vector payload: the version, the TPAG items of bitmap fills (version 8 or more) and the
    // writer of the shape data.
    uint32_t vectorVersion = 8;
    std::vector<Label> vectorFills;
    std::function<void(ChunkWriter&)> vectorShapes;
    // Skeleton payload writer.
    std::function<void(ChunkWriter&)> skeletonPayload;
    // The sequence of an embedded sequence block (after its skipped word); none: no block.
    std::function<void(ChunkWriter&)> sequence;
};

// The masks of a sprite packed as the entry stores them.
Bytes packMasks(int32_t width, int32_t height, const std::vector<std::vector<uint8_t>>& masks);

// Writes the chunk data; a slot without a value is an empty slot (offset 0). newFormat is the
// game header's major version 2 or more.
void writeSpriteChunk(ChunkWriter& w, const std::vector<std::optional<SpriteData>>& sprites,
                      bool newFormat);

void addSpriteChunk(DataFile& file, const std::vector<std::optional<SpriteData>>& sprites,
                    bool newFormat);

}  // namespace wadgen
