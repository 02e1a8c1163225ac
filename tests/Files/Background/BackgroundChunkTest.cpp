// The BGND chunk through the real reader: records, tileset fields by version and format, the
// table's lookups, and damaged files.
#include "Files/Background/Background.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkBgnd.h"
#include "wadgen/ChunkTxtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace background_chunk_test
{

using namespace runner;

namespace
{

// Two items: a 40 x 20 frame cropped to 32 x 16, and an uncropped 8 x 8 one.
const std::vector<wadgen::TexturePageItemData> kItems = {
    {0, 0, 32, 16, 4, 2, 32, 16, 40, 20, 0},
    {32, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},
};

wadgen::BackgroundData Tileset(const char* name)
{
    wadgen::BackgroundData b;
    b.name = name;
    b.tileWidth = 4;
    b.tileHeight = 8;
    b.outputBorderX = 1;
    b.outputBorderY = 2;
    b.columns = 3;
    b.framesPerTile = 2;
    b.tileCount = 3;
    b.frameTime = 100000;
    b.animation = {0, 0, 1, 2, 2, 1};
    return b;
}

test::BuiltChunk Build(const std::vector<std::optional<wadgen::BackgroundData>>& list)
{
    wadgen::DataFile f;
    const std::vector<wadgen::Label> labels = wadgen::newTexturePageLabels(f, kItems.size());
    std::vector<std::optional<wadgen::BackgroundData>> written = list;
    for (auto& b : written)
    {
        if (b && b->name == "bg_sky")
        {
            b->pageItem = labels[0];
        }
        else if (b && b->name == "ts_ground")
        {
            b->pageItem = labels[1];
        }
    }
    wadgen::addBackgroundChunk(f, written);
    wadgen::addTexturePageItemChunk(f, kItems, labels);
    return test::BuildAndFind(f, "BGND");
}

class BackgroundTable : public testing::Test
{
protected:
    void TearDown() override { Background_FreeAll(); }
};

}  // namespace

TEST_F(BackgroundTable, RecordsKeepTheirFieldsAndTilesetsNeedVersionTwoAndTheNewFormat)
{
    wadgen::BackgroundData sky;
    sky.name = "bg_sky";
    sky.transparent = true;
    sky.preload = true;
    sky.tilesetVersion = 1;
    wadgen::BackgroundData plain = Tileset("ts_plain");  // no page item
    const test::BuiltChunk chunk = Build({sky, std::nullopt, Tileset("ts_ground"), plain});

    struct Case
    {
        bool newFormat;
        int32_t tileWidth;  // of ts_ground
        int32_t tileCount;
    };
    for (const Case& c : {Case{true, 4, 3}, Case{false, 0, 0}})
    {
        SCOPED_TRACE(c.newFormat);
        ASSERT_TRUE(Background_Load(chunk.bytes(), chunk.dataOffset, chunk.length, c.newFormat));
        ASSERT_EQ(Background_Count(), 4);
        const CBackground* a = Background_Get(0);
        ASSERT_NE(a, nullptr);
        // The size is the item's uncropped frame.
        EXPECT_EQ(a->GetWidth(), 40);
        EXPECT_EQ(a->GetHeight(), 20);
        EXPECT_TRUE(a->transparent);
        EXPECT_FALSE(a->smooth);
        EXPECT_TRUE(a->preload);
        EXPECT_EQ(a->texture, -1);
        EXPECT_EQ(a->tileWidth, 0);  // a version-1 entry has no tileset fields
        EXPECT_EQ(a->tileCount, 0);
        EXPECT_FALSE(Background_Exists(1));
        EXPECT_EQ(Background_Get(1), nullptr);
        const CBackground* t = Background_Get(2);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetWidth(), 8);
        EXPECT_EQ(t->tileWidth, c.tileWidth);
        EXPECT_EQ(t->tileCount, c.tileCount);
        if (c.newFormat)
        {
            EXPECT_EQ(t->tileHeight, 8);
            EXPECT_EQ(t->outputBorderX, 1);
            EXPECT_EQ(t->outputBorderY, 2);
            EXPECT_EQ(t->columns, 3);
            EXPECT_EQ(t->framesPerTile, 2);
            EXPECT_EQ(t->frameTime, 100000);
            EXPECT_EQ(t->animation, (std::vector<int32_t>{0, 0, 1, 2, 2, 1}));
        }
        // Without a page item there is no size and no texture.
        const CBackground* p = Background_Get(3);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetWidth(), 0);
        EXPECT_EQ(p->GetTexture(), -1);
    }
}

