/*
 * Writes the tag list and then the tagged assets, with one pass for the entry offsets and one for
 * the entries themselves.
 */
#include "wadgen/ChunkTags.h"

namespace wadgen
{

void writeTagsChunk(ChunkWriter& w, const TagsData& data)
{
    w.u32(data.version);
    w.u32(static_cast<uint32_t>(data.tags.size()));
    for (const std::string& tag : data.tags)
    {
        w.stringRef(tag);
    }
    w.u32(static_cast<uint32_t>(data.assets.size()));
    std::vector<Label> entries;
    // No slot is skipped, so entries[i] matches data.assets[i] in the loop below; an asset without
    // tags still gets an entry, with its key and a count of 0.
    for (size_t i = 0; i < data.assets.size(); ++i)
    {
        entries.push_back(w.file().newLabel());
        w.recordRef(entries.back());
    }
    for (size_t i = 0; i < data.assets.size(); ++i)
    {
        const TagAssetData& asset = data.assets[i];
        w.bind(entries[i]);
        w.u32(asset.key);
        w.u32(static_cast<uint32_t>(asset.tags.size()));
        for (const std::string& tag : asset.tags)
        {
            w.stringRef(tag);
        }
    }
}

void addTagsChunk(DataFile& file, const TagsData& data)
{
    file.addChunk("TAGS", [&](ChunkWriter& w) { writeTagsChunk(w, data); });
}

}  // namespace wadgen
