// The application surface through the runner's own start-up and frame loop: the room is drawn
// into it and composited onto the back buffer with its letterbox, the GUI space follows
// display_set_gui_size, a view with a surface draws into that surface, surface_getpixel reads
// what draw_clear_alpha left, and a surface target left set after the Draw events costs that
// frame its composite and GUI.
#include "../Sprite/SpriteGame.h"
#include "Entry/ProgramEntry.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace app_surface_game_test
{

using namespace runner;
namespace
{

// Calls the built-in with real arguments; its result as a real (any number kind), or -1000 for
// any other result. A message the call raised fails the test.
double CallReals(const char* name, const std::vector<double>& numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        args.push_back(test::Real(n));
    }
    std::string error;
    RValue result = test::CallBuiltin(name, std::move(args), &error);
    EXPECT_EQ(error, "") << name;
    const uint32_t kind = GetValueKind(&result);
    const double out =
        kind == kKindReal || kind == kKindBool || kind == kKindInt32 || kind == kKindInt64
            ? GetArgReal(&result, 0)
            : -1000;
    FreeValue(&result);
    return out;
}

constexpr int32_t kEventDrawType = 8;
constexpr int32_t kDraw = 0;
constexpr int32_t kDrawGUI = 64;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kBlack = 0xFF000000;

std::vector<uint32_t> g_before;
std::vector<uint32_t> g_after;
std::vector<uint32_t> g_surface;
std::map<std::string, double> g_got;
std::vector<std::string> g_passes;

void ReadBackBuffer(std::vector<uint32_t>& into, int width, int height)
{
    VertexBatch_Flush();
    into = GR_D3D_ReadBackBufferRegion(0, 0, width, height);
}

// A 2 x 2 red sprite on a 2 x 2 page.
spritegame::Game RedSpriteGame()
{
    spritegame::Game game;
    game.pageWidth = game.pageHeight = 2;
    for (int i = 0; i < 4; ++i)
    {
        game.page.insert(game.page.end(), {255, 0, 0, 255});
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData red;
    red.name = "spr_red";
    red.width = red.height = 2;
    game.sprites = {red};
    game.frames = {{0}};
    return game;
}

wadgen::RoomLayer InstanceLayer()
{
    wadgen::RoomLayer layer;
    layer.name = "Instances";
    layer.id = 1;
    layer.instanceIds = {100001};
    return layer;
}

NameIdSlot g_letterboxSlots[2] = {{"kfl_box_Create", 100000}, {"kfl_box_DrawGUI", 100001}};

}  // namespace

// A 32 x 16 window keeps the aspect of an application surface resized to 32 x 8: the green room
// lands in the middle rows with the window colour (black) above and below, and the GUI space of
// display_set_gui_size is laid over the letterboxed picture at once.
TEST(AppSurfaceGame, CompositeLetterboxesTheSurfaceAndTheGuiFollowsIt)
{
    g_before.clear();
    g_after.clear();
    g_got.clear();
    spritegame::Game game = RedSpriteGame();
    game.infoFlags = wadgen::kInfoKeepAspectRatio;
    wadgen::ObjectType object;
    object.name = "obj_box";
    object.events = {{kEventCreate, 0, 0}, {kEventDrawType, kDrawGUI, 1}};
    game.objects = {object};
    game.room.width = 32;
    game.room.height = 16;
    game.room.backgroundColour = 0x00FF00;
    game.room.instances = {wadgen::RoomInstance{}};
    game.room.layers = {InstanceLayer()};
    game.rows = {
        {"kfl_box_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             const double app = g_gameGlobals.applicationSurface;
             g_got["resize"] = CallReals("surface_resize", {app, 32, 8});
             CallReals("window_set_colour", {0});
         }),
         &g_letterboxSlots[0]},
        {"kfl_box_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             ReadBackBuffer(g_before, 32, 16);
             g_got["gui width"] = CallReals("display_get_gui_width", {});
             g_got["gui height"] = CallReals("display_get_gui_height", {});
             CallReals("display_set_gui_size", {64, 32});
             g_got["set gui width"] = CallReals("display_get_gui_width", {});
             CallReals("draw_set_colour", {0xFF0000});
             CallReals("draw_rectangle", {0, 0, 8, 8, 0});
             // Maximised with two scales only: GUI (0, 0) is the back buffer's corner, not the
             // picture's, and the GUI size is the application surface's again.
             CallReals("display_set_gui_maximise", {2, 2});
             g_got["maximised gui width"] = CallReals("display_get_gui_width", {});
             CallReals("draw_set_colour", {0x0000FF});
             CallReals("draw_rectangle", {4, 0, 6, 2, 0});
             ReadBackBuffer(g_after, 32, 16);
             g_pendingRoom = -100;
         }),
         &g_letterboxSlots[1]},
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_before.size(), 32u * 16u) << printed;
    for (int y = 0; y < 16; ++y)
    {
        const uint32_t expected = y >= 4 && y < 12 ? kGreen : kBlack;
        for (int x : {0, 15, 31})
        {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(g_before[static_cast<size_t>(y * 32 + x)], expected);
        }
    }
    EXPECT_EQ(g_got["gui width"], 32);
    EXPECT_EQ(g_got["gui height"], 8);
    EXPECT_EQ(g_got["set gui width"], 64);
    EXPECT_EQ(g_got["maximised gui width"], 32);
    // GUI (0, 0)-(8, 8) of a 64 x 32 GUI space over the picture at (0, 4)-(32, 12): window
    // (0, 4)-(4, 6). Maximised at scale 2, GUI (4, 0)-(6, 2): window (8, 0)-(12, 4).
    ASSERT_EQ(g_after.size(), 32u * 16u);
    const std::pair<std::pair<int, int>, uint32_t> cases[] = {
        {{1, 4}, kBlue}, {{3, 5}, kBlue}, {{6, 5}, kGreen},  {{1, 7}, kGreen}, {{1, 3}, kBlack},
        {{8, 0}, kRed},  {{11, 3}, kRed}, {{14, 1}, kBlack}, {{9, 6}, kGreen}};
    for (const auto& [at, colour] : cases)
    {
        SCOPED_TRACE(testing::Message() << at.first << "," << at.second);
        EXPECT_EQ(g_after[static_cast<size_t>(at.second * 32 + at.first)], colour);
    }
}

