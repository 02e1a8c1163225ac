/*
 * Turns points, lines, rectangles, ellipses, triangles, arrows, buttons and health bars into
 * untextured vertices in the vertex batch. The plain functions use the current draw colour and the
 * coloured ones take their own; both end in a few workers that reserve vertices with Alloc16 or
 * Alloc24 and fill them at the current draw depth. A shape whose reservation returns null is
 * skipped without a report. Clearing is the exception: it flushes the batch and acts on the device
 * directly.
 */
#include "Files/Graphics/DrawShapes.h"

#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runner
{
namespace
{

constexpr float kOx = kPrimitiveOffsetX;
constexpr float kOy = kPrimitiveOffsetY;
// Direct3D's own primitive type numbers, so they cannot be renumbered; 5, the triangle strip, is
// not used here.
constexpr int kPointList = 1;
constexpr int kLineList = 2;
constexpr int kLineStrip = 3;
constexpr int kTriangleList = 4;
constexpr int kTriangleFan = 6;

// Untextured vertices of one shape: the batch's white texture at the draw depth.
Vertex16* Alloc16(int type, int count)
{
    // The format passed and the type cast to must agree. Callers reserve the exact number of
    // vertices they then write.
    return static_cast<Vertex16*>(VertexBatch_Alloc(type, nullptr, kVertexFormat16, count));
}

Vertex24* Alloc24(int type, int count)
{
    return static_cast<Vertex24*>(VertexBatch_Alloc(type, nullptr, kVertexFormat24, count));
}

Vertex24 At24(float x, float y, uint32_t word)
{
    return {0, 0, word, x, y, GR_GetDrawDepth()};
}

// A whole number edge is moved a hundredth outwards so that the rasteriser covers its pixel.
float NudgeWhole(float edge)
{
    return std::floor(edge) == edge ? edge + 0.01f : edge;
}

void WideLine(float x1, float y1, float x2, float y2, float width, uint32_t word1, uint32_t word2)
{
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Leaves before reserving anything: a line without length has no direction to widen across,
    // and the divisions below would be by zero.
    if (length == 0.0f)
    {
        return;
    }
    Vertex16* v = Alloc16(kTriangleFan, 4);
    if (v == nullptr)
    {
        return;
    }
    const float X1 = x1 + kOx, Y1 = y1 + kOy, X2 = x2 + kOx, Y2 = y2 + kOy;
    // (px, py) is half the width along the line; turned by a right angle to (-py, px) it leads to
    // the long edges. From (0, 0) to (10, 0) with width 4 it is (2, 0), so before the offset the
    // corners are (0, 2), (10, 2), (10, -2) and (0, -2).
    const float h = width / 2.0f;
    const float px = (X2 - X1) * h / length;
    const float py = (Y2 - Y1) * h / length;
    const float z = GR_GetDrawDepth();
    v[0] = {X1 - py, Y1 + px, z, word1};
    v[1] = {X2 - py, Y2 + px, z, word2};
    v[2] = {X2 + py, Y2 - px, z, word2};
    v[3] = {X1 + py, Y1 - px, z, word1};
}

// Sorts the corners and nudges whole right and bottom edges, as the rounded-rectangle fronts do.
void SortedRoundRect(float x1, float y1, float x2, float y2, float radiusX, float radiusY,
                     uint32_t centreWord, uint32_t edgeWord, int outline)
{
    // The whole-number test sees the edge before the primitive offset, which
    // Graphics_DrawRoundRectColour adds later; Graphics_DrawRectangleColour nudges after adding
    // it.
    const float right = NudgeWhole(std::max(x1, x2));
    const float bottom = NudgeWhole(std::max(y1, y2));
    Graphics_DrawRoundRectColour(std::min(x1, x2), std::min(y1, y2), right, bottom, radiusX,
                                 radiusY, centreWord, edgeWord, outline);
}

}  // namespace

void Graphics_DrawClear(uint32_t word)
{
    // Shapes still waiting in the batch must go out first, or they would be drawn over the cleared
    // target.
    VertexBatch_Flush();
    GR_D3D_Clear(word, 1.0f, 0, kClearColour | kClearDepthStencil | kClearAll);
}

void Graphics_DrawClearAlpha(uint32_t colour, float alpha)
{
    // The alpha is merged by OR, so the top byte of colour has to be 0 for alpha to come out as
    // given.
    Graphics_DrawClear(colour | AlphaByte(alpha) << 24);
}

uint32_t Graphics_MakeColourRGB(int r, int g, int b)
{
    // Each component keeps its low 8 bits and is not clamped: 256 becomes 0 and -1 becomes 255.
    return (static_cast<uint32_t>(r) & 0xFFu) | (static_cast<uint32_t>(g) & 0xFFu) << 8 |
           (static_cast<uint32_t>(b) & 0xFFu) << 16;
}

void Graphics_DrawPoint(float x, float y)
{
    Graphics_DrawPointColour(x, y, DrawColour());
}

void Graphics_DrawPointColour(float x, float y, uint32_t colour)
{
    if (Vertex16* v = Alloc16(kPointList, 1); v != nullptr)
    {
        v[0] = {x + kOx, y + kOy, GR_GetDrawDepth(), WithDrawAlpha(colour)};
    }
}

void Graphics_DrawLine(float x1, float y1, float x2, float y2)
{
    Graphics_DrawLineColour(x1, y1, x2, y2, DrawColour(), DrawColour());
}

void Graphics_DrawLineColour(float x1, float y1, float x2, float y2, uint32_t colour1,
                             uint32_t colour2)
{
    if (Vertex16* v = Alloc16(kLineList, 2); v != nullptr)
    {
        // Each end carries its own colour, and the rasteriser blends between them along the line.
        const float z = GR_GetDrawDepth();
        v[0] = {x1 + kOx, y1 + kOy, z, WithDrawAlpha(colour1)};
        v[1] = {x2 + kOx, y2 + kOy, z, WithDrawAlpha(colour2)};
    }
}

void Graphics_DrawLineWidth(float x1, float y1, float x2, float y2, float width)
{
    WideLine(x1, y1, x2, y2, width, DrawColour(), DrawColour());
}

void Graphics_DrawLineWidthColour(float x1, float y1, float x2, float y2, float width,
                                  uint32_t colour1, uint32_t colour2)
{
    WideLine(x1, y1, x2, y2, width, WithDrawAlpha(colour1), WithDrawAlpha(colour2));
}

void Graphics_DrawRectangle(float x1, float y1, float x2, float y2, int outline)
{
    const uint32_t w = DrawColour();
    Graphics_DrawRectangleColour(x1, y1, x2, y2, w, w, w, w, outline);
}

void Graphics_DrawRectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1,
                                  uint32_t colour2, uint32_t colour3, uint32_t colour4, int outline)
{
    float left = x1;
    float top = y1;
    // Only the second corner gets the offset, and it gets it before the corners are sorted.
    float right = x2 + kOx;
    float bottom = y2 + kOy;
    if (left > right)
    {
        std::swap(left, right);
    }
    if (top > bottom)
    {
        std::swap(top, bottom);
    }
    // Has to follow the sort, so that the nudge lands on the greater edge and widens the
    // rectangle.
    right = NudgeWhole(right);
    bottom = NudgeWhole(bottom);

    // Colours belong to places, not to the corners passed in: after the sort colour1 is top left,
    // then clockwise top right, bottom right and bottom left.
    const uint32_t c1 = WithDrawAlpha(colour1);
    const uint32_t c2 = WithDrawAlpha(colour2);
    const uint32_t c3 = WithDrawAlpha(colour3);
    const uint32_t c4 = WithDrawAlpha(colour4);
    // The same five vertices serve both ways: as a strip the repeated first corner closes the
    // outline, as a fan it adds only an empty triangle.
    Vertex24* v = Alloc24(outline == 1 ? kLineStrip : kTriangleFan, 5);
    if (v == nullptr)
    {
        return;
    }
    v[0] = At24(left, top, c1);
    v[1] = At24(right, top, c2);
    v[2] = At24(right, bottom, c3);
    v[3] = At24(left, bottom, c4);
    v[4] = v[0];
    // The corners are drawn again as points, since line rasterisation can leave out an end pixel.
    // The test is for non-zero while the one above is for 1, so an outline of 2 gives a filled
    // rectangle plus its corner points.
    if (outline != 0)
    {
        Vertex24* p = Alloc24(kPointList, 4);
        if (p == nullptr)
        {
            return;
        }
        p[0] = At24(left, top, c1);
        p[1] = At24(right, top, c2);
        p[2] = At24(right, bottom, c3);
        p[3] = At24(left, bottom, c4);
    }
}

