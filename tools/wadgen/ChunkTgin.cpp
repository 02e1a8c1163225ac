/*
 * Turns texture groups and embedded images into chunk data. The add functions hand
 * DataFile::addChunk a lambda that calls the matching write function at once, so the captured
 * references need to live only for that call. Groups take two passes joined by labels: the first
 * reserves an offset word per group, the second binds each label where its record really starts.
 * Images need one pass, since they only refer to strings and to labels bound elsewhere.
 */
#include "wadgen/ChunkTgin.h"

namespace wadgen
{

void writeTextureGroupChunk(ChunkWriter& w, const std::vector<TextureGroupData>& groups,
                            uint32_t version)
{
    w.u32(version);
    w.u32(static_cast<uint32_t>(groups.size()));
    std::vector<Label> records;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        records.push_back(w.file().newLabel());
        w.recordRef(records.back());
    }
    // Must visit the groups in the order of the first pass, because records[i] belongs to
    // groups[i].
    for (size_t i = 0; i < groups.size(); ++i)
    {
        const TextureGroupData& g = groups[i];
        // This order fixes which of the record's five offsets names which list.
        const std::vector<int32_t>* lists[5] = {&g.texturePages, &g.sprites, &g.skeletonSprites,
                                                &g.fonts, &g.tilesets};
        Label listLabels[5];
        w.bind(records[i]);
        w.stringRef(g.name);
        for (Label& l : listLabels)
        {
            l = w.file().newLabel();
            w.recordRef(l);
        }
        for (int l = 0; l < 5; ++l)
        {
            w.bind(listLabels[l]);
            // An empty list still writes its count of 0, so its offset stays valid.
            w.u32(static_cast<uint32_t>(lists[l]->size()));
            for (int32_t v : *lists[l])
            {
                w.i32(v);
            }
        }
    }
}

void addTextureGroupChunk(DataFile& file, const std::vector<TextureGroupData>& groups,
                          uint32_t version)
{
    file.addChunk("TGIN", [&](ChunkWriter& w) { writeTextureGroupChunk(w, groups, version); });
}

void writeEmbeddedImageChunk(ChunkWriter& w, const std::vector<EmbeddedImageData>& images,
                             uint32_t version)
{
    w.u32(version);
    w.u32(static_cast<uint32_t>(images.size()));
    for (const EmbeddedImageData& image : images)
    {
        w.stringRefOrNull(image.name);
        if (image.item)
        {
            w.recordRef(*image.item);
        }
        else
        {
            w.nullRef();
        }
    }
}

void addEmbeddedImageChunk(DataFile& file, const std::vector<EmbeddedImageData>& images,
                           uint32_t version)
{
    file.addChunk("EMBI", [&](ChunkWriter& w) { writeEmbeddedImageChunk(w, images, version); });
}

}  // namespace wadgen