namespace
{

NameIdSlot g_largeGuiSlots[2] = {{"kfl_far_Create", 100000}, {"kfl_far_DrawGUI", 100001}};

}  // namespace

// An application surface twice the 32 x 16 window's size makes a GUI space of 64 x 32 shown at
// half scale: a sprite drawn in the GUI pass beyond the window's own pixels, at GUI (48, 24),
// shows at window (24, 12) instead of being culled against the back buffer's size.
TEST(AppSurfaceGame, AGuiSpaceLargerThanTheWindowDrawsAllOfIt)
{
    g_after.clear();
    spritegame::Game game = RedSpriteGame();
    wadgen::ObjectType object;
    object.name = "obj_far";
    object.events = {{kEventCreate, 0, 0}, {kEventDrawType, kDrawGUI, 1}};
    game.objects = {object};
    game.room.width = 32;
    game.room.height = 16;
    game.room.backgroundColour = 0x00FF00;
    game.room.instances = {wadgen::RoomInstance{}};
    game.room.layers = {InstanceLayer()};
    game.rows = {
        {"kfl_far_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             CallReals("surface_resize",
                       {static_cast<double>(g_gameGlobals.applicationSurface), 64, 32});
         }),
         &g_largeGuiSlots[0]},
        {"kfl_far_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             CallReals("draw_sprite", {0, 0, 48, 24});
             CallReals("draw_sprite_ext", {0, 0, 4, 28, 2, 1, 0, 0xFFFFFF, 1});
             ReadBackBuffer(g_after, 32, 16);
             g_pendingRoom = -100;
         }),
         &g_largeGuiSlots[1]},
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_after.size(), 32u * 16u) << printed;
    const std::pair<std::pair<int, int>, uint32_t> cases[] = {
        {{24, 12}, kRed}, {{23, 12}, kGreen}, {{25, 13}, kGreen},
        {{2, 14}, kRed},  {{3, 14}, kRed},    {{4, 14}, kGreen}};
    for (const auto& [at, colour] : cases)
    {
        SCOPED_TRACE(testing::Message() << at.first << "," << at.second);
        EXPECT_EQ(g_after[static_cast<size_t>(at.second * 32 + at.first)], colour);
    }
}

