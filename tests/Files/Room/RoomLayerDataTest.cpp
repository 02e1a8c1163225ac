/*
 * Writes room layers with the wadgen builder, reads them back through roundTrip and compares the
 * runner's records with what went in. Each test builds its own room, so no state passes between
 * tests, and layers are expected back in the order they were pushed. A record holds only the data
 * of its own layer type, so the other parts must come back empty. Where a layer could be read too
 * far or too short, another layer follows it, and its values come out right only if the reader
 * stopped at the correct place.
 */
#include "Files/Room/RoomChunk.h"
#include "RoomTestSupport.h"

#include <gtest/gtest.h>

namespace room_layer_data_test
{

using room_test::roundTrip;

namespace
{

// Sets only the three head fields. The rest keeps the builder's defaults, which the tests rely on
// when they expect an untouched layer to be visible with its effect enabled.
wadgen::RoomLayer layerOfType(int32_t type, const char* name, int32_t id)
{
    wadgen::RoomLayer layer;
    layer.type = type;
    layer.name = name;
    layer.id = id;
    return layer;
}

// The values are chosen to show errors: the two scales differ in size and sign, the frame has a
// fraction that an integer read would lose, and the colour has four different bytes.
wadgen::RoomLayerAsset asset(const char* name, int32_t index, int32_t x)
{
    wadgen::RoomLayerAsset a;
    a.name = name;
    a.index = index;
    a.x = x;
    a.y = 12;
    a.xscale = 2.0f;
    a.yscale = -1.0f;
    a.colour = 0x40112233;
    a.animationSpeed = 0.5f;
    a.speedType = 1;
    a.frame = 3.5f;
    a.rotation = 90.0f;
    return a;
}

// Sprite and sequence records share most field names but call the index and the frame differently,
// so the caller passes those two as member pointers. Floats are compared exactly, because they
// should come back unchanged.
template <typename R>
void expectSameAsset(const wadgen::RoomLayerAsset& w, const R& r, int32_t R::*index,
                     float R::*frame)
{
    EXPECT_EQ(r.name, w.name);
    EXPECT_EQ(r.*index, w.index);
    EXPECT_EQ(r.x, w.x);
    EXPECT_EQ(r.y, w.y);
    EXPECT_EQ(r.xscale, w.xscale);
    EXPECT_EQ(r.yscale, w.yscale);
    EXPECT_EQ(r.colour, w.colour);
    EXPECT_EQ(r.animationSpeed, w.animationSpeed);
    EXPECT_EQ(r.speedType, w.speedType);
    EXPECT_EQ(r.*frame, w.frame);
    EXPECT_EQ(r.rotation, w.rotation);
}

}  // namespace

TEST(RoomLayerData, LayerHeadAndEffectPropertiesRoundTrip)
{
    wadgen::Room room;
    wadgen::RoomLayer layer = layerOfType(wadgen::kRoomLayerEffect, "Fx", 7);
    layer.depth = -200;
    layer.x = 1.25f;
    layer.y = -2.5f;
    layer.hspeed = 0.5f;
    layer.vspeed = -0.75f;
    layer.visible = false;
    layer.effectEnabled = false;
    layer.effectType = "_filter_tintfilter";
    // The types are in the order 1, 0, 2, 0, so sorting by type would be noticed. The last
    // property has neither name nor value, and both must come back absent, not as empty strings.
    layer.effectProperties = {
        {1, "g_TintCol", "#FF0000FF"},
        {0, "g_Strength", "0.5"},
        {2, "g_Noise", "noise.png"},
        {0, std::nullopt, std::nullopt},
    };
    room.layers.push_back(layer);
    room.layers.push_back(layerOfType(wadgen::kRoomLayerInstances, "Plain", 8));
    // The name is removed from the copy inside the room, so this layer is written without one.
    room.layers.back().name.reset();

    const auto r = roundTrip(room);
    // Stops the test here on a failed read, since the lines below look into the result.
    ASSERT_TRUE(r);
    ASSERT_EQ(r->layers.size(), 2u);
    const auto& fx = r->layers[0];
    EXPECT_EQ(fx.name, "Fx");
    EXPECT_EQ(fx.id, 7);
    EXPECT_EQ(fx.type, runner::kLayerTypeEffect);
    EXPECT_EQ(fx.depth, -200);
    EXPECT_EQ(fx.x, 1.25f);
    EXPECT_EQ(fx.y, -2.5f);
    EXPECT_EQ(fx.hspeed, 0.5f);
    EXPECT_EQ(fx.vspeed, -0.75f);
    EXPECT_FALSE(fx.visible);
    EXPECT_FALSE(fx.effectEnabled);
    EXPECT_EQ(fx.effectType, "_filter_tintfilter");
    ASSERT_EQ(fx.effectProperties.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(fx.effectProperties[i].type, layer.effectProperties[i].type);
        EXPECT_EQ(fx.effectProperties[i].name, layer.effectProperties[i].name);
        EXPECT_EQ(fx.effectProperties[i].value, layer.effectProperties[i].value);
    }
    const auto& plain = r->layers[1];
    EXPECT_FALSE(plain.name) << "name offset 0 is no name";
    EXPECT_EQ(plain.id, 8);
    // The second layer set no effect, so nothing of the first layer's effect may carry over into
    // it.
    EXPECT_FALSE(plain.effectType);
    EXPECT_TRUE(plain.visible);
    EXPECT_TRUE(plain.effectEnabled);
}

TEST(RoomLayerData, BackgroundLayerRoundTrip)
{
    wadgen::Room room;
    wadgen::RoomLayer layer = layerOfType(wadgen::kRoomLayerBackground, "Background", 1);
    layer.effectProperties = {{0, "p", "1"}};  // type data follows the properties
    auto& b = layer.background;
    b.visible = true;
    b.foreground = true;
    b.spriteIndex = 12;
    // Horizontal and vertical tiling get opposite values, so a reader that swaps the two is
    // caught.
    b.htiled = true;
    b.vtiled = false;
    b.stretch = true;
    b.colour = 0x80ABCDEF;
    b.imageIndex = 2.0f;
    b.imageSpeed = 0.25f;
    b.speedType = 1;
    room.layers.push_back(layer);
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->layers.size(), 1u);
    // The background part is optional and present for this layer type. The checks at the end
    // confirm that the tilemap and the instance ids stay empty.
    ASSERT_TRUE(r->layers[0].background);
    const auto& rb = *r->layers[0].background;
    EXPECT_TRUE(rb.visible);
    EXPECT_TRUE(rb.foreground);
    EXPECT_EQ(rb.spriteIndex, 12);
    EXPECT_TRUE(rb.htiled);
    EXPECT_FALSE(rb.vtiled);
    EXPECT_TRUE(rb.stretch);
    EXPECT_EQ(rb.colour, 0x80ABCDEFu);
    EXPECT_EQ(rb.imageIndex, 2.0f);
    EXPECT_EQ(rb.imageSpeed, 0.25f);
    EXPECT_EQ(rb.speedType, 1);
    EXPECT_FALSE(r->layers[0].tilemap);
    EXPECT_TRUE(r->layers[0].instanceIds.empty());
}

