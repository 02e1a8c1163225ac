// The element and tilemap built-ins through the runner's own start-up and frame loop: a wadgen
// game whose Create event changes the room's background, sprite, legacy tile and tilemap
// elements with the built-ins, run with `runner -game FILE`; the back buffer is read in the
// Draw GUI event of the first frame.
#include "../Code/ValueTestSupport.h"
#include "../Sprite/SpriteGame.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layer_elements_game_test
{

using namespace runner;

namespace
{

constexpr int32_t kEventDrawType = 8;
constexpr int32_t kDrawGUI = 64;

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF808080;

std::vector<uint32_t> g_pixels;
std::vector<std::string> g_errors;
int g_width = 0;
int g_height = 0;
double g_madeTileId = -1;

NameIdSlot g_slots[2] = {{"kfl_maker_Create", 100000}, {"kfl_maker_DrawGUI", 100001}};

// A built-in called as game code calls it: numbers, or texts given as const char*.
struct Arg
{
    Arg(double n) : number(n) {}
    Arg(int n) : number(n) {}
    Arg(const char* t) : text(t) {}
    double number = 0;
    const char* text = nullptr;
};

double Call(const char* name, std::vector<Arg> given)
{
    std::vector<RValue> args;
    for (const Arg& a : given)
    {
        RValue v{};
        if (a.text != nullptr)
        {
            MakeStringValue(&v, a.text);
        }
        else
        {
            v.kind = kKindReal;
            v.real = a.number;
        }
        args.push_back(v);
    }
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error);
    if (!error.empty())
    {
        g_errors.push_back(std::string(name) + ": " + error);
    }
    const double out = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    for (RValue& v : args)
    {
        FreeValue(&v);
    }
    return out;
}

// What the Draw GUI event draws before the frame is read (nothing when null).
void (*g_drawGui)() = nullptr;

void ReadBackAndEnd(VKObjectBase*, VKObjectBase*)
{
    if (g_drawGui != nullptr)
    {
        g_drawGui();
    }
    VertexBatch_Flush();
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, g_width, g_height);
    g_pendingRoom = -100;
}

// A game of one room (grey, w x h) with a controller instance on a front layer whose Create
// event runs create and whose Draw GUI event runs drawGui and reads the frame.
spritegame::Game ControllerGame(int w, int h, void (*create)(VKObjectBase*, VKObjectBase*),
                                void (*drawGui)() = nullptr)
{
    g_drawGui = drawGui;
    g_pixels.clear();
    g_errors.clear();
    g_width = w;
    g_height = h;
    spritegame::Game game;
    wadgen::ObjectType maker;
    maker.name = "obj_maker";
    maker.events = {{kEventCreate, 0, 0}, {kEventDrawType, kDrawGUI, 1}};
    game.objects = {maker};
    game.room.width = w;
    game.room.height = h;
    game.room.backgroundColour = 0x808080;
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100001};
    game.room.layers = {instances};
    game.rows = {{"kfl_maker_Create", AsGameFunction(create), &g_slots[0]},
                 {"kfl_maker_DrawGUI", AsGameFunction(ReadBackAndEnd), &g_slots[1]}};
    return game;
}

void ExpectPixels(const std::vector<std::vector<uint32_t>>& expected)
{
    ASSERT_EQ(g_pixels.size(), size_t(g_width * g_height));
    for (int y = 0; y < g_height; ++y)
    {
        for (int x = 0; x < g_width; ++x)
        {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(g_pixels[size_t(y * g_width + x)], expected[size_t(y)][size_t(x)]);
        }
    }
}

}  // namespace

