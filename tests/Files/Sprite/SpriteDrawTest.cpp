// Sprite drawing through the real device headless: the draw_sprite built-ins on sprites read
// from a wadgen data file put exact texels of their page on the screen, with frame choice,
// mirroring, turning, tinting, parts, corners, tiles, stretching, nine-slice and culling.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/GraphicsTestSupport.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/VectorShapes.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sprite_draw_test
{

using namespace runner;

namespace
{

constexpr int kScreen = 64;
constexpr int kPageWidth = 64;
constexpr int kPageHeight = 48;

// Every page texel is different and opaque.
uint32_t Texel(int x, int y)
{
    return 0xFF800000u | uint32_t(y * 5) << 8 | uint32_t(x * 4);
}

std::vector<uint8_t> PagePixels()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kPageHeight; ++y)
    {
        for (int x = 0; x < kPageWidth; ++x)
        {
            const uint32_t t = Texel(x, y);
            rgba.insert(rgba.end(), {uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 16), 255});
        }
    }
    return rgba;
}

// Sprite indices of the test file.
enum : int32_t
{
    kFour = 0,    // 8 x 8, four frames side by side at page (0, 0), origin (2, 3)
    kSlice = 1,   // 32 x 32 at page (0, 16), nine-slice margins 8
    kCull = 2,    // 8 x 6 at page (32, 16), origin (8, 0): radius 10
    kVector = 3,  // a vector sprite
    kHole = 4,    // one frame without a page entry
    kHalf = 5,    // 8 x 8, held on the page at half scale: 4 x 4 texels at (40, 16)
};

class SpriteDrawing : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        start(kScreen, kScreen, 0);
        Sprite_Init();
        TexturePage_ClearAll();
        InitGraphicFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        const wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, loadertest::Header(17, 2));
            const std::vector<wadgen::TexturePageItemData> items = {
                {0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},        {8, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},
                {16, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},       {24, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0},
                {0, 16, 32, 32, 0, 0, 32, 32, 32, 32, 0}, {32, 16, 8, 6, 0, 0, 8, 6, 8, 6, 0},
                {40, 16, 4, 4, 0, 0, 8, 8, 8, 8, 0},
            };
            const auto labels = wadgen::newTexturePageLabels(f, items.size());
            wadgen::SpriteData four;
            four.name = "spr_four";
            four.width = four.height = 8;
            four.originX = 2;
            four.originY = 3;
            four.frames = {labels[0], labels[1], labels[2], labels[3]};
            wadgen::SpriteData slice;
            slice.name = "spr_slice";
            slice.width = slice.height = 32;
            slice.extendedVersion = 3;
            slice.frames = {labels[4]};
            slice.nineSlice = wadgen::NineSliceBlock{8, 8, 8, 8, true, {0, 0, 0, 0, 0}};
            wadgen::SpriteData cull;
            cull.name = "spr_cull";
            cull.width = 8;
            cull.height = 6;
            cull.originX = 8;
            cull.frames = {labels[5]};
            wadgen::SpriteData vector;
            vector.name = "spr_vector";
            vector.extendedVersion = 1;
            vector.kind = kSpriteKindVector;
            vector.vectorShapes =
                wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFF00FF00, 4, 4));
            wadgen::SpriteData hole;
            hole.name = "spr_hole";
            hole.frames = {std::nullopt};
            wadgen::SpriteData half;
            half.name = "spr_half";
            half.width = half.height = 8;
            half.frames = {labels[6]};
            wadgen::addSpriteChunk(f, {four, slice, cull, vector, hole, half}, true);
            wadgen::addTexturePageItemChunk(f, items, labels);
            wadgen::addTexturePageChunk(
                f, {{0, 0, wadgen::makeRawImage(kPageWidth, kPageHeight, PagePixels())}}, true);
        });
        auto loaded = loadertest::LoadBoth(state, bytes, binder, log);
        ASSERT_TRUE(loaded.ok()) << loaded.error().describe();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        g_runningRoom = nullptr;
        g_spriteCullingOff = false;
        Sprite_Init();
        TexturePage_ClearAll();
        GR_Texture_FreeAll();
        stop();
    }

    // Calls the built-in with numbers; the error it raised, or "".
    std::string Draw(const char* name, std::vector<double> numbers, VKObjectBase* self = nullptr)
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
        runner::test::CallBuiltin(name, args, &error, self);
        return error;
    }

    void Clear() { GR_D3D_Clear(gfxtest::kBlack, 1.0f, 0, kClearColour | kClearDepthStencil); }

    // Every pixel: the expected word where want gives one, black elsewhere.
    void ExpectScreen(const std::function<std::optional<uint32_t>(int, int)>& want)
    {
        VertexBatch_Flush();
        const auto px = frame();
        for (int y = 0; y < kScreen; ++y)
        {
            for (int x = 0; x < kScreen; ++x)
            {
                ASSERT_EQ(at(px, x, y), want(x, y).value_or(gfxtest::kBlack))
                    << "pixel " << x << "," << y;
            }
        }
    }

    // Frame f of spr_four at (u, v), or nothing outside it.
    static std::optional<uint32_t> Four(int f, int u, int v)
    {
        if (u < 0 || u >= 8 || v < 0 || v >= 8)
        {
            return std::nullopt;
        }
        return Texel(8 * f + u, v);
    }

    LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
};

}  // namespace

