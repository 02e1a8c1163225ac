#include "wadgen/ChunkBgnd.h"

namespace wadgen
{

void writeBackgroundChunk(ChunkWriter& w, const std::vector<std::optional<BackgroundData>>& list)
{
    w.u32(static_cast<uint32_t>(list.size()));
    std::vector<Label> labels;
    for (const auto& background : list)
    {
        if (background)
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
    for (const auto& b : list)
    {
        if (!b)
        {
            continue;
        }
        w.bind(labels[next++]);
        w.stringRef(b->name);
        w.u32(b->transparent ? 1 : 0);
        w.u32(b->smooth ? 1 : 0);
        w.u32(b->preload ? 1 : 0);
        if (b->pageItem)
        {
            w.recordRef(*b->pageItem);
        }
        else
        {
            w.nullRef();
        }
        w.i32(b->tilesetVersion);
        if (b->tilesetVersion < 2)
        {
            continue;
        }
        w.i32(b->tileWidth);
        w.i32(b->tileHeight);
        w.i32(b->outputBorderX);
        w.i32(b->outputBorderY);
        w.i32(b->columns);
        w.i32(b->framesPerTile);
        w.i32(b->tileCount);
        w.i32(0);
        w.i64(b->frameTime);
        if (!b->animation.empty())
        {
            for (int32_t tile : b->animation)
            {
                w.i32(tile);
            }
            continue;
        }
        for (int32_t tile = 0; tile < b->tileCount; ++tile)
        {
            for (int32_t frame = 0; frame < b->framesPerTile; ++frame)
            {
                w.i32(tile);
            }
        }
    }
}

void addBackgroundChunk(DataFile& file, const std::vector<std::optional<BackgroundData>>& list)
{
    file.addChunk("BGND", [&](ChunkWriter& w) { writeBackgroundChunk(w, list); });
}

}  // namespace wadgen
