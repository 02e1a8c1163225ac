/*
 * Writes the paths chunk in two passes: first the count and one offset per slot, then the filled
 * entries, with labels joining each offset to the place where its entry lands.
 */
#include "wadgen/ChunkPath.h"

namespace wadgen
{

void writePathChunk(ChunkWriter& w, const std::vector<std::optional<PathData>>& paths)
{
    w.u32(static_cast<uint32_t>(paths.size()));
    std::vector<Label> labels;
    for (const auto& path : paths)
    {
        if (path)
        {
            labels.push_back(w.file().newLabel());
            w.recordRef(labels.back());
        }
        else
        {
            w.nullRef();
        }
    }
    size_t next = 0;
    for (const auto& path : paths)
    {
        if (!path)
        {
            continue;
        }
        // Labels exist for filled slots only, so next moves only here: for slots A, empty, B the
        // two labels go to A and B.
        w.bind(labels[next++]);
        w.stringRef(path->name);
        w.i32(path->kind);
        w.i32(path->closed);
        w.i32(path->precision);
        w.u32(static_cast<uint32_t>(path->points.size()));
        for (const auto& p : path->points)
        {
            w.f32(p.x);
            w.f32(p.y);
            w.f32(p.speed);
        }
    }
}

void addPathChunk(DataFile& file, const std::vector<std::optional<PathData>>& paths)
{
    file.addChunk("PATH", [&](ChunkWriter& w) { writePathChunk(w, paths); });
}

}  // namespace wadgen