TEST_F(SpriteDrawing, DrawSpritePlacesTheFrameByItsOriginAndWrapsTheSubimage)
{
    ASSERT_EQ(Draw("draw_sprite", {kFour, 1, 12, 13}), "");
    // Subimage 9 of four frames is frame 1 again; -1 from no instance is frame 0.
    ASSERT_EQ(Draw("draw_sprite", {kFour, 9, 42, 13}), "");
    ASSERT_EQ(Draw("draw_sprite", {kFour, -1, 12, 43}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (auto a = Four(1, x - 10, y - 10))
        {
            return a;
        }
        if (auto b = Four(1, x - 40, y - 10))
        {
            return b;
        }
        return Four(0, x - 10, y - 40);
    });
}

TEST_F(SpriteDrawing, ANegativeSubimageTakesTheInstancesImageIndex)
{
    CInstance instance(0, 0, 100000, -1, false);
    instance.imageIndex = 2.6f;
    ASSERT_EQ(Draw("draw_sprite", {kFour, -1, 2, 3}, &instance), "");
    // -0.5 truncates to 0, which is not negative: frame 0.
    ASSERT_EQ(Draw("draw_sprite", {kFour, -0.5, 32, 3}, &instance), "");
    // The position form takes -1 as it is: the last frame.
    ASSERT_EQ(Draw("draw_sprite_pos", {kFour, -1, 0, 40, 8, 40, 8, 48, 0, 48, 1}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (auto a = Four(2, x, y))
        {
            return a;
        }
        if (auto b = Four(0, x - 30, y))
        {
            return b;
        }
        return Four(3, x, y - 40);
    });
}

TEST_F(SpriteDrawing, TheExtendedFormMirrorsTurnsAndTints)
{
    // Mirrored around the origin's column: frame column u lands at x - (u - 2) - 1.
    ASSERT_EQ(Draw("draw_sprite_ext", {kFour, 0, 20, 3, -1, 1, 0, 0xFFFFFF, 1}), "");
    // A quarter turn counter-clockwise about (40, 20): texel (u, v) lands at
    // (40 + v - 3, 20 - (u - 2) - 1).
    ASSERT_EQ(Draw("draw_sprite_ext", {kFour, 1, 40, 20, 1, 1, 90, 0xFFFFFF, 1}), "");
    // Red tint keeps the red channel only.
    ASSERT_EQ(Draw("draw_sprite_ext", {kFour, 2, 12, 43, 1, 1, 0, 0x0000FF, 1}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (auto a = Four(0, 2 + (20 - 1 - x), y))
        {
            return a;
        }
        if (auto b = Four(1, 2 + (20 - 1 - y), 3 + (x - 40)))
        {
            return b;
        }
        if (auto c = Four(2, x - 10, y - 40))
        {
            return *c & 0xFF0000FFu;
        }
        return std::nullopt;
    });

    // Half alpha over black halves every channel.
    Clear();
    ASSERT_EQ(Draw("draw_sprite_ext", {kFour, 3, 2, 3, 1, 1, 0, 0xFFFFFF, 0.5}), "");
    VertexBatch_Flush();
    const auto px = frame();
    const uint32_t t = Texel(24 + 5, 6);
    const uint32_t got = at(px, 5, 6);
    for (int shift : {0, 8, 16})
    {
        EXPECT_NEAR(double((got >> shift) & 0xFF), double((t >> shift) & 0xFF) / 2, 1.0);
    }
}

