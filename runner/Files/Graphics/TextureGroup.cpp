/*
 * Loads the texture groups (TGIN) and embedded images (EMBI) from the game file into one shared
 * set of tables, and answers lookups by name or texture from them. Both loaders empty their table
 * first, build the new one aside and move it in only when the whole chunk was good, so a failed
 * load leaves an empty table. The atlas source has to be set before the groups are loaded, and the
 * texture-page items must be findable before the images are. TextureGroup_RemapTextures then turns
 * page numbers into texture ids in place. Pointers and spans handed out last until the next load
 * or clear of that table.
 */
#include "Files/Graphics/TextureGroup.h"

#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"
#include "Platform/RecordClaims.h"

#include <algorithm>

namespace runner
{

namespace
{

// The state behind all functions here. It is reached through G(), which creates it on first use,
// and has no locking.
struct Tables
{
    std::vector<TextureGroup> groups;
    std::vector<EmbeddedImage> images;
    SkeletonAtlasSource atlasSource = nullptr;
};

Tables& G()
{
    static Tables tables;
    return tables;
}

std::string Where(const char* chunk, const std::string& what)
{
    return std::string(chunk) + ": " + what;
}

// A list at a file offset: a u32 count and that many int32 values, all inside the file. Lists
// are copied into their groups, so a list with values that an earlier one named is refused.
Result<std::vector<int32_t>> ReadList(const ByteReader& whole, uint32_t offset,
                                      const std::string& what, RecordClaims& claims)
{
    ByteReader in(whole.data());
    // Offset 0 counts as missing, so a group with nothing of some kind must still point to a list
    // with count 0.
    if (offset == 0 || !in.seek(offset))
    {
        return Error{Where("TGIN", what + " lies outside the file"), offset};
    }
    const auto count = in.u32();
    // Checked before the vector is allocated, so a false count cannot ask for more memory than the
    // file could fill. It also makes the unchecked reads below valid.
    if (!count || !in.fits(*count, 4))
    {
        return Error{Where("TGIN", what + " has a bad count"), offset};
    }
    // Empty lists are not claimed and may share one offset. For the others this keeps many records
    // from multiplying one long list into as many copies.
    if (*count > 0 && !claims.Claim(offset))
    {
        return Error{Where("TGIN", what + " names the list at offset " + std::to_string(offset) +
                                       " that an earlier list named"),
                     offset};
    }
    std::vector<int32_t> values(*count);
    for (int32_t& v : values)
    {
        v = *in.i32();
    }
    return values;
}

}  // namespace

void TextureGroup_SetSkeletonAtlasSource(SkeletonAtlasSource source)
{
    G().atlasSource = source;
}

Result<void> TextureGroup_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                    size_t chunkLength)
{
    G().groups.clear();
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return Error{Where("TGIN", "chunk lies outside the file"), chunkOffset};
    }
    ByteReader chunk(*data);
    const auto version = chunk.u32();
    const auto count = chunk.u32();
    if (!version || !count)
    {
        return Error{Where("TGIN", "chunk too short"), chunkOffset};
    }
    // Versions 0 and 1 are both accepted and read the same way.
    if (*version > 1)
    {
        return Error{Where("TGIN", "unsupported version " + std::to_string(*version)), chunkOffset};
    }
    if (!chunk.fits(*count, 4))
    {
        return Error{Where("TGIN", "bad group count"), chunkOffset + 4};
    }
    std::vector<TextureGroup> groups(*count);
    RecordClaims records;
    // Shared by all groups and all five kinds of list, so a sprite list cannot reuse the offset of
    // an earlier texture list either.
    RecordClaims lists;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const std::string label = "group " + std::to_string(i);
        const uint32_t recordOffset = *chunk.u32();
        // A record is six u32 offsets into the whole file, 24 bytes: the name, then the five
        // lists.
        const auto record = whole.slice(recordOffset, 24);
        if (recordOffset == 0 || !record)
        {
            return Error{Where("TGIN", label + " record lies outside the file"), recordOffset};
        }
        if (!records.Claim(recordOffset))
        {
            return Error{Where("TGIN", SharedRecordError("group", i, recordOffset).message),
                         recordOffset};
        }
        ByteReader r(*record);
        uint32_t fields[6] = {};
        for (uint32_t& f : fields)
        {
            f = *r.u32();
        }
        TextureGroup& g = groups[i];
        const auto name = whole.cstringAt(fields[0]);
        if (fields[0] == 0 || !name)
        {
            return Error{Where("TGIN", label + " has a bad name offset"), recordOffset};
        }
        g.name = std::string(*name);
        static const char* const kLists[5] = {"texture list", "sprite list", "skeleton-sprite list",
                                              "font list", "tileset list"};
        // The order must match both kLists and the record. For l = 2, fields[3] (byte 12 of the
        // record) is read into skeletonSprites.
        std::vector<int32_t>* targets[5] = {&g.textures, &g.sprites, &g.skeletonSprites, &g.fonts,
                                            &g.tilesets};
        for (int l = 0; l < 5; ++l)
        {
            auto list = ReadList(whole, fields[l + 1], label + " " + kLists[l], lists);
            if (!list)
            {
                return list.error();
            }
            *targets[l] = std::move(*list);
        }
        // Taken before the atlas textures are appended, because it marks where the page numbers
        // end. With 3 listed pages and 2 atlas textures the vector holds 5 entries and the count
        // stays 3.
        g.textureListCount = static_cast<int32_t>(g.textures.size());
        // Without a source the groups hold just their listed textures. The source is asked during
        // the load, so setting it later does not add atlas textures to groups already loaded.
        if (G().atlasSource != nullptr)
        {
            for (int32_t sprite : g.skeletonSprites)
            {
                const std::vector<int32_t> atlas = G().atlasSource(sprite);
                g.textures.insert(g.textures.end(), atlas.begin(), atlas.end());
            }
        }
    }
    G().groups = std::move(groups);
    return {};
}