TEST(RoomLayerData, InstancesLayerListsIds)
{
    wadgen::Room room;
    auto layer = layerOfType(wadgen::kRoomLayerInstances, "Instances", 2);
    // The ids are deliberately out of numeric order, because the reader has to keep the order of
    // the file.
    layer.instanceIds = {100003, 100001, 100002};
    room.layers.push_back(layer);
    // A list with no ids must read back as empty and not pick up the ids of the layer before it.
    room.layers.push_back(layerOfType(wadgen::kRoomLayerInstances, "Empty", 3));
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->layers.size(), 2u);
    EXPECT_EQ(r->layers[0].instanceIds, layer.instanceIds);
    EXPECT_TRUE(r->layers[1].instanceIds.empty());
}

TEST(RoomLayerData, AssetsLayerHoldsTilesSpritesAndSequences)
{
    wadgen::Room room;
    auto layer = layerOfType(wadgen::kRoomLayerAssets, "Assets", 4);
    wadgen::RoomTile tile;
    tile.x = -3;
    tile.backgroundIndex = 2;
    tile.colour = 0x20FFFFFF;
    layer.tiles = {tile, tile};
    layer.tiles[1].x = 64;
    layer.sprites = {asset("spr_a", 3, -3), asset("spr_b", 4, 10)};
    // One sprite has no name, so an absent name is tested next to a present one in the same list.
    layer.sprites[1].name.reset();
    layer.sequences = {asset("seq_intro", 1, 100)};
    room.layers.push_back(layer);
    // Empty asset lists are written as offset 0.
    room.layers.push_back(layerOfType(wadgen::kRoomLayerAssets, "NoAssets", 5));

    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->layers.size(), 2u);
    const auto& assets = r->layers[0];
    ASSERT_EQ(assets.tiles.size(), 2u);
    room_test::expectSameTile(layer.tiles[0], assets.tiles[0]);
    room_test::expectSameTile(layer.tiles[1], assets.tiles[1]);
    ASSERT_EQ(assets.sprites.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // For sprites the index is spriteIndex and the frame is frameIndex. The sequence below
        // uses sequenceIndex and headPosition for the same two values.
        expectSameAsset(layer.sprites[i], assets.sprites[i],
                        &runner::LayerSpriteRecord::spriteIndex,
                        &runner::LayerSpriteRecord::frameIndex);
    }
    ASSERT_EQ(assets.sequences.size(), 1u);
    expectSameAsset(layer.sequences[0], assets.sequences[0],
                    &runner::LayerSequenceRecord::sequenceIndex,
                    &runner::LayerSequenceRecord::headPosition);
    const auto& none = r->layers[1];
    EXPECT_TRUE(none.tiles.empty());
    EXPECT_TRUE(none.sprites.empty());
    EXPECT_TRUE(none.sequences.empty());
}

