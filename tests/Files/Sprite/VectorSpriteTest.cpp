// Vector sprites: the shape data reader (header forms, gradients, run-length masks, damaged
// data), the sprite fields it sets, and frames drawn headless through the real device (solid
// and gradient fills, clip masks, anti-aliasing fringes, oversized paths, tiling).
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/GraphicsTestSupport.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/VectorShapes.h"
#include "Platform/Console.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace vector_sprite_test
{

using namespace runner;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;

std::unique_ptr<VectorShapes> Read(const wadgen::VectorShapesData& d, std::string* error = nullptr)
{
    const wadgen::Bytes bytes = wadgen::vectorShapeBytes(d);
    VectorReadResult r = VectorShapes_Read({}, std::vector<std::byte>(bytes.begin(), bytes.end()));
    if (error != nullptr)
    {
        *error = r.error;
    }
    return std::move(r.shapes);
}

wadgen::Bytes Runs(std::initializer_list<uint8_t> bytes)
{
    wadgen::Bytes out;
    for (uint8_t b : bytes)
    {
        out.push_back(std::byte{b});
    }
    return out;
}

// Shapes exercising every record: a gradient and a bitmap fill, lines, fringes, a placeholder,
// an embedded bitmap, two frames and a mask.
wadgen::VectorShapesData Everything()
{
    wadgen::VectorShapesData d;
    d.version = 6;
    d.jpegTables = Runs({1, 2, 3, 4, 5});
    wadgen::VectorItemData bitmap;
    bitmap.type = 2;
    bitmap.id = 9;
    bitmap.format = 6;
    bitmap.width = bitmap.height = 1;
    bitmap.image = Runs({1, 2, 3, 4});
    wadgen::VectorItemData shape = wadgen::solidRectangleItem(kRed, 0, 0, 4, 4);
    wadgen::VectorFillData gradient;
    gradient.kind = 2;
    gradient.stops = {{0, kRed}, {255, kBlue}};
    wadgen::VectorFillData fill;
    fill.kind = 3;
    fill.bitmapId = 9;
    shape.subshapes[0].fills.push_back(gradient);
    shape.subshapes[0].fills.push_back(fill);
    shape.subshapes[0].lineColours = {kGreen};
    wadgen::VectorPathData& p = shape.subshapes[0].paths[0];
    p.line = 0;
    p.lineVertices = {0, 0, 10, 0, 10, 10};
    p.lineFaces = {0, 1, 2};
    p.fringeEdges = {0, 1};
    p.fringeOffsets = {0, -1, 0, -1, 0, 1, 0, 1};
    wadgen::VectorItemData placeholder;
    placeholder.type = 5;
    d.items = {bitmap, shape, placeholder};
    d.bounds = {0, 80, 0, 80};
    wadgen::VectorFrameData frame;
    frame.bounds = d.bounds;
    wadgen::VectorDisplayItemData item;
    item.shape = 1;
    frame.items = {item};
    d.frames = {frame, frame};
    d.maskWidth = 4;
    d.maskHeight = 4;
    d.maskRuns = {Runs({0x8F})};
    return d;
}

}  // namespace