namespace
{

NameIdSlot g_viewSlots[2] = {{"kfl_eye_Create", 100000}, {"kfl_eye_DrawGUI", 100001}};

}  // namespace

// View 1 shows the room from (16, 0) into an 8 x 8 surface instead of its port; the window shows
// only view 0. In the GUI pass a surface cleared with draw_clear_alpha reads back its colour and
// its alpha.
TEST(AppSurfaceGame, AViewWithASurfaceDrawsIntoItAndGetpixelReadsAClear)
{
    g_before.clear();
    g_surface.clear();
    g_got.clear();
    spritegame::Game game = RedSpriteGame();
    wadgen::ObjectType object;
    object.name = "obj_eye";
    object.sprite = 0;
    object.events = {{kEventCreate, 0, 0}, {kEventDrawType, kDrawGUI, 1}};
    game.objects = {object};
    game.room.width = 32;
    game.room.height = 16;
    game.room.backgroundColour = 0x00FF00;
    game.room.viewsEnabled = true;
    wadgen::RoomView left;
    left.visible = true;
    left.viewWidth = left.viewHeight = left.portWidth = left.portHeight = 16;
    wadgen::RoomView right = left;
    right.viewX = 16;
    right.viewWidth = right.viewHeight = 8;
    right.portX = 16;
    game.room.views = {left, right};
    wadgen::RoomInstance instance;
    instance.x = 16;
    game.room.instances = {instance};
    game.room.layers = {InstanceLayer()};
    game.rows = {
        {"kfl_eye_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             g_got["surface"] = CallReals("surface_create", {8, 8});
             CallReals("view_set_surface_id", {1, g_got["surface"]});
         }),
         &g_viewSlots[0]},
        {"kfl_eye_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             ReadBackBuffer(g_before, 32, 16);
             g_surface = Surface_ReadPixels(static_cast<int>(g_got["surface"]), 0, 0, 8, 8);
             const double cleared = CallReals("surface_create", {4, 4});
             CallReals("surface_set_target", {cleared});
             CallReals("draw_clear_alpha", {0xFF0000, 0.5});
             CallReals("surface_reset_target", {});
             g_got["getpixel"] = CallReals("surface_getpixel", {cleared, 1, 2});
             g_got["getpixel_ext"] = CallReals("surface_getpixel_ext", {cleared, 1, 2});
             g_pendingRoom = -100;
         }),
         &g_viewSlots[1]},
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_surface.size(), 64u) << printed;
    EXPECT_EQ(g_surface[0], kRed);
    EXPECT_EQ(g_surface[1 * 8 + 1], kRed);
    EXPECT_EQ(g_surface[2 * 8 + 2], kGreen);
    EXPECT_EQ(g_surface[7 * 8 + 7], kGreen);
    ASSERT_EQ(g_before.size(), 32u * 16u);
    EXPECT_EQ(g_before[8 * 32 + 8], kGreen);
    // The port of view 1 was never drawn: the instance shows nowhere in the window.
    for (int x = 16; x < 32; ++x)
    {
        for (int y = 0; y < 16; ++y)
        {
            ASSERT_NE(g_before[static_cast<size_t>(y * 32 + x)], kRed) << x << "," << y;
        }
    }
    // Blue, with alpha 0.5 truncated to the byte 127.
    EXPECT_EQ(g_got["getpixel"], 0xFF0000);
    EXPECT_EQ(g_got["getpixel_ext"], 0x7FFF0000u);
}

namespace
{

NameIdSlot g_stackSlots[3] = {
    {"kfl_leak_Create", 100000}, {"kfl_leak_Draw", 100001}, {"kfl_leak_DrawGUI", 100002}};

}  // namespace

// A Draw event that sets a surface target and never resets it: the runtime error names the
// unbalanced stack and ends the game, and that frame got no composite, no GUI passes and no
// cursor (the passes recorded are printed when the process ends).
namespace
{

NameIdSlot g_coverSlots[1] = {{"kfl_cover_DrawGUI", 100000}};
int g_coverFrame = 0;
int64_t g_coverClears = 0;

}  // namespace

