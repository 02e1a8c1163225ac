// The layer and tilemap built-ins on a running room: layers, elements, tilemap creation and
// lookups, cells by cell and by pixel,
// masks, resizing and the tile-word functions, with their defaults and error texts.
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"
#include "Files/Room/RoomTilemaps.h"
#include "LayerBuiltinsFixture.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace layer_functions_test
{

using namespace runner;
using layer_test::LayerBuiltins;

// Runs a table of calls on plain numbers, with no map involved. The expected values fix the layout
// of a tile word: the index fills the low 19 bits (mask 0x7FFFF, 524287), mirror is bit 28, flip
// bit 29 and rotate bit 30. A setter may change its own field and nothing else.
TEST_F(LayerBuiltins, TileWordFunctionsKeepEveryOtherBit)
{
    struct Case
    {
        const char* name;
        std::vector<double> args;
        double result;
    };
    // Kept as a double because the built-ins take and return reals; sums such as bit28 + 5 are
    // still exact.
    const double bit28 = 0x10000000;
    // The pairs with 0.5 and 0.51 pin the truth test: a number counts as true only above 0.5. For
    // the last two rows, 0xFFFFFFFF with its 19 index bits cleared is 0xFFF80000, which is -524288
    // as a signed 32-bit number, and -1 has all 32 bits set, so its index is 524287.
    const Case cases[] = {
        {"tile_set_index", {bit28 + 5, 3}, bit28 + 3},
        {"tile_set_index", {0, 0x80000}, 0x80000},  // bit 19 set, index bits 0
        {"tile_set_empty", {0x50000007}, 0x50000000},
        {"tile_get_index", {0x7FFFFFFF}, 524287},
        {"tile_set_mirror", {1, 0.5}, 1},
        {"tile_set_mirror", {1, 0.51}, bit28 + 1},
        {"tile_set_mirror", {bit28 + 1, 0}, 1},
        {"tile_set_flip", {0, 1}, 0x20000000},
        {"tile_set_rotate", {0, 1}, 0x40000000},
        {"tile_get_mirror", {bit28}, 1},
        {"tile_get_flip", {bit28}, 0},
        {"tile_get_flip", {0x20000000}, 1},
        {"tile_get_rotate", {0x40000000}, 1},
        {"tile_get_empty", {0x7FF80000}, 1},
        {"tile_get_empty", {1}, 0},
        // Bit 31 comes back negative from the setters; both forms name the same bits.
        {"tile_set_empty", {4294967295.0}, -524288},
        {"tile_get_index", {-1}, 524287},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(N(a));
        }
        EXPECT_EQ(Call(c.name, args), c.result);
    }
}