TEST(VectorShapes, HeaderFormsTablesItemsAndMasks)
{
    // Bit 31: a version word follows and the low bits give the table length.
    wadgen::VectorShapesData withTables;
    withTables.version = 6;
    withTables.jpegTables = wadgen::Bytes(16, std::byte{0xAA});
    withTables.items.resize(2);
    withTables.items[0].type = withTables.items[1].type = 7;
    std::string error;
    auto a = Read(withTables, &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(a->version, 6u);
    EXPECT_EQ(a->jpegTables.size(), 16u);
    EXPECT_EQ(a->items.size(), 2u);
    // Without it the version is 4.
    wadgen::VectorShapesData old;
    old.version = 4;
    auto b = Read(old, &error);
    ASSERT_NE(b, nullptr) << error;
    EXPECT_EQ(b->version, 4u);

    // Runs: (b & 0x7F) + 1 pixels of b >> 7, cut at the mask's end.
    struct Case
    {
        wadgen::Bytes runs;
        std::vector<uint8_t> mask;
    };
    const Case cases[] = {
        {Runs({0x85, 0x05}), {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {Runs({0x02, 0xFF}), {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {Runs({0x80}), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.mask));
        wadgen::VectorShapesData d;
        d.maskWidth = 4;
        d.maskHeight = 3;
        d.maskRuns = {c.runs};
        auto s = Read(d, &error);
        ASSERT_NE(s, nullptr) << error;
        ASSERT_EQ(s->maskRuns.size(), 1u);
        // The expansion holds the pixels up to the last one the runs reach; the rest read 0.
        std::vector<uint8_t> mask = VectorMask_Expand(s->maskRuns[0], 12);
        EXPECT_LE(mask.size(), 128 * c.runs.size());
        mask.resize(12, 0);
        EXPECT_EQ(mask, c.mask);
    }

    // Bitmap fills find the earlier bitmap item by id; display items keep channel order.
    wadgen::VectorShapesData e = Everything();
    e.frames[0].items[0].multiply = {1, 2, 3, 4};
    e.frames[0].items[0].add = {5, 6, 7, 8};
    auto all = Read(e, &error);
    ASSERT_NE(all, nullptr) << error;
    const VectorSubshape& sub = all->items[1].subshapes[0];
    ASSERT_EQ(sub.fills.size(), 3u);
    EXPECT_EQ(sub.fills[2].bitmapItem, 0);
    EXPECT_EQ(sub.paths[0].fringeEdges.size(), 2u);
    EXPECT_FLOAT_EQ(all->bounds.right, 4.0f);
    const VectorDisplayItem& item = all->frames[0].items[0];
    EXPECT_EQ(item.multiply[2], 1);
    EXPECT_EQ(item.multiply[0], 3);
    EXPECT_EQ(item.add[3], 8);
    EXPECT_EQ(VectorMask_Expand(all->maskRuns[0], 16), std::vector<uint8_t>(16, 1));
}

TEST(VectorShapes, GradientColoursMixTheStopsAroundTheRatio)
{
    VectorFill g;
    g.stops = {{0, kRed}, {255, kBlue}};
    VectorFill same;
    same.stops = {{100, kRed}, {100, kBlue}};
    VectorFill late;
    late.stops = {{50, kGreen}, {200, kBlue}};
    struct Case
    {
        const VectorFill* fill;
        int32_t ratio;
        uint32_t colour;
    };
    // e = 128: every channel, alpha too, is (128 x c1 >> 8) + (128 x c0 >> 8).
    const uint32_t half = 0xFE7F007Fu;
    const Case cases[] = {
        {&g, 128, half},    {&g, 0, kRed},       {&g, 255, kBlue},    {&g, 300, kBlue},
        {&same, 100, kRed}, {&late, 10, kGreen}, {&late, 250, kBlue}, {&g, -5, kRed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(VectorGradient_ColourAt(*c.fill, c.ratio), c.colour);
    }
    EXPECT_EQ(VectorGradient_ColourAt(VectorFill{}, 10), 0u);
}

TEST(VectorShapes, DamagedDataIsRefusedWithinItsBytes)
{
    const wadgen::Bytes whole = wadgen::vectorShapeBytes(Everything());
    // Every cut short copy is refused.
    for (size_t n = 0; n < whole.size(); ++n)
    {
        SCOPED_TRACE(n);
        VectorReadResult r = VectorShapes_Read(std::span(whole).first(n));
        EXPECT_EQ(r.shapes, nullptr);
        EXPECT_FALSE(r.error.empty());
    }
    // A face naming a vertex that is not there.
    wadgen::VectorShapesData bad = Everything();
    bad.items[1].subshapes[0].paths[0].faces = {0, 1, 9};
    std::string error;
    EXPECT_EQ(Read(bad, &error), nullptr);
    EXPECT_EQ(error, "a face or edge names a vertex that is not there");
    // Random damage for a bounded time: read or refused, never past the bytes.
    std::mt19937 random(7);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end)
    {
        std::vector<std::byte> copy(whole.begin(), whole.end());
        for (int k = 0; k < 4; ++k)
        {
            copy[random() % copy.size()] = static_cast<std::byte>(random());
        }
        VectorShapes_Read({}, std::move(copy));
    }
}

TEST(VectorShapes, ASpriteTakesItsSizeBoxMasksAndRadiusFromTheShapes)
{
    wadgen::VectorShapesData masked = Everything();
    masked.bounds = {-30, 70.5f * 20, 10, 30.9f * 20};
    wadgen::VectorShapesData plain = wadgen::solidRectangleShapes(kRed, 12.7f, 5.2f);
    const wadgen::Bytes a = wadgen::vectorShapeBytes(masked);
    const wadgen::Bytes b = wadgen::vectorShapeBytes(plain);

    CSprite s;
    ASSERT_TRUE(s.ReadVectorData(a, 3, 4).ok());
    // Masks make a run-time vector sprite precise and give its size.
    EXPECT_TRUE(s.precise);
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.height, 4);
    EXPECT_EQ(s.masks.size(), 1u);
    EXPECT_EQ(s.frameCount, 2);
    EXPECT_EQ(s.bboxLeft, -1);
    EXPECT_EQ(s.bboxRight, 70);
    EXPECT_EQ(s.bboxTop, 0);
    EXPECT_EQ(s.bboxBottom, 30);
    EXPECT_EQ(s.originX, 3);
    // The farthest corner from (3, 4) is (70, 30): trunc(sqrt(67^2 + 26^2)).
    EXPECT_EQ(s.boundingRadius, 71);

    CSprite t;
    t.kind = kSpriteKindVector;
    ASSERT_TRUE(t.ReadVectorData(b, 0, 0).ok());
    EXPECT_FALSE(t.precise);
    EXPECT_EQ(t.width, 12);
    EXPECT_EQ(t.height, 5);
    EXPECT_TRUE(t.masks.empty());
    EXPECT_EQ(t.frameCount, 1);
    // A frame's content is its bounds from the shapes.
    const OpaqueBounds content = t.GetFrameContentRect(0);
    EXPECT_FLOAT_EQ(content.right, 12.7f);
    EXPECT_FLOAT_EQ(content.bottom, 5.2f);
}

TEST(VectorShapes, MasksHoldWhatTheirRunsCoverAndReadClearPastThem)
{
    // A 64 x 64 mask whose runs make pixels 0 and 1 of the top row solid, and nothing more.
    wadgen::VectorShapesData d = wadgen::solidRectangleShapes(kRed, 64, 64);
    d.maskWidth = d.maskHeight = 64;
    d.maskRuns = {Runs({0x81})};
    const wadgen::Bytes bytes = wadgen::vectorShapeBytes(d);
    CSprite s;
    ASSERT_TRUE(s.ReadVectorData(bytes, 0, 0).ok());
    ASSERT_EQ(s.masks.size(), 1u);
    EXPECT_EQ(s.masks[0].size(), 2u);
    CSprite t;
    ASSERT_TRUE(t.ReadVectorData(bytes, 0, 0).ok());

    SpritePlacement at;
    at.box = BBox{0, 0, 63, 63};
    struct Case
    {
        float x, y;
        bool solid;
    };
    const Case points[] = {
        {0, 0, true}, {1, 0, true}, {2, 0, false}, {0, 1, false}, {63, 63, false}};
    for (const Case& c : points)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(s.CollisionPoint(at, c.x, c.y), c.solid);
    }
    // Two such sprites meet only where both top rows start.
    struct Placed
    {
        float x, y;
        bool meet;
    };
    const Placed others[] = {{1, 0, true}, {2, 0, false}, {0, 1, false}, {-1, 0, true}};
    for (const Placed& c : others)
    {
        SCOPED_TRACE(testing::Message() << "other at " << c.x << ", " << c.y);
        SpritePlacement other;
        other.x = c.x;
        other.y = c.y;
        other.box = BBox{c.x, c.y, c.x + 63, c.y + 63};
        EXPECT_EQ(s.CollisionSpritePixelExact(at, &t, other), c.meet);
    }
}

namespace
{

class VectorDrawing : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override { start(32, 32, 0); }
    void TearDown() override
    {
        g_vectorAntiAliasing = false;
        g_vectorAntiAliasingLevel = 1;
        sprite.Clear();
        stop();
    }

    void Load(const wadgen::VectorShapesData& d, int32_t ox = 0, int32_t oy = 0)
    {
        const wadgen::Bytes bytes = wadgen::vectorShapeBytes(d);
        ASSERT_TRUE(
            sprite.ReadVectorData({}, ox, oy, std::vector<std::byte>(bytes.begin(), bytes.end()))
                .ok());
        sprite.kind = kSpriteKindVector;
    }

    std::vector<uint32_t> Screen()
    {
        VertexBatch_Flush();
        return frame();
    }

    // The channels of a pixel within 3 of the expected ones.
    static bool Near(uint32_t got, uint32_t want)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            const int g = int((got >> shift) & 0xFF);
            const int w = int((want >> shift) & 0xFF);
            if (std::abs(g - w) > 3)
            {
                return false;
            }
        }
        return true;
    }

    CSprite sprite;
};

