// Texture groups and embedded images read from chunks written by wadgen: the tables round trip,
// the lookups return the first match, the texture lists are remapped from page numbers to
// texture ids (and nothing else is), and damaged chunks are refused.
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Script/ListChunks.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkTgin.h"
#include "wadgen/ChunkTxtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace texture_group_test
{

using namespace runner;

namespace
{

class TextureGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        TextureGroup_ClearAll();
        TexturePage_ClearAll();
    }
    void TearDown() override
    {
        TextureGroup_SetSkeletonAtlasSource(nullptr);
        TextureGroup_ClearAll();
        TexturePage_ClearAll();
    }

    static Result<void> LoadGroups(const std::vector<wadgen::TextureGroupData>& groups,
                                   uint32_t version = 1)
    {
        wadgen::DataFile f;
        wadgen::addTextureGroupChunk(f, groups, version);
        f.addStringChunk();
        test::BuiltChunk chunk = test::BuildAndFind(f, "TGIN");
        return TextureGroup_LoadChunk(chunk.file, chunk.dataOffset, chunk.length);
    }
};

// Sprite 7 is a skeleton sprite with three atlas pages; no other sprite has skeleton data.
std::vector<int32_t> ThreeAtlasPages(int32_t sprite)
{
    return sprite == 7 ? std::vector<int32_t>{40, 1, 42} : std::vector<int32_t>{};
}

}  // namespace