TEST(RoomLayerData, TilesLayerCarriesCellsUnlessTilesetIsNone)
{
    wadgen::Room room;
    auto layer = layerOfType(wadgen::kRoomLayerTiles, "Tiles", 6);
    layer.tilemap.tilesetIndex = 3;
    layer.tilemap.width = 3;
    layer.tilemap.height = 2;
    // A map of 3 x 2 needs six cells. Some carry high bits, as in 0x10000002, and all 32 bits must
    // survive the trip.
    layer.tilemap.cells = {0, 1, 0x10000002, 0x20000003, 0x40000004, 0x7FFFF};
    room.layers.push_back(layer);
    auto none = layerOfType(wadgen::kRoomLayerTiles, "NoTiles", 7);
    // With tileset -1 the cell list comes back empty, but the tilemap part itself is still there
    // and keeps the -1.
    none.tilemap.tilesetIndex = -1;
    room.layers.push_back(none);
    auto zero = layerOfType(wadgen::kRoomLayerTiles, "ZeroSize", 8);
    // Here the tileset is valid and the size is 0 x 0, so the cell list is empty because of the
    // size, not because of the tileset.
    zero.tilemap.tilesetIndex = 0;
    room.layers.push_back(zero);
    // Another layer after them shows each tiles layer was read to its end.
    room.layers.push_back(layerOfType(wadgen::kRoomLayerEffect, "After", 9));

    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->layers.size(), 4u);
    ASSERT_TRUE(r->layers[0].tilemap);
    const auto& map = *r->layers[0].tilemap;
    EXPECT_EQ(map.tilesetIndex, 3);
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    EXPECT_EQ(map.cells, layer.tilemap.cells);
    ASSERT_TRUE(r->layers[1].tilemap);
    EXPECT_EQ(r->layers[1].tilemap->tilesetIndex, -1);
    EXPECT_TRUE(r->layers[1].tilemap->cells.empty());
    ASSERT_TRUE(r->layers[2].tilemap);
    EXPECT_EQ(r->layers[2].tilemap->width, 0);
    EXPECT_TRUE(r->layers[2].tilemap->cells.empty());
    EXPECT_EQ(r->layers[3].name, "After");
}

TEST(RoomLayerData, UnknownLayerTypeCarriesNoData)
{
    wadgen::Room room;
    room.layers.push_back(layerOfType(5, "Particles", 10));
    room.layers.push_back(layerOfType(wadgen::kRoomLayerInstances, "Next", 11));
    // These ids come out right only if the reader took no bytes for the layer of type 5 in front
    // of them.
    room.layers.back().instanceIds = {100001};
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->layers.size(), 2u);
    EXPECT_EQ(r->layers[0].type, 5);
    EXPECT_TRUE(r->layers[0].instanceIds.empty());
    EXPECT_FALSE(r->layers[0].background);
    EXPECT_FALSE(r->layers[0].tilemap);
    EXPECT_EQ(r->layers[1].instanceIds, (std::vector<int32_t>{100001}));
}

}  // namespace room_layer_data_test
