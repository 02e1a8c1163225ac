// draw_highscore through the runner's own start-up and frame loop: a wadgen game with a font whose
// 'A' is a red block and whose '1' is a green block, and an object whose Step event fills the
// high-score table and draws it; the pixels are read back from the frame.
#include "Files/Code/StringRef.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomStart.h"
#include "Files/Sprite/SpriteGame.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace highscore_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

std::vector<uint32_t> g_pixels;
NameIdSlot g_slots[1] = {{"kfl_scores_Step", 100000}};

void Call(const char* name, std::vector<RValue> args, CInstance* self)
{
    std::string error;
    RValue result = test::CallBuiltin(name, args, &error, self);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    FreeValue(&result);
}

// A 16 x 8 page: '1' a green 2 x 5 block at (8, 1) with an advance of 3, 'A' a red 3 x 5 block
// at (2, 1) with an advance of 4; every other texel transparent.
spritegame::Game ScoresGame()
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
                t[3] = 255;
            }
        }
    };
    fill(2, 3, 255, 0);
    fill(8, 2, 0, 255);
    game.items = {{0, 0, 16, 8, 0, 0, 16, 8, 16, 8, 0}};
    wadgen::FontData font;
    font.name = "fnt_scores";
    font.typeface = "Scores";
    font.glyphs = {{'1', 8, 1, 2, 5, 3, 0, {}}, {'A', 2, 1, 3, 5, 4, 0, {}}};
    game.fonts = {font};
    game.fontPages = {0};
    wadgen::ObjectType writer;
    writer.name = "obj_scores";
    writer.events = {{kEventStep, 0, 0}};
    game.objects = {writer};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    return game;
}

}  // namespace

TEST(HighscoreGame, NamesGoLeftAndScoresRightInRowsOfATenthOfTheHeight)
{
    g_pixels.clear();
    spritegame::Game game = ScoresGame();
    game.rows = {{"kfl_scores_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      CInstance* me = InstanceOf(self);
                      Call("highscore_clear", {}, me);
                      Call("highscore_add", {StringValue("A"), Real(1)}, me);
                      Call("highscore_add", {StringValue("AA"), Real(1)}, me);
                      Call("draw_set_font", {Real(0)}, me);
                      Call("draw_set_colour", {Real(0xFFFFFF)}, me);
                      // Rows of 105 / 10 = 10 pixels; the other places' "<nobody>" and "0" have
                      // no glyphs in this font.
                      Call("draw_highscore", {Real(2), Real(0), Real(30), Real(105)}, me);
                      VertexBatch_Flush();
                      g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 32, 16);
                      g_pendingRoom = -100;
                  }),
                  &g_slots[0]}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_pixels.size(), 32u * 16u);
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y) * 32 + x]; };
    // Place 1 at y 0: "A" from x 2; "1" (advance 3) ends at 30, so its block is at 27 and 28.
    // Place 2 (the tie goes below) at y 10: "AA" from x 2 and 6, its "1" at 27 again.
    struct Probe
    {
        int x;
        int y;
        uint32_t colour;  // 0: neither colour
    };
    const Probe probes[] = {{2, 0, kRed},  {4, 4, kRed},     {27, 0, kGreen}, {28, 4, kGreen},
                            {26, 2, 0},    {29, 2, 0},       {2, 10, kRed},   {6, 10, kRed},
                            {8, 14, kRed}, {27, 10, kGreen}, {2, 5, 0},       {5, 12, 0}};
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(testing::Message() << "x " << p.x << " y " << p.y);
        if (p.colour != 0)
        {
            EXPECT_EQ(at(p.x, p.y), p.colour);
        }
        else
        {
            EXPECT_NE(at(p.x, p.y), kRed);
            EXPECT_NE(at(p.x, p.y), kGreen);
        }
    }
}

}  // namespace highscore_game_test