TEST_F(BackgroundTable, LookupsByIndexAndExactName)
{
    const test::BuiltChunk chunk = Build({Tileset("ts_ground"), std::nullopt, Tileset("Hills")});
    ASSERT_TRUE(Background_Load(chunk.bytes(), chunk.dataOffset, chunk.length, true));
    struct Case
    {
        const char* name;
        int32_t index;
    };
    for (const Case& c : {Case{"ts_ground", 0}, Case{"Hills", 2}, Case{"hills", -1},
                          Case{"TS_GROUND", -1}, Case{"", -1}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Background_Find(c.name), c.index);
    }
    EXPECT_EQ(Background_Find(nullptr), -1);
    for (int32_t index : {-1, 1, 3, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_STREQ(Background_GetName(index), "<undefined>");
        EXPECT_FALSE(Background_Exists(index));
    }
    EXPECT_STREQ(Background_GetName(2), "Hills");

    // A second load replaces the first one's records and names.
    const test::BuiltChunk second = Build({Tileset("ts_other")});
    ASSERT_TRUE(Background_Load(second.bytes(), second.dataOffset, second.length, true));
    EXPECT_EQ(Background_Count(), 1);
    EXPECT_EQ(Background_Find("ts_ground"), -1);
    EXPECT_EQ(Background_Find("ts_other"), 0);
    EXPECT_STREQ(Background_GetName(2), "<undefined>");
}

TEST_F(BackgroundTable, AnimatedTilesWrapTheirFramesAndStayInsideTheTable)
{
    const test::BuiltChunk chunk = Build({Tileset("ts_ground")});
    ASSERT_TRUE(Background_Load(chunk.bytes(), chunk.dataOffset, chunk.length, true));
    const CBackground* t = Background_Get(0);
    ASSERT_NE(t, nullptr);
    struct Case
    {
        int32_t index, frame, shown;
    };
    // Table {0, 0 | 1, 2 | 2, 1}: two frames per tile.
    const Case cases[] = {
        {1, 0, 1},  {1, 1, 2},  {1, 2, 1}, {2, 0, 2},
        {2, 1, 1},  {1, -1, 2},  // the frame before the first is the tile's own last, not tile 0's
        {3, 0, 0},               // past the tile count: drawn empty, nothing read past the table
        {-1, 0, 0}, {0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << ' ' << c.frame);
        EXPECT_EQ(t->AnimatedTile(c.index, c.frame), c.shown);
    }
}

TEST_F(BackgroundTable, DamagedChunksAreRefusedWithTheChunkNameAndPlace)
{
    struct Case
    {
        const char* what;
        size_t at;  // offset in the chunk data of the u32 to overwrite (entry 0 at 8)
        uint32_t value;
        const char* text;
    };
    // Chunk data: count, the offset of entry 0; entry 0 at data + 8: name, three flags, item,
    // version, then the tileset fields (frames per tile at +0x2C, tile count at +0x30).
    const Case cases[] = {
        {"count past the chunk", 0, 0x10000000, "bad background count"},
        {"entry offset past the file", 4, 0x7FFFFFF0, "entry 0 lies outside the file"},
        {"name offset past the file", 8, 0x7FFFFFF0, "entry 0 has a bad name offset"},
        {"item offset past the file", 8 + 0x10, 0x7FFFFFF0, "bad texture page entry"},
        {"negative tile count", 8 + 0x30, 0xFFFFFFFF, "negative tile or frame count"},
        {"animation table past the file", 8 + 0x30, 0x01000000, "animation table past"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::BuiltChunk chunk = Build({Tileset("ts_ground")});
        chunk.putU32(chunk.dataOffset + c.at, c.value);
        const auto read = ReadBackgroundChunk(chunk.bytes(), chunk.dataOffset, chunk.length, true);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().message.find("BGND: "), std::string::npos) << read.error().message;
        EXPECT_NE(read.error().message.find(c.text), std::string::npos) << read.error().message;
        EXPECT_NE(read.error().offset, static_cast<size_t>(-1));
        EXPECT_FALSE(Background_Load(chunk.bytes(), chunk.dataOffset, chunk.length, true));
    }
    // The chunk itself must lie inside the file.
    const test::BuiltChunk chunk = Build({Tileset("ts_ground")});
    EXPECT_FALSE(ReadBackgroundChunk(chunk.bytes(), chunk.dataOffset, chunk.length + 1000, true));
}

}  // namespace background_chunk_test