TEST(LayerElementsGame, BackgroundSpriteAndTileElementsShowWhatTheBuiltinsSet)
{
    // A 4 x 2 page: a red 2 x 2 square left, a white one right.
    spritegame::Game game = ControllerGame(
        16, 8, +[](VKObjectBase*, VKObjectBase*) {
            // The room's background (read with the room, named after its layer) turns white, is
            // tinted blue, repeats across and is drawn twice as tall.
            const double bg = Call("layer_background_get_id", {"back"});
            Call("layer_background_change", {bg, 1});
            Call("layer_background_blend", {bg, 0xFF0000});
            Call("layer_background_htiled", {bg, 1});
            Call("layer_background_yscale", {bg, 2});
            // A white sprite element, moved, widened and tinted green.
            const double sprite = Call("layer_sprite_create", {"Assets", 0, 0, 1});
            Call("layer_sprite_x", {sprite, 10});
            Call("layer_sprite_y", {sprite, 5});
            Call("layer_sprite_xscale", {sprite, 2});
            Call("layer_sprite_blend", {sprite, 0x00FF00});
            // Two white legacy tiles: one tinted red, one given the colour word 0xFFFFFFFF, which
            // keeps it white.
            const double red = Call("layer_tile_create", {"Assets", 0, 0, 1, 0, 0, 2, 2});
            Call("layer_tile_y", {red, 6});
            Call("layer_tile_blend", {red, 0x0000FF});
            const double white = Call("layer_tile_create", {"Assets", 3, 6, 1, 0, 0, 2, 2});
            Call("layer_tile_blend", {white, 0x0000FF});
            Call("layer_tile_blend", {white, 4294967295.0});
            // A third tile is hidden.
            const double hidden = Call("layer_tile_create", {"Assets", 6, 6, 0, 0, 0, 2, 2});
            Call("layer_tile_visible", {hidden, 0});
        });
    game.pageWidth = 4;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            game.page.insert(game.page.end(),
                             x < 2 ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                   : std::initializer_list<uint8_t>{255, 255, 255, 255});
        }
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData red;
    red.name = "spr_red";
    red.width = red.height = 2;
    wadgen::SpriteData white = red;
    white.name = "spr_white";
    game.sprites = {red, white};
    game.frames = {{0}, {1}};
    wadgen::RoomLayer back;
    back.name = "Back";
    back.id = 2;
    back.depth = 100;
    back.type = wadgen::kRoomLayerBackground;
    back.background.spriteIndex = 0;
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 3;
    assets.type = wadgen::kRoomLayerAssets;
    game.room.layers.push_back(back);
    game.room.layers.push_back(assets);

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, std::vector<std::string>{});
    constexpr uint32_t B = kBlue, G = kGreen, R = kRed, W = kWhite, _ = kGrey;
    ExpectPixels({
        {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
        {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
        {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
        {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
        {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
        {_, _, _, _, _, _, _, _, _, _, G, G, G, G, _, _},
        {R, R, _, W, W, _, _, _, _, _, G, G, G, G, _, _},
        {R, R, _, W, W, _, _, _, _, _, _, _, _, _, _, _},
    });
}

TEST(LayerElementsGame, TilemapCellsShowWhatSetClearAndResizeLeft)
{
    spritegame::Game game = ControllerGame(
        12, 4, +[](VKObjectBase*, VKObjectBase*) {
            const double map = Call("layer_tilemap_get_id", {"Tiles"});
            Call("tilemap_clear", {map, 1});
            Call("tilemap_set", {map, 2, 1, 0});
            Call("tilemap_set", {map, 7, 2, 0});  // past the tileset's tiles: refused
            Call("tilemap_set_width", {map, 6});
            Call("tilemap_set", {map, 2 | (1 << 28), 5, 0});
            Call("tilemap_set_height", {map, 2});
            Call("tilemap_set", {map, 1, 0, 1});
            Call("tilemap_set_at_pixel", {map, 2, 9, 3});  // cell (4, 1)
            // Elements made at run time take the next element id, the one after the tilemap
            // read last with the room, not an id after the header's last tile id.
            g_madeTileId = Call("layer_tile_create", {"Tiles", 0, 0, 0, 0, 0, 0, 0}) - map;
        });
    // A 6 x 2 tileset image of three 2 x 2 tiles: black (tile 0, never drawn), red, blue.
    game.pageWidth = 6;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            const uint8_t texel[3][4] = {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}};
            game.page.insert(game.page.end(), texel[x / 2], texel[x / 2] + 4);
        }
    }
    game.items = {{0, 0, 6, 2, 0, 0, 6, 2, 6, 2, 0}};
    wadgen::BackgroundData tileset;
    tileset.name = "ts_colours";
    tileset.tileWidth = tileset.tileHeight = 2;
    tileset.columns = 3;
    tileset.tileCount = 3;
    game.backgrounds = {tileset};
    game.backgroundItems = {0};
    wadgen::RoomLayer tiles;
    tiles.name = "Tiles";
    tiles.id = 2;
    tiles.type = wadgen::kRoomLayerTiles;
    tiles.tilemap.tilesetIndex = 0;
    tiles.tilemap.width = 4;
    tiles.tilemap.height = 1;
    tiles.tilemap.cells = {0, 0, 0, 0};
    game.room.layers.push_back(tiles);

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, std::vector<std::string>{});
    EXPECT_EQ(g_madeTileId, 1);
    constexpr uint32_t R = kRed, B = kBlue, _ = kGrey;
    ExpectPixels({
        {R, R, B, B, R, R, R, R, _, _, B, B},
        {R, R, B, B, R, R, R, R, _, _, B, B},
        {R, R, _, _, _, _, _, _, B, B, _, _},
        {R, R, _, _, _, _, _, _, B, B, _, _},
    });
}