wadgen::VectorDisplayItemData Placed(int32_t shape, int32_t depth, int32_t clipDepth = 0)
{
    wadgen::VectorDisplayItemData item;
    item.shape = shape;
    item.depth = depth;
    item.clipDepth = clipDepth;
    return item;
}

}  // namespace

TEST_F(VectorDrawing, SolidFillsArePlacedByOriginScaleAndTint)
{
    Load(wadgen::solidRectangleShapes(kGreen, 4, 3), 1, 1);
    // At (10, 10) with scale 2: the rectangle covers x 8..15, y 8..13.
    sprite.Draw(0, 10, 10, 2, 2, 0, 0xFFFFFF, 1);
    // Tinted red: a green fill keeps no channel.
    sprite.Draw(0, 2, 20, 1, 1, 0, 0x0000FF, 1);
    const auto px = Screen();
    EXPECT_TRUE(Near(at(px, 8, 8), kGreen)) << std::hex << at(px, 8, 8);
    EXPECT_TRUE(Near(at(px, 15, 13), kGreen)) << std::hex << at(px, 15, 13);
    EXPECT_EQ(at(px, 16, 10), gfxtest::kBlack);
    EXPECT_EQ(at(px, 7, 10), gfxtest::kBlack);
    EXPECT_EQ(at(px, 10, 14), gfxtest::kBlack);
    EXPECT_TRUE(Near(at(px, 2, 20), gfxtest::kBlack));
}

