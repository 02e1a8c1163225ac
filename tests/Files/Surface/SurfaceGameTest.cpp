// Surfaces through the runner's own start-up and frame loop: a wadgen game whose Step handler
// draws a sprite into a surface, reads it back with the surface built-ins and draws the surface
// onto the frame, run with `runner -game FILE` until the game ends itself.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/CGameObject.h"
#include "Files/Sprite/SpriteGame.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runner;

namespace
{

NameIdSlot g_slots[1] = {{"kfl_painter_Step", 100000}};
std::vector<double> g_results;
std::vector<std::string> g_errors;
std::vector<uint32_t> g_frame;

double Call(const char* name, std::vector<double> numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        RValue v{};
        v.kind = kKindReal;
        v.real = n;
        args.push_back(v);
    }
    std::string error;
    const RValue result = test::CallBuiltin(name, args, &error);
    if (!error.empty())
    {
        g_errors.push_back(error);
    }
    return GetValueKind(&result) == kKindReal || GetValueKind(&result) == kKindBool ? result.real
                                                                                    : -1000;
}

// Texel (x, y) of the 2 x 2 page: opaque, red 100 x + 50, green 100 y + 50, blue 0x20.
uint32_t Texel(int x, int y)
{
    return 0xFF200000u | uint32_t(100 * y + 50) << 8 | uint32_t(100 * x + 50);
}

}  // namespace

TEST(SurfaceGame, ASpriteDrawnIntoASurfaceIsReadBackAndDrawnOnTheFrame)
{
    g_results.clear();
    g_errors.clear();
    g_frame.clear();
    spritegame::Game game;
    game.pageWidth = game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 2; ++x)
        {
            const uint32_t t = Texel(x, y);
            game.page.insert(game.page.end(), {uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 16), 255});
        }
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData s;
    s.name = "spr_paint";
    s.width = s.height = 2;
    game.sprites = {s};
    game.frames = {{0}};
    game.rows = {{"kfl_painter_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
                      const double id = Call("surface_create", {4, 4});
                      g_results.push_back(id);
                      g_results.push_back(Call("surface_set_target", {id}));
                      g_results.push_back(Call("surface_get_target", {}));
                      // Into the surface at (1, 2): its pixel (1, 2) is texel (0, 0).
                      Call("draw_sprite", {0, 0, 1, 2});
                      g_results.push_back(Call("surface_reset_target", {}));
                      g_results.push_back(Call("surface_getpixel_ext", {id, 1, 2}));
                      g_results.push_back(Call("surface_getpixel_ext", {id, 2, 3}));
                      g_results.push_back(Call("surface_getpixel_ext", {id, 0, 0}));
                      // The whole surface onto the frame at (10, 4).
                      Call("draw_surface", {id, 10, 4});
                      VertexBatch_Flush();
                      g_frame = GR_D3D_ReadBackBufferRegion(10, 4, 4, 4);
                      g_pendingRoom = -100;
                  }),
                  &g_slots[0]}};
    wadgen::ObjectType painter;
    painter.name = "obj_painter";
    painter.events = {{kEventStep, 0, 0}};
    game.objects = {painter};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, std::vector<std::string>{});
    // A new surface is clear: zero in every byte.
    const std::vector<double> want = {0, 1, 0, 1, double(Texel(0, 0)), double(Texel(1, 1)), 0};
    EXPECT_EQ(g_results, want);
    ASSERT_EQ(g_frame.size(), 16u);
    EXPECT_EQ(g_frame[2 * 4 + 1], Texel(0, 0));
    EXPECT_EQ(g_frame[2 * 4 + 2], Texel(1, 0));
    EXPECT_EQ(g_frame[3 * 4 + 1], Texel(0, 1));
    EXPECT_EQ(g_frame[3 * 4 + 2], Texel(1, 1));
}