TEST_F(SpriteDrawing, PartsStretchesAndGeneralDraws)
{
    // Part (2, 1, 4, 3) of frame 1 at (4, 4); the scaled form at (20, 4) twice as wide.
    ASSERT_EQ(Draw("draw_sprite_part", {kFour, 1, 2, 1, 4, 3, 4, 4}), "");
    ASSERT_EQ(Draw("draw_sprite_part_ext", {kFour, 1, 2, 1, 4, 3, 20, 4, 2, 1, 0xFFFFFF, 1}), "");
    // Stretched to 16 x 8 from (40, 0), the origin ignored.
    ASSERT_EQ(Draw("draw_sprite_stretched", {kFour, 2, 40, 0, 16, 8}), "");
    // The general form: part (0, 0, 8, 8) of frame 3 at (4, 40), unturned, white corners.
    ASSERT_EQ(Draw("draw_sprite_general", {kFour, 3, 0, 0, 8, 8, 4, 40, 1, 1, 0, 0xFFFFFF, 0xFFFFFF,
                                           0xFFFFFF, 0xFFFFFF, 1}),
              "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 4 && x < 8 && y >= 4 && y < 7)
        {
            return Four(1, 2 + x - 4, 1 + y - 4);
        }
        if (x >= 20 && x < 28 && y >= 4 && y < 7)
        {
            return Four(1, 2 + (x - 20) / 2, 1 + y - 4);
        }
        if (x >= 40 && x < 56 && y < 8)
        {
            return Four(2, (x - 40) / 2, y);
        }
        return Four(3, x - 4, y - 40);
    });
    // Stretching to nothing draws nothing.
    Clear();
    ASSERT_EQ(Draw("draw_sprite_stretched_ext", {kFour, 0, 0, 0, 0, 8, 0xFFFFFF, 1}), "");
    ExpectScreen([](int, int) -> std::optional<uint32_t> { return std::nullopt; });
}

TEST_F(SpriteDrawing, TiledDrawsCoverTheRoomFromTheirPhase)
{
    // Without a room nothing is drawn and nothing is checked.
    ASSERT_EQ(Draw("draw_sprite_tiled", {99, 0, 0, 0}), "");
    CGameRoom room;
    room.width = kScreen;
    room.height = kScreen;
    g_runningRoom = &room;
    // Page frames tile from the phase of (5, 7) alone; the origin is not used.
    ASSERT_EQ(Draw("draw_sprite_tiled", {kFour, 0, 5, 7}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        return Four(0, (x + 8 - 5) % 8, (y + 8 - 7) % 8);
    });
    Clear();
    ASSERT_EQ(Draw("draw_sprite_tiled_ext", {kFour, 1, 16, 32, 2, 2, 0x0000FF, 1}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        return *Four(1, (x / 2) % 8, (y / 2) % 8) & 0xFF0000FFu;
    });
}

