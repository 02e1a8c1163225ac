// Backgrounds and tilesets through the runner's own start-up and frame loop: a wadgen game with a
// texture page and a tileset drawn from one of its items, run with `runner -game FILE`; a Step
// handler asks the tileset built-ins and draws the tileset, and the frame is read back.
#include "../Sprite/SpriteGame.h"
#include "Files/Background/Background.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace background_game_test
{

using namespace runner;

namespace
{

constexpr int kPageWidth = 128;
constexpr int kPageHeight = 64;

// Texel (x, y) of the page: red 2x, green 4y, blue 0x80.
uint32_t Texel(int x, int y)
{
    return 0xFF800000u | uint32_t(4 * y) << 8 | uint32_t(2 * x);
}

struct Seen
{
    std::vector<double> uvs;
    std::vector<double> textureUvs;  // texture_get_uvs of tileset_get_texture's value
    uint32_t textureKind = 0;
    std::string name;
    std::string missingName;
    std::string missingError;
    bool drewPart = false;
    bool drewTiled = false;
    std::vector<uint32_t> part;   // 6 x 5 pixels from (9, 4)
    std::vector<uint32_t> tiled;  // one row of 40 pixels at y 21
    int steps = 0;
};
Seen g_seen;

using runner::test::Real;

NameIdSlot g_slots[1] = {{"kfl_painter_Step", 100000}};

void PainterStep(VKObjectBase*, VKObjectBase*)
{
    ++g_seen.steps;
    std::string error;
    g_seen.uvs =
        runner::test::ArrayOf(runner::test::CallBuiltin("tileset_get_uvs", {Real(0)}, &error));
    RValue texture = runner::test::CallBuiltin("tileset_get_texture", {Real(0)}, &error);
    g_seen.textureKind = GetValueKind(&texture);
    g_seen.textureUvs =
        runner::test::ArrayOf(runner::test::CallBuiltin("texture_get_uvs", {texture}, &error));
    RValue name = runner::test::CallBuiltin("tileset_get_name", {Real(0)}, &error);
    g_seen.name = GetValueKind(&name) == kKindString ? GetValueString(&name) : "?";
    RValue missing = runner::test::CallBuiltin("tileset_get_name", {Real(7)}, &error);
    g_seen.missingName = GetValueKind(&missing) == kKindString ? GetValueString(&missing) : "?";
    runner::test::CallBuiltin("tileset_get_uvs", {Real(7)}, &g_seen.missingError);
    FreeValue(&name);
    FreeValue(&missing);

    const CBackground* tileset = Background_Get(0);
    if (tileset != nullptr)
    {
        // Rows 20 .. 27 tiled across the window from x 3; then a 4 x 3 part at (10, 5).
        g_seen.drewTiled = tileset->DrawTiled(3, 20, 1, 1, true, false, 0, 0, 64, 32, 0xFFFFFF, 1);
        g_seen.drewPart = tileset->DrawPart(2, 1, 4, 3, 10, 5, 1, 1, 0xFFFFFF, 1);
    }
    VertexBatch_Flush();
    g_seen.part = GR_D3D_ReadBackBufferRegion(9, 4, 6, 5);
    g_seen.tiled = GR_D3D_ReadBackBufferRegion(0, 21, 40, 1);
    g_pendingRoom = -100;
}

}  // namespace

TEST(BackgroundGame, ATilesetOfTheDataFileDrawsFromItsPageItemAndAnswersItsQueries)
{
    g_seen = Seen{};
    spritegame::Game game;
    game.pageWidth = kPageWidth;
    game.pageHeight = kPageHeight;
    for (int y = 0; y < kPageHeight; ++y)
    {
        for (int x = 0; x < kPageWidth; ++x)
        {
            const uint32_t t = Texel(x, y);
            game.page.insert(game.page.end(), {uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 16), 255});
        }
    }
    // The tileset's image is the 16 x 8 texels from (8, 4), uncropped.
    game.items = {{8, 4, 16, 8, 0, 0, 16, 8, 16, 8, 0}};
    wadgen::BackgroundData tileset;
    tileset.name = "ts_ground";
    tileset.tileWidth = tileset.tileHeight = 4;
    tileset.columns = 4;
    tileset.tileCount = 8;
    game.backgrounds = {tileset};
    game.backgroundItems = {0};
    game.rows = {{"kfl_painter_Step", AsGameFunction(&PainterStep), &g_slots[0]}};
    wadgen::ObjectType painter;
    painter.name = "obj_painter";
    painter.events = {{kEventStep, 0, 0}};
    game.objects = {painter};
    game.room.name = "room0";
    game.room.width = 64;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_seen.steps, 1) << printed;

    // The item's place on the 128 x 64 page: left 8/128, top 4/64, right 24/128, bottom 12/64,
    // no crop offset, whole size.
    const std::vector<double> uvs = {0.0625, 0.0625, 0.1875, 0.1875, 0, 0, 1, 1};
    EXPECT_EQ(g_seen.uvs, uvs);
    EXPECT_EQ(g_seen.textureKind, kKindPtr);
    EXPECT_EQ(g_seen.textureUvs, uvs);
    EXPECT_EQ(g_seen.name, "ts_ground");
    EXPECT_EQ(g_seen.missingName, "<undefined>");
    EXPECT_NE(g_seen.missingError.find("Trying to get texture from non-existing background."),
              std::string::npos)
        << g_seen.missingError;

    EXPECT_TRUE(g_seen.drewPart);
    EXPECT_TRUE(g_seen.drewTiled);
    ASSERT_EQ(g_seen.part.size(), 30u);
    // Window (10 .. 13, 5 .. 7) shows image texels (2 .. 5, 1 .. 3), page texels (10.., 5..).
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            SCOPED_TRACE(testing::Message() << x << ' ' << y);
            EXPECT_EQ(g_seen.part[size_t(y + 1) * 6 + size_t(x + 1)], Texel(10 + x, 5 + y));
        }
    }
    // Nothing of the image left of or above the part.
    for (size_t i : {size_t{0}, size_t{1}, size_t{6}})
    {
        SCOPED_TRACE(i);
        EXPECT_NE(g_seen.part[i] >> 16, 0xFF80u);
    }
    // Row 21 is image row 1 repeated every 16 pixels from x 3, also left of it.
    ASSERT_EQ(g_seen.tiled.size(), 40u);
    for (int x = 0; x < 40; ++x)
    {
        SCOPED_TRACE(x);
        const int column = ((x - 3) % 16 + 16) % 16;
        EXPECT_EQ(g_seen.tiled[size_t(x)], Texel(8 + column, 5));
    }
}

}  // namespace background_game_test
