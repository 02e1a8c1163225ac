#include "Files/Sprite/CollisionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace collision_geometry_test
{

using namespace runner;

namespace
{

void ExpectBox(const BBox& got, const BBox& want)
{
    EXPECT_NEAR(got.left, want.left, 1e-4);
    EXPECT_NEAR(got.top, want.top, 1e-4);
    EXPECT_NEAR(got.right, want.right, 1e-4);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-4);
}

// A 16 x 16 sprite whose box fills it, origin in the middle.
MaskBoxSource Square16()
{
    MaskBoxSource mask;
    mask.left = 0;
    mask.top = 0;
    mask.right = 15;
    mask.bottom = 15;
    mask.originX = 8;
    mask.originY = 8;
    return mask;
}

}  // namespace

TEST(CollisionGeometry, MaskBoxArithmetic)
{
    MaskBoxSource wide;  // 16 x 8, origin at its top-left corner
    wide.right = 15;
    wide.bottom = 7;
    MaskBoxSource nine = Square16();
    nine.nineSliceBox = BBox{-10, -5, 10, 5};

    struct Case
    {
        const char* name;
        MaskBoxSource mask;
        MaskPlacement at;
        bool wholePixel;
        BBox want;
    };
    const Case cases[] = {
        {"plain", Square16(), {100, 50, 1, 1, 0}, false, {92, 42, 108, 58}},
        {"whole pixel: right and bottom inclusive",
         Square16(),
         {100, 50, 1, 1, 0},
         true,
         {92, 42, 107, 57}},
        {"halves round to even", Square16(), {100.5f, 50.5f, 1, 1, 0}, true, {92, 42, 107, 57}},
        {"halves round to even, odd side",
         Square16(),
         {101.5f, 51.5f, 1, 1, 0},
         true,
         {94, 44, 109, 59}},
        {"negative scale swaps the edges",
         Square16(),
         {100, 50, -1, 2, 0},
         false,
         {92, 34, 108, 66}},
        {"rotated 90", wide, {0, 0, 1, 1, 90}, false, {0, -16, 8, 0}},
        {"rotated 90, whole pixel", wide, {0, 0, 1, 1, 90}, true, {0, -16, 7, -1}},
        {"rotated 180", wide, {0, 0, 1, 1, 180}, false, {-16, -8, 0, 0}},
        {"nine-slice", nine, {100, 50, 3, 3, 0}, false, {90, 45, 110, 55}},
        {"nine-slice rotated, whole pixel", nine, {0, 0, 1, 1, 180}, true, {-11, -6, 9, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectBox(ComputeMaskBox(c.mask, c.at, c.wholePixel), c.want);
    }

    // A rotation by 45 degrees widens the box to the rotated square's diagonal.
    const BBox turned = ComputeMaskBox(Square16(), {0, 0, 1, 1, 45}, false);
    const float half = 8 * std::sqrt(2.0f);
    ExpectBox(turned, {-half, -half, half, half});
}

TEST(CollisionGeometry, EdgesAreExclusiveWithoutWholePixels)
{
    const BBox box{0, 0, 10, 10};
    struct Case
    {
        float px, py;
        bool wholePixel, inside;
    };
    const Case cases[] = {
        {10, 5, false, false},  {9.9999f, 5, false, true},
        {0, 0, false, true},    {-0.0001f, 5, false, false},
        {5, 10, false, false},  {10, 5, true, true},  // right is inclusive
        {10.9f, 5, true, true}, {11, 5, true, false},
        {5, 11, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.px << ',' << c.py << ' ' << c.wholePixel);
        EXPECT_EQ(PointInBox(box, c.px, c.py, EdgeTolerance(c.wholePixel)), c.inside);
    }

    // Boxes that only touch meet only with the whole-pixel option.
    const BBox right{10, 0, 20, 10};
    EXPECT_FALSE(BoxesMeet(box, right, EdgeTolerance(false)));
    EXPECT_TRUE(BoxesMeet(box, right, EdgeTolerance(true)));
    EXPECT_TRUE(BoxesMeet(box, {9.5f, 9.5f, 20, 20}, EdgeTolerance(false)));
    EXPECT_FALSE(RectangleMeetsBox(box, 10, 0, 20, 5, EdgeTolerance(false)));
    EXPECT_TRUE(RectangleMeetsBox(box, 20, 5, 10, 0, EdgeTolerance(true)));  // corners reversed
    EXPECT_TRUE(RectangleMeetsBox(box, -5, -5, 0, 0, EdgeTolerance(false)));
}

TEST(CollisionGeometry, EllipsesMissTheCornersOfTheirRectangle)
{
    const float e = EdgeTolerance(false);
    // The ellipse in (0, 0)-(10, 10) has its centre at (5, 5) and radius 5.
    EXPECT_FALSE(EllipseMeetsBox({9, 9, 20, 20}, 0, 0, 10, 10, e));
    EXPECT_TRUE(RectangleMeetsBox({9, 9, 20, 20}, 0, 0, 10, 10, e));
    EXPECT_TRUE(EllipseMeetsBox({8, 8, 20, 20}, 0, 0, 10, 10, e));
    EXPECT_TRUE(EllipseMeetsBox({9, 4, 20, 6}, 0, 0, 10, 10, e));  // beside the centre
    EXPECT_FALSE(EllipseMeetsBox({11, 0, 20, 10}, 0, 0, 10, 10, e));

    // One pixel tall after rounding: the ellipse is its rectangle.
    EXPECT_TRUE(IsDegenerateEllipse(0, 4.6f, 10, 5.4f));
    EXPECT_FALSE(IsDegenerateEllipse(0, 4.4f, 10, 5.6f));
    const BBox corner{9.5f, 4, 20, 20};
    EXPECT_EQ(EllipseMeetsBox(corner, 0, 4.6f, 10, 5.4f, e),
              RectangleMeetsBox(corner, 0, 4.6f, 10, 5.4f, e));
    EXPECT_TRUE(EllipseMeetsBox(corner, 0, 4.6f, 10, 5.4f, e));
}

TEST(CollisionGeometry, LinesAreClippedToTheBox)
{
    const BBox box{0, 0, 10, 10};
    const float e = EdgeTolerance(false);
    ClippedLine clipped;
    // Passes above the top right corner although its bounding rectangle meets the box.
    EXPECT_FALSE(LineMeetsBox(box, 5, -10, 20, 5, e, &clipped));
    EXPECT_FALSE(LineMeetsBox(box, -10, 12, 20, 20, e, &clipped));  // below
    EXPECT_FALSE(LineMeetsBox(box, 10, 0, 20, 10, e, &clipped));    // starts at the right edge

    ASSERT_TRUE(LineMeetsBox(box, 20, 15, -10, -15, e, &clipped));  // ends swapped, diagonal
    EXPECT_FLOAT_EQ(clipped.x1, 0);
    EXPECT_FLOAT_EQ(clipped.y1, -5);
    EXPECT_NEAR(clipped.x2, 10, 1e-4);
    EXPECT_NEAR(clipped.y2, 5, 1e-4);

    ASSERT_TRUE(LineMeetsBox(box, 5, -5, 5, 20, e, &clipped));  // vertical
    EXPECT_FLOAT_EQ(clipped.x1, 5);
    EXPECT_FLOAT_EQ(clipped.y2, 20);
}

TEST(CollisionGeometry, SegmentHitsBoxWithInclusiveEdges)
{
    const BBox box{0, 2, 5, 8};  // covers x 0..6, y 2..9 as whole pixels
    struct Case
    {
        const char* name;
        Segment s;
        bool hit;
    };
    const Case cases[] = {
        {"through", {-5, 5, 20, 0}, true},
        {"starts in the last column", {5.5f, 5, 3, 0}, true},
        {"starts past the last column", {6, 5, 3, 0}, false},
        {"ends before the box", {-5, 5, 4.9f, 0}, false},
        {"above", {-5, 0, 20, 1.5f}, false},
        {"below the last row", {-5, 9, 20, 0}, false},
        {"on the last row", {-5, 8.5f, 20, 0}, true},
        {"diagonal passing the corner", {-6, 3, 6, -6}, false},
        {"diagonal through", {-2, 0, 10, 10}, true},
        {"vertical through", {3, 0, 0, 20}, true},
        {"vertical in the last column", {5.5f, 0, 0, 10}, true},
        {"vertical beside", {7, 0, 0, 20}, false},
        {"point inside", {3, 3, 0, 0}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentHitsBox(c.s, box), c.hit);
    }
}

TEST(CollisionGeometry, OrientedBoxSeparatingAxes)
{
    const OrientedBox unit = RectangleCorners(0, 0, 10, 10);
    // Touching boxes are separated; overlapping ones are not.
    EXPECT_FALSE(unit.OverlapsBox(RectangleCorners(10, 0, 20, 10)));
    EXPECT_FALSE(unit.OverlapsBox(RectangleCorners(0, 10, 10, 20)));
    EXPECT_TRUE(unit.OverlapsBox(RectangleCorners(9, 9, 20, 20)));
    EXPECT_TRUE(unit.OverlapsBox(RectangleCorners(2, 2, 3, 3)));  // inside

    // A diamond (the unit square turned 45 degrees about (25, 5)) next to the square's corner:
    // the axis-aligned boxes overlap, the shapes do not.
    const float r = 5 * std::sqrt(2.0f);
    OrientedBox diamond;
    const float dx[4] = {25, 25 + r, 25, 25 - r};
    const float dy[4] = {5 - r, 5, 5 + r, 5};
    for (int i = 0; i < 4; ++i)
    {
        diamond.x[i] = dx[i] - 14;
        diamond.y[i] = dy[i] + 7;
    }
    // Its left corner is at (11 - 7.07, 12) = (3.93, 12), its top at (11, 4.93).
    EXPECT_FALSE(diamond.OverlapsBox(RectangleCorners(0, 0, 6, 6)));
    EXPECT_TRUE(diamond.OverlapsBox(RectangleCorners(0, 0, 10, 10)));
    EXPECT_FALSE(diamond.ContainsPoint(5, 5));
    EXPECT_TRUE(diamond.ContainsPoint(11, 12));
    EXPECT_FALSE(diamond.ContainsPoint(diamond.x[2], diamond.y[2]));  // a corner: not inside

    EXPECT_TRUE(unit.ContainsPoint(5, 5));
    EXPECT_FALSE(unit.ContainsPoint(10, 5));

    EXPECT_TRUE(unit.OverlapsEllipse(12, 5, 3, 3));   // reaches x 9..15
    EXPECT_FALSE(unit.OverlapsEllipse(13, 5, 3, 3));  // only touches at x 10
    EXPECT_TRUE(unit.OverlapsEllipse(5, 12, 10, 3));
    EXPECT_FALSE(unit.OverlapsEllipse(5, 14, 10, 3));
    EXPECT_FALSE(unit.OverlapsEllipse(5, 5, 0, 3));

    EXPECT_TRUE(unit.OverlapsSegment(-5, 5, 15, 5));
    EXPECT_FALSE(unit.OverlapsSegment(-5, 10, 15, 10));  // along the bottom edge: touching
    EXPECT_FALSE(unit.OverlapsSegment(8, -5, 15, 2));    // passes the corner
    EXPECT_TRUE(unit.OverlapsSegment(5, 5, 5, 5));       // a point inside
    EXPECT_FALSE(unit.OverlapsSegment(15, 5, 15, 5));
    EXPECT_FALSE(diamond.OverlapsSegment(0, 0, 6, 6));
}

TEST(CollisionGeometry, RotatedMaskCorners)
{
    MaskBoxSource wide;  // 16 x 8, origin at its top-left corner
    wide.right = 15;
    wide.bottom = 7;
    const OrientedBox flat = ComputeMaskOrientedBox(wide, {10, 20, 1, 1, 0});
    EXPECT_FLOAT_EQ(flat.x[0], 9.5f);
    EXPECT_FLOAT_EQ(flat.y[0], 19.5f);
    EXPECT_FLOAT_EQ(flat.x[2], 25.5f);
    EXPECT_FLOAT_EQ(flat.y[2], 27.5f);

    // Turned 90 degrees counter-clockwise on screen: the top-right corner points up.
    const OrientedBox up = ComputeMaskOrientedBox(wide, {10, 20, 1, 1, 90});
    EXPECT_NEAR(up.x[1], 9.5f, 1e-4);
    EXPECT_NEAR(up.y[1], 3.5f, 1e-4);
    EXPECT_NEAR(up.x[3], 17.5f, 1e-4);
    EXPECT_NEAR(up.y[3], 19.5f, 1e-4);

    // A square turned 45 degrees: a point near a corner of its bounding box is outside it.
    const MaskPlacement at{0, 0, 1, 1, 45};
    const BBox box = ComputeMaskBox(Square16(), at, false);
    const OrientedBox turned = ComputeMaskOrientedBox(Square16(), at);
    EXPECT_TRUE(PointInBox(box, box.left + 1, box.top + 1, EdgeTolerance(false)));
    EXPECT_FALSE(turned.ContainsPoint(box.left + 1, box.top + 1));
    EXPECT_TRUE(turned.ContainsPoint(0, 0));
}

}  // namespace collision_geometry_test