TEST_F(SpriteDrawing, NineSliceCornersKeepTheirSizeAndTheCentreStretchesRepeatsOrMirrors)
{
    // 32 wide drawn 64 wide: source columns 0-8, 8-24, 24-32 go to 0-8, 8-56, 56-64.
    ASSERT_EQ(Draw("draw_sprite_stretched", {kSlice, 0, 0, 0, 64, 32}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (y >= 32)
        {
            return std::nullopt;
        }
        const int u = x < 8 ? x : x < 56 ? 8 + (x - 8) / 3 : 24 + (x - 56);
        return Texel(u, 16 + y);
    });

    // The centre repeated over 40 columns: two whole copies and half of a third.
    CSprite* s = Sprite_Get(kSlice);
    s->nineSlice->tileModes[kTileCentre] = kTileRepeat;
    s->nineSlice->MarkDirty();
    Clear();
    ASSERT_EQ(Draw("draw_sprite_stretched", {kSlice, 0, 0, 0, 56, 32}), "");
    VertexBatch_Flush();
    auto px = frame();
    for (int x = 8; x < 48; ++x)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(px, x, 12), Texel(8 + (x - 8) % 16, 16 + 12));
    }
    EXPECT_EQ(at(px, 50, 12), Texel(26, 16 + 12));  // the right edge follows at 48

    // Mirrored, every second copy is flipped.
    s->nineSlice->tileModes[kTileCentre] = kTileMirror;
    s->nineSlice->MarkDirty();
    Clear();
    ASSERT_EQ(Draw("draw_sprite_stretched", {kSlice, 0, 0, 0, 56, 32}), "");
    VertexBatch_Flush();
    px = frame();
    EXPECT_EQ(at(px, 8, 12), Texel(8, 28));
    EXPECT_EQ(at(px, 24, 12), Texel(23, 28));
    EXPECT_EQ(at(px, 39, 12), Texel(8, 28));
    EXPECT_EQ(at(px, 40, 12), Texel(8, 28));

    // Part forms refuse nine-slice sprites.
    EXPECT_EQ(Draw("draw_sprite_part", {kSlice, 0, 0, 0, 4, 4, 0, 0}),
              "This function can't be used to draw sprites that have nine-slice drawing enabled");
}

TEST_F(SpriteDrawing, CullingUsesTheBoundingRadiusAtTheLargerScale)
{
    // The view's cull rectangle starts at x 19 (from 20 - 0.999, truncated).
    GR_SetViewCullRect(20, 0, kScreen, kScreen, 0);
    struct Case
    {
        float x;
        float xscale;
        bool drawn;
    };
    // Radius 10: drawn at 19 - 10, culled at 19 - 10.5; at twice the scale the radius is 20.
    const Case cases[] = {{9, 1, true}, {8.5f, 1, false}, {-1, -2, true}, {-1.5f, -2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.xscale);
        Clear();
        ASSERT_EQ(Draw("draw_sprite_ext", {kCull, 0, c.x, 10, c.xscale, 1, 0, 0xFFFFFF, 1}), "");
        VertexBatch_Flush();
        const auto px = frame();
        // The frame ends at x (scale 1) or starts at x (mirrored twice as wide).
        const int probe = c.xscale > 0 ? static_cast<int>(std::floor(c.x)) - 1 : 1;
        EXPECT_EQ(at(px, probe, 12) != gfxtest::kBlack, c.drawn);
    }
    // With culling off everything is drawn.
    g_spriteCullingOff = true;
    Clear();
    ASSERT_EQ(Draw("draw_sprite", {kCull, 0, 8.5, 10}), "");
    VertexBatch_Flush();
    EXPECT_NE(at(frame(), 7, 12), gfxtest::kBlack);
}

TEST_F(SpriteDrawing, TheCoresChooseFramesAsTheirCallersDo)
{
    CSprite* s = Sprite_Get(kFour);
    // Draw floors the subimage: -0.5 is frame 3.
    s->Draw(-0.5f, 2, 3, 1, 1, 0, 0xFFFFFF, 1);
    // The instance form truncates its image index: -0.5 is frame 0, -1 the last frame.
    CInstance instance(0, 0, 100000, -1, false);
    instance.x = 32;
    instance.y = 3;
    instance.imageIndex = -0.5f;
    s->DrawInstance(&instance);
    instance.y = 43;
    instance.imageIndex = -1;
    s->DrawInstanceSimple(&instance);
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (auto a = Four(3, x, y))
        {
            return a;
        }
        if (auto b = Four(0, x - 30, y))
        {
            return b;
        }
        return Four(3, x - 30, y - 40);
    });
}