void Graphics_DrawRoundRect(float x1, float y1, float x2, float y2, float radiusX, float radiusY,
                            int outline)
{
    SortedRoundRect(x1, y1, x2, y2, radiusX, radiusY, DrawColour(), DrawColour(), outline);
}

void Graphics_DrawRoundRectColours(float x1, float y1, float x2, float y2, float radiusX,
                                   float radiusY, uint32_t colour1, uint32_t colour2, int outline)
{
    SortedRoundRect(x1, y1, x2, y2, radiusX, radiusY, WithDrawAlpha(colour1),
                    WithDrawAlpha(colour2), outline);
}

// Takes finished words with the alpha already in them and passes them on unchanged;
// Graphics_DrawRoundRectColours is the one that takes plain colours.
void Graphics_DrawRoundRectColour(float left, float top, float right, float bottom, float radiusX,
                                  float radiusY, uint32_t centreWord, uint32_t edgeWord,
                                  int outline)
{
    const CircleTable& t = Graphics_GetCircleTable();
    const int p = t.precision;
    const int q = p / 4;
    const float L = left + kOx, R = right + kOx, T = top + kOy, B = bottom + kOy;
    const float w = std::fabs(R - L);
    const float h = std::fabs(B - T);
    // The radii work as full corner widths and are halved where used. With w = 100 and radiusX =
    // 20, hx is 50 - 10 = 40, and the arc adds 10 to reach the edge at 50. A radius of w or more
    // gives hx = 0, so no straight part is left.
    const float rx = std::min(w, radiusX);
    const float ry = std::min(h, radiusY);
    const float cx = (L + R) / 2.0f;
    const float cy = (T + B) / 2.0f;
    const float hx = w / 2.0f - rx / 2.0f;
    const float hy = h / 2.0f - ry / 2.0f;

    // One centre, p + 4 ring points, as three table entries are used twice and both ends count,
    // and one closing point. With p = 24 each corner gives 7 points: 1 + 28 + 1 = 30.
    Vertex24* v = Alloc24(outline == 1 ? kLineStrip : kTriangleFan, p + 6);
    if (v == nullptr)
    {
        return;
    }
    v[0] = At24(cx, cy, centreWord);
    // Each quarter of the ring runs around its own corner centre; the shared table entries q, 2q
    // and 3q are used by both neighbouring corners, so the straight sides lie between them.
    const struct
    {
        // Both ends are inclusive, so the table needs an entry at index p as well.
        int from, to;
        float ax, ay;
    } corners[4] = {{0, q, cx + hx, cy + hy},
                    {q, 2 * q, cx - hx, cy + hy},
                    {2 * q, 3 * q, cx - hx, cy - hy},
                    {3 * q, p, cx + hx, cy - hy}};
    int n = 1;
    for (const auto& c : corners)
    {
        for (int i = c.from; i <= c.to; ++i)
        {
            v[n++] = At24(c.ax + rx * t.cosine[i] / 2.0f, c.ay + ry * t.sine[i] / 2.0f, edgeWord);
        }
    }
    // n is p + 5 here, the last reserved vertex; repeating the first ring point closes the shape.
    v[n] = v[1];
    if (outline == 1)
    {
        // A line strip would otherwise start with a stroke from the centre to the ring. The centre
        // vertex is moved onto the first ring point instead, which makes that stroke empty.
        v[0] = v[1];
    }
}

