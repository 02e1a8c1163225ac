// ChunkTgin: the texture groups "TGIN" and the embedded images "EMBI", and their writers.
//
// TGIN (u32 values; offsets from the start of the file):
//   version, group count N, N offsets of group records;
//   group record (24 bytes): offsets of the name and of the texture, sprite, skeleton-sprite,
//   font and tileset lists; a list is a u32 count and that many i32 values.
// The texture list holds page numbers of the TXTR chunk.
//
// EMBI: version (1), image count N, N pairs {name offset, texture-page item offset}; offset 0
// means none.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct TextureGroupData
{
    std::string name;
    std::vector<int32_t> texturePages;
    std::vector<int32_t> sprites;
    std::vector<int32_t> skeletonSprites;
    std::vector<int32_t> fonts;
    std::vector<int32_t> tilesets;
};

struct EmbeddedImageData
{
    std::optional<std::string> name;
    std::optional<Label> item;  // a texture-page item label (see ChunkTxtr.h)
};

void writeTextureGroupChunk(ChunkWriter& w, const std::vector<TextureGroupData>& groups,
                            uint32_t version = 1);
void addTextureGroupChunk(DataFile& file, const std::vector<TextureGroupData>& groups,
                          uint32_t version = 1);

void writeEmbeddedImageChunk(ChunkWriter& w, const std::vector<EmbeddedImageData>& images,
                             uint32_t version = 1);
void addEmbeddedImageChunk(DataFile& file, const std::vector<EmbeddedImageData>& images,
                           uint32_t version = 1);

}  // namespace wadgen