TEST_F(VectorDrawing, LinearGradientsRunFromTheFirstStopToTheLast)
{
    wadgen::VectorShapesData d = wadgen::solidRectangleShapes(kRed, 16, 2);
    wadgen::VectorFillData& fill = d.items[0].subshapes[0].fills[0];
    fill.kind = 2;
    fill.gradientType = 0;
    fill.stops = {{0, kRed}, {255, kBlue}};
    // u runs 0..1 across the 16 pixels (320 twentieths).
    fill.matrix = {1.0f / 320, 0, 0, 0, 0, 0.5f, 0, 0, 1};
    Load(d);
    sprite.Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    const auto px = Screen();
    const uint32_t left = at(px, 0, 0);
    const uint32_t right = at(px, 15, 0);
    EXPECT_GT(left & 0xFF, 200u) << std::hex << left;
    EXPECT_LT(left >> 16 & 0xFF, 40u) << std::hex << left;
    EXPECT_GT(right >> 16 & 0xFF, 200u) << std::hex << right;
    EXPECT_LT(right & 0xFF, 40u) << std::hex << right;
    EXPECT_EQ(at(px, 16, 0), gfxtest::kBlack);
}

TEST_F(VectorDrawing, AClipMaskCoversTheItemsUpToItsDepth)
{
    wadgen::VectorShapesData d;
    // Item 0: the mask, the left half; items 1-3: full-width bands on rows 0-3, 4-7, 8-11.
    d.items = {wadgen::solidRectangleItem(kRed, 0, 0, 8, 16),
               wadgen::solidRectangleItem(kGreen, 0, 0, 16, 4),
               wadgen::solidRectangleItem(kBlue, 0, 4, 16, 8),
               wadgen::solidRectangleItem(kRed, 0, 8, 16, 12)};
    d.bounds = {0, 320, 0, 320};
    wadgen::VectorFrameData frame;
    frame.items = {Placed(0, 1, 5), Placed(1, 3), Placed(2, 5), Placed(3, 6)};
    d.frames = {frame};
    Load(d);
    sprite.Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    const auto px = Screen();
    // The mask itself is not drawn; the two clipped bands show only left of x 8.
    EXPECT_TRUE(Near(at(px, 2, 1), kGreen)) << std::hex << at(px, 2, 1);
    EXPECT_EQ(at(px, 12, 1), gfxtest::kBlack);
    EXPECT_TRUE(Near(at(px, 2, 5), kBlue)) << std::hex << at(px, 2, 5);
    EXPECT_EQ(at(px, 12, 5), gfxtest::kBlack);
    // Depth 6 ends the mask: drawn across.
    EXPECT_TRUE(Near(at(px, 2, 9), kRed));
    EXPECT_TRUE(Near(at(px, 12, 9), kRed)) << std::hex << at(px, 12, 9);
    EXPECT_EQ(at(px, 2, 13), gfxtest::kBlack);
}