void Graphics_DrawEllipse(float x1, float y1, float x2, float y2, int outline)
{
    Graphics_DrawEllipseColour(x1, y1, x2, y2, DrawColour(), DrawColour(), outline);
}

void Graphics_DrawEllipseColours(float x1, float y1, float x2, float y2, uint32_t colour1,
                                 uint32_t colour2, int outline)
{
    Graphics_DrawEllipseColour(x1, y1, x2, y2, WithDrawAlpha(colour1), WithDrawAlpha(colour2),
                               outline);
}

// Expects finished words, like Graphics_DrawRoundRectColour; plain colours go through
// Graphics_DrawEllipseColours to get the draw alpha.
void Graphics_DrawEllipseColour(float x1, float y1, float x2, float y2, uint32_t centreWord,
                                uint32_t edgeWord, int outline)
{
    const CircleTable& t = Graphics_GetCircleTable();
    const int p = t.precision;
    const float X1 = x1 + kOx, Y1 = y1 + kOy, X2 = x2 + kOx, Y2 = y2 + kOy;
    // The absolute value lets the corners come in either order, and the offset, added to both,
    // cancels out of the radii.
    const float rx = std::fabs(X1 - X2) / 2.0f;
    const float ry = std::fabs(Y1 - Y2) / 2.0f;
    const float cx = (X1 + X2) / 2.0f;
    const float cy = (Y1 + Y2) / 2.0f;
    const float z = GR_GetDrawDepth();
    if (outline == 1)
    {
        Vertex16* v = Alloc16(kLineStrip, p + 1);
        if (v == nullptr)
        {
            return;
        }
        // Runs up to and including p, the table entry that brings the outline back to its start.
        for (int i = 0; i <= p; ++i)
        {
            v[i] = {cx + rx * t.cosine[i], cy + ry * t.sine[i], z, edgeWord};
        }
        return;
    }
    // One separate triangle per table step, each repeating the centre: 24 steps take 72 vertices.
    // The last triangle reads entry p.
    Vertex16* v = Alloc16(kTriangleList, 3 * p);
    if (v == nullptr)
    {
        return;
    }
    for (int i = 0; i < p; ++i)
    {
        v[3 * i] = {cx, cy, z, centreWord};
        v[3 * i + 1] = {cx + rx * t.cosine[i], cy + ry * t.sine[i], z, edgeWord};
        v[3 * i + 2] = {cx + rx * t.cosine[i + 1], cy + ry * t.sine[i + 1], z, edgeWord};
    }
}