// Calls built-ins with too few or too many arguments and compares the raised text. The texts are
// irregular and must stay so: the tile getters report a name starting with tilemap_tile_, the tile
// setter reports its own name, and tilemap_set ends its text with a newline.
TEST_F(LayerBuiltins, WrongArgumentCountsRaiseTheMembersOwnTexts)
{
    struct Case
    {
        const char* name;
        int argc;
        const char* text;
    };
    const Case cases[] = {
        {"tilemap_get", 2, "tilemap_get() - wrong number of arguments"},
        {"tilemap_set", 3, "tilemap_set() - wrong number of arguments\n"},
        {"tile_get_index", 2, "tilemap_tile_get_index() - wrong number of arguments"},
        {"tile_get_empty", 0, "tilemap_tile_get_empty() - wrong number of arguments"},
        {"tile_get_mirror", 0, "tilemap_tile_get_mirror() - wrong number of arguments"},
        {"tile_set_flip", 1, "tile_set_flip() - wrong number of arguments"},
        {"layer_tilemap_create", 5, "layer_tilemap_create() - wrong number of arguments"},
        {"tilemap_set_width", 1, "tilemap_set_width() - wrong number of arguments"},
        {"tilemap_x", 1, "tilemap_x() - wrong number of arguments"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        // Only the number of arguments matters here, so they are all zero and the returned value
        // is ignored.
        Call(c.name, std::vector<RValue>(size_t(c.argc), N(0)), &error);
        // A substring search lets the runner put other text around the message, but whatever the
        // table holds has to appear in full, including the newline after the tilemap_set text.
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
    // The global mask getter checks nothing.
    EXPECT_EQ(Call("tilemap_get_global_mask", {N(1), N(2)}), 2147483647.0);
}

// Follows a new 3 x 2 map through its getters, then a 0 x 0 map, which can be created but has no
// cells to read or write until it is resized, and last an id and a tileset index that name
// nothing.
TEST_F(LayerBuiltins, AFreshTilemapIsEmptyAndTheEmptyOneRefusesCellAccess)
{
    // The arguments are width, height and x, as the getters below confirm. The tileset 0 with its
    // 16 x 8 tiles comes from the fixture, not from this call.
    const double id = Create(3, 2, 4, 6);
    ASSERT_GE(id, 0);
    EXPECT_EQ(Call("tilemap_get_width", {N(id)}), 3);
    EXPECT_EQ(Call("tilemap_get_height", {N(id)}), 2);
    // 2147483647 is 0x7FFFFFFF, so a new map's own mask lets through all bits but bit 31.
    EXPECT_EQ(Call("tilemap_get_mask", {N(id)}), 2147483647.0);
    EXPECT_EQ(Call("tilemap_get_frame", {N(id)}), 0);
    EXPECT_EQ(Call("tilemap_get_x", {N(id)}), 4);
    EXPECT_EQ(Call("tilemap_get_tileset", {N(id)}), 0);
    EXPECT_EQ(Call("tilemap_get_tile_width", {N(id)}), 16);
    EXPECT_EQ(Call("tilemap_get_tile_height", {N(id)}), 8);
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            EXPECT_EQ(Call("tilemap_get", {N(id), N(x), N(y)}), 0);
        }
    }
    // Outside the grid: -1, silently.
    EXPECT_EQ(Call("tilemap_get", {N(id), N(3), N(0)}), -1);
    // A negative column has to be caught as well as one past the end. The answer -1 differs from
    // the 0 that an empty cell inside the grid gives.
    EXPECT_EQ(Call("tilemap_get", {N(id), N(-1), N(0)}), -1);
    EXPECT_EQ(Call("layer_tilemap_exists", {N(layer->id), N(id)}), 1);
    EXPECT_EQ(Call("layer_tilemap_get_id", {N(layer->id)}), -1) << "made tilemaps have no name";

    // Creation succeeds with no cells. Reading a cell then raises an error, while writing one just
    // answers 0.
    const double empty = Create(0, 0);
    ASSERT_GE(empty, 0);
    std::string error;
    EXPECT_EQ(Call("tilemap_get", {N(empty), N(0), N(0)}, &error), -1);
    EXPECT_EQ(error, "tilemap_get() - tilemap element corrupted");
    EXPECT_EQ(Call("tilemap_set", {N(empty), N(1), N(0), N(0)}), 0);
    // The setter returns -1 even though it worked, so the new size must be read back. Going from 0
    // x 0 to width 5 also lifts the height from 0 to 1, as a size below 1 becomes 1; cell (4, 0)
    // then exists and holds 0.
    EXPECT_EQ(Call("tilemap_set_width", {N(empty), N(5)}), -1);
    EXPECT_EQ(Call("tilemap_get_width", {N(empty)}), 5);
    EXPECT_EQ(Call("tilemap_get_height", {N(empty)}), 1);
    EXPECT_EQ(Call("tilemap_get", {N(empty), N(4), N(0)}), 0);

    // A missing tilemap leaves the defaults; a missing tileset raises.
    EXPECT_EQ(Call("tilemap_get_width", {N(9999)}), -1);
    EXPECT_EQ(Call("tilemap_set", {N(9999), N(1), N(0), N(0)}), 0);
    // No tileset has index 7. The map takes the index all the same, and the error comes only when
    // the tile width is asked for.
    Call("tilemap_tileset", {N(id), N(7)});
    EXPECT_EQ(Call("tilemap_get_tile_width", {N(id)}, &error), -1);
    EXPECT_EQ(error, "tilemap_get_tile_width() - could not find tileset for this map");
}