TEST_F(VectorDrawing, FringesAreDrawnOnlyWithAntiAliasing)
{
    wadgen::VectorShapesData d = wadgen::solidRectangleShapes(kGreen, 8, 8);
    d.version = 6;
    wadgen::VectorPathData& p = d.items[0].subshapes[0].paths[0];
    // The right edge (vertices 1 and 2) has a fringe pushed right by its offsets.
    p.fringeEdges = {1, 2};
    p.fringeOffsets = {0, 0, 2, 0, 2, 0, 0, 0};
    Load(d);
    for (bool on : {false, true})
    {
        SCOPED_TRACE(on);
        GR_D3D_Clear(gfxtest::kBlack, 1.0f, 0, kClearColour | kClearDepthStencil);
        g_vectorAntiAliasing = on;
        sprite.Draw(0, 4, 4, 1, 1, 0, 0xFFFFFF, 1);
        const auto px = Screen();
        EXPECT_TRUE(Near(at(px, 11, 8), kGreen));
        // The fringe fades outwards from the edge over the next pixels.
        EXPECT_EQ(at(px, 12, 8) != gfxtest::kBlack, on) << std::hex << at(px, 12, 8);
    }
}

TEST_F(VectorDrawing, APathWithTooManyVerticesIsSkippedAndTheNextDrawn)
{
    wadgen::VectorShapesData d = wadgen::solidRectangleShapes(kGreen, 4, 4);
    wadgen::VectorPathData big = d.items[0].subshapes[0].paths[0];
    big.vertices.assign(70000 * 2, 0.0f);
    big.vertices[2] = big.vertices[4] = 320;  // a face across x 0..16 were it drawn
    big.vertices[5] = 80;
    big.faces = {0, 1, 2};
    big.line = 0;
    big.lineVertices = big.vertices;
    big.lineFaces = {0, 1, 2};
    d.items[0].subshapes[0].lineColours = {kRed};
    d.items[0].subshapes[0].paths.insert(d.items[0].subshapes[0].paths.begin(), big);
    Load(d);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sprite.Draw(0, 0, 10, 1, 1, 0, 0xFFFFFF, 1);
    const std::string printed =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    const auto px = Screen();
    EXPECT_NE(printed.find("SWF subshape has too many verts!!"), std::string::npos) << printed;
    EXPECT_TRUE(Near(at(px, 1, 11), kGreen));
    EXPECT_EQ(at(px, 12, 10), gfxtest::kBlack);
}

TEST_F(VectorDrawing, TilingWithoutTheHorizontalAxisDrawsOneColumn)
{
    Load(wadgen::solidRectangleShapes(kGreen, 4, 4));
    sprite.DrawTiled(0, 6, 0, 1, 1, false, true, 0, 0, 32, 32, 0xFFFFFF, 1);
    const auto px = Screen();
    for (int y : {1, 9, 17, 30})
    {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(at(px, 7, y), kGreen));
        EXPECT_EQ(at(px, 2, y), gfxtest::kBlack);
        EXPECT_EQ(at(px, 12, y), gfxtest::kBlack);
    }
}

}  // namespace vector_sprite_test
