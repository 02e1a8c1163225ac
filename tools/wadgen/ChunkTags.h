// ChunkTags: the asset tags chunk "TAGS", and its writer.
//
// Layout (u32 values; offsets from the start of the file):
//   0   version (1)
//   4   tag count T, then T offsets of the tag texts (pooled, zero-terminated)
//   ..  asset count N, then N offsets of the asset entries
//   asset entry: asset key ((kind << 24) | index), tag count C, C offsets of tag texts
// The entries follow the offset list. The entries name their tags through the same pooled texts
// as the tag list, so equal texts have equal offsets.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wadgen
{

struct TagAssetData
{
    uint32_t key = 0;  // tagAssetKey(index, kind)
    std::vector<std::string> tags;
};

struct TagsData
{
    uint32_t version = 1;
    std::vector<std::string> tags;
    std::vector<TagAssetData> assets;
};

inline uint32_t tagAssetKey(uint32_t index, uint32_t kind)
{
    return (kind << 24) | (index & 0xFFFFFFu);
}

// Writes the chunk data.
void writeTagsChunk(ChunkWriter& w, const TagsData& data);

void addTagsChunk(DataFile& file, const TagsData& data);

}  // namespace wadgen
