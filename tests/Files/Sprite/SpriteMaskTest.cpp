// Collision masks and boxes of sprites: building masks from frame pixels and shapes, the box
// modes, the box under scale (with nine-slice), and the per-pixel tests of a placed frame.
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/SpriteTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace sprite_mask_test
{

using namespace runner;

namespace
{

// A frame whose pixels are opaque where alpha(x, y) is above 0, with that alpha.
CBitmap32 Frame(int32_t w, int32_t h, const std::function<uint32_t(int, int)>& alpha)
{
    CBitmap32 b;
    b.valid = true;
    b.width = w;
    b.height = h;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            b.pixels.push_back(alpha(x, y) << 24 | 0x00FFFFFFu);
        }
    }
    return b;
}

// A run-time sprite of the frames (which own their page entries).
void MakeRunTime(CSprite& s, std::vector<CBitmap32> frames)
{
    s.width = frames.front().width;
    s.height = frames.front().height;
    s.frameCount = static_cast<int32_t>(frames.size());
    s.frameBitmaps = std::move(frames);
    s.BuildFrameEntries();
}

std::string MaskText(const CSprite& s, size_t frame)
{
    std::string text;
    for (int y = 0; y < s.height; ++y)
    {
        for (int x = 0; x < s.width; ++x)
        {
            text += s.masks[frame][size_t(y) * s.width + x] ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

class SpriteMasks : public testing::Test
{
protected:
    void TearDown() override
    {
        GameData().options.collisionOption = false;
        TexturePage_ClearAll();
    }
};

}  // namespace

TEST_F(SpriteMasks, AutomaticModeCropsEachFrameAndSharesFrameZero)
{
    CSprite s;
    // Frame 0 is opaque at (1, 1) and (2, 1); frame 1 at (3, 2) only; frame 2 is empty.
    MakeRunTime(s,
                {Frame(5, 4, [](int x, int y) { return y == 1 && (x == 1 || x == 2) ? 255 : 0; }),
                 Frame(5, 4, [](int x, int y) { return x == 3 && y == 2 ? 200 : 0; }),
                 Frame(5, 4, [](int, int) { return 0u; })});
    s.CollisionMask(false, kBBoxAutomatic, {}, kMaskPrecise, 0);
    EXPECT_EQ(s.bboxMode, kBBoxAutomatic);
    EXPECT_EQ((std::vector<float>{s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom}),
              (std::vector<float>{1, 1, 3, 2}));
    ASSERT_EQ(s.masks.size(), 3u);
    EXPECT_TRUE(s.masksOwned);
    EXPECT_EQ(MaskText(s, 0), ".....\n.##..\n.....\n.....\n");
    // Without separate masks every later frame takes frame 0's pixels as well.
    EXPECT_EQ(MaskText(s, 1), ".....\n.##..\n...#.\n.....\n");
    EXPECT_EQ(MaskText(s, 2), MaskText(s, 0));

    // Each entry now covers its frame's own opaque pixels; the empty frame gets a 1 x 1 entry.
    const TexturePageEntry* e0 = s.GetFrameEntry(0);
    EXPECT_EQ((std::vector<int>{e0->sourceX, e0->sourceY, e0->sourceWidth, e0->sourceHeight,
                                e0->targetX, e0->targetY, e0->targetWidth, e0->targetHeight}),
              (std::vector<int>{1, 1, 2, 1, 1, 1, 2, 1}));
    const TexturePageEntry* e2 = s.GetFrameEntry(2);
    EXPECT_EQ((std::vector<int>{e2->targetX, e2->targetY, e2->targetWidth, e2->targetHeight}),
              (std::vector<int>{0, 0, 1, 1}));

    // Separate masks keep each frame to itself; the tolerance drops the alpha-200 pixel.
    s.CollisionMask(true, kBBoxAutomatic, {}, kMaskPrecise, 200u << 24);
    EXPECT_EQ(MaskText(s, 1), ".....\n.....\n.....\n.....\n");
    EXPECT_EQ((std::vector<float>{s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom}),
              (std::vector<float>{1, 1, 2, 1}));
}

TEST_F(SpriteMasks, FullyTransparentFramesGiveTheEmptyBox)
{
    CSprite s;
    MakeRunTime(s, {Frame(4, 4, [](int, int) { return 0u; })});
    s.CollisionMask(true, kBBoxAutomatic, {}, kMaskPrecise, 0);
    EXPECT_EQ((std::vector<float>{s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom}),
              (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(s.GetFrameEntry(0)->targetWidth, 1);
    EXPECT_EQ(s.GetFrameEntry(0)->targetHeight, 1);
}

TEST_F(SpriteMasks, ShapesFillTheManualBoxClampedToTheFrame)
{
    CSprite s;
    MakeRunTime(s, {Frame(32, 16, [](int, int) { return 255u; })});
    s.CollisionMask(true, kBBoxManual, {-5, 2, 500, 9}, kMaskRectangle, 0);
    EXPECT_EQ((std::vector<float>{s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom}),
              (std::vector<float>{0, 2, 31, 9}));
    EXPECT_EQ(s.masks[0][1 * 32 + 0], 0);
    EXPECT_EQ(s.masks[0][2 * 32 + 0], 1);
    EXPECT_EQ(s.masks[0][9 * 32 + 31], 1);
    EXPECT_EQ(s.masks[0][10 * 32 + 31], 0);

    // An ellipse in the box (0, 0)-(9, 9): centre (4.5, 4.5), radii 5.
    CSprite e;
    MakeRunTime(e, {Frame(10, 10, [](int, int) { return 255u; })});
    e.CollisionMask(true, kBBoxManual, {0, 0, 9, 9}, kMaskEllipse, 0);
    EXPECT_EQ(e.masks[0][4 * 10 + 0], 1);
    EXPECT_EQ(e.masks[0][0], 0);
    EXPECT_EQ(e.masks[0][4 * 10 + 9], 1);
    EXPECT_EQ(e.masks[0][9 * 10 + 9], 0);
    // A diamond of the same box leaves (0, 4) out: 4.5 / 5 + 0.5 / 5 is 1.
    e.CollisionMask(true, kBBoxManual, {0, 0, 9, 9}, kMaskDiamond, 0);
    EXPECT_EQ(e.masks[0][4 * 10 + 0], 0);
    EXPECT_EQ(e.masks[0][4 * 10 + 1], 1);
    // Full image mode covers every pixel; an unknown kind none.
    e.CollisionMask(true, kBBoxFullImage, {}, kMaskRectangle, 0);
    EXPECT_EQ(std::count(e.masks[0].begin(), e.masks[0].end(), 1), 100);
    e.CollisionMask(true, kBBoxFullImage, {}, 7, 0);
    EXPECT_EQ(std::count(e.masks[0].begin(), e.masks[0].end(), 1), 0);
}

TEST_F(SpriteMasks, DataFileFramesKeepTheirMasksAndBoxModesRecomputeTheBox)
{
    ::test::SpriteTable table;
    table.Reset();
    wadgen::SpriteData d = ::test::MaskedSprite(4, 4, [](int x, int) { return x == 0; });
    d.bboxLeft = 1;
    d.bboxRight = 2;
    const int32_t index = table.Add(d);
    CSprite* s = Sprite_Get(index);
    // A data-file sprite only drops its unpacked masks; the next test unpacks them again.
    s->UnpackMasks();
    ASSERT_EQ(s->masks.size(), 1u);
    s->CollisionMask(true, kBBoxFullImage, {}, kMaskRectangle, 0);
    EXPECT_TRUE(s->masks.empty());
    EXPECT_EQ(s->bboxLeft, 1);
    SpritePlacement at;
    EXPECT_TRUE(s->CollisionPoint(at, 0, 0));
    EXPECT_FALSE(s->CollisionPoint(at, 1, 0));

    // Manual boxes are stored as given, only in manual mode.
    s->SetBBox(-3, -3, 100, 100);
    EXPECT_EQ(s->bboxLeft, 1);
    s->SetBBoxMode(kBBoxFullImage);
    EXPECT_EQ((std::vector<float>{s->bboxLeft, s->bboxTop, s->bboxRight, s->bboxBottom}),
              (std::vector<float>{0, 0, 3, 3}));
    s->SetBBoxMode(5);
    EXPECT_EQ(s->bboxMode, kBBoxFullImage);
    s->SetBBoxMode(kBBoxManual);
    s->SetBBox(-3, -3, 100, 100);
    EXPECT_EQ((std::vector<float>{s->bboxLeft, s->bboxTop, s->bboxRight, s->bboxBottom}),
              (std::vector<float>{-3, -3, 100, 100}));
}

TEST_F(SpriteMasks, TheBoxUnderScaleMirrorsAndSlices)
{
    CSprite s;
    s.width = s.height = 16;
    s.bboxRight = s.bboxBottom = 15;
    s.originX = s.originY = 8;
    struct Case
    {
        float xscale, yscale;
        bool wholePixel;
        BBox box;
    };
    const Case cases[] = {
        {2, 1, false, {-16, -8, 16, 8}},
        {2, 1, true, {-16, -8, 15, 7}},
        {-2, 1, false, {-16, -8, 16, 8}},
        {1, -0.5f, false, {-8, -4, 8, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.xscale << " " << c.yscale << " " << c.wholePixel);
        const BBox b = s.GetBBox(c.xscale, c.yscale, c.wholePixel);
        EXPECT_EQ((std::vector<float>{b.left, b.top, b.right, b.bottom}),
                  (std::vector<float>{c.box.left, c.box.top, c.box.right, c.box.bottom}));
    }

    // With nine-slice margins 4 the corners keep their size: 3 across maps the frame to 48.
    auto* slices = new CNineSliceData();
    slices->left = slices->top = slices->right = slices->bottom = 4;
    slices->enabled = true;
    s.SetNineSlice(slices);
    BBox b = s.GetBBox(3, 1, false);
    EXPECT_EQ((std::vector<float>{b.left, b.top, b.right, b.bottom}),
              (std::vector<float>{-24, -8, 24, 8}));
    // A box inside the margins moves with its slice: columns 2..13 of 16 drawn 8 wide (centre
    // gone) map to 2 and 4 + (14 - 12) = 6.
    s.bboxLeft = 2;
    s.bboxRight = 13;
    s.originX = 0;
    b = s.GetBBox(0.5f, 1, false);
    EXPECT_FLOAT_EQ(b.left, 2);
    EXPECT_FLOAT_EQ(b.right, 6);
    s.SetNineSlice(nullptr);
}

TEST_F(SpriteMasks, PlacedFramesMapRoomPixelsToMaskPixels)
{
    // An 8 x 4 mask solid in column 0 only, origin (0, 0).
    CSprite s;
    MakeRunTime(s, {Frame(8, 4, [](int x, int) { return x == 0 ? 255u : 0u; })});
    s.CollisionMask(true, kBBoxFullImage, {}, kMaskPrecise, 0);
    SpritePlacement at;
    at.x = 10;
    at.y = 10;
    at.box = {10, 10, 17, 13};
    EXPECT_TRUE(s.CollisionPoint(at, 10, 12));
    EXPECT_FALSE(s.CollisionPoint(at, 11, 12));
    EXPECT_TRUE(s.CollisionRectangle(at, {0, 0, 10, 10}));
    EXPECT_FALSE(s.CollisionRectangle(at, {11, 0, 40, 40}));
    // A line hits the same pixels either way round.
    EXPECT_TRUE(s.CollisionLine(at, 40, 11, 10, 11));
    EXPECT_TRUE(s.CollisionLine(at, 10, 11, 40, 11));
    EXPECT_FALSE(s.CollisionLine(at, 40, 11, 11, 11));
    EXPECT_TRUE(s.CollisionLine(at, 5, 6, 15, 16));
    EXPECT_FALSE(s.CollisionLine(at, 12, 5, 20, 14));
    EXPECT_TRUE(s.CollisionEllipse(at, {6, 9, 12, 13}));
    EXPECT_FALSE(s.CollisionEllipse(at, {11, 9, 17, 13}));

    // Mirrored, the solid column lies left of x: room pixel 9 is mask column 0.
    at.xscale = -1;
    at.box = {3, 10, 10, 13};
    EXPECT_TRUE(s.CollisionPoint(at, 9, 11));
    EXPECT_FALSE(s.CollisionPoint(at, 10, 11));
    // Turned by 90 degrees the column lies along the top row, above y.
    at.xscale = 1;
    at.angle = 90;
    EXPECT_TRUE(s.CollisionPoint(at, 12, 9));
    EXPECT_FALSE(s.CollisionPoint(at, 12, 11));
    // Twice as wide, the column covers two room pixels.
    at.angle = 0;
    at.xscale = 2;
    EXPECT_TRUE(s.CollisionPoint(at, 11, 11));
    EXPECT_FALSE(s.CollisionPoint(at, 12, 11));

    // Without masks the frame is solid; without frames nothing is.
    CSprite plain;
    plain.frameCount = 1;
    EXPECT_TRUE(plain.CollisionPoint(at, 500, 500));
    plain.frameCount = 0;
    EXPECT_FALSE(plain.CollisionPoint(at, 0, 0));
}

TEST_F(SpriteMasks, SpriteAgainstSpriteSamplesBothMasks)
{
    // Two 4 x 4 masks: A solid in its left column, B in its right column.
    CSprite a;
    MakeRunTime(a, {Frame(4, 4, [](int x, int) { return x == 0 ? 255u : 0u; })});
    a.CollisionMask(true, kBBoxFullImage, {}, kMaskPrecise, 0);
    CSprite b;
    MakeRunTime(b, {Frame(4, 4, [](int x, int) { return x == 3 ? 255u : 0u; })});
    b.CollisionMask(true, kBBoxFullImage, {}, kMaskPrecise, 0);
    SpritePlacement pa;
    pa.box = {0, 0, 4, 4};
    SpritePlacement pb;
    struct Case
    {
        float bx;
        bool hit;
    };
    // B's solid column lies at bx + 3: on A's column 0 only for bx = -3.
    const Case cases[] = {{-3, true}, {-2, false}, {1, false}, {0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bx);
        pb.x = c.bx;
        pb.box = {c.bx, 0, c.bx + 4, 4};
        EXPECT_EQ(a.CollisionSprite(pa, &b, pb), c.hit);
        pb.box.right -= 1;
        pb.box.bottom -= 1;
        pa.box = {0, 0, 3, 3};
        EXPECT_EQ(a.CollisionSpritePixelExact(pa, &b, pb), c.hit);
        pa.box = {0, 0, 4, 4};
    }
    // A zero scale or a missing sprite never collides.
    pb.x = -3;
    pb.box = {-3, 0, 1, 4};
    pb.xscale = 0;
    EXPECT_FALSE(a.CollisionSprite(pa, &b, pb));
    EXPECT_FALSE(a.CollisionSpritePixelExact(pa, &b, pb));
    EXPECT_FALSE(a.CollisionSprite(pa, nullptr, pb));
}

TEST_F(SpriteMasks, PixelExactNeighboursShareAColumn)
{
    // 2 x 2 solid sprites at (0, 0) and (1, 0): column 1 is A's pixel 1 and B's pixel 0.
    CSprite a;
    MakeRunTime(a, {Frame(2, 2, [](int, int) { return 255u; })});
    a.CollisionMask(true, kBBoxFullImage, {}, kMaskPrecise, 0);
    SpritePlacement pa;
    pa.box = {0, 0, 1, 1};
    SpritePlacement pb;
    pb.x = 1;
    pb.box = {1, 0, 2, 1};
    EXPECT_TRUE(a.CollisionSpritePixelExact(pa, &a, pb));
    pb.x = 2;
    pb.box = {2, 0, 3, 1};
    EXPECT_FALSE(a.CollisionSpritePixelExact(pa, &a, pb));
}

}  // namespace sprite_mask_test