const TextureGroup* TextureGroup_Find(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const TextureGroup& g : G().groups)
    {
        if (g.name == name)
        {
            return &g;
        }
    }
    return nullptr;
}

const TextureGroup* TextureGroup_FindByTexture(int32_t textureId)
{
    // The first group in file order wins when several hold the texture. Listed entries are page
    // numbers until TextureGroup_RemapTextures has run, so a search by texture id is meaningful
    // only after it.
    for (const TextureGroup& g : G().groups)
    {
        if (std::find(g.textures.begin(), g.textures.end(), textureId) != g.textures.end())
        {
            return &g;
        }
    }
    return nullptr;
}

void TextureGroup_RemapTextures(std::span<const int> pageTextureIds)
{
    // Run this once per load: the ids overwrite the page numbers, and a second pass would take
    // those ids for page numbers again.
    for (TextureGroup& g : G().groups)
    {
        // Only the chunk's own list holds page numbers; the atlas textures behind it are ids.
        const auto listed = std::min<size_t>(size_t(g.textureListCount), g.textures.size());
        for (size_t i = 0; i < listed; ++i)
        {
            const int32_t page = g.textures[i];
            // Entries outside the table stay as they are. With ids {7, 9}, entry 1 becomes 9 while
            // entries -1 and 5 are unchanged.
            if (page >= 0 && static_cast<size_t>(page) < pageTextureIds.size())
            {
                g.textures[i] = pageTextureIds[static_cast<size_t>(page)];
            }
        }
    }
}

std::span<const TextureGroup> TextureGroup_All()
{
    return G().groups;
}

Result<void> EmbeddedImage_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                     size_t chunkLength)
{
    G().images.clear();
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return Error{Where("EMBI", "chunk lies outside the file"), chunkOffset};
    }
    ByteReader chunk(*data);
    const auto version = chunk.u32();
    const auto count = chunk.u32();
    if (!version || !count)
    {
        return Error{Where("EMBI", "chunk too short"), chunkOffset};
    }
    // Unlike TGIN, version 0 is refused here.
    if (*version != 1)
    {
        return Error{Where("EMBI", "unsupported version " + std::to_string(*version)), chunkOffset};
    }
    // An entry is two u32 offsets, the name and the texture-page item. The check covers the
    // unchecked reads in the loop.
    if (!chunk.fits(*count, 8))
    {
        return Error{Where("EMBI", "bad image count"), chunkOffset + 4};
    }
    std::vector<EmbeddedImage> images(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        const std::string label = "image " + std::to_string(i);
        const uint32_t nameOffset = *chunk.u32();
        const uint32_t entryOffset = *chunk.u32();
        EmbeddedImage& image = images[i];
        // A zero name offset is valid and means an image without a name, which EmbeddedImage_Find
        // passes over.
        if (nameOffset != 0)
        {
            const auto name = whole.cstringAt(nameOffset);
            if (!name)
            {
                return Error{Where("EMBI", label + " has a bad name offset"), nameOffset};
            }
            image.name = std::string(*name);
            image.hasName = true;
        }
        // A zero offset is accepted as no item, but any other offset must match a known item or
        // the whole chunk fails.
        if (entryOffset != 0)
        {
            image.pageEntry = TexturePage_FindByOffset(entryOffset);
            if (image.pageEntry == nullptr)
            {
                return Error{Where("EMBI", label + " names no texture-page item"), entryOffset};
            }
        }
    }
    G().images = std::move(images);
    return {};
}

const EmbeddedImage* EmbeddedImage_Find(const char* name, bool substring)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (const EmbeddedImage& image : G().images)
    {
        // Keeps unnamed images, whose name is an empty string, from matching a search for an empty
        // string.
        if (!image.hasName)
        {
            continue;
        }
        // The first match in file order is returned. With substring set, "button" also finds
        // "big_button", and an empty string finds the first named image.
        if (substring ? image.name.find(name) != std::string::npos : image.name == name)
        {
            return &image;
        }
    }
    return nullptr;
}

std::span<const EmbeddedImage> EmbeddedImage_All()
{
    return G().images;
}

namespace
{

void LogTexture(const char* what, const CTexture* t)
{
    // No texture, or one with id -1, is passed over silently.
    if (t == nullptr || t->textureId == -1)
    {
        return;
    }
    // Textures that belong to a group are logged at any debug level, the others only above level
    // 1. The group search walks the lists of all groups until it finds the id.
    if (const TextureGroup* group = TextureGroup_FindByTexture(t->textureId))
    {
        GetDebugConsole().Output(
            "Texture %s - Group: \"%s\", Texture ID: %d, Width: %d, Height %d\n", what,
            group->name.c_str(), t->textureId, t->width, t->height);
    }
    else if (GR_Texture_GetDebugLevel() > 1)
    {
        GetDebugConsole().Output("Texture %s - Group: None, Texture ID: %d, Width: %d, Height %d\n",
                                 what, t->textureId, t->width, t->height);
    }
}

}  // namespace

void TextureGroup_LogFlushed(const CTexture* texture)
{
    LogTexture("flushed", texture);
}

void TextureGroup_LogUnpacked(const CTexture* texture)
{
    LogTexture("unpacked", texture);
}

void TextureGroup_ClearAll()
{
    // The atlas source stays set, so a later load can use it without setting it again.
    G().groups.clear();
    G().images.clear();
}

}  // namespace runner