TEST_F(SpriteDrawing, RefusedKindsMissingSpritesAndMissingFrames)
{
    struct Case
    {
        const char* name;
        std::vector<double> args;
        const char* error;
    };
    const Case cases[] = {
        {"draw_sprite", {42, 0, 0, 0}, "Trying to draw non-existing sprite."},
        {"draw_sprite_pos",
         {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         "Trying to draw non-existing sprite."},
        {"draw_sprite_part",
         {kVector, 0, 0, 0, 1, 1, 0, 0},
         "draw_sprite_part: not supported for vector sprites"},
        {"draw_sprite_general",
         {kVector, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1},
         "draw_sprite_general: not supported for vector sprites"},
        {"draw_sprite_part_ext",
         {kVector, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1},
         "draw_sprite_part_ext: not supported for vector sprites"},
        {"draw_sprite_pos",
         {kVector, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         "draw_sprite_pos: not supported for vector sprites"},
        {"sprite_get_uvs", {42, 0}, "Trying to get texture from non-existing sprite."},
        {"sprite_get_uvs", {kVector, 0}, "sprite_get_uvs: not supported for vector sprites"},
        {"sprite_get_texture",
         {kVector, 0},
         "sprite_get_texture: not supported for vector sprites"},
        {"draw_sprite", {kVector, 0, 0, 0}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(c.name, c.args), c.error);
    }
    // A frame without a page entry is reported with the sprite's name.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Draw("draw_sprite", {kHole, 0, 10, 10}), "");
    EXPECT_EQ(Draw("draw_sprite_ext", {kHole, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1}), "");
    EXPECT_EQ(Draw("draw_sprite_stretched", {kHole, 0, 10, 10, 4, 4}), "");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Error attempting to draw sprite (7) spr_hole\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Error attempting to draw sprite spr_hole\n"), std::string::npos);
    EXPECT_NE(printed.find("Error attempting to draw sprite (10) spr_hole\n"), std::string::npos);
}

TEST_F(SpriteDrawing, TextureQueriesDescribeTheFramesOnTheirPage)
{
    auto call = [&](const char* name, std::vector<double> numbers) {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            RValue v{};
            v.kind = kKindReal;
            v.real = n;
            args.push_back(v);
        }
        std::string error;
        RValue result = runner::test::CallBuiltin(name, args, &error);
        EXPECT_EQ(error, "") << name;
        return result;
    };
    const TexturePageEntry* frame1 = Sprite_Get(kFour)->GetFrameEntry(1);
    const CTexture* page = GR_Texture_GetCTexture(frame1->texture);
    ASSERT_NE(page, nullptr);
    const double tw = page->width;
    const double th = page->height;
    // Subimage 5 of four frames is frame 1: source (8, 0), 8 x 8, uncropped.
    RValue uvs = call("sprite_get_uvs", {kFour, 5});
    const std::vector<double> want = {8 / tw, 0, 16 / tw, 8 / th, 0, 0, 1, 1};
    ASSERT_EQ(runner::test::ArrayOf(uvs).size(), 8u);
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(runner::test::ArrayOf(uvs)[i], want[i], 1e-6) << i;
    }
    FreeValue(&uvs);
    // A frame without a page entry gives the default array.
    RValue none = call("sprite_get_uvs", {kHole, 0});
    EXPECT_EQ(runner::test::ArrayOf(none), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    FreeValue(&none);

    // The texture is a handle of the frame's entry, which the texture built-ins accept.
    RValue texture = call("sprite_get_texture", {kFour, 5});
    ASSERT_EQ(GetValueKind(&texture), kKindPtr);
    const TextureHandleValue handle =
        Texture_ResolveHandle(static_cast<int64_t>(reinterpret_cast<intptr_t>(texture.ptr)));
    EXPECT_EQ(handle.kind, TextureHandleValue::Kind::Entry);
    EXPECT_EQ(handle.entry, frame1);
}

TEST_F(SpriteDrawing, InfoStructsListTheRecordItsFramesAndItsNineSlice)
{
    auto info = [&](double sprite) {
        RValue arg{};
        arg.kind = kKindReal;
        arg.real = sprite;
        std::string error;
        return runner::test::CallBuiltin("sprite_get_info", {arg}, &error);
    };
    auto number = [](VKObjectBase* o, const char* name) {
        const RValue* v = o->FindPropertyByName(name);
        return v != nullptr ? v->real : -999.0;
    };
    RValue four = info(kFour);
    ASSERT_EQ(GetValueKind(&four), kKindObject);
    VKObjectBase* o = four.obj;
    struct Row
    {
        const char* name;
        double value;
    };
    const Row rows[] = {{"width", 8},        {"height", 8},      {"xoffset", 2},
                        {"yoffset", 3},      {"type", 0},        {"num_subimages", 4},
                        {"frame_speed", -1}, {"frame_type", -1}, {"bbox_left", 0},
                        {"transparent", 1},  {"use_mask", 0},    {"num_masks", 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(number(o, r.name), r.value);
    }
    EXPECT_EQ(GetValueKind(o->FindPropertyByName("transparent")), kKindBool);
    EXPECT_STREQ(o->FindPropertyByName("name")->str->text, "spr_four");
    EXPECT_EQ(GetValueKind(o->FindPropertyByName("nineslice")), kKindUndefined);
    const RValue* frames = o->FindPropertyByName("frames");
    ASSERT_EQ(GetValueKind(frames), kKindArray);
    ASSERT_EQ(frames->arr->Length(), 4);
    VKObjectBase* frame2 = frames->arr->ElementAt(2)->obj;
    EXPECT_EQ(number(frame2, "x"), 16);
    EXPECT_EQ(number(frame2, "crop_width"), 8);
    EXPECT_EQ(number(frame2, "original_height"), 8);
    EXPECT_EQ(number(frame2, "texture"), Sprite_Get(kFour)->GetFrameEntry(2)->texture);
    FreeValue(&four);

    RValue slice = info(kSlice);
    EXPECT_EQ(slice.obj->FindPropertyByName("nineslice")->obj, Sprite_Get(kSlice)->nineSlice);
    FreeValue(&slice);
    RValue vector = info(kVector);
    EXPECT_EQ(number(vector.obj, "type"), 1);
    EXPECT_FALSE(vector.obj->HasProperty("frames"));
    EXPECT_TRUE(vector.obj->HasProperty("num_masks"));
    FreeValue(&vector);
    RValue missing = info(77);
    EXPECT_EQ(GetValueKind(&missing), kKindUndefined);
}

TEST_F(SpriteDrawing, ADuplicateOfAPageSpriteKeepsItsDrawnSize)
{
    const int32_t copy = Sprite_Duplicate(kHalf);
    ASSERT_GE(copy, 0);
    const CSprite* s = Sprite_Get(copy);
    // The frame is read back at the page's scale and drawn at the frame's size.
    ASSERT_EQ(s->frameBitmaps.size(), 1u);
    EXPECT_EQ(s->frameBitmaps[0].width, 4);
    EXPECT_EQ(s->frameBitmaps[0].At(1, 2), Texel(41, 18));
    EXPECT_EQ(s->GetFrameEntry(0)->targetWidth, 8);
    EXPECT_TRUE(s->entriesOwned);
    ASSERT_EQ(Draw("draw_sprite", {double(copy), 0, 10, 20}), "");
    ExpectScreen([](int x, int y) -> std::optional<uint32_t> {
        if (x >= 10 && x < 18 && y >= 20 && y < 28)
        {
            return Texel(40 + (x - 10) / 2, 16 + (y - 20) / 2);
        }
        return std::nullopt;
    });
    // The copy's frames are its own: the run-time operations accept it.
    EXPECT_EQ(
        runner::test::ErrorOf([&] { Sprite_Get(copy)->SetAlphaFromSprite(*Sprite_Get(copy)); }),
        "");
}

}  // namespace sprite_draw_test