void Graphics_DrawCircle(float x, float y, float radius, int outline)
{
    // The ellipse worker takes a bounding box, so a radius of 5 around (20, 20) becomes 15 to 25
    // on both axes. A negative radius draws the same circle.
    Graphics_DrawEllipseColour(x - radius, y - radius, x + radius, y + radius, DrawColour(),
                               DrawColour(), outline);
}

void Graphics_DrawCircleColour(float x, float y, float radius, uint32_t colour1, uint32_t colour2,
                               int outline)
{
    Graphics_DrawEllipseColour(x - radius, y - radius, x + radius, y + radius,
                               WithDrawAlpha(colour1), WithDrawAlpha(colour2), outline);
}

void Graphics_DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int outline)
{
    const uint32_t w = DrawColour();
    Graphics_DrawTriangleColour(x1, y1, x2, y2, x3, y3, w, w, w, outline);
}

void Graphics_DrawTriangleColour(float x1, float y1, float x2, float y2, float x3, float y3,
                                 uint32_t colour1, uint32_t colour2, uint32_t colour3, int outline)
{
    const bool strip = outline == 1;
    // The outline needs a fourth vertex to return to the first corner; the filled form needs just
    // the three.
    Vertex24* v = Alloc24(strip ? kLineStrip : kTriangleList, strip ? 4 : 3);
    if (v == nullptr)
    {
        return;
    }
    v[0] = At24(x1 + kOx, y1 + kOy, WithDrawAlpha(colour1));
    v[1] = At24(x2 + kOx, y2 + kOy, WithDrawAlpha(colour2));
    v[2] = At24(x3 + kOx, y3 + kOy, WithDrawAlpha(colour3));
    if (strip)
    {
        v[3] = v[0];
    }
}