TEST(LayerElementsGame, DrawTileAndDrawTilemapShowTheirWordsWhereTheyAreAsked)
{
    // The words are made with the tile-word built-ins. The tilemap sits at x 50 on its layer,
    // outside the room, and draw_tilemap puts it at (8, 0) all the same.
    static double s_map = -1;
    spritegame::Game game = ControllerGame(
        12, 2,
        +[](VKObjectBase*, VKObjectBase*) {
            s_map = Call("layer_tilemap_create", {"Tiles", 50, 0, 0, 2, 1});
            Call("tilemap_set", {s_map, 1, 0, 0});
            Call("tilemap_set", {s_map, Call("tile_set_rotate", {1, 1}), 1, 0});
        },
        +[] {
            const double mirrored = Call("tile_set_mirror", {1, 1});
            Call("draw_tile", {0, Call("tile_set_rotate", {mirrored, 1}), 0, 0, 0});
            Call("draw_tile", {0, mirrored, 0, 2, 0});
            Call("draw_tile", {0, Call("tile_set_flip", {1, 1}), 0, 4, 0});
            Call("draw_tile", {0, 0, 0, 6, 0});  // the empty tile draws nothing
            Call("draw_tilemap", {s_map, 8, 0});
        });
    // A 4 x 2 tileset image of two 2 x 2 tiles: tile 0 black (never drawn), tile 1 red, green
    // over blue, white.
    game.pageWidth = 4;
    game.pageHeight = 2;
    const uint8_t texels[2][4][4] = {
        {{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}};
    for (const auto& row : texels)
    {
        for (const auto& texel : row)
        {
            game.page.insert(game.page.end(), texel, texel + 4);
        }
    }
    game.items = {{0, 0, 4, 2, 0, 0, 4, 2, 4, 2, 0}};
    wadgen::BackgroundData tileset;
    tileset.name = "ts_colours";
    tileset.tileWidth = tileset.tileHeight = 2;
    tileset.columns = 2;
    tileset.tileCount = 2;
    game.backgrounds = {tileset};
    game.backgroundItems = {0};
    wadgen::RoomLayer tiles;
    tiles.name = "Tiles";
    tiles.id = 2;
    tiles.type = wadgen::kRoomLayerAssets;
    game.room.layers.push_back(tiles);

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, std::vector<std::string>{});
    constexpr uint32_t R = kRed, G = kGreen, B = kBlue, W = kWhite, _ = kGrey;
    // Mirrored and turned, mirrored, flipped, empty; then the map's plain and turned cells.
    ExpectPixels({
        {W, G, G, R, B, W, _, _, R, G, B, R},
        {B, R, W, B, R, G, _, _, B, W, W, G},
    });
}

}  // namespace layer_elements_game_test
