// Surfaces through the runner's own start-up and frame loop: a wadgen game's Step handler draws a
// sprite into a surface and the surface onto the frame, and turns a surface into PNG files of the
// save folder, sprites, buffer bytes and back, and an animated GIF; the files are read back
// afterwards.
#include "Entry/TempFolder.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Image/PngDecode.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"
#include "Files/Sprite/SpriteGame.h"
#include "Files/Support/SaveArea.h"
#include "Support/BuiltinCall.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace surface_game_test
{

using namespace runner;
namespace fs = std::filesystem;

namespace
{

NameIdSlot g_slots[1] = {{"kfl_maker_Step", 100000}};
std::map<std::string, double> g_got;
std::vector<std::string> g_errors;
std::vector<uint32_t> g_frame;

using runner::test::Real;

using runner::test::StringValue;

double CallWith(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = test::CallBuiltin(name, args, &error);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    if (!error.empty())
    {
        g_errors.push_back(std::string(name) + ": " + error);
    }
    const uint32_t kind = GetValueKind(&result);
    const double n =
        kind == kKindReal || kind == kKindBool || kind == kKindInt32 || kind == kKindInt64
            ? GetArgReal(&result, 0)
            : -1000;
    FreeValue(&result);
    return n;
}

double Call(const char* name, std::vector<double> numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        args.push_back(Real(n));
    }
    return CallWith(name, std::move(args));
}

constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kScreen = 0x80FF0000u;  // blue, half transparent
constexpr int kWidth = 32;
constexpr int kHeight = 16;

// Texel (x, y) of the 2 x 2 page: opaque, red 100 x + 50, green 100 y + 50, blue 0x20.
uint32_t Texel(int x, int y)
{
    return 0xFF200000u | uint32_t(100 * y + 50) << 8 | uint32_t(100 * x + 50);
}

// A game of one 2 x 2 sprite over the page of Texel, one object whose Step event runs step, and
// one 64 x 32 room with one instance of it.
spritegame::Game PaintGame(GameEventFunction step)
{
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
    wadgen::SpriteData paint;
    paint.name = "spr_paint";
    paint.width = paint.height = 2;
    game.sprites = {paint};
    game.frames = {{0}};
    game.rows = {{"kfl_maker_Step", AsGameFunction(step), &g_slots[0]}};
    wadgen::ObjectType maker;
    maker.name = "obj_maker";
    maker.events = {{kEventStep, 0, 0}};
    game.objects = {maker};
    game.room.name = "room0";
    game.room.width = 64;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    return game;
}

// The picture of surface "s": red, with the page's four texels at its top-left corner.
uint32_t Picture(int x, int y)
{
    return x < 2 && y < 2 ? Texel(x, y) : kRed;
}

void Maker()
{
    const double s = Call("surface_create", {kWidth, kHeight});
    Call("surface_set_target", {s});
    GR_D3D_Clear(kRed, 1.0f, 0, kClearColour | kClearDepthStencil);
    Call("draw_sprite", {0, 0, 0, 0});
    Call("surface_reset_target", {});

    // PNG files of the save folder; a name that climbs out is refused.
    CallWith("surface_save", {Real(s), StringValue("shots/whole.png")});
    CallWith("surface_save_part",
             {Real(s), StringValue("part.png"), Real(1), Real(0), Real(3), Real(2)});
    CallWith("surface_save", {Real(s), StringValue("../escape.png")});

    // The back buffer, blue with a transparent alpha: its pixels read back, and a part of it
    // saved with x -10 and width 30 keeps 20 columns from column 0, every pixel opaque.
    GR_D3D_Clear(kScreen, 1.0f, 0, kClearColour | kClearDepthStencil);
    g_got["getpixel"] = Call("draw_getpixel", {5, 1});
    g_got["getpixel_ext"] = Call("draw_getpixel_ext", {5, 1});
    CallWith("screen_save_part",
             {StringValue("screen.png"), Real(-10), Real(0), Real(30), Real(4)});
    // The whole screen, where the application surface is shown, into a folder made for it.
    CallWith("screen_save", {StringValue("screens/whole.png")});
    CallWith("screen_save", {StringValue("../screen_escape.png")});

    // A sprite of the surface's top-left 2 x 2 pixels, then a second frame of plain red.
    const double spr = Call("sprite_create_from_surface", {s, 0, 0, 2, 2, 0, 0, 0, 0});
    g_got["sprite"] = spr;
    Call("sprite_add_from_surface", {spr, s, 20, 10, 2, 2, 0, 0});
    g_got["frames"] = Call("sprite_get_number", {spr});
    Call("draw_sprite", {spr, 0, 20, 4});
    Call("draw_sprite", {spr, 1, 24, 4});
    VertexBatch_Flush();
    g_frame = GR_D3D_ReadBackBufferRegion(20, 4, 6, 2);
    g_got["empty sprite"] = Call(
        "sprite_get_number", {Call("sprite_create_from_surface", {99, 0, 0, 2, 2, 0, 0, 0, 0})});

    // The pixels into a buffer at offset 8 and from there into a second surface.
    const double buffer = Call("buffer_create", {1, 1, 1});
    Call("buffer_get_surface", {buffer, s, 8});
    g_got["buffer tell"] = Call("buffer_tell", {buffer});
    g_got["buffer byte 8"] = Call("buffer_peek", {buffer, 8, 1});
    g_got["buffer byte 9"] = Call("buffer_peek", {buffer, 9, 1});
    const double copy = Call("surface_create", {kWidth, kHeight});
    Call("buffer_set_surface", {buffer, copy, 8});
    g_got["copy (1, 1)"] = Call("surface_getpixel_ext", {copy, 1, 1});
    g_got["copy (9, 9)"] = Call("surface_getpixel_ext", {copy, 9, 9});
    Call("buffer_get_surface", {buffer, 77, 0});
    Call("buffer_delete", {buffer});

    // A two-colour surface for the quantised frame: red left half, blue right half.
    const double halves = Call("surface_create", {kWidth, kHeight});
    std::vector<uint32_t> px;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            px.push_back(x < kWidth / 2 ? kRed : kBlue);
        }
    }
    GR_D3D_WriteTextureRegion(px,
                              GR_Texture_GetCTexture(Surface_GetTexture(static_cast<int>(halves))),
                              0, 0, kWidth, kHeight);

    const double gif = Call("gif_open", {kWidth, kHeight});
    g_got["gif"] = gif;
    g_got["frame 0"] = Call("gif_add_surface", {gif, s, 7, 0, 0, 0});
    g_got["frame 1"] = Call("gif_add_surface", {gif, halves, 9});
    g_got["second gif"] = Call("gif_open", {8, 8});
    g_got["third gif"] = Call("gif_open", {20, 20, 0xFF0000});
    g_got["too small"] = Call("gif_add_surface", {g_got["third gif"], s, 1});
    g_got["save"] = CallWith("gif_save", {Real(gif), StringValue("anim.gif")});
    g_got["reused"] = Call("gif_open", {4, 4});
    g_got["unwritable"] = CallWith("gif_save", {Real(g_got["second gif"]), StringValue("")});
    g_got["free index"] = CallWith("gif_save", {Real(3), StringValue("again.gif")});
    g_got["outside"] = CallWith("gif_save_buffer", {Real(9)});
    g_pendingRoom = -100;
}