// A composite over the whole window with nothing drawn in Post-Draw leaves the window's own clear
// out: the frame's one window-sized clear is the room's clear of the application surface, and
// the green room shows. The back buffer's depth is still cleared for the GUI: a rectangle drawn
// with the depth test "less" at the same depth in two frames shows in both.
TEST(AppSurfaceGame, ACompositeOverTheWholeWindowTakesThePlaceOfItsClear)
{
    g_got.clear();
    g_coverFrame = 0;
    spritegame::Game game = RedSpriteGame();
    game.infoFlags = wadgen::kInfoKeepAspectRatio;
    wadgen::ObjectType object;
    object.name = "obj_cover";
    object.events = {{kEventDrawType, kDrawGUI, 0}};
    game.objects = {object};
    game.room.width = game.room.height = 16;
    game.room.backgroundColour = 0x00FF00;
    game.room.instances = {wadgen::RoomInstance{}};
    game.room.layers = {InstanceLayer()};
    game.rows = {
        {"kfl_cover_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             const int frame = ++g_coverFrame;
             const std::string at = std::to_string(frame);
             g_got["clears " + at] =
                 static_cast<double>(GR_D3D_GetWindowSizedClears() - g_coverClears);
             CallReals("gpu_set_ztestenable", {1});
             CallReals("gpu_set_zwriteenable", {1});
             CallReals("gpu_set_zfunc", {2});  // less
             CallReals("draw_set_colour", {static_cast<double>(frame == 1 ? 0x0000FF : 0xFF0000)});
             CallReals("draw_rectangle", {0, 0, 4, 4, 0});
             CallReals("gpu_set_ztestenable", {0});
             CallReals("gpu_set_zwriteenable", {0});
             std::vector<uint32_t> pixels;
             ReadBackBuffer(pixels, 16, 16);
             g_got["box " + at] = pixels[static_cast<size_t>(2 * 16 + 2)];
             g_got["room " + at] = pixels[static_cast<size_t>(10 * 16 + 10)];
             g_coverClears = GR_D3D_GetWindowSizedClears();
             if (frame == 3)
             {
                 g_pendingRoom = -100;
             }
         }),
         &g_coverSlots[0]},
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_coverFrame, 3) << printed;
    for (const char* frame : {"2", "3"})
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(g_got[std::string("clears ") + frame], 1);
        EXPECT_EQ(g_got[std::string("box ") + frame], kBlue);
        EXPECT_EQ(g_got[std::string("room ") + frame], kGreen);
    }
    EXPECT_EQ(g_got["box 1"], kRed);
}

TEST(AppSurfaceGameDeathTest, AnUnbalancedSurfaceStackSkipsTheCompositeAndTheGui)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_passes.clear();
    g_got.clear();
    spritegame::Game game = RedSpriteGame();
    wadgen::ObjectType object;
    object.name = "obj_leak";
    object.events = {
        {kEventCreate, 0, 0}, {kEventDrawType, kDraw, 1}, {kEventDrawType, kDrawGUI, 2}};
    game.objects = {object};
    game.room.width = game.room.height = 16;
    game.room.instances = {wadgen::RoomInstance{}};
    game.room.layers = {InstanceLayer()};
    game.rows = {
        {"kfl_leak_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             g_got["surface"] = CallReals("surface_create", {4, 4});
             g_gameGlobals.cursorSprite = 0;
         }),
         &g_stackSlots[0]},
        {"kfl_leak_Draw", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             CallReals("surface_set_target", {g_got["surface"]});
         }),
         &g_stackSlots[1]},
        {"kfl_leak_DrawGUI",
         AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { g_pendingRoom = -100; }),
         &g_stackSlots[2]},
    };
    EXPECT_EXIT(
        {
            RoomDraw_SetTrace([](const char* pass) { g_passes.push_back(pass); });
            SetProcessExitHook([](int) {
                std::string joined;
                for (const std::string& pass : g_passes)
                {
                    joined += (joined.empty() ? "" : ",") + pass;
                }
                std::fprintf(stderr, "passes: %s\n", joined.c_str());
            });
            std::string printed;
            spritegame::RunGame(game, &printed);
        },
        testing::ExitedWithCode(1),
        "Unbalanced surface stack\\. You MUST use surface_reset_target\\(\\) for each "
        "set\\..*passes: PreDraw,PostDraw\n$");
}

}  // namespace app_surface_game_test
