// Texture groups and embedded images of the game data file.
//
// The TGIN chunk names groups of texture pages that the game loads, drops and queries together;
// the EMBI chunk names a few texture-page items that the runner itself looks up (the particle
// shapes). Both tables are built once while the data file is read and kept for the whole game.
//
// TGIN chunk (little-endian u32; offsets from the start of the data file):
//   version (above 1 is refused), group count n, n offsets of 24-byte group records;
//   group record: offsets of the name and of the texture, sprite, skeleton-sprite, font and
//   tileset lists; each list is a u32 count and that many int32 values.
// The texture list holds page numbers (positions in TXTR). A group's texture array is its
// texture list followed by the atlas-page textures of its skeleton sprites; once the pages are
// read, TextureGroup_RemapTextures turns the page numbers of the texture list into texture ids.
//
// EMBI chunk: version (must be 1), image count n, n pairs {name offset, TexturePageEntry offset}.
//
// Every offset is checked against the file before it is followed; names and lists are copied.
// Main thread only.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

struct CTexture;
struct TexturePageEntry;

struct TextureGroup
{
    std::string name;
    int32_t textureListCount = 0;   // the leading entries of textures that the chunk listed
    std::vector<int32_t> textures;  // texture list, then the skeleton sprites' atlas textures
    std::vector<int32_t> sprites;
    std::vector<int32_t> skeletonSprites;
    std::vector<int32_t> fonts;
    std::vector<int32_t> tilesets;

    int32_t TextureCount() const { return static_cast<int32_t>(textures.size()); }
};

struct EmbeddedImage
{
    std::string name;
    bool hasName = false;                   // false for a name offset of 0
    TexturePageEntry* pageEntry = nullptr;  // null for an entry offset of 0
};

// The textures of a skeleton sprite's atlas pages in page order; empty when the sprite has no
// skeleton data. The skeleton runtime installs it; without one no sprite has atlas pages.
using SkeletonAtlasSource = std::vector<int32_t> (*)(int32_t sprite);
void TextureGroup_SetSkeletonAtlasSource(SkeletonAtlasSource source);

// TGIN. Replaces the group table; an error leaves it empty.
Result<void> TextureGroup_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                    size_t chunkLength);
// The first group whose name equals the given one byte for byte; null for a null name.
const TextureGroup* TextureGroup_Find(const char* name);
// The first group (table order) whose texture array holds the id.
const TextureGroup* TextureGroup_FindByTexture(int32_t textureId);
// In every group's texture list (not the atlas textures behind it), each page number below the
// number of pages read becomes that page's texture id; other values stay.
void TextureGroup_RemapTextures(std::span<const int> pageTextureIds);
std::span<const TextureGroup> TextureGroup_All();

// EMBI. The page entries are those that the TPAG chunk registered. Replaces the image table; an
// error leaves it empty.
Result<void> EmbeddedImage_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                     size_t chunkLength);
// The first image whose name equals the given one or, with substring, contains it; null for a
// null name.
const EmbeddedImage* EmbeddedImage_Find(const char* name, bool substring);
std::span<const EmbeddedImage> EmbeddedImage_All();

// The texture log lines, called while the texture debug-message level is not 0: after a loaded
// texture was released and after a texture was made on the device. A texture that a group lists
// is logged with its group's name; one in no group only while the level is above 1.
void TextureGroup_LogFlushed(const CTexture* texture);
void TextureGroup_LogUnpacked(const CTexture* texture);

// Forgets both tables (a new data file).
void TextureGroup_ClearAll();

}  // namespace runner