std::vector<std::byte> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(bytes.size());
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

// The PNG's pixels as 0xAABBGGRR words.
std::vector<uint32_t> PngPixels(const fs::path& path, int* width, int* height)
{
    const auto decoded = PNG_Decode(ReadFile(path));
    if (!decoded)
    {
        return {};
    }
    *width = decoded->width;
    *height = decoded->height;
    std::vector<uint32_t> out(decoded->pixels.size() / 4);
    std::memcpy(out.data(), decoded->pixels.data(), out.size() * 4);
    return out;
}

}  // namespace

TEST(SurfaceFilesGame, ASurfaceBecomesFilesSpritesBufferBytesAndAGif)
{
    g_got.clear();
    g_errors.clear();
    g_frame.clear();
    entrytest::TempFolder home;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    ClearSavePrePend();

    spritegame::Game game = PaintGame(+[](VKObjectBase*, VKObjectBase*) { Maker(); });
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    const fs::path save = home.path() / "sprites";
    ClearSavePrePend();
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }

    EXPECT_EQ(g_errors, (std::vector<std::string>{"buffer_get_surface: surface does not exist 77",
                                                  "gif_add_surface: Gif too small"}));

    // The PNG files hold the surface's pixels; the escaping name wrote nothing anywhere.
    int w = 0, h = 0;
    const auto whole = PngPixels(save / "shots" / "whole.png", &w, &h);
    ASSERT_EQ(whole.size(), size_t(kWidth * kHeight));
    EXPECT_EQ(w, kWidth);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            ASSERT_EQ(whole[size_t(y * kWidth + x)], Picture(x, y)) << x << "," << y;
        }
    }
    const auto part = PngPixels(save / "part.png", &w, &h);
    EXPECT_EQ(part, (std::vector<uint32_t>{Texel(1, 0), kRed, kRed, Texel(1, 1), kRed, kRed}));
    EXPECT_EQ(w, 3);
    EXPECT_FALSE(fs::exists(home.path() / "escape.png"));
    EXPECT_EQ(g_got["getpixel"], double(kScreen & 0xFFFFFFu));
    EXPECT_EQ(g_got["getpixel_ext"], double(kScreen));
    const auto screen = PngPixels(save / "screen.png", &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(screen, std::vector<uint32_t>(80, kScreen | 0xFF000000u));
    // The 64 x 32 room fills the window: the whole screen is that size, every pixel opaque.
    const auto wholeScreen = PngPixels(save / "screens" / "whole.png", &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(wholeScreen, std::vector<uint32_t>(64 * 32, kScreen | 0xFF000000u));
    EXPECT_FALSE(fs::exists(home.path() / "screen_escape.png"));

    // The sprites: two frames drawn side by side; a missing surface still gives a new sprite.
    EXPECT_GE(g_got["sprite"], 1);
    EXPECT_EQ(g_got["frames"], 2);
    EXPECT_EQ(g_got["empty sprite"], 0);
    ASSERT_EQ(g_frame.size(), 12u);
    EXPECT_EQ(g_frame[0], Texel(0, 0));
    EXPECT_EQ(g_frame[1], Texel(1, 0));
    EXPECT_EQ(g_frame[6], Texel(0, 1));
    EXPECT_EQ(g_frame[7], Texel(1, 1));
    EXPECT_EQ(g_frame[4], kRed);
    EXPECT_EQ(g_frame[11], kRed);

    // Buffer bytes: red, green, blue, alpha per pixel, rows from the top.
    EXPECT_EQ(g_got["buffer tell"], 8 + kWidth * kHeight * 4);
    EXPECT_EQ(g_got["buffer byte 8"], 50);
    EXPECT_EQ(g_got["buffer byte 9"], 50);
    EXPECT_EQ(g_got["copy (1, 1)"], double(Texel(1, 1)));
    EXPECT_EQ(g_got["copy (9, 9)"], double(kRed));

    // GIF indices: 0, 1, 2; the saved index 0 is given again; free indices save nothing.
    EXPECT_EQ(g_got["gif"], 0);
    EXPECT_EQ(g_got["second gif"], 1);
    EXPECT_EQ(g_got["third gif"], 2);
    EXPECT_EQ(g_got["frame 0"], 0);
    EXPECT_EQ(g_got["frame 1"], 0);
    EXPECT_EQ(g_got["save"], 0);
    EXPECT_EQ(g_got["reused"], 0);
    EXPECT_EQ(g_got["unwritable"], -1);
    EXPECT_EQ(g_got["free index"], -1);
    EXPECT_EQ(g_got["outside"], -1);

    int error = 0;
    const std::string gifPath = (save / "anim.gif").string();
    GifFileType* gif = DGifOpenFileName(gifPath.c_str(), &error);
    ASSERT_NE(gif, nullptr) << error;
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, kWidth);
    EXPECT_EQ(gif->SHeight, kHeight);
    ASSERT_EQ(gif->ImageCount, 2);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const SavedImage& image = gif->SavedImages[i];
        ASSERT_NE(image.ImageDesc.ColorMap, nullptr);
        ASSERT_EQ(image.ExtensionBlockCount, 3);
        EXPECT_EQ(image.ExtensionBlocks[0].Function, APPLICATION_EXT_FUNC_CODE);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.ExtensionBlocks[0].Bytes),
                              size_t(image.ExtensionBlocks[0].ByteCount)),
                  "NETSCAPE2.0");
        EXPECT_EQ(image.ExtensionBlocks[1].Function, CONTINUE_EXT_FUNC_CODE);
        ASSERT_EQ(image.ExtensionBlocks[1].ByteCount, 3);
        EXPECT_EQ(image.ExtensionBlocks[1].Bytes[0], 1);
        EXPECT_EQ(image.ExtensionBlocks[1].Bytes[1], 0);
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, i == 0 ? 7 : 9);
        EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
    }
    // The fixed palette: red is index 224, a texel its own three-three-two index.
    const SavedImage& fixed = gif->SavedImages[0];
    EXPECT_EQ(fixed.RasterBits[5 * kWidth + 5], 224);
    EXPECT_EQ(fixed.RasterBits[1 * kWidth + 1], (150 * 8 / 256) * 32 + (150 * 8 / 256) * 4 + 0);
    const GifColorType c224 = fixed.ImageDesc.ColorMap->Colors[224];
    EXPECT_EQ(c224.Red, 239);
    EXPECT_EQ(c224.Green, 15);
    EXPECT_EQ(c224.Blue, 31);
    // The quantised frame gives both colours back within 2 per channel.
    const SavedImage& learnt = gif->SavedImages[1];
    for (const auto& [x, want] : std::vector<std::pair<int, uint32_t>>{{3, kRed}, {28, kBlue}})
    {
        SCOPED_TRACE(x);
        const GifColorType c = learnt.ImageDesc.ColorMap->Colors[learnt.RasterBits[4 * kWidth + x]];
        EXPECT_NEAR(c.Red, int(want & 0xFF), 2);
        EXPECT_NEAR(c.Green, int(want >> 8 & 0xFF), 2);
        EXPECT_NEAR(c.Blue, int(want >> 16 & 0xFF), 2);
    }
    DGifCloseFile(gif, &error);
}