TEST_F(TextureGroups, GroupsRoundTripWithTheirListsAndSkeletonAtlasPagesLast)
{
    TextureGroup_SetSkeletonAtlasSource(&ThreeAtlasPages);
    ASSERT_TRUE(LoadGroups({
        {"Default", {0, 2}, {3, 4}, {7, 8}, {1}, {5, 6}},
        {"Level1", {1}, {}, {}, {}, {}},
    }));
    const auto all = TextureGroup_All();
    ASSERT_EQ(all.size(), 2u);
    const TextureGroup& g = all[0];
    EXPECT_EQ(g.name, "Default");
    // Two listed pages, then the three atlas textures of skeleton sprite 7 (sprite 8 has none).
    EXPECT_EQ(g.textures, (std::vector<int32_t>{0, 2, 40, 1, 42}));
    EXPECT_EQ(g.TextureCount(), 5);
    EXPECT_EQ(g.sprites, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(g.skeletonSprites, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(g.fonts, (std::vector<int32_t>{1}));
    EXPECT_EQ(g.tilesets, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(all[1].textures, (std::vector<int32_t>{1}));

    // Pages 0, 1, 2 became textures 10, 11, 12. Only the listed pages are remapped: the atlas
    // textures are ids already, even the one (1) that looks like a page number.
    TextureGroup_RemapTextures(std::vector<int>{10, 11, 12});
    EXPECT_EQ(g.textures, (std::vector<int32_t>{10, 12, 40, 1, 42}));
    EXPECT_EQ(all[1].textures, (std::vector<int32_t>{11}));

    EXPECT_EQ(TextureGroup_Find("Level1"), &all[1]);
    EXPECT_EQ(TextureGroup_Find("level1"), nullptr);  // byte comparison
    EXPECT_EQ(TextureGroup_Find("Level"), nullptr);
    EXPECT_EQ(TextureGroup_Find(nullptr), nullptr);
    // Texture 11 is listed by the second group only; texture 1 (an atlas page) by the first.
    EXPECT_EQ(TextureGroup_FindByTexture(11), &all[1]);
    EXPECT_EQ(TextureGroup_FindByTexture(1), &all[0]);
    EXPECT_EQ(TextureGroup_FindByTexture(99), nullptr);
}

TEST_F(TextureGroups, ATextureTwoGroupsListBelongsToTheEarlierGroup)
{
    ASSERT_TRUE(LoadGroups({{"A", {3}, {}, {}, {}, {}}, {"B", {5, 3}, {}, {}, {}, {}}}));
    EXPECT_EQ(TextureGroup_FindByTexture(3)->name, "A");
    EXPECT_EQ(TextureGroup_FindByTexture(5)->name, "B");
    // A page number the pages never reached stays as it is.
    TextureGroup_RemapTextures(std::vector<int>{20, 21, 22, 23});
    EXPECT_EQ(TextureGroup_All()[1].textures, (std::vector<int32_t>{5, 23}));
}

TEST_F(TextureGroups, VersionsAboveOneAndDamagedRecordsAreRefused)
{
    for (uint32_t version : {0u, 1u})
    {
        EXPECT_TRUE(LoadGroups({{"A", {0}, {}, {}, {}, {}}}, version)) << version;
    }
    EXPECT_FALSE(LoadGroups({{"A", {0}, {}, {}, {}, {}}}, 2));
    EXPECT_TRUE(TextureGroup_All().empty());

    struct Case
    {
        const char* what;
        size_t field;  // u32 position in the group record, or 99 for the group count
        uint32_t value;
    };
    const Case cases[] = {
        {"group count past the chunk", 99, 1000}, {"name offset 0", 0, 0},
        {"name past the file", 0, 0xFFFFFF},      {"texture list past the file", 1, 0xFFFFFF},
        {"tileset list offset 0", 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wadgen::DataFile f;
        wadgen::addTextureGroupChunk(f, {{"A", {0, 1}, {}, {}, {}, {}}});
        f.addStringChunk();
        test::BuiltChunk chunk = test::BuildAndFind(f, "TGIN");
        const size_t record = chunk.u32(chunk.dataOffset + 8);
        chunk.putU32(c.field == 99 ? chunk.dataOffset + 4 : record + 4 * c.field, c.value);
        EXPECT_FALSE(TextureGroup_LoadChunk(chunk.file, chunk.dataOffset, chunk.length));
        EXPECT_TRUE(TextureGroup_All().empty());
    }
    // A list whose count runs past the file.
    wadgen::DataFile f;
    wadgen::addTextureGroupChunk(f, {{"A", {0, 1}, {}, {}, {}, {}}});
    f.addStringChunk();
    test::BuiltChunk chunk = test::BuildAndFind(f, "TGIN");
    const size_t record = chunk.u32(chunk.dataOffset + 8);
    chunk.putU32(chunk.u32(record + 4), 0x40000000);
    EXPECT_FALSE(TextureGroup_LoadChunk(chunk.file, chunk.dataOffset, chunk.length));
}

TEST_F(TextureGroups, EmbeddedImagesNameTexturePageItemsAndAreFoundByNameOrPart)
{
    wadgen::DataFile f;
    const std::vector<wadgen::Label> items = wadgen::addTexturePageItemChunk(
        f, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0}, {8, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0}});
    wadgen::addEmbeddedImageChunk(f, {{"pt_shape_disk_big", items[1]},
                                      {"pt_shape_disk", items[0]},
                                      {std::nullopt, items[0]},
                                      {"unplaced", std::nullopt}});
    f.addStringChunk();
    test::BuiltChunk tpag = test::BuildAndFind(f, "TPAG");
    auto list = ReadTexturePageList(tpag.file, tpag.dataOffset, tpag.length);
    ASSERT_TRUE(list);
    ASSERT_TRUE(TexturePage_ReadEntries(tpag.file, *list));
    test::BuiltChunk embi = test::BuildAndFind(f, "EMBI");
    ASSERT_TRUE(EmbeddedImage_LoadChunk(embi.file, embi.dataOffset, embi.length));

    const auto all = EmbeddedImage_All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].pageEntry, TexturePage_FileEntries()[1]);
    EXPECT_EQ(all[1].pageEntry, TexturePage_FileEntries()[0]);
    EXPECT_FALSE(all[2].hasName);
    EXPECT_EQ(all[3].pageEntry, nullptr);

    // With the substring flag the first image whose name holds the text; without, exact names.
    EXPECT_EQ(EmbeddedImage_Find("pt_shape_disk", true), &all[0]);
    EXPECT_EQ(EmbeddedImage_Find("pt_shape_disk", false), &all[1]);
    EXPECT_EQ(EmbeddedImage_Find("shape_disk", false), nullptr);
    EXPECT_EQ(EmbeddedImage_Find("unplaced", false), &all[3]);
    EXPECT_EQ(EmbeddedImage_Find(nullptr, true), nullptr);

    // Only version 1 is read, and an item offset must name an item of TPAG.
    for (uint32_t version : {0u, 2u})
    {
        test::BuiltChunk bad = embi;
        bad.putU32(bad.dataOffset, version);
        EXPECT_FALSE(EmbeddedImage_LoadChunk(bad.file, bad.dataOffset, bad.length)) << version;
        EXPECT_TRUE(EmbeddedImage_All().empty());
    }
    test::BuiltChunk bad = embi;
    bad.putU32(bad.dataOffset + 12, bad.u32(bad.dataOffset + 12) + 2);
    EXPECT_FALSE(EmbeddedImage_LoadChunk(bad.file, bad.dataOffset, bad.length));
    bad = embi;
    bad.putU32(bad.dataOffset + 4, 1000);
    EXPECT_FALSE(EmbeddedImage_LoadChunk(bad.file, bad.dataOffset, bad.length));
}

}  // namespace texture_group_test