// Checks the limits on creating a map and on resizing one. Both the sign of the sizes and the
// number of cells they multiply to have to be tested before any memory is taken.
TEST_F(LayerBuiltins, SizesAreRefusedWhenNegativeOrTooLarge)
{
    struct Case
    {
        double w, h;
        bool made;
    };
    // The large sizes are picked for their products. 65536 x 65536 is 2^32, which would wrap to 0
    // in 32 bits, and 2147483647 x 2 would wrap to -2, so a 32-bit product could not be used to
    // refuse them. 4096 x 4096, or 16777216 cells, is still accepted, and so is a map with one
    // side 0.
    const Case cases[] = {{-1, 5, false},         {5, -1, false},     {65536, 65536, false},
                          {2147483647, 2, false}, {4096, 4096, true}, {0, 7, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        std::string error;
        const double id =
            Call("layer_tilemap_create", {N(layer->id), N(0), N(0), N(0), N(c.w), N(c.h)}, &error);
        EXPECT_EQ(id >= 0, c.made) << error;
        if (!c.made)
        {
            EXPECT_EQ(error, "layer_tilemap_create() - tilemap size out of range");
        }
    }
    const double id = Create(2, 2);
    // On a 2 x 2 map either call would need 2 x 16777216 = 33554432 cells. The setters return -1
    // for success and refusal alike, so the width read afterwards is what shows the refusal.
    EXPECT_EQ(Call("tilemap_set_width", {N(id), N(1 << 24)}), -1);
    EXPECT_EQ(Call("tilemap_set_height", {N(id), N(1 << 24)}), -1);
    EXPECT_EQ(Call("tilemap_get_width", {N(id)}), 2) << "a refused resize changes nothing";
}

// Shows what tilemap_set looks at before it stores a word: the cell must be inside the grid, and
// the index left after masking must be below the tileset's tile count, here 10. The flag bits take
// no part in the check but are stored with the word.
TEST_F(LayerBuiltins, SetChecksTheMaskedIndexAgainstTheTileCount)
{
    const double id = Create(3, 2);
    const double mirror = 0x10000000;
    // The word is 0x10000009. Its index part is 9, the last valid tile, so it is accepted, and the
    // mirror bit comes back when the cell is read.
    EXPECT_EQ(Call("tilemap_set", {N(id), N(mirror + 9), N(1), N(1)}), 1);
    EXPECT_EQ(Call("tilemap_get", {N(id), N(1), N(1)}), mirror + 9);
    EXPECT_EQ(Call("tilemap_set", {N(id), N(10), N(0), N(0)}), 0) << "index = tile count";
    EXPECT_EQ(Call("tilemap_get", {N(id), N(0), N(0)}), 0);
    // Index 9 is valid, so the 0 can only come from column 3, one past the last column of a map 3
    // wide.
    EXPECT_EQ(Call("tilemap_set", {N(id), N(9), N(3), N(0)}), 0) << "cell outside";
    // Under a global mask of 0 every index tests as 0, and the word is stored unmasked.
    Call("tilemap_set_global_mask", {N(0)});
    // The same word 10 was refused above. With the mask at 0 the test sees 10 & 0 = 0, which is
    // below 10, yet the cell then holds the full 10.
    EXPECT_EQ(Call("tilemap_set", {N(id), N(10), N(0), N(0)}), 1);
    EXPECT_EQ(Call("tilemap_get", {N(id), N(0), N(0)}), 10);
    // Sets all 32 bits, including bit 31. The getter has to give the mask back as unsigned, since
    // a signed reading would be -1.
    Call("tilemap_set_global_mask", {N(4294967295.0)});
    EXPECT_EQ(Call("tilemap_get_global_mask", {}), 4294967295.0);
    // A word with bit 31 reads back unsigned.
    Call("tilemap_clear", {N(id), N(-2147483648.0 + 3)});
    // The word passed to tilemap_clear was -2147483645, which is 0x80000003 in 32 bits and
    // 2147483651 when unsigned. Cell (2, 1) is the last one of the 3 x 2 grid, so this also shows
    // that the clear reached the end.
    EXPECT_EQ(Call("tilemap_get", {N(id), N(2), N(1)}), 2147483648.0 + 3);
    // Without a tileset there is no index check.
    Call("tilemap_tileset", {N(id), N(5)});
    EXPECT_EQ(Call("tilemap_set", {N(id), N(500), N(0), N(0)}), 1);
}

// Turns room positions into cells. The layer's x and the map's x are both subtracted first, then
// the rest is divided by the tile size; positions off the map give -1.
TEST_F(LayerBuiltins, PixelAddressingFollowsTheMapAndLayerOrigin)
{
    layer->x = 100;
    // The left edge is 100 + 32 = 132, and four columns of 16 pixels end just before 196. The two
    // rows of 8 pixels cover y from 0 up to, but not including, 16.
    const double id = Create(4, 2, 32, 0);  // 16-pixel tiles: x 132 .. 195
    struct Case
    {
        double x, y;
        double column;
    };
    // 147.9 is 15.9 pixels in, so column 0, and 148 starts column 1. 131.9 is 0.1 pixel before the
    // map: rounding towards zero would make that column 0, so negative offsets must be refused or
    // rounded down. The last three rows show that a y off the map makes the column -1 too.
    const Case cases[] = {{132, 1, 0},     {147.9, 1, 0}, {148, 1, 1},
                          {131.9, 1, -1},  {196, 1, -1},  {195.9, 1, 3},
                          {140, -0.1, -1}, {140, 16, -1}, {140, 15.9, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(Call("tilemap_get_cell_x_at_pixel", {N(id), N(c.x), N(c.y)}), c.column);
    }
    EXPECT_EQ(Call("tilemap_get_cell_y_at_pixel", {N(id), N(140), N(8)}), 1);
    // 150 - 132 = 18 falls in column 1 of the 16-pixel tiles, and y 9 falls in row 1 of the
    // 8-pixel tiles, so the word lands in cell (1, 1), which the next call reads by its cell
    // position.
    EXPECT_EQ(Call("tilemap_set_at_pixel", {N(id), N(7), N(150), N(9)}), 1);
    EXPECT_EQ(Call("tilemap_get", {N(id), N(1), N(1)}), 7);
    EXPECT_EQ(Call("tilemap_get_at_pixel", {N(id), N(150), N(9)}), 7);
    EXPECT_EQ(Call("tilemap_get_at_pixel", {N(id), N(131), N(9)}), -1);
    EXPECT_EQ(Call("tilemap_set_at_pixel", {N(id), N(10), N(150), N(9)}), 0) << "index too large";
    // A map without a tileset raises in the pixel members.
    Call("tilemap_tileset", {N(id), N(3)});
    std::string error;
    Call("tilemap_set_at_pixel", {N(id), N(1), N(150), N(9)}, &error);
    EXPECT_EQ(error, "tilemap_set_at_pixel() - could not find tileset for this map\n");
    Call("tilemap_get_at_pixel", {N(id), N(150), N(9)}, &error);
    EXPECT_EQ(error, "tilemap_get_at_pixel() - could not find tileset for this map");
}

// Cells must keep their column and row when the map changes size, which means copying row by row.
// Cells outside the new size are dropped and new ones start at 0.
TEST_F(LayerBuiltins, ResizingKeepsTheSharedCells)
{
    const double id = Create(3, 2);
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            // Numbers the cells 1 2 3 in the first row and 4 5 6 in the second, so a cell that
            // ends up in the wrong place can be told by its value.
            Call("tilemap_set", {N(id), N(1 + x + 3 * y), N(x), N(y)});
        }
    }
    Call("tilemap_set_width", {N(id), N(2)});
    Call("tilemap_set_height", {N(id), N(3)});
    std::vector<double> cells;
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 2; ++x)
        {
            cells.push_back(Call("tilemap_get", {N(id), N(x), N(y)}));
        }
    }
    // Narrowing to 2 columns drops 3 and 6, and the third row is new. Copying the cells as one
    // flat run instead would have given 1, 2, 3, 4.
    EXPECT_EQ(cells, (std::vector<double>{1, 2, 4, 5, 0, 0}));
    // A size below 1 becomes 1.
    Call("tilemap_set_height", {N(id), N(-4)});
    EXPECT_EQ(Call("tilemap_get_height", {N(id)}), 1);
    EXPECT_EQ(Call("tilemap_get", {N(id), N(1), N(0)}), 2);
}

