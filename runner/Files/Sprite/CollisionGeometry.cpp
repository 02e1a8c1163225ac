/*
 * Turns a sprite's mask and its placement into boxes in room space and decides whether points,
 * rectangles, ellipses, lines and other boxes meet them. ComputeMaskBox gives the upright box that
 * the box-stage tests take; ComputeMaskOrientedBox gives the turned corners that the OrientedBox
 * tests take. Those oriented tests share one scheme: EdgeNormal makes an axis, Project flattens
 * the shapes onto it, and a gap on one axis settles the answer as no overlap. Nothing is stored
 * between calls, but a box and the tolerance it is tested with must come from the same wholePixel
 * setting.
 */
#include "Files/Sprite/CollisionGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace runner
{

namespace
{

// Rounding to the nearest integer with halves to the even neighbour (the default mode).
float RoundEven(float v)
{
    // 2.5 becomes 2 and 3.5 becomes 4. nearbyint obeys the current rounding mode, so code that
    // changes the mode would shift the whole-pixel boxes.
    return std::nearbyint(v);
}

struct Axis
{
    float x = 0;
    float y = 0;
};

// The unit normal of the edge from (x0, y0) to (x1, y1). A zero-length edge gives the zero
// axis, on which everything projects to 0, so a degenerate box meets nothing.
Axis EdgeNormal(float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
    {
        return {};
    }
    // OverlapsEllipse compares a radius directly with projections on this axis, so its length must
    // be 1.
    return {-dy / length, dx / length};
}

struct Interval
{
    float min = 0;
    float max = 0;
};

Interval Project(const OrientedBox& box, const Axis& axis)
{
    Interval out;
    for (int i = 0; i < 4; ++i)
    {
        const float p = box.x[i] * axis.x + box.y[i] * axis.y;
        // The first corner seeds both ends. Starting from the default 0 would turn corners at 5 to
        // 9 into the range 0 to 9.
        out.min = i == 0 ? p : std::min(out.min, p);
        out.max = i == 0 ? p : std::max(out.max, p);
    }
    return out;
}

// Separated when one interval ends at or before the other begins.
bool Apart(const Interval& a, const Interval& b)
{
    return a.max <= b.min || b.max <= a.min;
}

}  // namespace

float EdgeTolerance(bool wholePixel)
{
    // A whole-pixel box of 16 pixels runs from 0 to 15, and adding 1 puts its end at 16. Without
    // the option the small negative value pulls the edge in, so boxes that just touch stay apart.
    return wholePixel ? 1.0f : -0.00001f;
}

// ---------------------------------------------------------------------------------------------
// Bounding boxes
// ---------------------------------------------------------------------------------------------

BBox UnrotatedMaskBox(const MaskBoxSource& mask, const MaskPlacement& at, bool wholePixel)
{
    if (mask.nineSliceBox)
    {
        BBox box = *mask.nineSliceBox;
        if (wholePixel)
        {
            box.right += 1;
            box.bottom += 1;
        }
        return box;
    }
    BBox box;
    // The sprite box names its last pixel, hence the + 1 on the far edge: edges 0 and 15 with
    // origin 8 and scale 2 give -16 and 16. A negative scale leaves left greater than right, which
    // the callers allow for.
    box.left = (std::min(mask.left, mask.right) - mask.originX) * at.xscale;
    box.right = (std::max(mask.left, mask.right) - mask.originX + 1) * at.xscale;
    box.top = (std::min(mask.top, mask.bottom) - mask.originY) * at.yscale;
    box.bottom = (std::max(mask.top, mask.bottom) - mask.originY + 1) * at.yscale;
    return box;
}

BBox ComputeMaskBox(const MaskBoxSource& mask, const MaskPlacement& at, bool wholePixel)
{
    BBox box;
    if (at.angle != 0)
    {
        const BBox u = UnrotatedMaskBox(mask, at, wholePixel);
        const double r = at.angle * std::numbers::pi / 180;
        const float c = static_cast<float>(std::cos(r));
        const float s = static_cast<float>(std::sin(r));
        // A point turns into (c * x + s * y, c * y - s * x), counter-clockwise on screen because y
        // grows downwards. The extreme of each sum is the sum of its terms' extremes, so the
        // corners need not be built, and min and max also sort edges reversed by a negative scale.
        box.left = at.x + std::min(c * u.left, c * u.right) + std::min(s * u.top, s * u.bottom);
        box.right = at.x + std::max(c * u.left, c * u.right) + std::max(s * u.top, s * u.bottom);
        box.top = at.y + std::min(c * u.top, c * u.bottom) - std::max(s * u.left, s * u.right);
        box.bottom = at.y + std::max(c * u.top, c * u.bottom) - std::min(s * u.left, s * u.right);
        if (wholePixel)
        {
            box.left = RoundEven(box.left);
            // After rounding, the far edges go back to naming the last covered pixel;
            // EdgeTolerance adds that pixel again in the tests.
            box.right = RoundEven(box.right) - 1;
            box.top = RoundEven(box.top);
            box.bottom = RoundEven(box.bottom) - 1;
        }
        return box;
    }

    if (mask.nineSliceBox)
    {
        box = *mask.nineSliceBox;
        box.left += at.x;
        box.right += at.x;
        box.top += at.y;
        box.bottom += at.y;
        return box;
    }

    box.left = (mask.left - mask.originX) * at.xscale + at.x;
    box.right = at.xscale * (mask.right - mask.left + 1) + box.left;
    box.top = (mask.top - mask.originY) * at.yscale + at.y;
    box.bottom = at.yscale * (mask.bottom - mask.top + 1) + box.top;
    if (wholePixel)
    {
        box.left = RoundEven(box.left);
        box.right = RoundEven(box.right);
        box.top = RoundEven(box.top);
        box.bottom = RoundEven(box.bottom);
    }
    // A negative scale reverses the edges. They must be in order before the 1 comes off below, so
    // that it is taken from the larger one: mask 0 to 15, origin 0, xscale -1 at x 100 gives 100
    // and 84, then 84 to 100, then 84 to 99.
    if (box.left > box.right)
    {
        std::swap(box.left, box.right);
    }
    if (box.top > box.bottom)
    {
        std::swap(box.top, box.bottom);
    }
    if (wholePixel)
    {
        box.right -= 1;
        box.bottom -= 1;
    }
    return box;
}

// ---------------------------------------------------------------------------------------------
// Box-stage tests
// ---------------------------------------------------------------------------------------------

bool PointInBox(const BBox& box, float px, float py, float tolerance)
{
    // The near edges belong to the box; the far ones, with the tolerance added, do not. Right 15
    // and tolerance 1 accept x up to but not including 16.
    return !(px >= box.right + tolerance || px < box.left || py >= box.bottom + tolerance ||
             py < box.top);
}

bool RectangleMeetsBox(const BBox& box, float x1, float y1, float x2, float y2, float tolerance)
{
    return !(std::min(x1, x2) >= box.right + tolerance || box.left > std::max(x1, x2) ||
             std::min(y1, y2) >= box.bottom + tolerance || box.top > std::max(y1, y2));
}

bool IsDegenerateEllipse(float x1, float y1, float x2, float y2)
{
    // Compares rounded edges, not the size: 3.6 to 4.4 is degenerate, while 3.4 to 3.6 rounds to 3
    // and 4 and is not. EllipseMeetsBox needs a false answer here to have non-zero radii to divide
    // by.
    return RoundEven(x1) == RoundEven(x2) || RoundEven(y1) == RoundEven(y2);
}

bool EllipseMeetsBox(const BBox& box, float x1, float y1, float x2, float y2, float tolerance)
{
    if (!RectangleMeetsBox(box, x1, y1, x2, y2, tolerance))
    {
        return false;
    }
    if (IsDegenerateEllipse(x1, y1, x2, y2))
    {
        return true;  // the rectangle test above is the whole answer
    }
    const float gx1 = RoundEven(std::min(x1, x2));
    const float gy1 = RoundEven(std::min(y1, y2));
    const float gx2 = RoundEven(std::max(x1, x2));
    const float gy2 = RoundEven(std::max(y1, y2));
    const float cx = (x1 + x2) / 2;
    const float cy = (y1 + y2) / 2;
    if ((cx >= box.left && cx <= box.right) || (cy >= box.top && cy <= box.bottom))
    {
        return true;
    }
    // The ellipse's centre lies diagonally off the box: it meets the box only when a corner of
    // the box lies inside it.
    const float ex = (gx1 + gx2) / 2;
    const float ey = (gy1 + gy2) / 2;
    const float rx = (gx2 - gx1) / 2;
    const float ry = (gy2 - gy1) / 2;
    const float l = std::trunc(box.left);
    const float t = std::trunc(box.top);
    const float r = std::trunc(box.right);
    const float b = std::trunc(box.bottom);
    const float corners[4][2] = {{l, t}, {l, b}, {r, t}, {r, b}};
    for (const auto& corner : corners)
    {
        // Divided by the radii, the ellipse becomes the unit circle. For an ellipse over 0 to 10
        // both ways, a corner at (8, 8) gives 0.36 + 0.36 and is inside; (9, 9) gives 0.64 + 0.64
        // and is not.
        const float dx = (corner[0] - ex) / rx;
        const float dy = (corner[1] - ey) / ry;
        if (dx * dx + dy * dy <= 1)
        {
            return true;
        }
    }
    return false;
}

bool LineMeetsBox(const BBox& box, float x1, float y1, float x2, float y2, float tolerance,
                  ClippedLine* clipped)
{
    const float right = box.right + tolerance;
    const float bottom = box.bottom + tolerance;
    if (std::min(x1, x2) >= right || box.left > std::max(x1, x2) || std::min(y1, y2) >= bottom ||
        box.top > std::max(y1, y2))
    {
        return false;
    }
    // The clips below assume a line running left to right. The clipped result keeps this order
    // even when the caller's line ran the other way.
    if (x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The rejections above leave x2 > x1 whenever either clip applies.
    if (box.left > x1)
    {
        y1 += (box.left - x1) * (y2 - y1) / (x2 - x1);
        x1 = box.left;
    }
    float ym = y2;
    if (right < x2)
    {
        ym = y2 + (right - x2) * (y2 - y1) / (x2 - x1);
    }
    const float xm = std::min(right, x2);
    // Clipping is in x only, so the kept part may still lie wholly above or below. With a box 0 to
    // 10, tolerance 1 and the line (-5, 0)-(15, 20), the ends become (0, 5) and (11, 16): a hit
    // whose second end stays below the box.
    if ((box.top > y1 && box.top > ym) || (y1 >= bottom && ym >= bottom))
    {
        return false;
    }
    if (clipped != nullptr)
    {
        *clipped = {x1, y1, xm, ym};
    }
    return true;
}

bool BoxesMeet(const BBox& a, const BBox& b, float tolerance)
{
    // With tolerance 1, a box ending at 9 and one starting at 10 are apart; one starting at 9
    // meets it.
    return !(b.left >= a.right + tolerance || a.left >= b.right + tolerance ||
             b.top >= a.bottom + tolerance || a.top >= b.bottom + tolerance);
}

bool SegmentHitsBox(const Segment& segment, const BBox& box)
{
    const float sx = segment.x;
    const float sy = segment.y;
    const float ex = sx + segment.width;
    const float ey = sy + segment.height;
    // The box's inclusive edges: the right and bottom ones reach one pixel further.
    const float right = box.right + 1;
    const float bottom = box.bottom + 1;
    if (sx >= right || ex < box.left)
    {
        return false;
    }
    if (std::min(sy, ey) >= bottom || box.top > std::max(sy, ey))
    {
        return false;
    }
    // The segment clipped to [left, right], with the arithmetic of the instance's line test so
    // that the tree never turns down a box that test would accept. A vertical segment (no
    // width) needs no clipping; clipping it would divide by its zero width.
    float ys = sy;
    float ye = ey;
    if (segment.width > 0)
    {
        if (sx < box.left)
        {
            ys = sy + (box.left - sx) * segment.height / segment.width;
        }
        if (right < ex)
        {
            ye = ey + (right - ex) * segment.height / segment.width;
        }
    }
    if ((ys < box.top && ye < box.top) || (ys >= bottom && ye >= bottom))
    {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Oriented boxes
// ---------------------------------------------------------------------------------------------

bool OrientedBox::OverlapsBox(const OrientedBox& other) const
{
    const OrientedBox* boxes[2] = {this, &other};
    for (const OrientedBox* owner : boxes)
    {
        // Opposite edges are parallel, so two normals stand for the four sides of a box. One axis
        // with a gap proves the boxes apart; overlap needs all four axes to show none.
        const Axis axes[2] = {EdgeNormal(owner->x[0], owner->y[0], owner->x[1], owner->y[1]),
                              EdgeNormal(owner->x[1], owner->y[1], owner->x[2], owner->y[2])};
        for (const Axis& axis : axes)
        {
            if (Apart(Project(*this, axis), Project(other, axis)))
            {
                return false;
            }
        }
    }
    return true;
}

bool OrientedBox::OverlapsEllipse(float cx, float cy, float rx, float ry) const
{
    if (rx == 0 || ry == 0)
    {
        return false;
    }
    // Squash x so the ellipse becomes a circle of radius |ry|.
    const float k = std::fabs(ry / rx);
    const float radius = std::fabs(ry);
    OrientedBox scaled = *this;
    for (float& px : scaled.x)
    {
        px *= k;
    }
    const float ccx = cx * k;
    // The normals are taken after the squash, because scaling x alone does not keep right angles.
    // Radii 20 and 10 give k 0.5 and a circle of radius 10, with the centre's x halved as well.
    const Axis axes[2] = {EdgeNormal(scaled.x[0], scaled.y[0], scaled.x[1], scaled.y[1]),
                          EdgeNormal(scaled.x[1], scaled.y[1], scaled.x[2], scaled.y[2])};
    for (const Axis& axis : axes)
    {
        const Interval box = Project(scaled, axis);
        const float centre = ccx * axis.x + cy * axis.y;
        if (centre - radius >= box.max || centre + radius <= box.min)
        {
            return false;
        }
    }
    return true;
}

bool OrientedBox::OverlapsSegment(float x1, float y1, float x2, float y2) const
{
    const Axis axes[3] = {EdgeNormal(x[0], y[0], x[1], y[1]), EdgeNormal(x[1], y[1], x[2], y[2]),
                          EdgeNormal(x1, y1, x2, y2)};
    // A segment of no length is a point: its own normal does not exist and is not tried.
    const int axisCount = (x1 == x2 && y1 == y2) ? 2 : 3;
    for (int i = 0; i < axisCount; ++i)
    {
        const Axis& axis = axes[i];
        const Interval box = Project(*this, axis);
        const float p1 = x1 * axis.x + y1 * axis.y;
        const float p2 = x2 * axis.x + y2 * axis.y;
        if (Apart(box, {std::min(p1, p2), std::max(p1, p2)}))
        {
            return false;
        }
    }
    return true;
}

bool OrientedBox::ContainsPoint(float px, float py) const
{
    const Axis axes[2] = {EdgeNormal(x[0], y[0], x[1], y[1]), EdgeNormal(x[1], y[1], x[2], y[2])};
    for (const Axis& axis : axes)
    {
        const Interval box = Project(*this, axis);
        const float p = px * axis.x + py * axis.y;
        if (!(p > box.min && p < box.max))
        {
            return false;
        }
    }
    return true;
}

OrientedBox ComputeMaskOrientedBox(const MaskBoxSource& mask, const MaskPlacement& at)
{
    const BBox u = UnrotatedMaskBox(mask, at, false);
    // The negated angle makes this matrix turn counter-clockwise with y downwards: at 90 degrees
    // (1, 0) goes to (0, -1), up on screen.
    const double r = -at.angle * std::numbers::pi / 180;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    const float px[4] = {u.left, u.right, u.right, u.left};
    const float py[4] = {u.top, u.top, u.bottom, u.bottom};
    OrientedBox box;
    for (int i = 0; i < 4; ++i)
    {
        // The half pixel puts whole coordinates inside the edges: an unturned 16-pixel mask with
        // origin 0 at x 0 spans -0.5 to 15.5, so 0 to 15 are strictly inside.
        box.x[i] = c * px[i] - s * py[i] + at.x - 0.5f;
        box.y[i] = s * px[i] + c * py[i] + at.y - 0.5f;
    }
    return box;
}

OrientedBox RectangleCorners(float x1, float y1, float x2, float y2)
{
    OrientedBox box;
    // The corners go round the outline, so edges 0-1 and 1-2 are neighbours. With x1 equal to x2,
    // edge 0-1 has no length and the box overlaps nothing.
    const float px[4] = {x1, x2, x2, x1};
    const float py[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i)
    {
        box.x[i] = px[i];
        box.y[i] = py[i];
    }
    return box;
}

}  // namespace runner