TEST(SurfaceGame, ASpriteDrawnIntoASurfaceIsReadBackAndDrawnOnTheFrame)
{
    g_got.clear();
    g_errors.clear();
    g_frame.clear();
    spritegame::Game game = PaintGame(+[](VKObjectBase*, VKObjectBase*) {
        const double id = Call("surface_create", {4, 4});
        g_got["id"] = id;
        g_got["set"] = Call("surface_set_target", {id});
        g_got["target"] = Call("surface_get_target", {});
        // Into the surface at (1, 2): its pixel (1, 2) is texel (0, 0).
        Call("draw_sprite", {0, 0, 1, 2});
        g_got["reset"] = Call("surface_reset_target", {});
        g_got["(1, 2)"] = Call("surface_getpixel_ext", {id, 1, 2});
        g_got["(2, 3)"] = Call("surface_getpixel_ext", {id, 2, 3});
        // The whole surface onto the frame at (10, 4).
        Call("draw_surface", {id, 10, 4});
        VertexBatch_Flush();
        g_frame = GR_D3D_ReadBackBufferRegion(10, 4, 4, 4);
        g_pendingRoom = -100;
    });
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, std::vector<std::string>{});
    // The first surface of a run is 0.
    EXPECT_EQ(g_got["id"], 0);
    EXPECT_EQ(g_got["set"], 1);
    EXPECT_EQ(g_got["target"], 0);
    EXPECT_EQ(g_got["reset"], 1);
    EXPECT_EQ(g_got["(1, 2)"], double(Texel(0, 0)));
    EXPECT_EQ(g_got["(2, 3)"], double(Texel(1, 1)));
    ASSERT_EQ(g_frame.size(), 16u);
    EXPECT_EQ(g_frame[2 * 4 + 1], Texel(0, 0));
    EXPECT_EQ(g_frame[2 * 4 + 2], Texel(1, 0));
    EXPECT_EQ(g_frame[3 * 4 + 1], Texel(0, 1));
    EXPECT_EQ(g_frame[3 * 4 + 2], Texel(1, 1));
}

}  // namespace surface_game_test