// The lookup and the removal treat an id differently: layer_tilemap_exists answers 0 for an
// element that is not a tilemap, while layer_tilemap_destroy removes it whatever its type.
TEST_F(LayerBuiltins, DestroyDeletesWhateverElementTheIdNames)
{
    // Puts a sprite element straight on the layer without a built-in; the returned id is the one
    // under which the room's element lookup finds it.
    const int32_t sprite =
        RoomLayers_AddElement(&room, layer, RoomLayers_TakeElement(kLayerElementSprite), true);
    EXPECT_EQ(Call("layer_tilemap_exists", {N(layer->id), N(sprite)}), 0);
    EXPECT_EQ(Call("layer_tilemap_destroy", {N(sprite)}), -1);
    EXPECT_EQ(RoomLayers_FindElement(&room, sprite), nullptr);
    const double id = Create(1, 1);
    Call("layer_tilemap_destroy", {N(id)});
    // -1 is the width getter's answer for a map that does not exist, so it proves the removal.
    EXPECT_EQ(Call("tilemap_get_width", {N(id)}), -1);
    // A string names the layer, ignoring case.
    const double other = Create(1, 1);
    runner::test::ScopedString ground("ground");
    runner::test::ScopedString nowhere("nowhere");
    EXPECT_EQ(Call("layer_tilemap_exists", {*ground.get(), N(other)}), 1);
    std::string error;
    Call("layer_tilemap_create", {*nowhere.get(), N(0), N(0), N(0), N(1), N(1)}, &error);
    EXPECT_EQ(error, "layer_tilemap_create() - could not find specified layer in current room\n");
}

// Covers how new layers get their ids and names, and which layers the list built-ins report.
TEST_F(LayerBuiltins, LayerCreateNumbersAfterTheDataLayersAndNamesUnnamedLayers)
{
    // Must be set before the first layer_create: ids continue from this number, so the two layers
    // get 31 and 32. An unnamed layer is named after its id in lower-case hexadecimal, and 31 is
    // 1f.
    g_layers.maxDataLayerId = 30;
    const double first = Call("layer_create", {N(100)});
    EXPECT_EQ(first, 31);
    runner::test::ScopedString name("Background");
    EXPECT_EQ(Call("layer_create", {N(100), *name.get()}), 32);
    const CRoomLayer* made = RoomLayers_FindLayer(&room, 31);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name.value_or(""), "_layer_1f");
    runner::test::ScopedString lower("background");
    EXPECT_EQ(Call("layer_get_id", {*lower.get()}), 32);
    std::string error;
    Call("layer_create", {}, &error);
    EXPECT_EQ(error, "layer_create() - must have at least 1 argument");
    // Managed layers are left out of the lists.
    RoomLayers_CreateManagedLayer(&room, 500);
    // The only layer at depth 500 is a managed one. With nothing to report the built-in returns an
    // array holding a single -1, not an empty array.
    EXPECT_EQ(
        runner::test::ArrayOf(runner::test::CallBuiltin("layer_get_id_at_depth", {N(500)}, &error)),
        (std::vector<double>{-1}));
    EXPECT_EQ(
        runner::test::ArrayOf(runner::test::CallBuiltin("layer_get_id_at_depth", {N(100)}, &error)),
        (std::vector<double>{31, 32}));
    // Layers 31 and 32 share depth 100 and stay in the order they were made.
    EXPECT_EQ(runner::test::ArrayOf(runner::test::CallBuiltin("layer_get_all", {}, &error)),
              (std::vector<double>{double(layer->id), 31, 32}));
}

