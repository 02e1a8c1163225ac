// Skeleton rigs for test data: the payload of a skeleton sprite's SPRT entry (kind 2) and the
// ".json" / ".atlas" / page-image files that sprite_add reads. The texts are the runtime's
// dialects (runner/Files/Animation/SkeletonRuntime.h).
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wadgen
{

struct SkeletonPage
{
    uint32_t width = 0;
    uint32_t height = 0;
    Bytes image;  // an image container the texture layer decodes (PNG)
};

struct SkeletonRig
{
    std::string json;
    std::string atlas;
    std::vector<SkeletonPage> pages;
};

// The payload bytes: versions 0 and 1 write the first page after the atlas text (sized by the
// header), versions 2 and 3 write every page as a record. Texts are scrambled as the runner
// expects them.
Bytes makeSkeletonPayload(uint32_t version, const SkeletonRig& rig);
// The payload writer for SpriteData::skeletonPayload.
std::function<void(ChunkWriter&)> skeletonPayloadWriter(uint32_t version, SkeletonRig rig);

// Writes folder/name.json, folder/name.atlas and each page image under the name given in
// pageNames (same order as rig.pages); false when a file cannot be written.
bool writeSkeletonFiles(const std::string& folder, const std::string& name, const SkeletonRig& rig,
                        const std::vector<std::string>& pageNames);

}  // namespace wadgen
