// ChunkPath: the paths chunk "PATH", and its writer.
//
// Layout: a u32 count N and N u32 file offsets of the entries, 0 leaving a slot empty. An entry:
//   0   u32 file offset of the name text (pooled)
//   4   i32 kind (0 straight, 1 smooth)
//   8   i32 closed (non-zero: the path returns to its start)
//   12  i32 precision (smoothing depth)
//   16  u32 point count P
//   20  P x {f32 x, f32 y, f32 speed}
// The entries follow the offset list in slot order.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct PathPointData
{
    float x = 0;
    float y = 0;
    float speed = 100;
};

struct PathData
{
    std::string name;
    int32_t kind = 0;
    int32_t closed = 1;
    int32_t precision = 4;
    std::vector<PathPointData> points;
};

// Writes the chunk data; a slot without a value is an empty slot (offset 0).
void writePathChunk(ChunkWriter& w, const std::vector<std::optional<PathData>>& paths);

void addPathChunk(DataFile& file, const std::vector<std::optional<PathData>>& paths);

}  // namespace wadgen