// Sets a value on the fixture's layer, reads it back, then asks the getter about a layer that does
// not exist.
TEST_F(LayerBuiltins, GettersAndSettersWithTheirDefaults)
{
    struct Case
    {
        const char* set;
        const char* get;
        double value;
        double missing;  // the getter's default for a layer that does not exist
    };
    const Case cases[] = {
        {"layer_x", "layer_get_x", 12.5, 0},
        {"layer_y", "layer_get_y", -3, 0},
        {"layer_hspeed", "layer_get_hspeed", 2, 0},
        {"layer_vspeed", "layer_get_vspeed", 1, 0},
        {"layer_depth", "layer_get_depth", 70, -1},
        {"layer_shader", "layer_get_shader", 4, -1},
        {"layer_set_visible", "layer_get_visible", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        // The setters return -1 on success as well, so only the getter shows that the value
        // arrived.
        EXPECT_EQ(Call(c.set, {N(layer->id), N(c.value)}), -1);
        EXPECT_EQ(Call(c.get, {N(layer->id)}), c.value);
        EXPECT_EQ(Call(c.get, {N(9999)}), c.missing);
    }
    EXPECT_EQ(Call("layer_exists", {N(layer->id)}), 1);
    EXPECT_EQ(Call("layer_exists", {N(9999)}), 0);
    Call("layer_force_draw_depth", {N(1), N(20000)});
    EXPECT_EQ(Call("layer_is_draw_depth_forced", {}), 1);
    // The requested depth of 20000 is limited to 16000.
    EXPECT_EQ(Call("layer_get_forced_depth", {}), 16000);
    // Forcing belongs to no single layer, as its getters take no layer, so it is switched off
    // again before the test goes on.
    Call("layer_force_draw_depth", {N(0), N(0)});
    std::string error;
    Call("layer_depth", {N(layer->id)}, &error);
    EXPECT_EQ(error, "layer_depth() - wrong number of parameters");
}

// Follows two instances through moves between layers and through deactivation. The steps build on
// each other: a has to be on the other layer by the time the first layer is deactivated.
TEST_F(LayerBuiltins, ElementQueriesAndInstancesOnLayers)
{
    const double tilemap = Create(1, 1);
    EXPECT_EQ(Call("layer_get_element_type", {N(tilemap)}), kLayerElementTilemap);
    EXPECT_EQ(Call("layer_get_element_layer", {N(tilemap)}), layer->id);
    EXPECT_EQ(Call("layer_get_element_type", {N(9999)}), -1);
    // A tilemap element holds no instance, and the answer is then -4, not the -1 used for most
    // other misses.
    EXPECT_EQ(Call("layer_instance_get_instance", {N(tilemap)}), -4);
    CInstance* a = room.CreateInstanceOnLayer(0, 0, layer, 0);
    CInstance* b = room.CreateInstanceOnLayer(0, 0, layer, 0);
    EXPECT_EQ(Call("layer_has_instance", {N(layer->id), N(a->id)}), 1);
    EXPECT_EQ(Call("layer_has_instance", {N(layer->id), N(0)}), 1) << "by object index";
    CRoomLayer* other = RoomLayers_CreateLayer(&room, 10, "Other");
    // The answer for "not on this layer" is -1, not 0, so game code that tests it as a truth value
    // must compare with care.
    EXPECT_EQ(Call("layer_has_instance", {N(other->id), N(a->id)}), -1);
    // Moving an element keeps the instance's depth and files it on the target.
    const int32_t element = room.layers.instanceElements.Find(a->id)->value->id;
    Call("layer_element_move", {N(element), N(other->id)});
    EXPECT_EQ(a->layerId, other->id);
    EXPECT_EQ(Call("layer_has_instance", {N(other->id), N(a->id)}), 1);
    EXPECT_EQ(Call("layer_instance_get_instance", {N(element)}), a->id);
    // Deactivating a layer and activating it again restores every instance.
    Call("instance_deactivate_layer", {N(layer->id)});
    // The built-in only queues the change, so the instances must be processed before their state
    // is read. Only b goes to sleep, because a was moved away first.
    ProcessDeferredInstances();
    EXPECT_TRUE(b->IsDeactivated());
    EXPECT_FALSE(a->IsDeactivated());
    Call("instance_activate_layer", {N(layer->id)});
    ProcessDeferredInstances();
    EXPECT_FALSE(b->IsDeactivated());
    // layer_add_instance on the running room rebinds at once.
    Call("layer_add_instance", {N(layer->id), N(a->id)});
    EXPECT_EQ(a->layerId, layer->id);
    std::string error;
    Call("layer_add_instance", {N(layer->id), N(424242)}, &error);
    EXPECT_EQ(error, "layer_add_instance() - could not find specified instance");
}

// Runs 2000 random layer and element calls, keeps its own lists of the ids that should exist, and
// compares the room's linked lists and id maps with them after each step.
TEST_F(LayerBuiltins, RandomBuiltinSequencesKeepTheMapsAndTheDrawOrder)
{
    // The fixed seed repeats the same sequence on every run, so a failure can be found again by
    // the step number in the trace.
    std::mt19937 random(99);
    // From here on layers are known by id only, because any of them, the fixture's own included,
    // may be destroyed along the way.
    std::vector<int32_t> layers = {layer->id};
    std::vector<int32_t> elements;
    for (int step = 0; step < 2000; ++step)
    {
        SCOPED_TRACE(step);
        const int op = static_cast<int>(random() % 6);
        const int32_t someLayer = layers.empty() ? -1 : layers[random() % layers.size()];
        if (op == 0 || layers.empty())
        {
            // Gives one of nine depths from -100 to 100 in steps of 25, so layers often share a
            // depth and ties in the ordering get tested.
            layers.push_back(static_cast<int32_t>(
                Call("layer_create", {N(static_cast<double>(random() % 9) * 25 - 100)})));
        }
        else if (op == 1)
        {
            Call("layer_depth", {N(someLayer), N(static_cast<double>(random() % 9) * 25 - 100)});
        }
        else if (op == 2 && random() % 3 == 0)
        {
            // Two times out of three operation 2 does nothing, which lets layers and their
            // elements build up.
            Call("layer_destroy", {N(someLayer)});
            std::erase(layers, someLayer);
        }
        else if (op == 3)
        {
            elements.push_back(static_cast<int32_t>(
                Call("layer_tilemap_create", {N(someLayer), N(0), N(0), N(0), N(2), N(2)})));
        }
        else if (op == 4 && !elements.empty())
        {
            const size_t at = random() % elements.size();
            Call("layer_tilemap_destroy", {N(elements[at])});
            elements.erase(elements.begin() + static_cast<long>(at));
        }
        else if (op == 5 && !elements.empty())
        {
            Call("layer_element_move", {N(elements[random() % elements.size()]), N(someLayer)});
        }
        // Elements of a destroyed layer go with it.
        std::erase_if(elements,
                      [&](int32_t id) { return RoomLayers_FindElement(&room, id) == nullptr; });
        // Every layer is in the map and in depth order; every element on a listed layer.
        ASSERT_EQ(room.layers.count, static_cast<int32_t>(layers.size()));
        ASSERT_EQ(room.layers.layerIds.Count(), static_cast<int>(layers.size()));
        // Starts at the lowest value so that the first layer passes whatever its depth is.
        int32_t depth = INT32_MIN;
        int32_t listed = 0;
        for (const CRoomLayer* l = room.layers.first; l != nullptr; l = l->next)
        {
            // Equal depths are allowed; only a step down breaks the draw order.
            ASSERT_GE(l->depth, depth);
            depth = l->depth;
            // Compares pointers, so the id map must lead to this very layer and not to a stale one
            // with the same id.
            ASSERT_EQ(RoomLayers_FindLayer(&room, l->id), l);
            for (const CLayerElement* e = l->firstElement; e != nullptr; e = e->next)
            {
                ASSERT_EQ(e->layer, l);
                ASSERT_EQ(RoomLayers_FindElement(&room, e->id), e);
                ++listed;
            }
        }
        // The walk over the lists, the test's own list and the id map must agree on the count. An
        // element left in the map but on no layer, or on a layer but not in the map, would show
        // here.
        ASSERT_EQ(listed, static_cast<int32_t>(elements.size()));
        ASSERT_EQ(room.layers.elementIds.Count(), static_cast<int>(elements.size()));
    }
}

namespace
{

// At namespace scope because the sink lambda captures nothing and so cannot reach a member.
std::string g_logged;

// What the debug console receives while it lives.
class LogCapture
{
public:
    // Emptying the text first means that a capture holds only what is logged during its own
    // lifetime.
    LogCapture()
    {
        g_logged.clear();
        SetDebugConsoleSink([](const char* text) { g_logged += text; });
    }
    // Sets the sink to null instead of putting back an earlier one, so two captures must not be
    // alive at once.
    ~LogCapture() { SetDebugConsoleSink(nullptr); }
    // A copy's destructor would unhook the sink while the first object was still in use.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

// One call of a member on something that is missing (or broken): its result, and the line it
// logs or the runtime error it raises ("" for silence).
struct MissCase
{
    const char* name;
    std::vector<double> args;  // kSelf stands for the fixture's layer, kEmpty for a 0 x 0 map
    double result;
    // Both texts are compared in full, trailing newline included, and an empty string demands that
    // nothing was logged or raised.
    const char* logged;
    const char* raised;
};
// Markers that the loops replace with real ids. The tilemap test replaces only kEmpty and the
// layer test only kSelf, so a table may use just the one its own loop handles.
constexpr double kSelf = -1000;
constexpr double kEmpty = -2000;

}  // namespace

// Pins what each tilemap member does when its target is missing. As a rule a missing map is logged
// or passed over in silence and a 0 x 0 map raises an error; tilemap_set is the exception and only
// logs for the 0 x 0 map.
TEST_F(LayerBuiltins, MissingTilemapsAndTilesetsLeaveTheDefaultWithTheirOwnLines)
{
    const double empty = Create(0, 0);
    const double nowhere = 9999;  // names no element, no layer and no tileset
    // The first argument of draw_tile is a tileset index, though its text speaks of a tilemap. The
    // row with 0 and 10 uses a valid tileset and the first index past its ten tiles.
    const MissCase cases[] = {
        {"layer_tilemap_destroy", {nowhere}, -1, "", ""},
        {"layer_tilemap_exists",
         {nowhere, 1},
         0,
         "layer_tilemap_exists() - specified tilemap not found\n",
         ""},
        {"layer_tilemap_get_id",
         {nowhere},
         -1,
         "layer_tilemap_get_id() - specified tilemap not found\n",
         ""},
        {"tilemap_get",
         {nowhere, 0, 0},
         -1,
         "tilemap_get() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_set",
         {nowhere, 1, 0, 0},
         0,
         "tilemap_set() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_set",
         {kEmpty, 1, 0, 0},
         0,
         "tilemap_set() - tilemap is 0 by 0, not setting anything\n",
         ""},
        {"tilemap_clear", {nowhere, 1}, -1, "", ""},
        {"tilemap_clear", {kEmpty, 1}, -1, "", "tilemap_clear() - tilemap element corrupted"},
        {"tilemap_get_at_pixel",
         {nowhere, 0, 0},
         -1,
         "tilemap_get_at_pixel() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_get_at_pixel",
         {kEmpty, 0, 0},
         -1,
         "",
         "tilemap_get_at_pixel() - tilemap element corrupted"},
        {"tilemap_set_at_pixel",
         {nowhere, 1, 0, 0},
         0,
         "tilemap_set_at_pixel() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_set_at_pixel",
         {kEmpty, 1, 0, 0},
         0,
         "",
         "tilemap_set_at_pixel() - tilemap element corrupted\n"},
        {"tilemap_get_cell_x_at_pixel",
         {nowhere, 0, 0},
         -1,
         "tilemap_get_cell_x_at_pixel() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_get_cell_x_at_pixel",
         {kEmpty, 0, 0},
         -1,
         "",
         "tilemap_get_cell_x_at_pixel() - tilemap element corrupted"},
        {"tilemap_get_cell_y_at_pixel",
         {nowhere, 0, 0},
         -1,
         "tilemap_get_cell_y_at_pixel() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_get_cell_y_at_pixel",
         {kEmpty, 0, 0},
         -1,
         "",
         "tilemap_get_cell_y_at_pixel() - tilemap element corrupted"},
        {"tilemap_get_width", {nowhere}, -1, "", ""},
        {"tilemap_get_height", {nowhere}, -1, "", ""},
        {"tilemap_set_width", {nowhere, 3}, -1, "", ""},
        {"tilemap_set_height", {nowhere, 3}, -1, "", ""},
        {"tilemap_get_tileset", {nowhere}, -1, "", ""},
        {"tilemap_tileset", {nowhere, 0}, -1, "", ""},
        {"tilemap_get_x", {nowhere}, -1, "", ""},
        {"tilemap_get_y", {nowhere}, -1, "", ""},
        {"tilemap_x", {nowhere, 1}, -1, "", ""},
        {"tilemap_y", {nowhere, 1}, -1, "", ""},
        {"tilemap_get_tile_width", {nowhere}, -1, "", ""},
        {"tilemap_get_tile_height", {nowhere}, -1, "", ""},
        {"tilemap_get_frame",
         {nowhere},
         -1,
         "tilemap_get_frame() - couldn't find specified tilemap\n",
         ""},
        {"tilemap_get_mask", {nowhere}, -1, "", ""},
        {"tilemap_set_mask",
         {nowhere, 1},
         -1,
         "tilemap_set_mask() - couldn't find specified tilemap\n",
         ""},
        {"draw_tile",
         {nowhere, 1, 0, 0, 0},
         -1,
         "draw_tile() - couldn't find specified tilemap\n",
         ""},
        {"draw_tile",
         {0, 10, 0, 0, 0},
         -1,
         "draw_tile() - tile index outside tile set count\n",
         ""},
        {"draw_tilemap",
         {nowhere, 0, 0},
         -1,
         "draw_tilemap() - couldn't find specified tilemap\n",
         ""},
        {"draw_tilemap", {kEmpty, 0, 0}, -1, "", "draw_tilemap() - tilemap element corrupted"},
    };
    for (const MissCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.args[0]);
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(N(a == kEmpty ? empty : a));
        }
        // Created after the arguments and destroyed at the end of the pass, so the captured text
        // belongs to this one call.
        LogCapture log;
        std::string raised;
        EXPECT_EQ(Call(c.name, args, &raised), c.result);
        EXPECT_EQ(g_logged, c.logged);
        EXPECT_EQ(raised, c.raised);
    }
    EXPECT_EQ(Call("tilemap_get_width", {N(empty)}), 0) << "the refused calls changed nothing";
}

