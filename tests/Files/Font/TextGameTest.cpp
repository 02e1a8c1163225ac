// Text through the runner's own start-up and frame loop: a wadgen game with a font whose glyphs
// are solid rectangles on a texture page, and an object whose Step event draws text (the runner has
// no Draw stage yet) with the built-ins; the pixels are read back from the frame.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomStart.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runner;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

std::vector<uint32_t> g_pixels;
double g_width = -1;
int g_draws = 0;
NameIdSlot g_slots[1] = {{"kfl_writer_Step", 100000}};

using runner::test::Real;

using runner::test::StringValue;

RValue Call(const char* name, std::vector<RValue> args, CInstance* self)
{
    std::string error;
    RValue result = test::CallBuiltin(name, args, &error, self);
    EXPECT_EQ(error, "") << name;
    return result;
}

// A 16 x 8 page: 'A' a red 3 x 5 block at (2, 1), 'B' a green 2 x 5 block at (8, 1); every
// other texel transparent.
spritegame::Game TextGame()
{
    spritegame::Game game;
    game.pageWidth = 16;
    game.pageHeight = 8;
    game.page.assign(16 * 8 * 4, 0);
    auto fill = [&](int x0, int w, uint8_t r, uint8_t g) {
        for (int y = 1; y < 6; ++y)
        {
            for (int x = x0; x < x0 + w; ++x)
            {
                uint8_t* t = &game.page[(static_cast<size_t>(y) * 16 + x) * 4];
                t[0] = r;
                t[1] = g;
                t[2] = 0;
                t[3] = 255;
            }
        }
    };
    fill(2, 3, 255, 0);
    fill(8, 2, 0, 255);
    game.items = {{0, 0, 16, 8, 0, 0, 16, 8, 16, 8, 0}};
    wadgen::FontData font;
    font.name = "fnt_blocks";
    font.typeface = "Blocks";
    font.glyphs = {{'A', 2, 1, 3, 5, 4, 0, {}}, {'B', 8, 1, 2, 5, 3, 0, {{'A', -1}}}};
    game.fonts = {font};
    game.fontPages = {0};
    wadgen::ObjectType writer;
    writer.name = "obj_writer";
    writer.events = {{kEventStep, 0, 0}};
    game.objects = {writer};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    return game;
}

}  // namespace

TEST(TextGame, DrawTextPutsEachGlyphInItsColumnsWithKerning)
{
    g_pixels.clear();
    g_draws = 0;
    spritegame::Game game = TextGame();
    game.rows = {{"kfl_writer_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      ++g_draws;
                      CInstance* me = InstanceOf(self);
                      Call("draw_set_font", {Real(0)}, me);
                      Call("draw_set_colour", {Real(0xFFFFFF)}, me);
                      // The pair {A, -1} on B pulls B one pixel towards A; B then A is not kerned.
                      Call("draw_text", {Real(10), Real(4), StringValue("AB")}, me);
                      Call("draw_text", {Real(10), Real(12), StringValue("BA")}, me);
                      g_width = Call("string_width", {StringValue("AB")}, me).real;
                      VertexBatch_Flush();
                      g_pixels = GR_D3D_ReadBackBufferRegion(8, 3, 10, 16);
                      g_pendingRoom = -100;
                  }),
                  &g_slots[0]}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_draws, 1);
    // The width ignores kerning: 4 + 3.
    EXPECT_EQ(g_width, 7);
    ASSERT_EQ(g_pixels.size(), 160u);
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y - 3) * 10 + (x - 8)]; };
    struct Row
    {
        int y;
        const char* columns;  // x = 8 .. 17: r red, g green, . neither
    };
    const Row rows[] = {
        {3, ".........."},  {4, "..rrrgg..."},  {8, "..rrrgg..."},  {9, ".........."},
        {11, ".........."}, {12, "..gg.rrr.."}, {16, "..gg.rrr.."}, {17, ".........."},
    };
    for (const Row& row : rows)
    {
        for (int i = 0; i < 10; ++i)
        {
            SCOPED_TRACE(testing::Message() << "x " << 8 + i << " y " << row.y);
            const uint32_t p = at(8 + i, row.y);
            const char want = row.columns[i];
            if (want == 'r')
            {
                EXPECT_EQ(p, kRed);
            }
            else if (want == 'g')
            {
                EXPECT_EQ(p, kGreen);
            }
            else
            {
                EXPECT_NE(p, kRed);
                EXPECT_NE(p, kGreen);
            }
        }
    }
}
