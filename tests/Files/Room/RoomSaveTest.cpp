// The room record of a saved game: a room's settings, slots, views and legacy tiles read back as
// they were written (the view rectangle keeping its fraction), and records cut short or with a
// count larger than the bytes left refused.
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Files/Room/CGameRoom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace room_save_test
{

using namespace runner;

namespace
{

constexpr size_t kTileRecordSize = 14 * 4;

CRoomTile Tile(float x, int32_t id)
{
    CRoomTile tile;
    tile.x = x;
    tile.backgroundIndex = 2;
    tile.width = 16;
    tile.depth = 500.0f;
    tile.id = id;
    tile.alpha = 0.25f;
    tile.visible = false;
    return tile;
}

}  // namespace

TEST(RoomSave, ARoomRecordReadsBackAndCutOrSwollenRecordsAreRefused)
{
    CGameRoom saved;
    saved.caption = "Level 2";
    saved.width = 800;
    saved.speed = 45;
    saved.persistent = true;
    saved.backgroundColour = 0x123456;
    saved.creationCodeName = "gml_Room_level2_Create";
    saved.backgrounds[2].index = 3;
    saved.backgrounds[2].alpha = 0.5f;
    saved.viewsEnabled = true;
    saved.views[1].visible = true;
    saved.views[1].viewX = 10.75f;
    saved.views[1].viewWidth = 320.5f;
    saved.views[1].cameraId = 4;
    saved.tiles = {Tile(8.0f, 10000005), Tile(24.0f, 10000009)};

    ByteSaveBuffer out;
    ASSERT_TRUE(saved.Serialise(out));
    const std::vector<std::byte> bytes = out.Bytes();

    ByteSaveBuffer in(bytes);
    CGameRoom read;
    ASSERT_TRUE(read.Deserialise(in, false).ok());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.caption, "Level 2");
    EXPECT_EQ(read.width, 800);
    EXPECT_EQ(read.speed, 45);
    EXPECT_TRUE(read.persistent);
    EXPECT_EQ(read.backgroundColour, 0x123456u);
    EXPECT_EQ(read.creationCodeName, "gml_Room_level2_Create");
    EXPECT_EQ(read.backgrounds[2].index, 3);
    EXPECT_EQ(read.backgrounds[2].alpha, 0.5f);
    EXPECT_TRUE(read.viewsEnabled);
    EXPECT_TRUE(read.views[1].visible);
    EXPECT_EQ(read.views[1].viewX, 10.75f);
    EXPECT_EQ(read.views[1].viewWidth, 320.5f);
    EXPECT_EQ(read.views[1].cameraId, 4);
    ASSERT_EQ(read.tiles.size(), 2u);
    EXPECT_EQ(read.tileCount, 2);
    EXPECT_EQ(read.tiles[1].id, 10000009) << "a tile keeps its saved id";
    EXPECT_EQ(read.tiles[1].x, 24.0f);
    EXPECT_EQ(read.tiles[1].alpha, 0.25f);
    EXPECT_FALSE(read.tiles[1].visible);
    EXPECT_EQ(read.layers.count, 0);

    for (const size_t cut : {size_t{4}, bytes.size() / 2, bytes.size() - 4})
    {
        SCOPED_TRACE(cut);
        ByteSaveBuffer shorter(std::vector<std::byte>(bytes.begin(), bytes.begin() + cut));
        CGameRoom room;
        EXPECT_FALSE(room.Deserialise(shorter, false).ok());
    }

    // The tile count sits before the two tiles, the layer count and the two instance counts.
    std::vector<std::byte> swollen = bytes;
    const size_t tileCountAt = bytes.size() - 2 * kTileRecordSize - 3 * 4 - 4;
    const int32_t huge = 0x7FFFFFFF;
    std::memcpy(swollen.data() + tileCountAt, &huge, sizeof huge);
    ByteSaveBuffer hostile(swollen);
    CGameRoom room;
    EXPECT_FALSE(room.Deserialise(hostile, false).ok());
    EXPECT_TRUE(room.tiles.empty());
}

}  // namespace room_save_test