// Does the same for layers and their elements. Rows with two ids have one valid id where the other
// is to be blamed, so the message shows which lookup failed.
TEST_F(LayerBuiltins, MissingLayersAndElementsLeaveTheDefaultWithTheirOwnLines)
{
    const double tilemap = Create(1, 1);
    const double nowhere = 9999;
    const MissCase cases[] = {
        {"layer_destroy", {nowhere}, -1, "layer_destroy() - layer not found in current room\n", ""},
        {"layer_get_depth",
         {nowhere},
         -1,
         "layer_get_depth() - layer not found in current room\n",
         ""},
        {"layer_depth", {nowhere, 5}, -1, "layer_depth() - can't find specified layer\n", ""},
        {"layer_set_visible",
         {nowhere, 1},
         -1,
         "layer_set_visible() - could not find specified layer in current room\n",
         ""},
        {"layer_get_visible",
         {nowhere},
         0,
         "layer_get_visible() - could not find specified layer in current room\n",
         ""},
        {"layer_has_instance",
         {nowhere, 0},
         -1,
         "layer_has_instance() - could not find specified layer in current room\n",
         ""},
        {"layer_has_instance",
         {kSelf, 424242},
         -1,
         "layer_has_instance() - could not find specified instance\n",
         ""},
        {"layer_destroy_instances",
         {nowhere},
         -1,
         "layer_destroy_instances() - can't find specified layer\n",
         ""},
        {"layer_get_all_elements",
         {nowhere},
         -1,
         "layer_get_all_elements() - can't find specified layer\n",
         ""},
        {"layer_get_element_layer",
         {nowhere},
         -1,
         "layer_get_element_layer() - can't find specified element\n",
         ""},
        {"layer_get_element_type",
         {nowhere},
         -1,
         "layer_get_element_type() - can't find specified element\n",
         ""},
        {"layer_element_move",
         {nowhere, kSelf},
         -1,
         "layer_element_move() - can't find specified element\n",
         ""},
        {"layer_element_move",
         {tilemap, nowhere},
         -1,
         "layer_element_move() - can't find target layer\n",
         ""},
        {"layer_add_instance",
         {nowhere, 100001},
         -1,
         "",
         "layer_add_instance() - could not find specified layer in current room"},
        {"layer_x", {nowhere, 1}, -1, "", ""},
        {"layer_get_x", {nowhere}, 0, "", ""},
        {"layer_get_shader", {nowhere}, -1, "", ""},
        {"layer_get_script_begin", {nowhere}, -1, "", ""},
        {"layer_get_script_end", {nowhere}, -1, "", ""},
        {"layer_instance_get_instance", {nowhere}, -4, "", ""},
        {"instance_activate_layer", {nowhere}, 0, "", ""},
        {"instance_deactivate_layer", {nowhere}, 0, "", ""},
        {"sequence_instance_exists", {0}, 0, "", ""},
        {"layer_tile_create",
         {nowhere, 0, 0, 0, 0, 0, 1, 1},
         -1,
         "layer_tile_create() - could not find specified layer in current room\n",
         ""},
        {"layer_sprite_create",
         {nowhere, 0, 0, 0},
         -1,
         "",
         "layer_sprite_create() - could not find specified layer in current room\n"},
        {"layer_background_create",
         {nowhere, 0},
         -1,
         "",
         "layer_background_create() - could not find specified layer in current room"},
    };
    for (const MissCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.args[0]);
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(N(a == kSelf ? layer->id : a));
        }
        LogCapture log;
        std::string raised;
        // Calls the built-in directly because the kind of the result is checked as well, which a
        // plain number would hide. The result then belongs to the test and is freed below.
        RValue result = runner::test::CallBuiltin(c.name, std::move(args), &raised);
        // Booleans count as their number.
        const int kind = GetValueKind(&result);
        EXPECT_TRUE(kind == kKindReal || kind == kKindBool) << kind;
        // A boolean is reduced to 0 or 1 before the comparison, so one table can hold both kinds
        // of answer.
        EXPECT_EQ(kind == kKindBool ? double(result.real != 0) : result.real, c.result);
        FreeValue(&result);
        EXPECT_EQ(g_logged, c.logged);
        EXPECT_EQ(raised, c.raised);
    }
    // Compares the pointer, so the fixture's layer must be the same object as before, neither
    // removed nor made anew by the failed calls.
    EXPECT_EQ(RoomLayers_FindLayer(&room, layer->id), layer);
    EXPECT_EQ(Call("layer_get_element_layer", {N(tilemap)}), layer->id) << "nothing moved";
}

}  // namespace layer_functions_test
