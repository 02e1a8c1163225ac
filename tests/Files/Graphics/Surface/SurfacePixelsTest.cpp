// Surface pixels through the real device: read-back words and their byte order, grabs that
// leave the surface, copies that replace instead of blending, and the draw_surface family on
// the frame.
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "SurfaceTestSupport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace surface_pixels_test
{

using namespace runner;
using surfacetest::kScreen;

namespace
{

class SurfacePixels : public surfacetest::SurfaceTest
{
protected:
    // An 8 x 8 surface whose pixel (x, y) is opaque with red 20 x + 10 and green 20 y + 10.
    static int Gradient()
    {
        const int id = Surface_Create(8, 8, -1);
        std::vector<uint32_t> px;
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                px.push_back(Texel(x, y));
            }
        }
        GR_D3D_WriteTextureRegion(px, GR_Texture_GetCTexture(Surface_GetTexture(id)), 0, 0, 8, 8);
        return id;
    }
    static uint32_t Texel(int x, int y)
    {
        return 0xFF400000u | uint32_t(20 * y + 10) << 8 | uint32_t(20 * x + 10);
    }

    // Every frame pixel: want's word where it gives one, black elsewhere.
    void ExpectFrame(const std::function<std::optional<uint32_t>(int, int)>& want)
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
};

}  // namespace

TEST_F(SurfacePixels, GetPixelDropsTheAlphaByteAndGetPixelExtKeepsIt)
{
    const int id = Filled(4, 4, 0x80FF0000u);
    EXPECT_EQ(Real("surface_getpixel", {double(id), 1, 2}), 16711680.0);
    EXPECT_EQ(Real("surface_getpixel_ext", {double(id), 1, 2}), 2164195328.0);
    // Outside the surface nothing is read.
    EXPECT_EQ(Real("surface_getpixel_ext", {double(id), 4, 0}), 0.0);
    EXPECT_EQ(Real("surface_getpixel", {double(id), -1, 0}), 0.0);
    // Red in the low byte: a pixel with only red reads back as 0x0000FF.
    const int red = Filled(2, 2, gfxtest::kRed);
    EXPECT_EQ(Real("surface_getpixel", {double(red), 0, 0}), 255.0);
}