void Graphics_DrawArrow(float x1, float y1, float x2, float y2, float size)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Stops the divisions by length below from dividing by zero; nothing is drawn.
    if (length == 0.0f)
    {
        return;
    }
    // Caps the head at the length of the arrow, so it cannot reach back past the start.
    const float s = std::min(length, size);
    const float hx = dx * s / length;
    const float hy = dy * s / length;
    const uint32_t w = DrawColour();
    const float z = GR_GetDrawDepth();
    if (Vertex16* shaft = Alloc16(kLineList, 2); shaft != nullptr)
    {
        shaft[0] = {x1 + kOx, y1 + kOy, z, w};
        shaft[1] = {x2 + kOx, y2 + kOy, z, w};
    }
    // The shaft and the head are reserved separately, so one can still be drawn when the other
    // gets no room.
    if (Vertex24* head = Alloc24(kTriangleList, 3); head != nullptr)
    {
        // The base lies s behind the tip and spreads a third of s to each side. From (0, 0) to
        // (30, 0) with size 12, the head is (18, 4), (30, 0), (18, -4) before the offset.
        head[0] = At24(x2 - hx - hy / 3.0f + kOx, y2 - hy + hx / 3.0f + kOy, w);
        head[1] = At24(x2 + kOx, y2 + kOy, w);
        head[2] = At24(x2 - hx + hy / 3.0f + kOx, y2 - hy - hx / 3.0f + kOy, w);
    }
}

void Graphics_DrawButton(float x1, float y1, float x2, float y2, int up)
{
    uint32_t light = 0xFFFFFF;
    uint32_t dark = 0x808080;
    // Any value but 1 draws the button pressed, with the dark half at the top left.
    if (up != 1)
    {
        std::swap(light, dark);
    }
    Graphics_DrawTriangleColour(x1, y1, x2, y1, x1, y2, light, light, light, 0);
    Graphics_DrawTriangleColour(x1, y2, x2, y1, x2, y2, dark, dark, dark, 0);
    const uint32_t w = DrawColour();
    // Must come last: it covers the middle of both triangles with the draw colour and leaves a
    // bevel 2 wide, so a button from 10 to 110 has its face from 12 to 108.
    Graphics_DrawRectangleColour(x1 + 2, y1 + 2, x2 - 2, y2 - 2, w, w, w, w, 0);
}

void Graphics_DrawHealthbar(float x1, float y1, float x2, float y2, float amount,
                            uint32_t backColour, uint32_t minColour, uint32_t midColour,
                            uint32_t maxColour, int direction, bool showBack, bool showBorder)
{
    if (showBack)
    {
        Graphics_DrawRectangleColour(x1, y1, x2, y2, backColour, backColour, backColour, backColour,
                                     0);
        // This border frames the whole bar and needs showBack; the one at the end frames just the
        // filled part.
        if (showBorder)
        {
            Graphics_DrawRectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, 1);
        }
    }
    amount = std::min(100.0f, std::max(0.0f, amount));
    // Comes after the background, so an empty bar still shows its back and border but no filled
    // part.
    if (amount == 0.0f)
    {
        return;
    }
    const float f = amount / 100.0f;
    float left = x1, top = y1, right = x2, bottom = y2;
    // The direction names the side the bar grows from: 1 right, 2 top, 3 bottom, anything else
    // left. On a bar from 0 to 200 at 25 percent, the default fills 0 to 50 and direction 1 fills
    // 150 to 200.
    switch (direction)
    {
        case 1:
            left = x2 - (x2 - x1) * f;
            break;
        case 2:
            bottom = y1 + (y2 - y1) * f;
            break;
        case 3:
            top = y2 - (y2 - y1) * f;
            break;
        default:
            right = x1 + (x2 - x1) * f;
            break;
    }
    // Two blends that meet at 50, where the lower one gives exactly midColour; 75 is halfway from
    // midColour to maxColour. The clamp above keeps both merge amounts within 0..1, so no channel
    // wraps.
    const uint32_t colour = amount > 50.0f
                                ? GR_Colour_Merge(midColour, maxColour, (amount - 50.0f) / 50.0f)
                                : GR_Colour_Merge(minColour, midColour, amount / 50.0f);
    Graphics_DrawRectangleColour(left, top, right, bottom, colour, colour, colour, colour, 0);
    if (showBorder)
    {
        Graphics_DrawRectangleColour(left, top, right, bottom, 0, 0, 0, 0, 1);
    }
}

}  // namespace runner
