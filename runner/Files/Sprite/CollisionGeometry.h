// Collision geometry: the box arithmetic and shape tests every collision question reduces to.
//
// An instance's collision mask is first met as its axis-aligned bounding box (four floats in
// room coordinates), then, for sprites whose mask is a rotated rectangle, as an oriented box
// (four corners, tested with separating axes). The per-pixel stage belongs to the sprites.
//
// The whole-pixel option (an options flag of the game) rounds boxes to whole pixels and makes
// their right and bottom edges inclusive; the edge tolerance below carries that into the tests.
// A coordinate c lies left of a box when c >= right + tolerance.
//
// Pure functions on plain values; the instance code feeds them its sprite and placement.
#pragma once

#include <optional>

namespace runner
{

struct BBox
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A line segment from its start point and its extent (end minus start).
struct Segment
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// 1 with the whole-pixel option, -0.00001 without it.
float EdgeTolerance(bool wholePixel);

// ---------------------------------------------------------------------------------------------
// Bounding boxes
// ---------------------------------------------------------------------------------------------

// What the box arithmetic needs of a mask sprite.
struct MaskBoxSource
{
    float left = 0;  // the sprite's collision box, in sprite pixels
    float top = 0;
    float right = 0;
    float bottom = 0;
    float originX = 0;
    float originY = 0;
    // With enabled nine-slice data: the sprite's box for the instance's scales, relative to the
    // origin (what the sprite's nine-slice box query answers).
    std::optional<BBox> nineSliceBox;
};

// Where and how the mask is drawn.
struct MaskPlacement
{
    float x = 0;
    float y = 0;
    float xscale = 1;
    float yscale = 1;
    float angle = 0;  // degrees, counter-clockwise on screen
};

// The unrotated box relative to the origin, scaled. wholePixel adds the inclusive pixel to the
// nine-slice box's right and bottom edges (the sprite box already includes it).
BBox UnrotatedMaskBox(const MaskBoxSource& mask, const MaskPlacement& at, bool wholePixel);

// The instance's bounding box in room coordinates.
BBox ComputeMaskBox(const MaskBoxSource& mask, const MaskPlacement& at, bool wholePixel);

// ---------------------------------------------------------------------------------------------
// Box-stage tests (the first stage of each instance test)
// ---------------------------------------------------------------------------------------------

bool PointInBox(const BBox& box, float px, float py, float tolerance);
// The rectangle (x1, y1)-(x2, y2), corners in any order.
bool RectangleMeetsBox(const BBox& box, float x1, float y1, float x2, float y2, float tolerance);
// True when the rectangle of an ellipse is one pixel or less wide or tall after rounding; such
// an ellipse is tested as its rectangle.
bool IsDegenerateEllipse(float x1, float y1, float x2, float y2);
// The ellipse inscribed in the rectangle (x1, y1)-(x2, y2).
bool EllipseMeetsBox(const BBox& box, float x1, float y1, float x2, float y2, float tolerance);

// The line (x1, y1)-(x2, y2) against the box. On a hit, clipped holds the part of the line the
// later stages test: its start clipped to the left edge, its end clipped to the right edge.
struct ClippedLine
{
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};
bool LineMeetsBox(const BBox& box, float x1, float y1, float x2, float y2, float tolerance,
                  ClippedLine* clipped);

// Two instances' boxes; boxes that only touch do not meet without the whole-pixel option.
bool BoxesMeet(const BBox& a, const BBox& b, float tolerance);

// The segment test used against the collision tree's boxes, whose edges are whole pixels and
// inclusive (right and bottom + 1): the segment is clipped to [left, right + 1]. It accepts every
// box that the line test (LineMeetsBox) accepts with either tolerance. The segment is expected
// to run left to right (width >= 0), as the line queries describe it.
bool SegmentHitsBox(const Segment& segment, const BBox& box);

// ---------------------------------------------------------------------------------------------
// Oriented boxes
// ---------------------------------------------------------------------------------------------

// Four corners in the order top-left, top-right, bottom-right, bottom-left of the unrotated
// mask. Every test uses separating axes: the unit normals of the edges 0-1 and 1-2 of each box.
struct OrientedBox
{
    float x[4] = {0, 0, 0, 0};
    float y[4] = {0, 0, 0, 0};

    // Boxes that only touch do not overlap.
    bool OverlapsBox(const OrientedBox& other) const;
    // The ellipse of centre (cx, cy) and radii rx, ry (non-zero; callers test degenerate
    // ellipses as rectangles). Only the box's own axes are tried.
    bool OverlapsEllipse(float cx, float cy, float rx, float ry) const;
    bool OverlapsSegment(float x1, float y1, float x2, float y2) const;
    // Strictly inside.
    bool ContainsPoint(float px, float py) const;
};

// The oriented box of a mask drawn at a placement.
OrientedBox ComputeMaskOrientedBox(const MaskBoxSource& mask, const MaskPlacement& at);

// The oriented box of an axis-aligned rectangle (x1, y1)-(x2, y2).
OrientedBox RectangleCorners(float x1, float y1, float x2, float y2);

}  // namespace runner