TEST_F(SurfacePixels, AGrabOutsideTheSurfaceIsZeroWhereItLeavesIt)
{
    const int id = Gradient();
    struct Case
    {
        int x, y;
    };
    for (const Case c : {Case{-2, 0}, Case{6, 5}, Case{0, -3}, Case{2, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const CBitmap32 b = Surface_GrabBitmap(id, c.x, c.y, 4, 4);
        ASSERT_TRUE(b.valid);
        ASSERT_EQ(b.width, 4);
        ASSERT_EQ(b.height, 4);
        for (int y = 0; y < 4; ++y)
        {
            for (int x = 0; x < 4; ++x)
            {
                const int sx = c.x + x;
                const int sy = c.y + y;
                const bool inside = sx >= 0 && sx < 8 && sy >= 0 && sy < 8;
                ASSERT_EQ(b.At(x, y), inside ? Texel(sx, sy) : 0u) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(Surface_GrabBitmap(9, 0, 0, 4, 4).valid);
}

TEST_F(SurfacePixels, ACopyReplacesTheDestinationWithoutBlending)
{
    const int destination = Filled(8, 8, gfxtest::kRed);
    const int source = Filled(4, 4, 0x80FF0000u);
    const int gradient = Gradient();
    Real("surface_copy", {double(destination), 2, 3, double(source)});
    // A part: the gradient's (5, 6) 2 x 1 lands at (0, 0).
    Real("surface_copy_part", {double(destination), 0, 0, double(gradient), 5, 6, 2, 1});
    EXPECT_EQ(Surface_GetStackDepth(), 0);
    const auto px = Pixels(destination);
    ASSERT_EQ(px.size(), 64u);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            uint32_t want = gfxtest::kRed;
            if (x >= 2 && x < 6 && y >= 3 && y < 7)
            {
                want = 0x80FF0000u;
            }
            if (y == 0 && x < 2)
            {
                want = Texel(5 + x, 6);
            }
            ASSERT_EQ(px[static_cast<size_t>(y * 8 + x)], want) << x << "," << y;
        }
    }
    EXPECT_EQ(Error("surface_copy", {double(destination), 0, 0, 42}),
              "Trying to use non-existing surface.");
}

TEST_F(SurfacePixels, DrawSurfaceFamilyPutsTheSurfacesPixelsOnTheFrame)
{
    const int id = Gradient();
    struct Case
    {
        const char* name;
        std::vector<double> args;  // after the id
        std::function<std::optional<uint32_t>(int, int)> want;
    };
    const std::vector<Case> cases = {
        {"draw_surface",
         {3, 5},
         [](int x, int y) -> std::optional<uint32_t> {
             if (x >= 3 && x < 11 && y >= 5 && y < 13)
             {
                 return Texel(x - 3, y - 5);
             }
             return std::nullopt;
         }},
        // Twice as large: every texel covers 2 x 2 pixels.
        {"draw_surface_stretched",
         {0, 0, 16, 16},
         [](int x, int y) -> std::optional<uint32_t> {
             if (x < 16 && y < 16)
             {
                 return Texel(x / 2, y / 2);
             }
             return std::nullopt;
         }},
        {"draw_surface_stretched", {0, 0, 0, 16}, [](int, int) { return std::nullopt; }},
        {"draw_surface_stretched_ext",
         {4, 4, 8, -1, 0xFFFFFF, 1},
         [](int, int) { return std::nullopt; }},
        // Mirrored: xscale -1 draws leftwards from x.
        {"draw_surface_ext",
         {20, 0, -1, 1, 0, 0xFFFFFF, 1},
         [](int x, int y) -> std::optional<uint32_t> {
             if (x >= 12 && x < 20 && y < 8)
             {
                 return Texel(19 - x, y);
             }
             return std::nullopt;
         }},
        // Rows 2 and 3, columns 1 to 3, drawn at (10, 20).
        {"draw_surface_part",
         {1, 2, 3, 2, 10, 20},
         [](int x, int y) -> std::optional<uint32_t> {
             if (x >= 10 && x < 13 && y >= 20 && y < 22)
             {
                 return Texel(x - 9, y - 18);
             }
             return std::nullopt;
         }},
        // The same rectangle through the general form with four white corners.
        {"draw_surface_general",
         {1, 2, 3, 2, 10, 20, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1},
         [](int x, int y) -> std::optional<uint32_t> {
             if (x >= 10 && x < 13 && y >= 20 && y < 22)
             {
                 return Texel(x - 9, y - 18);
             }
             return std::nullopt;
         }},
        // Tiling covers the current room; without one nothing is drawn.
        {"draw_surface_tiled", {0, 0}, [](int, int) { return std::nullopt; }},
        // Green only through the blend colour 0x00FF00.
        {"draw_surface_part_ext",
         {0, 0, 2, 1, 0, 0, 1, 1, 0x00FF00, 1},
         [](int x, int y) -> std::optional<uint32_t> {
             if (x < 2 && y < 1)
             {
                 return 0xFF000000u | (Texel(x, y) & 0xFF00u);
             }
             return std::nullopt;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GR_D3D_Clear(gfxtest::kBlack, 1.0f, 0, kClearColour | kClearDepthStencil);
        std::vector<double> args = {double(id)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Error(c.name, args), "");
        ExpectFrame(c.want);
    }
}

int g_drawnQuads = 0;

void SetState(int id, int32_t value)
{
    GetRenderStateCache().SetRenderState(id, value);
}

void CountQuads(int, uint32_t, const CTexture*, std::span<const std::byte>, int count)
{
    g_drawnQuads += count / 6;
}

// An unblended part at 1:1 lays its texels on the frame as they are, whether it is copied or
// drawn; anything that would change a texel on its way (blending, a channel left out, a view that
// does not meet the pixels, a viewport that clips the part) keeps it a draw.
TEST_F(SurfacePixels, AnUnblendedPartAtOneToOneIsCopiedTexelForTexel)
{
    const int id = Filled(8, 8, 0x80204060u);
    const int gradient = Gradient();
    const auto part = [](int x, int y) -> std::optional<uint32_t> {
        if (x >= 10 && x < 13 && y >= 20 && y < 22)
        {
            return Texel(x - 9, y - 18);
        }
        return std::nullopt;
    };
    struct Case
    {
        const char* name;
        std::function<void()> set;
        int quads;  // drawn rather than copied
        std::function<std::optional<uint32_t>(int, int)> want;
    };
    const std::vector<Case> cases = {
        {"blending off", [] { SetState(kRsBlendEnable, 0); }, 0, part},
        // A frame recorded draw by draw: the same texels, through a draw.
        {"draws taken as asked",
         [] {
             SetState(kRsBlendEnable, 0);
             GR_D3D_SetDrawsAsAsked(true);
         },
         1, part},
        // The gradient is opaque: blended, the same texels, but through a draw.
        {"blending on", [] { SetState(kRsBlendEnable, 1); }, 1, part},
        {"only red written",
         [] {
             SetState(kRsBlendEnable, 0);
             SetState(kRsColourWriteEnable, 1);
         },
         1,
         [&](int x, int y) -> std::optional<uint32_t> {
             if (const auto t = part(x, y))
             {
                 return 0xFF000000u | (*t & 0xFFu);
             }
             return std::nullopt;
         }},
        // The view half a pixel on: the texels are filtered across their neighbours.
        {"view off the pixels",
         [] {
             SetState(kRsBlendEnable, 0);
             GR_SetView2D(0.5f, 0, kScreen, kScreen, 0);
         },
         1,
         [](int x, int y) -> std::optional<uint32_t> {
             if (x >= 9 && x < 13 && y >= 20 && y < 22)
             {
                 return std::nullopt;
             }
             return gfxtest::kBlack;
         }},
        // The viewport's last row is 20: the part's second row stays black.
        {"clipped by the viewport",
         [] {
             SetState(kRsBlendEnable, 0);
             GR_D3D_SetViewport(0, 0, kScreen, 21);
             GR_SetView2D(0, 0, kScreen, 21, 0);
         },
         1, [&](int x, int y) { return y < 21 ? part(x, y) : std::nullopt; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GR_D3D_Clear(gfxtest::kBlack, 1.0f, 0, kClearColour | kClearDepthStencil);
        c.set();
        g_drawnQuads = 0;
        VertexBatch_SetObserver(&CountQuads);
        ASSERT_EQ(Error("draw_surface_part", {double(gradient), 1, 2, 3, 2, 10, 20}), "");
        VertexBatch_Flush();
        VertexBatch_SetObserver(nullptr);
        EXPECT_EQ(g_drawnQuads, c.quads);
        if (std::string(c.name) == "view off the pixels")
        {
            // Only where the part lies is anything other than black.
            const auto px = frame();
            for (int y = 0; y < kScreen; ++y)
            {
                for (int x = 0; x < kScreen; ++x)
                {
                    if (c.want(x, y))
                    {
                        ASSERT_EQ(at(px, x, y), gfxtest::kBlack) << x << "," << y;
                    }
                }
            }
            EXPECT_NE(at(px, 10, 20), Texel(1, 2));
        }
        else
        {
            ExpectFrame(c.want);
        }
        SetState(kRsBlendEnable, 1);
        SetState(kRsColourWriteEnable, 0xF);
        GR_D3D_SetViewport(0, 0, kScreen, kScreen);
        GR_SetView2D(0, 0, kScreen, kScreen, 0);
        GR_D3D_SetDrawsAsAsked(false);
    }
    // Into a surface the same: the part of a translucent surface keeps its alpha.
    const int target = Filled(8, 8, gfxtest::kRed);
    ASSERT_TRUE(Surface_SetTargetExt(0, target));
    SetState(kRsBlendEnable, 0);
    g_drawnQuads = 0;
    VertexBatch_SetObserver(&CountQuads);
    Real("draw_surface_part", {double(id), 2, 3, 2, 2, 5, 1});
    VertexBatch_Flush();
    VertexBatch_SetObserver(nullptr);
    SetState(kRsBlendEnable, 1);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(g_drawnQuads, 0);
    const auto px = Pixels(target);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const bool in = x >= 5 && x < 7 && y >= 1 && y < 3;
            ASSERT_EQ(px[static_cast<size_t>(y * 8 + x)], in ? 0x80204060u : gfxtest::kRed)
                << x << "," << y;
        }
    }
}

// A 16 x 16 surface of varied translucent texels, for draws to blend over.
int Patterned()
{
    const int id = Surface_Create(16, 16, -1);
    std::vector<uint32_t> px;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            px.push_back(uint32_t(16 * x + 8) << 24 | uint32_t(15 * y) << 16 |
                         uint32_t(9 * x) << 8 | uint32_t(200 - 7 * y));
        }
    }
    GR_D3D_WriteTextureRegion(px, GR_Texture_GetCTexture(Surface_GetTexture(id)), 0, 0, 16, 16);
    return id;
}

std::vector<std::array<float, 4>> g_quadBoxes;

// The box of each quad drawn: left, top, right, bottom of its six vertices.
void KeepQuadBoxes(int, uint32_t format, const CTexture*, std::span<const std::byte> vertices,
                   int count)
{
    if (format != kVertexFormat24)
    {
        return;
    }
    for (int q = 0; q + 6 <= count; q += 6)
    {
        std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = q; i < q + 6; ++i)
        {
            Vertex24 v;
            std::memcpy(&v, vertices.data() + static_cast<size_t>(i) * sizeof v, sizeof v);
            box = {std::min(box[0], v.x), std::min(box[1], v.y), std::max(box[2], v.x),
                   std::max(box[3], v.y)};
        }
        g_quadBoxes.push_back(box);
    }
}

// Where a surface holds its opaque clear colour outside what was drawn on it since the clear,
// drawing the whole of it at 1:1 clears the rest of the quad to that colour and draws only the
// part drawn on: the pixels are those of a draw of the whole, in every case, and the draw shrinks
// only where that is exact (an opaque clear, nothing but untinted texels laid on their own pixels).
TEST_F(SurfacePixels, ASurfaceDrawnAtOneToOneIsClearedWhereItHoldsItsClearColour)
{
    struct Case
    {
        const char* name;
        uint32_t clear;
        // Draws on the source after its clear (into it as the target).
        std::function<void(int source)> paint;
        // Set before the two draws of the source; undone after.
        std::function<void()> set;
        float scale = 1;
        // The part drawn as a quad, as the frame's box; none: the whole source as one quad.
        std::optional<std::array<float, 4>> drawn;
    };
    const auto none = [](int) {};
    const auto nothing = [] {};
    // The gradient's 2 x 2 corner at (3, 2) at half alpha: on the frame at (6, 7) the box of its
    // quad and the pixel of slack around it is (8, 8) to (12, 12).
    const auto patch = [](int) {
        Real("draw_surface_part_ext", {double(Gradient()), 0, 0, 2, 2, 3, 2, 1, 1, 16777215, 0.5});
    };
    const std::vector<Case> cases = {
        {"nothing drawn since the clear", 0xFF305070u, none, nothing, 1, std::array<float, 4>{}},
        {"a translucent patch drawn", 0xFF305070u, patch, nothing, 1,
         std::array<float, 4>{8, 8, 12, 12}},
        {"texels written", 0xFF305070u,
         [](int source) {
             const std::vector<uint32_t> texels = {0x80FFFFFFu, 0x40000000u};
             GR_D3D_WriteTextureRegion(texels, GR_Texture_GetCTexture(Surface_GetTexture(source)),
                                       6, 7, 2, 1);
         },
         nothing, 1, std::array<float, 4>{12, 14, 14, 15}},
        {"the whole surface drawn over", 0xFF305070u,
         [](int) {
             Real("draw_surface_ext", {double(Gradient()), 0, 0, 1, 1, 0, 16777215, 0.5});
         },
         nothing, 1, std::nullopt},
        // Over the pattern a translucent clear colour blends: the whole is drawn.
        {"a translucent clear colour", 0x80305070u, patch, nothing, 1, std::nullopt},
        {"scaled", 0xFF305070u, patch, nothing, 2, std::nullopt},
        {"a blend that reads the destination's alpha", 0xFF305070u, patch,
         [] { SetState(kRsDestBlend, 7); }, 1, std::nullopt},
        {"only green written", 0xFF305070u, patch, [] { SetState(kRsColourWriteEnable, 2); }, 1,
         std::nullopt},
        {"blending off", 0xFF305070u, patch, [] { SetState(kRsBlendEnable, 0); }, 1,
         std::array<float, 4>{8, 8, 12, 12}},
        // A frame recorded draw by draw: the whole is drawn.
        {"draws taken as asked", 0xFF305070u, patch, [] { GR_D3D_SetDrawsAsAsked(true); }, 1,
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int source = Filled(8, 8, c.clear);
        ASSERT_TRUE(Surface_SetTargetExt(0, source));
        c.paint(source);
        ASSERT_TRUE(Surface_ResetTarget());
        // Drawn at (6, 7) on one copy of the pattern, and as a part (which is never cut down) on
        // another.
        const int shrunk = Patterned();
        const int whole = Patterned();
        c.set();
        ASSERT_TRUE(Surface_SetTargetExt(0, shrunk));
        g_quadBoxes.clear();
        VertexBatch_SetObserver(&KeepQuadBoxes);
        Real("draw_surface_ext", {double(source), 6, 7, c.scale, c.scale, 0, 16777215, 1});
        VertexBatch_Flush();
        VertexBatch_SetObserver(nullptr);
        ASSERT_TRUE(Surface_ResetTarget());
        ASSERT_TRUE(Surface_SetTargetExt(0, whole));
        Real("draw_surface_part_ext",
             {double(source), 0, 0, 8, 8, 6, 7, c.scale, c.scale, 16777215, 1});
        ASSERT_TRUE(Surface_ResetTarget());
        SetState(kRsBlendEnable, 1);
        SetState(kRsDestBlend, 6);
        SetState(kRsColourWriteEnable, 0xF);
        GR_D3D_SetDrawsAsAsked(false);
        EXPECT_EQ(Pixels(shrunk), Pixels(whole));
        if (!c.drawn)
        {
            ASSERT_EQ(g_quadBoxes.size(), 1u);
            const float side = 8 * c.scale;
            EXPECT_EQ(g_quadBoxes[0], (std::array<float, 4>{6, 7, 6 + side, 7 + side}));
        }
        else if ((*c.drawn)[2] == 0)
        {
            EXPECT_TRUE(g_quadBoxes.empty());
        }
        else
        {
            ASSERT_EQ(g_quadBoxes.size(), 1u);
            EXPECT_EQ(g_quadBoxes[0], *c.drawn);
        }
    }
    // Where the patch was not drawn the source's clear colour stands, and over the patch the
    // pattern shows through.
    const int source = Filled(8, 8, 0xFF305070u);
    ASSERT_TRUE(Surface_SetTargetExt(0, source));
    patch(source);
    ASSERT_TRUE(Surface_ResetTarget());
    const int target = Patterned();
    ASSERT_TRUE(Surface_SetTargetExt(0, target));
    Real("draw_surface_ext", {double(source), 6, 7, 1, 1, 0, 16777215, 1});
    ASSERT_TRUE(Surface_ResetTarget());
    const auto px = Pixels(target);
    EXPECT_EQ(px[static_cast<size_t>(7 * 16 + 6)], 0xFF305070u);
    EXPECT_EQ(px[static_cast<size_t>(14 * 16 + 13)], 0xFF305070u);
    EXPECT_EQ(px[static_cast<size_t>(6 * 16 + 6)], Pixels(Patterned())[6 * 16 + 6])
        << "outside the quad";
    EXPECT_NE(px[static_cast<size_t>(9 * 16 + 9)], 0xFF305070u) << "over the patch";
}

}  // namespace surface_pixels_test
